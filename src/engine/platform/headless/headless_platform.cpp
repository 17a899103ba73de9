/*
 * Implements the headless platform's clock, input injection and frame bookkeeping. The helpers
 * turn test actions into InputEvents queued in pending_, which PollEvents hands over in order and
 * then empties. Presented counts flips and rotates the recorded draws. The clock moves only when
 * the engine sleeps or waits, or when a test sets it, so timing repeats exactly.
 * UseHeadlessPlatform installs a fresh instance and resets the engine.
 */
#include "engine/platform/headless/headless_platform.h"

#include <cstdlib>

#include "engine/process/process_testing.h"

HeadlessPlatform::HeadlessPlatform() = default;

// Zero or negative sleeps leave the clock alone, so it never runs backwards.
void HeadlessPlatform::SleepMillis(int millis) {
  if (millis > 0) now_ += millis;
}

// Jumps straight to the deadline, as a wait that takes exactly as long as asked; for example
// 1000000 with deadline 1000016 becomes 1000016. A deadline already past changes nothing.
void HeadlessPlatform::WaitUntil(int64_t deadline) {
  if (deadline > now_) now_ = deadline;
}

void HeadlessPlatform::PressKey(int code) {
  PushEvent({InputEvent::kKeyDown, code, 0, 0, false});
}
void HeadlessPlatform::ReleaseKey(int code) {
  PushEvent({InputEvent::kKeyUp, code, 0, 0, false});
}
void HeadlessPlatform::TapKey(int code) {
  PressKey(code);
  ReleaseKey(code);
}

void HeadlessPlatform::MoveMouse(int x, int y) {
  mouse_x_ = x;
  mouse_y_ = y;
  PushEvent({InputEvent::kMotion, 0, x, y, false});
}

// Button events carry the position last set by MoveMouse, because input handling overwrites the
// pointer position with each button event's coordinates.
void HeadlessPlatform::PressButton(int button) {
  PushEvent({InputEvent::kButtonDown, button, mouse_x_, mouse_y_, false});
}
void HeadlessPlatform::ReleaseButton(int button) {
  PushEvent({InputEvent::kButtonUp, button, mouse_x_, mouse_y_, false});
}

void HeadlessPlatform::Click(int button, int x, int y) {
  MoveMouse(x, y);
  PressButton(button);
  ReleaseButton(button);
}

void HeadlessPlatform::RequestClose() {
  PushEvent({InputEvent::kCloseRequest, 0, 0, 0, false});
}

void HeadlessPlatform::PlugPad(int pad) {
  PushEvent({InputEvent::kPadAdded, 0, 0, 0, false, pad});
}
void HeadlessPlatform::UnplugPad(int pad) {
  PushEvent({InputEvent::kPadRemoved, 0, 0, 0, false, pad});
}
void HeadlessPlatform::PressPadButton(int pad, int button) {
  PushEvent({InputEvent::kPadButtonDown, button, 0, 0, false, pad});
}
void HeadlessPlatform::ReleasePadButton(int pad, int button) {
  PushEvent({InputEvent::kPadButtonUp, button, 0, 0, false, pad});
}
void HeadlessPlatform::TapPadButton(int pad, int button) {
  PressPadButton(pad, button);
  ReleasePadButton(pad, button);
}
void HeadlessPlatform::MovePadAxis(int pad, int axis, int value) {
  // The axis travels in the code field and its value in x.
  PushEvent({InputEvent::kPadAxis, axis, value, 0, false, pad});
}
void HeadlessPlatform::LoseFocus() {
  PushEvent({InputEvent::kFocusLost, 0, 0, 0, false});
}
void HeadlessPlatform::GainFocus() {
  PushEvent({InputEvent::kFocusGained, 0, 0, 0, false});
}
void HeadlessPlatform::Minimise() {
  PushEvent({InputEvent::kMinimized, 0, 0, 0, false});
}
void HeadlessPlatform::Restore() {
  PushEvent({InputEvent::kRestored, 0, 0, 0, false});
}

// Refused until a window exists. A switch is counted only when the state actually changes, so
// asking for full screen twice counts once.
bool HeadlessPlatform::SetFullScreen(bool on) {
  if (windows_.empty()) return false;
  if (on != full_screen_) ++full_screen_switches_;
  full_screen_ = on;
  return true;
}

void HeadlessPlatform::PollEvents(std::vector<InputEvent>* out) {
  out->insert(out->end(), pending_.begin(), pending_.end());
  pending_.clear();
}

void HeadlessPlatform::Presented(bool vsync) {
  ++flips_;
  if (vsync) ++vsync_flips_;
  if (record_flip_times_) flip_times_.push_back(now_);
  // The two buffers trade places, so a steady run of frames records without allocating.
  last_frame_.swap(current_);
  current_.clear();
}

void HeadlessPlatform::Exit(int code) {
  std::exit(code);
}

std::shared_ptr<HeadlessPlatform> UseHeadlessPlatform() {
  auto platform = std::make_shared<HeadlessPlatform>();
  SetPlatform(platform);
  ResetEngine();
  return platform;
}
