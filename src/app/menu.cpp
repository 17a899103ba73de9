/*
 * Runs the main menu's column of five entries. Each frame, DrawMenu updates the shared focus from
 * pointer movement and the Next and Previous actions, then draws the title and the buttons with
 * the focused one lit. It then turns a single click or a Select press into a menu code, which
 * ActOnMenuCode applies to the screen flow. The top slot is the credits button with no game in
 * progress and the resume button otherwise, so indexes, codes and hit tests all go through
 * ColumnButton and ColumnCode. The focus lives in one file-level struct that ResetMenuFocus clears
 * and HighlightResume presets.
 */
#include "app/menu.h"

#include "app/screen_state.h"
#include "common/actions.h"
#include "common/collision.h"
#include "common/globals.h"
#include "engine/audio/audio.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"
#include "game/player.h"
#include "game/tutorial.h"
#include "game/world.h"
#include "ui/button.h"

int gMenuButtonX = 0;
int gMenuButtonY = 0;
std::shared_ptr<TButton> gCreditsButton;
std::shared_ptr<TButton> gResumeButton;
std::shared_ptr<TButton> gTutorialButton;
std::shared_ptr<TButton> gOptionsButton;
std::shared_ptr<TButton> gNewGameButton;
std::shared_ptr<TButton> gQuitButton;

namespace {

// gGameInProgress equal to 0 gives CREDITS; any other value gives RESUME.
const std::shared_ptr<TButton>& TopButton() {
  return gGameInProgress == 0 ? gCreditsButton : gResumeButton;
}

constexpr int kColumnSize = 5;
constexpr int kNoHighlight = -1;

// The lit entry of the column, moved by the keys and pads and by the mouse moving onto an entry.
struct MenuFocus {
  int highlight = kNoHighlight;
  // False until the pointer has been seen once, so the first MoveFocus always takes the entry
  // under the pointer.
  bool pointer_known = false;
  int pointer_x = 0, pointer_y = 0;
};
MenuFocus gMenuFocus;

std::shared_ptr<TButton> ColumnButton(int index) {
  switch (index) {
    case 0:
      return TopButton();
    case 1:
      return gTutorialButton;
    case 2:
      return gOptionsButton;
    case 3:
      return gNewGameButton;
    case 4:
      return gQuitButton;
    default:
      return nullptr;
  }
}

int ColumnCode(int index) {
  static constexpr int kCodes[kColumnSize] = {kMenuCredits, kMenuTutorial, kMenuOptions, kMenuNewGame,
                                              kMenuQuit};
  if (index == 0 && gGameInProgress != 0) return kMenuResume;
  // Out-of-range indexes, including -1, give kMenuNone, so Select with nothing lit picks nothing.
  return index >= 0 && index < kColumnSize ? kCodes[index] : kMenuNone;
}

int EntryUnderPointer(int x, int y) {
  const int w = gMenuButtonImage ? gMenuButtonImage->width : 0;
  const int h = gMenuButtonImage ? gMenuButtonImage->height : 0;
  int found = kNoHighlight;
  for (int i = 0; i < kColumnSize; ++i) {
    const std::shared_ptr<TButton> button = ColumnButton(i);
    // Each entry's hit box is the button image's size placed at the button's position; if boxes
    // overlap, the later entry wins because found keeps being overwritten.
    if (button &&
        TCollision::PointToBox(x, y, button->posx, button->posy, button->posx + w, button->posy + h))
      found = i;
  }
  return found;
}

// Down (or Tab) from no highlight lights the top entry, Up (or Shift+Tab) the bottom one; both wrap.
void MoveFocus() {
  const int x = PointerX(), y = PointerY();
  // The pointer takes the focus only when it moves, so a highlight chosen by keys stays while the
  // mouse is still.
  if (!gMenuFocus.pointer_known || x != gMenuFocus.pointer_x || y != gMenuFocus.pointer_y) {
    gMenuFocus.highlight = EntryUnderPointer(x, y);
    gMenuFocus.pointer_known = true;
    gMenuFocus.pointer_x = x;
    gMenuFocus.pointer_y = y;
  }
  // Each press moves the focus one step, for example highlight 4 with one Next press becomes (4 +
  // 1) % 5 = 0.
  for (int n = ActionPresses(kActionNext); n > 0; --n)
    gMenuFocus.highlight =
        gMenuFocus.highlight == kNoHighlight ? 0 : (gMenuFocus.highlight + 1) % kColumnSize;
  // Adding kColumnSize before the modulo keeps the index non-negative: 0 becomes (0 + 5 - 1) % 5 =
  // 4.
  for (int n = ActionPresses(kActionPrevious); n > 0; --n)
    gMenuFocus.highlight = gMenuFocus.highlight == kNoHighlight
                               ? kColumnSize - 1
                               : (gMenuFocus.highlight + kColumnSize - 1) % kColumnSize;
}

bool Over(const std::shared_ptr<TButton>& button) {
  // Only an IsMouseOver of exactly 1 counts as the pointer being over the button.
  return button && button->IsMouseOver == 1;
}

}  // namespace

