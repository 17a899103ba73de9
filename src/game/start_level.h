#pragma once
// VEXTORON_START_LEVEL=<n>, a developer aid for measuring and trying late levels: NEW GAME starts at
// level n (clamped to 1 to 100) instead of 10. Unset, empty or not a whole number, it changes nothing.

// The level NEW GAME starts at when the aid is off.
inline constexpr int kNewGameLevel = 10;
// The level NEW GAME starts at, the variable read once.
int StartLevel();
// The level a value of the variable asks for: kNewGameLevel for none or anything but a whole number.
int StartLevelFrom(const char* value);
