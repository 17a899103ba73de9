/*
 * Shows a small chooser window with a title, a credit line and three buttons, and returns the
 * chosen window mode. GetMode opens the window and calls Step once per frame until Step reports a
 * choice or a stop signal arrives. Step draws the frame, moves the keyboard focus, then checks in
 * turn for a keyboard select, a cancel, a mouse click over a button and a close request. Keyboard
 * focus is kept in file-level state and goes back to none whenever the platform reports a
 * different window.
 */
#include "app/window_mode.h"

#include "app/frame_log.h"
#include "common/actions.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"

namespace {

// The chooser centres text as if every character were 8 x 12 pixels.
constexpr int kCharWidth = 8;
constexpr int kCharHeight = 12;
constexpr int kButtonY = 60;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 24;

// All buttons share kButtonY, kButtonWidth and kButtonHeight; x is the left edge and choice is the
// value GetMode returns.
struct ChooserButton {
  const char* text;
  int x;
  int choice;
};
constexpr ChooserButton kButtons[] = {
    {"Windowed", 10, TWindowMode::C_Window},
    {"Full Screen", 120, TWindowMode::C_FullScreen},
    {"Quit", 230, TWindowMode::C_Cancelled},
};

// Must equal the number of entries in kButtons, since MoveFocus wraps by it and Step indexes
// kButtons with it.
constexpr int kButtonCount = 3;
constexpr int kNoFocus = -1;
// The button the keyboard has moved to, drawn with a focus frame; none until a key moves it, in
// each chooser window anew.
int gFocusedButton = kNoFocus;
// The WindowChanges value seen when focus was last reset; a different value means a new chooser
// window, so focus starts again at none.
uint64_t gFocusedButtonWindow = 0;

// Right and Tab step forwards, Left and Shift+Tab back, wrapping; the first step from none lands on
// Windowed going forwards and on Quit going back.
void MoveFocus() {
  if (gFocusedButtonWindow != GetPlatform().WindowChanges()) {
    gFocusedButtonWindow = GetPlatform().WindowChanges();
    gFocusedButton = kNoFocus;
  }
  const bool shift = KeyDown(kKeyLeftShift) != 0 || KeyDown(kKeyRightShift) != 0;
  const int tabs = KeyPresses(kKeyTab);
  const int forwards = ActionPresses(kActionRight) + (shift ? 0 : tabs);
  const int backwards = ActionPresses(kActionLeft) + (shift ? tabs : 0);
  // Example: from none, two forward steps give 0 then 1 (Full Screen); one backward step from 0
  // gives (0 + 3 - 1) % 3 = 2 (Quit), adding kButtonCount keeping the remainder non-negative.
  for (int n = 0; n < forwards; ++n)
    gFocusedButton = gFocusedButton == kNoFocus ? 0 : (gFocusedButton + 1) % kButtonCount;
  for (int n = 0; n < backwards; ++n)
    gFocusedButton =
        gFocusedButton == kNoFocus ? kButtonCount - 1 : (gFocusedButton + kButtonCount - 1) % kButtonCount;
}

void DrawFocusFrame(int x, int y, int w, int h) {
  SetColor(0, 0, 0);
  // Inset by 3 pixels so the frame sits inside the button's edge lines.
  const float x1 = static_cast<float>(x + 3), y1 = static_cast<float>(y + 3);
  const float x2 = static_cast<float>(x + w - 3), y2 = static_cast<float>(y + h - 3);
  DrawLine(x1, y1, x2, y1, 1);
  DrawLine(x1, y2, x2, y2, 1);
  DrawLine(x1, y1, x1, y2, 1);
  DrawLine(x2, y1, x2, y2, 1);
}

int CentredX(const std::string& text) {
  // Text wider than the window gives a negative x.
  return (TWindowMode::kWidth - kCharWidth * static_cast<int>(text.size())) / 2;
}

}  // namespace