int DrawTitleImage() {
  const int width = gTitleImage ? gTitleImage->width : 0;
  DrawImage(gTitleImage, static_cast<float>((gScreenWidth - width) / 2), 0, 0);
  return 0;
}

void ResetMenuFocus() {
  gMenuFocus = MenuFocus();
}

void HighlightResume() {
  gMenuFocus.highlight = 0;
  gMenuFocus.pointer_known = true;
  gMenuFocus.pointer_x = PointerX();
  gMenuFocus.pointer_y = PointerY();
  if (const std::shared_ptr<TButton>& top = TopButton()) top->blnPlaySound = 0;
}

int MenuHighlight() {
  return gMenuFocus.highlight;
}

int DrawMenu() {
  // Kept as a byte, as the count always was: 256 clicks in one frame would read as none.
  const uint8_t clicks = static_cast<uint8_t>(ButtonPresses(1));
  int code = kMenuNone;
  MoveFocus();
  const bool picked = ActionPresses(kActionSelect) != 0;
  DrawTitleImage();

  for (int i = 0; i < kColumnSize; ++i) {
    if (const std::shared_ptr<TButton> button = ColumnButton(i))
      button->DrawLit(gMenuButtonImage, gMenuButtonHoverImage, gFontImage, gMouseOverSound,
                      i == gMenuFocus.highlight);
  }

  // Later checks overwrite earlier ones, so if several buttons report the pointer over them, the
  // entry lowest in the column is chosen.
  if (clicks == 1) {
    if (Over(TopButton())) code = gGameInProgress == 0 ? kMenuCredits : kMenuResume;
    if (Over(gTutorialButton)) code = kMenuTutorial;
    if (Over(gOptionsButton)) code = kMenuOptions;
    if (Over(gNewGameButton)) code = kMenuNewGame;
    if (Over(gQuitButton)) code = kMenuQuit;
  }
  // A click in the same frame takes precedence over Select.
  if (code == kMenuNone && picked) code = ColumnCode(gMenuFocus.highlight);
  // kMenuNone is -1 and every real code is 0 or above, so any pick plays the click.
  if (code > kMenuNone) PlaySound(gMouseClickSound);
  return code;
}

void ActOnMenuCode(int code) {
  switch (code) {
    case kMenuCredits:
      gGameState = kStateCredits;
      break;
    case kMenuTutorial:
      gGameState = kStateTutorial;
      // Every visit starts the tutorial from its first lesson.
      gTutorial = std::make_shared<TTutorial>();
      gTutorial->KeepGameAside();
      break;
    case kMenuOptions:
      gGameState = kStateOptions;
      break;
    case kMenuNewGame:
      gGameState = kStatePlay;
      // NEW GAME clears gGameInProgress and lets the player fire again.
      gGameInProgress = 0;
      if (gPlayer) gPlayer->blnEnableFire = true;
      break;
    case kMenuQuit:
      gGameState = kStateClosing;
      break;
    case kMenuResume:
      gGameState = kStatePlay;
      // Setting gGameInProgress keeps RESUME in the top slot on the next visit to the menu.
      gGameInProgress = 1;
      break;
    default:
      break;
  }
}
