#pragma once
// The window system's side of the OpenGL device: making contexts, making one current on a surface,
// sizes and swaps. SDL provides it on the desktop (gl_context_sdl.cpp), the page's WebGL 2 canvas in a
// browser (gl_context_web.cpp); the build compiles one of the two.
#include <cstdint>

#include "engine/render/gl/gl_api.h"

#ifdef __EMSCRIPTEN__
struct GlCanvas;
using GlSurface = GlCanvas*;  // the page's one canvas (never dereferenced)
using GlContext = intptr_t;   // a WebGL context handle, 0 for none
#else
#include <SDL.h>
using GlSurface = SDL_Window*;
using GlContext = SDL_GLContext;
#endif

// A surface only for making and building with a context (a hidden 1 x 1 window on the desktop; the
// canvas in a page), made for the API; null on failure.
GlSurface GlCreateProbeSurface(GlApi api);
void GlDestroyProbeSurface(GlSurface surface);
// A context of the API on the surface; `shared` shares objects with the current context. 0 on failure.
GlContext GlCreateContext(GlSurface surface, GlApi api, bool shared);
void GlDeleteContext(GlContext context);
bool GlMakeCurrent(GlSurface surface, GlContext context);
void GlReleaseCurrent();
bool GlIsCurrent(GlSurface surface, GlContext context);
// The surface's size in drawable pixels and in the points the pointer arrives in.
void GlSurfaceSizes(GlSurface surface, int* drawable_w, int* drawable_h, int* point_w, int* point_h);
void GlSetSwapInterval(int interval);
// Shows the frame drawn; in a page, waits for the browser's next animation frame.
void GlSwap(GlSurface surface);
// For a frame not shown: in a page, waits for the next animation frame as a swap would and returns true;
// elsewhere returns false at once.
bool GlAwaitFrameWithoutSwap(GlSurface surface);
