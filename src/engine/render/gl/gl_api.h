#pragma once
// GlApi: which OpenGL the device draws with. Desktop OpenGL 3.3 core where such a context can be had,
// else OpenGL ES 3.0 (GPUs and drivers that offer no desktop 3.3, such as a Raspberry Pi's). Both draw
// the same picture with the same shaders, and the renderer keeps to the calls ES 3.0 and WebGL 2 share.
enum class GlApi { kDesktop33, kEs30 };

// The order in which contexts are asked for.
inline constexpr GlApi kGlApis[] = {GlApi::kDesktop33, GlApi::kEs30};

// Sets the window system's context attributes for the API (SDL's: it keeps them process-wide and
// chooses a window's pixel format by them, so every window drawn with the context is made after this
// call; a page's canvas takes them when its context is made).
void SetGlContextAttributes(GlApi api);
// Whether the current context is of the API's kind and at least its version.
bool CurrentContextServes(GlApi api);
// The lines every shader source starts with: the version line, and under ES the precision.
const char* GlShaderPrelude(GlApi api);
