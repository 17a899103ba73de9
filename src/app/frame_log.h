#pragma once
// A developer aid for measuring start-up and frame pacing: when the environment variable
// VEXTORON_FRAME_LOG names a file, marks and frame times are appended to it (wall-clock microseconds, so
// they can be compared with times taken outside the process). Without it nothing is written.

#include <cstdint>

// Appends "<name> <microseconds since the epoch>", of now or of `micros_ago`.
void FrameLogMark(const char* name, int64_t micros_ago = 0);
// Appends "frame <microseconds since the epoch> <microseconds since the previous frame> <screen state>",
// taken when the frame was shown (a paced Flip sleeps after showing it).
void FrameLogFrame(int state);
