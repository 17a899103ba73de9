#include "engine/render/gl/gl_api.h"

#include <SDL.h>
#include <epoxy/gl.h>

void SetGlContextAttributes(GlApi api) {
  const bool es = api == GlApi::kEs30;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
}

bool CurrentContextServes(GlApi api) {
  if (api == GlApi::kEs30) return !epoxy_is_desktop_gl() && epoxy_gl_version() >= 30;
  return epoxy_is_desktop_gl() && epoxy_gl_version() >= 33;
}

const char* GlShaderPrelude(GlApi api) {
  if (api == GlApi::kDesktop33) return "#version 330 core\n";
  // Full precision, as desktop OpenGL always has: texture coordinates address texels of atlases up to
  // thousands of pixels wide, and the mask test compares alpha 128/255 with one half.
  return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
}
