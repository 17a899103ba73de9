// Input's state and the queries of keys, mouse buttons, the pointer and the window (input.h); each
// query first handles whatever events are pending, so a frame sees input up to the moment it asks.
#include "engine/platform/input.h"

#include "engine/platform/input_state.h"
#include "engine/platform/seam.h"

InputState& GetInputState() {
  static InputState state;
  return state;
}

int KeyPresses(int key) {
  PollInput();
  if (!ValidKey(key)) return 0;
  InputState& s = GetInputState();
  const int hits = s.key_hits[key];
  s.key_hits[key] = 0;
  return hits;
}

int KeyDown(int key) {
  PollInput();
  if (!ValidKey(key)) return 0;
  return GetInputState().key_down[key] ? 1 : 0;
}

int ButtonPresses(int button) {
  PollInput();
  if (!ValidButton(button)) return 0;
  InputState& s = GetInputState();
  const int hits = s.button_hits[button];
  s.button_hits[button] = 0;
  return hits;
}

int ButtonDown(int button) {
  PollInput();
  if (!ValidButton(button)) return 0;
  return GetInputState().button_down[button] ? 1 : 0;
}

int PointerX() {
  PollInput();
  return GetInputState().mouse_x;
}

int PointerY() {
  PollInput();
  return GetInputState().mouse_y;
}

int HidePointer() {
  GetPlatform().SetPointerVisible(false);
  return 0;
}

int ShowPointer() {
  GetPlatform().SetPointerVisible(true);
  return 0;
}

bool TakeFocusLoss() {
  PollInput();
  InputState& s = GetInputState();
  if (s.focus_losses == 0) return false;
  --s.focus_losses;
  return true;
}

bool WindowMinimised() {
  PollInput();
  return GetInputState().minimised;
}

bool TakeFullScreenToggle() {
  PollInput();
  InputState& s = GetInputState();
  if (s.fullscreen_toggles == 0) return false;
  --s.fullscreen_toggles;
  return true;
}

bool TakeCloseRequest() {
  PollInput();
  InputState& s = GetInputState();
  if (s.close_requests == 0) return false;
  --s.close_requests;
  return true;
}

void FlushPresses() {
  PollInput();
  InputState& s = GetInputState();
  for (int& hits : s.key_hits) hits = 0;
  for (int& hits : s.button_hits) hits = 0;
  for (int& hits : s.pad_hits) hits = 0;
}

void ClearInput() {
  InputState& s = GetInputState();
  for (int i = 0; i < kKeyCount; ++i) {
    s.key_down[i] = false;
    s.key_hits[i] = 0;
  }
  for (int i = 0; i < kButtonCount; ++i) {
    s.button_down[i] = false;
    s.button_hits[i] = 0;
  }
  // Pads stay connected; what they held is forgotten like the keys (no release would reach us).
  for (auto& [id, pad] : s.pads) pad = PadState();
  for (int& hits : s.pad_hits) hits = 0;
}
