#include "common/delta.h"

#include <cstdint>

#include "engine/platform/platform.h"

namespace {
// The float value of 0.001, widened: frame times keep exactly the value the game has always moved by.
constexpr double kMillisToSeconds = static_cast<double>(0.001f);

int64_t gLastMillis = 0;
double gDeltaTime = 0;
int gFrameCount = 0;
int gFps = 0;
double gFpsTimer = 0;
}  // namespace

void StartDeltaAt(int64_t now_millis) {
  gLastMillis = now_millis;
}

void UpdateDeltaAt(int64_t now_millis) {
  const double now = static_cast<double>(now_millis);
  double elapsed = now - static_cast<double>(gLastMillis);
  // A clock that jumps backwards would send every mover the wrong way for a frame; treat it as no time.
  if (elapsed < 0) elapsed = 0;
  ++gFrameCount;
  if (now > gFpsTimer + 1000) {
    gFps = gFrameCount;
    gFrameCount = 0;
    gFpsTimer = now;
  }
  gDeltaTime = elapsed * kMillisToSeconds;
  gLastMillis = now_millis;
}

// A test hook (delta_testing.h), beside the state it clears.
void ResetDelta() {
  gLastMillis = 0;
  gDeltaTime = 0;
  gFrameCount = 0;
  gFps = 0;
  gFpsTimer = 0;
}

int TDelta::Start() {
  StartDeltaAt(ClockMillis());
  return 0;
}

int TDelta::Update() {
  UpdateDeltaAt(ClockMillis());
  return 0;
}

double TDelta::Time() {
  return gDeltaTime;
}

int TDelta::FPS() {
  return gFps;
}
