/*
 * Draws the level label and number, comparing the number's text with gLevel on each call so the
 * TText is rebuilt only when the level changed.
 */
#include "game/level_display.h"

#include <string>

#include "common/globals.h"
#include "game/world.h"
#include "ui/text.h"
#include "ui/text_number.h"

std::shared_ptr<TText> gLevelLabel;
std::shared_ptr<TText> gLevelNumberText;

int DrawLevel() {
  // A null number text counts as changed, so the first call builds it.
  if (!gLevelNumberText || TextToInt(gLevelNumberText->text) != gLevel) {
    gLevelNumberText = TText::CreateText(160, 10, std::to_string(gLevel), 1.0, 24.0, 32.0, 32, 0);
  }
  if (gLevelLabel) gLevelLabel->Draw(gFontImage);
  gLevelNumberText->Draw(gFontImage);
  return 0;
}
