// Input's event handling: the platform's pending events, taken in order, become keys and buttons held
// and pressed, the pointer's position, and the window's focus, minimising and close requests.
#include "engine/platform/input.h"
#include "engine/platform/input_state.h"
#include "engine/platform/seam.h"

namespace {
bool AltHeld(const InputState& s) {
  return s.key_down[kKeyLeftAlt] || s.key_down[kKeyRightAlt];
}

void ApplyKey(InputState& s, const InputEvent& e) {
  if (!ValidKey(e.code)) return;
  if (e.kind == InputEvent::kKeyUp) {
    s.key_down[e.code] = false;
    return;
  }
  if (e.repeat) return;
  s.last_from_pad = false;
  if (e.code == kKeyF11 && !s.key_down[kKeyF11]) ++s.fullscreen_toggles;
  // Alt+Enter belongs to the window, not to whatever screen reads Enter.
  if (e.code == kKeyEnter && AltHeld(s)) {
    ++s.fullscreen_toggles;
    return;
  }
  Press(&s.key_down[e.code], &s.key_hits[e.code]);
}

// Buttons and motion: each carries the pointer's position.
void ApplyMouse(InputState& s, const InputEvent& e) {
  if (e.kind == InputEvent::kButtonDown) {
    s.last_from_pad = false;
    if (ValidButton(e.code)) Press(&s.button_down[e.code], &s.button_hits[e.code]);
  } else if (e.kind == InputEvent::kButtonUp) {
    if (ValidButton(e.code)) s.button_down[e.code] = false;
  }
  s.mouse_x = e.x;
  s.mouse_y = e.y;
}

void ApplyWindow(InputState& s, const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::kFocusLost:
      ++s.focus_losses;
      ClearInput();
      break;
    case InputEvent::kFocusGained:
      // The key-up of a key released while another program had focus never reaches us.
      ClearInput();
      break;
    case InputEvent::kMinimized:
      ++s.focus_losses;
      s.minimised = true;
      ClearInput();
      break;
    case InputEvent::kRestored:
      s.minimised = false;
      break;
    case InputEvent::kCloseRequest:
      ++s.close_requests;
      break;
    default:
      break;
  }
}

// Every kind is named, so a new kind of event does not compile until it has a place here.
void Apply(InputState& s, const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::kKeyDown:
    case InputEvent::kKeyUp:
      ApplyKey(s, e);
      break;
    case InputEvent::kButtonDown:
    case InputEvent::kButtonUp:
    case InputEvent::kMotion:
      ApplyMouse(s, e);
      break;
    case InputEvent::kFocusLost:
    case InputEvent::kFocusGained:
    case InputEvent::kMinimized:
    case InputEvent::kRestored:
    case InputEvent::kCloseRequest:
      ApplyWindow(s, e);
      break;
    case InputEvent::kPadAdded:
    case InputEvent::kPadRemoved:
    case InputEvent::kPadButtonDown:
    case InputEvent::kPadButtonUp:
    case InputEvent::kPadAxis:
      ApplyPadEvent(s, e);
      break;
  }
}
}  // namespace

void PollInput() {
  InputState& s = GetInputState();
  Platform& platform = GetPlatform();
  // Keys held and presses made in a window that has since closed or been replaced do not carry over.
  if (platform.WindowChanges() != s.window_changes) {
    s.window_changes = platform.WindowChanges();
    ClearInput();
    s.fullscreen_toggles = 0;  // asked of a window that is gone
  }
  // Room for a busy poll (a pointer swept across the window sends dozens of moves), kept between polls
  // so that reading input never allocates.
  constexpr size_t kEventRoom = 128;
  if (s.events.capacity() < kEventRoom) s.events.reserve(kEventRoom);
  s.events.clear();
  platform.PollEvents(&s.events);
  for (const InputEvent& e : s.events) Apply(s, e);
  s.events.clear();
}
