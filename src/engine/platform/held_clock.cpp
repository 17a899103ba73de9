/*
 * Reads the variable once per process and caches it; a missing value gives 0, and a negative one
 * is raised to 0.
 */
#include "engine/platform/held_clock.h"

#include <algorithm>
#include <cstdlib>

int HeldClockFrames() {
  static const int frames = [] {
    const char* value = std::getenv("VEXTORON_HOLD_CLOCK");
    return value ? std::max(std::atoi(value), 0) : 0;
  }();
  return frames;
}
