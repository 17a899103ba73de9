// Pads through the browser's Gamepad API: its state is sampled at each poll and every change since the
// last one becomes the pad events the SDL platform sends. Pads the browser maps to its "standard"
// layout are read by that layout; the browser only reports a pad after one of its buttons is pressed.
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/input.h"
#include "engine/platform/web/web_platform_internal.h"

namespace {

// The standard layout's buttons by index, as the game's pad buttons (-1: a trigger, read as an axis).
constexpr int kStandardButtons[] = {
    kPadA,      kPadB,        kPadX,        kPadY,         kPadLeftShoulder, kPadRightShoulder,
    -1,         -1,           kPadBack,     kPadStart,     kPadLeftStick,    kPadRightStick,
    kPadDpadUp, kPadDpadDown, kPadDpadLeft, kPadDpadRight, kPadGuide,
};
constexpr int kStandardButtonCount = sizeof kStandardButtons / sizeof kStandardButtons[0];
constexpr int kLeftTriggerButton = 6, kRightTriggerButton = 7;

int StickValue(double value) {
  return static_cast<int>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
}

}  // namespace

void WebPlatform::PollPads(std::vector<InputEvent>* out) {
  // A frame asks for input a score of times; sampling the pads once a millisecond sees every change.
  const int64_t now = Micros();
  if (now - last_pad_sample_micros_ < 1000) return;
  last_pad_sample_micros_ = now;
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  const int count = std::max(emscripten_get_num_gamepads(), 0);
  if (static_cast<int>(pads_.size()) < count) pads_.resize(static_cast<size_t>(count));
  for (int index = 0; index < static_cast<int>(pads_.size()); ++index) {
    PadState& state = pads_[static_cast<size_t>(index)];
    EmscriptenGamepadEvent pad{};
    const bool connected = index < count &&
                           emscripten_get_gamepad_status(index, &pad) == EMSCRIPTEN_RESULT_SUCCESS &&
                           pad.connected && std::strcmp(pad.mapping, "standard") == 0;
    if (!connected) {
      if (state.connected) out->push_back(InputEvent::ForPad(InputEvent::kPadRemoved, index));
      state = PadState();
      continue;
    }
    if (!state.connected) {
      state.connected = true;
      state.buttons.assign(kPadRealButtons, false);
      state.axes.assign(kPadAxisCount, 0);
      out->push_back(InputEvent::ForPad(InputEvent::kPadAdded, index));
    }
    for (int b = 0; b < std::min(pad.numButtons, kStandardButtonCount); ++b) {
      const int button = kStandardButtons[b];
      if (button < 0) continue;
      const bool down = pad.digitalButton[b] != 0;
      if (down == state.buttons[static_cast<size_t>(button)]) continue;
      state.buttons[static_cast<size_t>(button)] = down;
      out->push_back(
          InputEvent::ForPad(down ? InputEvent::kPadButtonDown : InputEvent::kPadButtonUp, index, button));
    }
    int axes[kPadAxisCount] = {};
    for (int a = 0; a < std::min(pad.numAxes, 4); ++a) axes[a] = StickValue(pad.axis[a]);
    if (pad.numButtons > kRightTriggerButton) {
      axes[kPadAxisLeftTrigger] = StickValue(pad.analogButton[kLeftTriggerButton]);
      axes[kPadAxisRightTrigger] = StickValue(pad.analogButton[kRightTriggerButton]);
    }
    for (int a = 0; a < kPadAxisCount; ++a) {
      if (axes[a] == state.axes[static_cast<size_t>(a)]) continue;
      state.axes[static_cast<size_t>(a)] = axes[a];
      out->push_back(InputEvent::ForPad(InputEvent::kPadAxis, index, a, axes[a]));
    }
  }
}
