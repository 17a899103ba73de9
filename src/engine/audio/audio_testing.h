#pragma once
// For tests and benchmarks: the engine's one mixer to look inside, and the audio state returned to
// program start (through ResetEngine).
#include "engine/audio/mixer.h"

// The mixer the sound output plays.
Mixer& AudioMixer();
// The sound output closed and every channel gone, as at program start.
void ResetAudioState();
