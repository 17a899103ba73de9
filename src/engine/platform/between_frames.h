#pragma once
// Work the engine does on the game's thread between two frames, such as decoding music ahead where the
// platform feeds it between frames. Flip runs it, and so does the nap of a frame that draws nothing.
#include <functional>

// Adds work to run between every two frames from now on.
void AddBetweenFramesWork(std::function<void()> work);
void RunBetweenFramesWork();
