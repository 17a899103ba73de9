// Game controllers in input: their events (plugged in and out, buttons, sticks and triggers as held
// directions) and the queries that sum over every connected pad.
#include "engine/platform/input.h"
#include "engine/platform/input_state.h"
#include "engine/platform/seam.h"

namespace {
void PadButtonTo(InputState& s, PadState& pad, int button, bool down) {
  if (down) {
    if (!pad.down[button]) s.last_from_pad = true;
    Press(&pad.down[button], &s.pad_hits[button]);
  } else {
    pad.down[button] = false;
  }
}

// A stick direction or trigger is held past the dead zone and let go a little inside it, so a stick
// resting near the edge does not chatter.
void AxisDirection(InputState& s, PadState& pad, int button, int amount) {
  const int release = kPadDeadZone * 3 / 4;
  if (amount > kPadDeadZone) {
    PadButtonTo(s, pad, button, true);
  } else if (amount < release) {
    PadButtonTo(s, pad, button, false);
  }
}

void PadAxisTo(InputState& s, PadState& pad, int axis, int value) {
  if (axis < 0 || axis >= kPadAxisCount) return;
  pad.axis[axis] = value;
  switch (axis) {
    case kPadAxisLeftX:
      AxisDirection(s, pad, kPadStickLeft, -value);
      AxisDirection(s, pad, kPadStickRight, value);
      break;
    case kPadAxisLeftY:  // up is negative
      AxisDirection(s, pad, kPadStickUp, -value);
      AxisDirection(s, pad, kPadStickDown, value);
      break;
    case kPadAxisLeftTrigger:
      AxisDirection(s, pad, kPadLeftTrigger, value);
      break;
    case kPadAxisRightTrigger:
      AxisDirection(s, pad, kPadRightTrigger, value);
      break;
    default:
      break;
  }
}
}  // namespace

void ApplyPadEvent(InputState& s, const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::kPadAdded:
      s.pads[e.pad];
      break;
    case InputEvent::kPadRemoved:
      // Whatever the pad held goes with it.
      s.pads.erase(e.pad);
      break;
    case InputEvent::kPadButtonDown:
    case InputEvent::kPadButtonUp:
      if (e.code >= 0 && e.code < kPadRealButtons)
        PadButtonTo(s, s.pads[e.pad], e.code, e.kind == InputEvent::kPadButtonDown);
      break;
    case InputEvent::kPadAxis:
      PadAxisTo(s, s.pads[e.pad], e.code, e.x);
      break;
    default:
      break;
  }
}

int PadPresses(int button) {
  PollInput();
  if (!ValidPadButton(button)) return 0;
  InputState& s = GetInputState();
  const int hits = s.pad_hits[button];
  s.pad_hits[button] = 0;
  return hits;
}

int PadDown(int button) {
  PollInput();
  if (!ValidPadButton(button)) return 0;
  for (const auto& [id, pad] : GetInputState().pads) {
    if (pad.down[button]) return 1;
  }
  return 0;
}

int PadCount() {
  PollInput();
  return static_cast<int>(GetInputState().pads.size());
}

bool LastInputFromPad() {
  PollInput();
  return GetInputState().last_from_pad;
}

void RumblePads(float strength, int millis) {
  GetPlatform().RumblePads(strength, millis);
}
