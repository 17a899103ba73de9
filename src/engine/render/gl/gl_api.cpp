#include "engine/render/gl/gl_api.h"

const char* GlShaderPrelude(GlApi api) {
  if (api == GlApi::kDesktop33) return "#version 330 core\n";
  // Full precision, as desktop OpenGL always has: texture coordinates address texels of atlases up to
  // thousands of pixels wide, and the mask test compares alpha 128/255 with one half.
  return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
}
