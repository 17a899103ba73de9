// The browser platform's window: the canvas, sized to the picture in the page, or filling the screen in
// the browser's full screen (letterboxed by the renderer as on the desktop).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "engine/platform/input.h"
#include "engine/platform/web/web_canvas_renderer.h"
#include "engine/platform/web/web_platform_internal.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/graphics.h"

namespace {

constexpr const char* kCanvas = "#canvas";

// The canvas at the picture's size, in its pixels and the page's.
void SizeCanvas(int width, int height) {
  emscripten_set_canvas_element_size(kCanvas, width, height);
  emscripten_set_element_css_size(kCanvas, width, height);
}

EM_BOOL OnCanvasResized(int, const void*, void*) {
  return EM_FALSE;
}

bool RequestFullScreen() {
  EmscriptenFullscreenStrategy strategy{};
  strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_STRETCH;
  strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_HIDEF;
  strategy.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
  strategy.canvasResizedCallback = OnCanvasResized;
  // Browsers grant full screen only inside a user's gesture: a request made after the click that chose
  // it waits for the next one (the release of that same button).
  const EMSCRIPTEN_RESULT result = emscripten_request_fullscreen_strategy(kCanvas, EM_TRUE, &strategy);
  return result == EMSCRIPTEN_RESULT_SUCCESS || result == EMSCRIPTEN_RESULT_DEFERRED;
}

}  // namespace

std::shared_ptr<RenderBackend> WebPlatform::CreateGraphics(int width, int height, int depth, int /*hz*/,
                                                           int flags, const std::string& title) {
  GlDevice* device = GlDevice::Open();
  if (!device) return nullptr;
  SizeCanvas(width, height);
  EM_ASM({ document.title = UTF8ToString($0); }, title.c_str());
  if (!GlMakeCurrent(device->HiddenWindow(), device->Context())) return nullptr;
  auto renderer = std::make_shared<WebCanvasRenderer>(this, device->HiddenWindow(), width, height,
                                                      (flags & kGraphicsResizable) != 0);
  if (depth != 0) renderer->SetFullScreen(true);
  return renderer;
}

WebCanvasRenderer::WebCanvasRenderer(WebPlatform* platform, GlSurface canvas, int width, int height,
                                     bool resizable)
    : GlRenderer(canvas, width, height, SwapPlan{1, false}),
      platform_(platform),
      picture_w_(width),
      picture_h_(height),
      resizable_(resizable) {
  platform_->SetOpenCanvas(this);
}

WebCanvasRenderer::~WebCanvasRenderer() {
  if (full_screen_) emscripten_exit_fullscreen();
  if (platform_->OpenCanvas() == this) platform_->SetOpenCanvas(nullptr);
}

bool WebCanvasRenderer::SetFullScreen(bool on) {
  if (on == full_screen_) return true;
  if (on) {
    if (!RequestFullScreen()) return false;
  } else {
    emscripten_exit_fullscreen();
    SizeCanvas(picture_w_, picture_h_);
  }
  full_screen_ = on;
  UpdateTarget();
  return true;
}

void WebCanvasRenderer::FullScreenLeft() {
  if (!full_screen_) return;
  full_screen_ = false;
  SizeCanvas(picture_w_, picture_h_);
  UpdateTarget();
}

void WebPlatform::NoteFullScreenLeft() {
  if (!open_canvas_ || !open_canvas_->FullScreen()) return;
  open_canvas_->FullScreenLeft();
  // The browser takes the first Escape to leave its full screen; the game is told of it as the Escape
  // it was, so play or a lesson goes back to the menu as it would on the desktop.
  InputEvent press{InputEvent::kKeyDown, kKeyEscape, 0, 0, false};
  InputEvent release{InputEvent::kKeyUp, kKeyEscape, 0, 0, false};
  Push(press);
  Push(release);
}

void WebPlatform::SetPointerVisible(bool visible) {
  EM_ASM(
      {
        const canvas = document.getElementById('canvas');
        if (canvas) canvas.style.cursor = $0 ? 'default' : 'none';
      },
      visible);
}

bool WebPlatform::SetFullScreen(bool on) {
  return open_canvas_ && open_canvas_->Resizable() && open_canvas_->SetFullScreen(on);
}

bool WebPlatform::FullScreen() const {
  return open_canvas_ && open_canvas_->FullScreen();
}

Letterbox WebPlatform::PointerMapping() const {
  return open_canvas_ ? open_canvas_->PointerMapping() : Letterbox();
}