int TWindowMode::GetMode(const std::string& title, const std::string& credit) {
  GraphicsRef chooser = OpenGraphics(kWidth, kHeight, 0, 60, 0);
  if (!chooser) return C_NoWindow;
  SetClsColor(215, 215, 215);
  // Stays Quit unless Step sets another choice.
  int result = C_Cancelled;
  bool done = false;
  bool first = true;
  while (!done) {
    done = Step(title, credit, &result);
    // A stop signal is the same as Quit.
    if (StopRequested()) {
      result = C_Cancelled;
      done = true;
    }
    // Flipped even on the last frame, so the frame Step drew is shown before closing.
    Flip(-1);
    if (first) FrameLogMark("chooser_first_frame", MicrosSinceShown());
    first = false;
  }
  // Reached on every way out of the loop, so the chooser never stays open.
  CloseGraphics(chooser);
  return result;
}

bool TWindowMode::Step(const std::string& title, const std::string& credit, int* result) {
  const int mouse_x = PointerX();
  const int mouse_y = PointerY();
  Cls();
  SetColor(0, 0, 0);
  DrawText(title, static_cast<float>(CentredX(title)), 10);
  DrawText(credit, static_cast<float>(CentredX(credit)), 34);

  MoveFocus();
  // The choice of the button under the pointer, or -1 when none is.
  int hovered = -1;
  for (int i = 0; i < kButtonCount; ++i) {
    const ChooserButton& button = kButtons[i];
    const int over =
        PointToBox(mouse_x, mouse_y, button.x, kButtonY, button.x + kButtonWidth, kButtonY + kButtonHeight);
    DrawButton(button.text, button.x, kButtonY, kButtonWidth, kButtonHeight, over);
    if (i == gFocusedButton) DrawFocusFrame(button.x, kButtonY, kButtonWidth, kButtonHeight);
    if (over == 1) hovered = button.choice;
  }

  // Select only counts once a key has moved the focus; with no focus it does nothing.
  if (ActionPresses(kActionSelect) != 0 && gFocusedButton != kNoFocus) {
    *result = kButtons[gFocusedButton].choice;
    return true;
  }
  // Escape (or B or Start on a pad) is Quit.
  if (ActionPresses(kActionCancel) != 0) {
    *result = C_Cancelled;
    return true;
  }

  // A press of any of the first three mouse buttons counts as a click.
  int clicked = ButtonPresses(1);
  if (clicked == 0) clicked = ButtonPresses(2);
  if (clicked == 0) clicked = ButtonPresses(3);
  if (clicked != 0 && hovered != -1) {
    *result = hovered;
    return true;
  }
  // Closing the chooser's window is the same as choosing Quit.
  if (TakeCloseRequest()) {
    *result = C_Cancelled;
    return true;
  }
  return false;
}

int TWindowMode::DrawButton(const std::string& text, int x, int y, int w, int h, int highlighted) {
  // Example: "Quit" (4 characters) in a 100 by 24 button lands at x + 34 and y + 6.
  const float tx = static_cast<float>(x + (w - kCharWidth * static_cast<int>(text.size())) / 2);
  const float ty = static_cast<float>(y + (h - kCharHeight) / 2);
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  if (highlighted) {
    SetColor(175, 175, 175);
  } else {
    SetColor(220, 220, 220);
  }
  DrawRect(fx, fy, fw, fh);
  // Light top and left edges, dark right and bottom ones; the dark lines start one pixel in so
  // they do not cover the light corners.
  SetColor(245, 245, 245);
  DrawLine(fx, fy, fx + fw, fy, 1);
  DrawLine(fx, fy, fx, fy + fh, 1);
  SetColor(150, 150, 150);
  DrawLine(fx + fw, fy + 1, fx + fw, fy + fh, 1);
  DrawLine(fx + 1, fy + fh, fx + fw, fy + fh, 1);
  SetColor(0, 0, 0);
  DrawText(text, tx, ty);
  return 0;
}

int TWindowMode::PointToBox(int px, int py, int x1, int y1, int x2, int y2) {
  // Edges are inclusive: the Windowed box takes pointer x from 10 to 110.
  return (x1 <= px && px <= x2 && y1 <= py && py <= y2) ? 1 : 0;
}
