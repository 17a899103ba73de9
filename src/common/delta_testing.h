#pragma once
// Test hooks of the frame timer (TDelta): its program-start state, and its steps taken at a given clock
// value so the arithmetic can be checked without waiting.
#include <cstdint>

void ResetDelta();
// TDelta::Start and TDelta::Update with `now_millis` in place of the engine's clock.
void StartDeltaAt(int64_t now_millis);
void UpdateDeltaAt(int64_t now_millis);
