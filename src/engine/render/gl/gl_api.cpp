#include "engine/render/gl/gl_api.h"

const char* GlShaderPrelude(GlApi api) {
  // COLOR_VARYING qualifies the vertex colour, which is the same at every corner of a draw. Mesa's
  // software rasteriser draws a rectangle on its fast path only when no input is flat, and on that path
  // draws a perspective-interpolated colour wrongly (not at all), so desktop OpenGL takes it without
  // perspective; OpenGL ES 3.0 has no such qualifier and keeps it flat.
  if (api == GlApi::kDesktop33) return "#version 330 core\n#define COLOR_VARYING noperspective\n";
  // Full precision, as desktop OpenGL always has: texture coordinates address texels of atlases up to
  // thousands of pixels wide, and the mask test compares alpha 128/255 with one half.
  return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
         "#define COLOR_VARYING flat\n";
}
