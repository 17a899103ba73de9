#pragma once
// The screen flow of the main loop: its screen states, the current one, the chooser's answer, whether
// the loop runs on, and the closing screen's timer.
#include <cstdint>

enum ScreenState : int {
  kStateCredits = 0,
  kStateMenu = 1,
  kStatePlay = 2,
  kStateTutorial = 3,
  kStateOptions = 4,
  kStateClosing = 99,
};

// How long the closing logo stays up, in milliseconds (the loop ends on the first frame past it).
inline constexpr int kClosingMillis = 2000;

// The chooser's answer (one of TWindowMode's constants).
extern int gWindowMode;
// The main loop runs while this holds.
extern bool gRunning;
// The current screen, a ScreenState.
extern int gGameState;
// The clock when the closing screen began; 0 until then.
extern int64_t gClosingStartTime;
