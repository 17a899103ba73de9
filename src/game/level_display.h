#pragma once
// The in-game level readout ("Level: " and the number) drawn at the top left of the play screen.
#include <memory>

class TText;

// "Level: ", made at start-up, and the number, made again whenever the level changes.
extern std::shared_ptr<TText> gLevelLabel;
extern std::shared_ptr<TText> gLevelNumberText;

// Draws the level label and the current level number; rebuilds the number label only when gLevel changes.
// Returns 0.
int DrawLevel();
