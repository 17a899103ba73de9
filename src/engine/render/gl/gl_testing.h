#pragma once
// Figures, switches and read-back of the OpenGL renderer for the drawing tests and the benchmark (no SDL
// or GL headers needed); the game itself never calls them.
#include <cstdint>
#include <vector>

// Draw calls of the last presented frame.
int GlDrawCallsLastFrame();
// Draw calls sent so far in the frame being drawn.
int GlDrawCallsThisFrame();
// Sends the pending batch to the driver.
void GlSubmit();
// Sends the pending batch and waits until the GPU has finished every command.
void GlFinish();
// Whether sprites under the alpha-weighted blends are drawn as their outlines (the default) or as
// whole rectangles; for comparing the two.
void GlSetOutlines(bool on);
// Whether the device draws through OpenGL ES (no desktop OpenGL 3.3 context could be had).
bool GlDrawsWithEs();
// Reads the picture of the window drawn last from its back buffer, before the flip, as RGBA rows, top
// row first; false when it cannot.
bool GlReadPixels(std::vector<uint8_t>* rgba, int* width, int* height);
