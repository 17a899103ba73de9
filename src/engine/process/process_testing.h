#pragma once
// Test hook of the whole engine: every test starts from the state the program starts in.
// No window, input cleared, audio output closed, random seed 4660, default title; the embedded registry
// and the platform are kept.
void ResetEngine();
