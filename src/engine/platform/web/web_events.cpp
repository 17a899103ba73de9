// The page's keyboard, mouse, focus, visibility and full-screen events as InputEvents. The handlers
// run while the game waits for the next animation frame; they only note what happened.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

#include "engine/platform/input.h"
#include "engine/platform/web/web_platform_internal.h"

namespace {

constexpr const char* kCanvas = "#canvas";

// The page's key codes are the virtual-key codes the game uses, except for the modifiers (one code for
// both sides, told apart by location) and three punctuation keys where browsers disagree.
int VirtualKey(const EmscriptenKeyboardEvent& key) {
  const int code = static_cast<int>(key.keyCode);
  const bool right = key.location == DOM_KEY_LOCATION_RIGHT;
  switch (code) {
    case 16:
      return right ? kKeyRightShift : kKeyLeftShift;
    case 17:
      return right ? kKeyRightControl : kKeyLeftControl;
    case 18:
      return right ? kKeyRightAlt : kKeyLeftAlt;
    case 59:  // Firefox's semicolon, equals and minus
      return 186;
    case 61:
      return 187;
    case 173:
      return 189;
    default:
      break;
  }
  if (std::strcmp(key.code, "NumpadEnter") == 0) return 13;
  return code > 0 && code < 256 ? code : 0;
}

// Keys the browser keeps: reloading, its developer tools, and full screen (F11 and, in full screen, the
// first Escape belong to the browser whatever the page does).
bool BrowserKeeps(int code) {
  return code == 116 || code == 122 || code == 123;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* key, void* data) {
  auto* platform = static_cast<WebPlatform*>(data);
  const int code = VirtualKey(*key);
  if (code == 0 || BrowserKeeps(code)) return EM_FALSE;
  InputEvent ev =
      InputEvent::Of(type == EMSCRIPTEN_EVENT_KEYDOWN ? InputEvent::kKeyDown : InputEvent::kKeyUp);
  ev.code = code;
  ev.repeat = key->repeat != 0;
  platform->Push(ev);
  // The page must not scroll on arrows or space, nor move focus on Tab.
  return EM_TRUE;
}

int GameButton(unsigned short dom_button) {
  switch (dom_button) {
    case 0:
      return 1;
    case 2:
      return 2;
    case 1:
      return 3;
    default:
      return 0;
  }
}

// The pointer in the canvas's points: events heard on the window (releases and moves anywhere, so a
// drag out of the canvas still ends) carry positions in the page's viewport.
void CanvasPoint(int type, const EmscriptenMouseEvent& mouse, float* x, float* y) {
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    *x = static_cast<float>(mouse.targetX);
    *y = static_cast<float>(mouse.targetY);
    return;
  }
  const double left = EM_ASM_DOUBLE({
    const canvas = document.getElementById('canvas');
    return canvas ? canvas.getBoundingClientRect().left : 0;
  });
  const double top = EM_ASM_DOUBLE({
    const canvas = document.getElementById('canvas');
    return canvas ? canvas.getBoundingClientRect().top : 0;
  });
  *x = static_cast<float>(mouse.clientX - left);
  *y = static_cast<float>(mouse.clientY - top);
}

void PushPointer(WebPlatform* platform, int type, InputEvent::Kind kind, int code,
                 const EmscriptenMouseEvent& mouse) {
  const Letterbox map = platform->PointerMapping();
  float x = 0, y = 0;
  CanvasPoint(type, mouse, &x, &y);
  InputEvent ev = InputEvent::Of(kind);
  ev.code = code;
  ev.x = static_cast<int>(std::floor((x - map.offset_x) * map.scale_x));
  ev.y = static_cast<int>(std::floor((y - map.offset_y) * map.scale_y));
  platform->Push(ev);
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* mouse, void* data) {
  auto* platform = static_cast<WebPlatform*>(data);
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    PushPointer(platform, type, InputEvent::kMotion, 0, *mouse);
    return EM_FALSE;
  }
  const int code = GameButton(mouse->button);
  if (code == 0) return EM_FALSE;
  PushPointer(platform, type,
              type == EMSCRIPTEN_EVENT_MOUSEDOWN ? InputEvent::kButtonDown : InputEvent::kButtonUp, code,
              *mouse);
  return EM_TRUE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* data) {
  auto* platform = static_cast<WebPlatform*>(data);
  platform->Push(
      InputEvent::Of(type == EMSCRIPTEN_EVENT_BLUR ? InputEvent::kFocusLost : InputEvent::kFocusGained));
  return EM_FALSE;
}

// A hidden tab is a minimised window: the game pauses as it does there.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* change, void* data) {
  auto* platform = static_cast<WebPlatform*>(data);
  platform->Push(InputEvent::Of(change->hidden ? InputEvent::kMinimized : InputEvent::kRestored));
  return EM_FALSE;
}

EM_BOOL OnFullScreenChange(int, const EmscriptenFullscreenChangeEvent* change, void* data) {
  if (!change->isFullscreen) static_cast<WebPlatform*>(data)->NoteFullScreenLeft();
  return EM_FALSE;
}

}  // namespace

void WebPlatform::ListenToPage() {
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, this, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(window, this, EM_TRUE, OnKey);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
  // Releases and moves outside the canvas still count, as a window's captured mouse does.
  emscripten_set_mouseup_callback(window, this, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(window, this, EM_TRUE, OnMouse);
  // The window's own focus only: captured, the focus moving to the canvas on a click would count too.
  emscripten_set_blur_callback(window, this, EM_FALSE, OnFocus);
  emscripten_set_focus_callback(window, this, EM_FALSE, OnFocus);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
  emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE,
                                           OnFullScreenChange);
}

void WebPlatform::PollEvents(std::vector<InputEvent>* out) {
  out->insert(out->end(), pending_.begin(), pending_.end());
  pending_.clear();
  PollPads(out);
}
