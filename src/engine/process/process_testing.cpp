/*
 * Puts each engine subsystem back to its starting state for a test: graphics, input, audio, the
 * stop request, the random seed and the title.
 */
#include "engine/process/process_testing.h"

#include "engine/audio/audio_testing.h"
#include "engine/base/random_testing.h"
#include "engine/platform/input_testing.h"
#include "engine/platform/stop_signals_testing.h"
#include "engine/render/graphics.h"
#include "engine/render/graphics_testing.h"

void ResetEngine() {
  ResetGraphicsState();
  ResetInputState();
  ResetAudioState();
  ForgetStopRequest();
  SeedRandom(4660);
  SetAppTitle("");
}
