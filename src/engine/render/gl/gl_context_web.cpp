// A page's OpenGL: one WebGL 2 context (OpenGL ES 3.0) on the canvas with id "canvas". The browser
// shows what was drawn when the code hands control back to it, so a swap is the wait for its next
// animation frame: the program's loops keep their shape, paced by the display.
#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/render/gl/gl_context.h"
#include "engine/render/gl/gl_headers.h"

namespace {
constexpr const char* kCanvas = "#canvas";
// The canvas is the only surface; any non-null value names it.
GlSurface const gCanvas = reinterpret_cast<GlSurface>(1);
constinit GlContext gCurrent = 0;
}  // namespace

// Resumes in the browser's next requestAnimationFrame callback (ASYNCIFY unwinds the stack meanwhile).
// (JavaScript, kept out of clang-format's reach: it would split the arrow.)
// clang-format off
EM_ASYNC_JS(void, WaitForAnimationFrame, (), {
  await new Promise(function(resolve) { requestAnimationFrame(resolve); });
});
// clang-format on

void SetGlContextAttributes(GlApi) {}

bool CurrentContextServes(GlApi api) {
  return api == GlApi::kEs30 && gCurrent != 0;
}

GlSurface GlCreateProbeSurface(GlApi api) {
  return api == GlApi::kEs30 ? gCanvas : nullptr;
}

void GlDestroyProbeSurface(GlSurface) {}

GlContext GlCreateContext(GlSurface surface, GlApi api, bool shared) {
  // WebGL shares no objects between contexts, and a canvas has only one.
  if (!surface || api != GlApi::kEs30 || shared) return 0;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;
  attributes.depth = false;
  attributes.stencil = false;
  attributes.antialias = false;
  attributes.premultipliedAlpha = false;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  attributes.enableExtensionsByDefault = false;
  return emscripten_webgl_create_context(kCanvas, &attributes);
}

void GlDeleteContext(GlContext context) {
  if (!context) return;
  if (gCurrent == context) GlReleaseCurrent();
  emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context));
}

bool GlMakeCurrent(GlSurface surface, GlContext context) {
  if (!surface || !context) return false;
  if (emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context)) !=
      EMSCRIPTEN_RESULT_SUCCESS) {
    return false;
  }
  gCurrent = context;
  return true;
}

void GlReleaseCurrent() {
  emscripten_webgl_make_context_current(0);
  gCurrent = 0;
}

bool GlIsCurrent(GlSurface surface, GlContext context) {
  return surface && context && gCurrent == context;
}

void GlSurfaceSizes(GlSurface, int* drawable_w, int* drawable_h, int* point_w, int* point_h) {
  emscripten_get_canvas_element_size(kCanvas, drawable_w, drawable_h);
  double css_w = 0, css_h = 0;
  emscripten_get_element_css_size(kCanvas, &css_w, &css_h);
  *point_w = static_cast<int>(css_w + 0.5);
  *point_h = static_cast<int>(css_h + 0.5);
}

// The browser presents at its own rate; there is no interval to set.
void GlSetSwapInterval(int) {}

void GlSwap(GlSurface) {
  WaitForAnimationFrame();
}

// A canvas left alone keeps its picture on the page.
bool GlAwaitFrameWithoutSwap(GlSurface) {
  WaitForAnimationFrame();
  return true;
}
