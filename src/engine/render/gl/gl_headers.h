#pragma once
// The OpenGL declarations the renderer draws with: libepoxy's on the desktop (it finds desktop or ES
// entry points at run time), the WebGL 2 ones (OpenGL ES 3.0) in a browser.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
