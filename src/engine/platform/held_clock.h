#pragma once
// VEXTORON_HOLD_CLOCK=<frames>, a developer aid for comparing pictures between runs (of two renderers,
// say): the game's clock (ClockMillis) stands still, and the process stops itself (SIGSTOP) after every
// <frames> frames a window presents, for a script to look at the picture, give input and let it go on
// (SIGCONT). Two runs given the same input at the same stops draw the same frames.
#include <cstdint>

// The frames between stops; 0 when the aid is off.
int HeldClockFrames();
// The reading the clock stands at.
inline constexpr int64_t kHeldClockMillis = 100000;
