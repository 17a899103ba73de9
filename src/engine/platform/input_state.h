#pragma once
// What input knows between polls: keys, mouse buttons, the pointer, pads and window events, written by
// the event handling and read by the queries. Shared by the input files of the platform seam only.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/platform/input.h"
#include "engine/platform/seam.h"

constexpr int kKeyCount = 256;
constexpr int kButtonCount = 4;  // index 0 unused: buttons are 1 left, 2 right, 3 middle

// One connected pad: its buttons (the real ones and the stick and trigger directions) and axes.
struct PadState {
  bool down[kPadButtonCount] = {};
  int axis[kPadAxisCount] = {};
};

struct InputState {
  bool key_down[kKeyCount] = {};
  int key_hits[kKeyCount] = {};
  bool button_down[kButtonCount] = {};
  int button_hits[kButtonCount] = {};
  int mouse_x = 0;
  int mouse_y = 0;
  int close_requests = 0;
  std::map<int, PadState> pads;  // by instance number
  int pad_hits[kPadButtonCount] = {};
  bool last_from_pad = false;
  int focus_losses = 0;
  bool minimised = false;
  int fullscreen_toggles = 0;
  uint64_t window_changes = 0;     // the platform's count when input last caught up with it
  std::vector<InputEvent> events;  // reused between polls
};

// The one input state of the process.
InputState& GetInputState();

inline bool ValidKey(int key) {
  return key >= 0 && key < kKeyCount;
}
inline bool ValidButton(int button) {
  return button >= 1 && button < kButtonCount;
}
inline bool ValidPadButton(int button) {
  return button >= 0 && button < kPadButtonCount;
}

// A press counts only when the key or button was up: auto-repeat and duplicate downs add nothing.
inline void Press(bool* down, int* hits) {
  if (*down) return;
  *down = true;
  ++*hits;
}

// pad_input.cpp: a pad plugged in or out, a pad button or axis moved.
void ApplyPadEvent(InputState& s, const InputEvent& e);
