/*
 * Resets the process's one input state to its program-start values, so that one test's input never
 * reaches the next.
 */
#include "engine/platform/input_testing.h"

#include "engine/platform/input.h"
#include "engine/platform/input_state.h"

void ResetInputState() {
  ClearInput();
  InputState& s = GetInputState();
  s.mouse_x = 0;
  s.mouse_y = 0;
  s.close_requests = 0;
  s.pads.clear();
  s.last_from_pad = false;
  s.focus_losses = 0;
  s.minimised = false;
  s.fullscreen_toggles = 0;
  s.events.clear();
}
