/*
 * Holds the screen-flow globals, which start on the menu with the loop running.
 */
#include "app/screen_state.h"

int gWindowMode = 0;
bool gRunning = true;
int gGameState = kStateMenu;
int64_t gClosingStartTime = 0;
