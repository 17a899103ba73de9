// The desktop's OpenGL contexts and surfaces: SDL windows and SDL's GL contexts, entry points through
// libepoxy.
#include "engine/render/gl/gl_context.h"
#include "engine/render/gl/gl_headers.h"

// Runs before the window drawn with the context is made. ES asks for 3.0 with the ES profile,
// desktop for 3.3 core; no depth, stencil or alpha bits are requested.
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
  // libepoxy reports the version times ten, so 30 is 3.0 and 33 is 3.3. A context can be created
  // yet be of the other kind or older, which is why TryContext checks it.
  if (api == GlApi::kEs30) return !epoxy_is_desktop_gl() && epoxy_gl_version() >= 30;
  return epoxy_is_desktop_gl() && epoxy_gl_version() >= 33;
}

GlSurface GlCreateProbeSurface(GlApi api) {
  // A window of its own for each API: under EGL a window's pixel format is chosen for one API.
  SetGlContextAttributes(api);
  // Hidden and 1 x 1: it only holds a context and never shows a picture.
  return SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
}

void GlDestroyProbeSurface(GlSurface surface) {
  if (surface) SDL_DestroyWindow(surface);
}

GlContext GlCreateContext(GlSurface surface, GlApi /*api*/, bool shared) {
  if (!shared) return SDL_GL_CreateContext(surface);
  // SDL keeps this attribute process-wide, so it is set only around this one creation and put back
  // to 0, leaving later contexts unshared.
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  GlContext context = SDL_GL_CreateContext(surface);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  return context;
}

void GlDeleteContext(GlContext context) {
  if (context) SDL_GL_DeleteContext(context);
}

bool GlMakeCurrent(GlSurface surface, GlContext context) {
  return SDL_GL_MakeCurrent(surface, context) == 0;
}

void GlReleaseCurrent() {
  // A null window and context leave no context current.
  SDL_GL_MakeCurrent(nullptr, nullptr);
}

bool GlIsCurrent(GlSurface surface, GlContext context) {
  return SDL_GL_GetCurrentWindow() == surface && SDL_GL_GetCurrentContext() == context;
}

void GlSurfaceSizes(GlSurface surface, int* drawable_w, int* drawable_h, int* point_w, int* point_h) {
  SDL_GL_GetDrawableSize(surface, drawable_w, drawable_h);
  SDL_GetWindowSize(surface, point_w, point_h);
}

void GlSetSwapInterval(int interval) {
  SDL_GL_SetSwapInterval(interval);
}

void GlSwap(GlSurface surface) {
  SDL_GL_SwapWindow(surface);
}

// False tells the caller that no wait took place, so it paces the frame itself.
bool GlAwaitFrameWithoutSwap(GlSurface) {
  return false;
}
