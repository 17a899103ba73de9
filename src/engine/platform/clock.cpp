/*
 * Reads the platform's clock unless the held-clock aid is on, and ends every sleep with the
 * between-frames work.
 */
#include "engine/platform/clock.h"

#include "engine/platform/between_frames.h"
#include "engine/platform/held_clock.h"
#include "engine/platform/seam.h"

int64_t ClockMillis() {
  return HeldClockFrames() > 0 ? kHeldClockMillis : GetPlatform().Millis();
}

void Delay(int millis) {
  GetPlatform().SleepMillis(millis);
  RunBetweenFramesWork();
}
