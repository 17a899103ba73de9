#pragma once
// Test hook of input: back to its state at program start, so one test's keys, presses, pads and window
// events do not reach the next.
void ResetInputState();
