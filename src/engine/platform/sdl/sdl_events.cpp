// The SDL platform's events: keys, mouse and window events of the open window, as InputEvents.
#include <cmath>

#include "engine/platform/sdl/sdl_display.h"
#include "engine/platform/sdl/sdl_keymap.h"
#include "engine/platform/sdl/sdl_platform_internal.h"
#include "engine/platform/sdl/sdl_window_renderer.h"

namespace {
// Mouse buttons held in our window; while any is held SDL keeps sending us the mouse outside it.
uint32_t gHeldButtons = 0;
uint32_t gCaptureWindow = 0;

void ReleaseCapture() {
  if (gHeldButtons != 0) SDL_CaptureMouse(SDL_FALSE);
  gHeldButtons = 0;
}

void TrackCapture(int button, bool down) {
  const uint32_t bit = 1u << button;
  if (down) {
    if (gHeldButtons == 0) SDL_CaptureMouse(SDL_TRUE);
    gHeldButtons |= bit;
  } else if (gHeldButtons & bit) {
    gHeldButtons &= ~bit;
    if (gHeldButtons == 0) SDL_CaptureMouse(SDL_FALSE);
  }
}

int Logical(int window, float offset, float scale) {
  return static_cast<int>(std::floor((static_cast<float>(window) - offset) * scale));
}

// What the SDL events of one poll mean to the game: only the open window's count, and its pointer
// positions are mapped to the drawing area.
class EventReader {
 public:
  EventReader(uint32_t window_id, const Letterbox& map, std::vector<InputEvent>* out)
      : window_id_(window_id), map_(map), out_(out) {}

  // Whether the window's picture was uncovered or resized since the reader began.
  bool Damaged() const { return damaged_; }

  void Read(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        CloseRequest();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (Ours(e.key.windowID)) Key(e.key);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (Ours(e.button.windowID)) Button(e.button);
        break;
      case SDL_MOUSEMOTION:
        if (Ours(e.motion.windowID)) Pointer(InputEvent::kMotion, 0, e.motion.x, e.motion.y);
        break;
      case SDL_WINDOWEVENT:
        if (Ours(e.window.windowID)) Window(e.window.event);
        break;
      default:
        break;
    }
  }

 private:
  bool Ours(uint32_t event_window) const { return window_id_ != 0 && event_window == window_id_; }

  void Key(const SDL_KeyboardEvent& key) {
    const int code = VirtualKeyFromSdl(key.keysym.sym, key.keysym.scancode);
    if (code == 0) return;
    InputEvent ev = InputEvent::Of(key.type == SDL_KEYDOWN ? InputEvent::kKeyDown : InputEvent::kKeyUp);
    ev.code = code;
    ev.repeat = key.repeat != 0;
    out_->push_back(ev);
  }

  void Button(const SDL_MouseButtonEvent& button) {
    const int code = GameButtonFromSdl(button.button);
    if (code == 0) return;
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    TrackCapture(code, down);
    Pointer(down ? InputEvent::kButtonDown : InputEvent::kButtonUp, code, button.x, button.y);
  }

  void Pointer(InputEvent::Kind kind, int code, int window_x, int window_y) {
    InputEvent ev = InputEvent::Of(kind);
    ev.code = code;
    ev.x = Logical(window_x, map_.offset_x, map_.scale_x);
    ev.y = Logical(window_y, map_.offset_y, map_.scale_y);
    out_->push_back(ev);
  }

  void Window(uint8_t event) {
    switch (event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        damaged_ = true;
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        out_->push_back(InputEvent::Of(InputEvent::kFocusGained));
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        ReleaseCapture();
        out_->push_back(InputEvent::Of(InputEvent::kFocusLost));
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        ReleaseCapture();
        out_->push_back(InputEvent::Of(InputEvent::kMinimized));
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
        damaged_ = true;
        out_->push_back(InputEvent::Of(InputEvent::kRestored));
        break;
      case SDL_WINDOWEVENT_CLOSE:
        CloseRequest();
        break;
      default:
        break;
    }
  }

  // Closing the last window sends its close event and then a quit: one request, not two.
  void CloseRequest() {
    if (!close_seen_) out_->push_back(InputEvent::Of(InputEvent::kCloseRequest));
    close_seen_ = true;
  }

  uint32_t window_id_;
  Letterbox map_;
  std::vector<InputEvent>* out_;
  bool close_seen_ = false;
  bool damaged_ = false;
};
}  // namespace

bool SdlPlatform::QueueFillDue() {
  // A frame asks for keys, buttons and the pointer a score of times; within a millisecond of the last
  // look nothing can have arrived that the game could tell apart, so the queue is filled once a
  // millisecond at most.
  const int64_t now = Micros();
  if (now - last_pump_micros_ < 1000) return false;
  last_pump_micros_ = now;
  return true;
}

void SdlPlatform::PollEvents(std::vector<InputEvent>* out) {
  const uint32_t window_id = WindowId();
  // A new window starts with no buttons held (the old one may have closed with a button down).
  if (gCaptureWindow != window_id) {
    ReleaseCapture();
    gCaptureWindow = window_id;
  }
  if (!QueueFillDue()) return;
  SDL_PumpEvents();
  EndProcessIfDisplayLost();
  EventReader reader(window_id, PointerMapping(), out);
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    // Pads belong to no window: they play whichever window is open.
    if (!PadEvent(e, out)) reader.Read(e);
  }
  // Where the window system keeps no copy of a window, an uncovered one waits for a fresh frame.
  if (reader.Damaged() && open_window_) open_window_->Invalidate();
}
