/*
 * Tests TButton's caption layout, hit area, caption colour and hover sound. Every test goes
 * through the ButtonTest fixture: it moves the headless pointer, calls Draw with two same-sized
 * face images, the fixture font and one sound, then reads the platform's draw records and the
 * mixer's voice count. FaceDrawn and DrawAt must be called after the Draw they inspect, since both
 * read what that Draw left behind.
 */
#include "ui/button.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_testing.h"
#include "engine/media/audio_sample.h"
#include "engine/platform/input.h"
#include "ui_fixture.h"

namespace {

class ButtonTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Both faces are 229 by 69, the same width the tests pass to CreateButton, so the hit area
    // matches the drawn face.
    face = CreateImage(229, 69, 1, kDefaultImageFlags);
    hover = CreateImage(229, 69, 1, kDefaultImageFlags);
    // StopAll leaves no voice playing, so DrawAt's before-and-after difference counts only sounds
    // the button starts.
    sound = LoadSound(TAudioSample::Create(44100, 44100, kMono16LE), 0);
    ASSERT_NE(sound, nullptr);
    AudioMixer().StopAll();
  }

  // Draws the button with the pointer at (x, y); returns how many sounds it started.
  int DrawAt(TButton& button, int x, int y) {
    platform->MoveMouse(x, y);
    const int before = AudioMixer().ActiveVoices();
    button.Draw(face, hover, font, sound);
    return AudioMixer().ActiveVoices() - before;
  }

  // The face drawn by the last Draw.
  const TImage* FaceDrawn() const {
    // Any image record that is not the font counts as a face, and the last one listed wins.
    for (const DrawRecord& r : platform->CurrentDraws())
      if (r.kind == DrawRecord::kImage && r.image != font.get()) last_face = r.image;
    return last_face;
  }

  ImageRef face, hover;
  SoundRef sound;
  // Mutable so the const FaceDrawn can keep it; a Draw that records no face leaves the previous
  // answer in place.
  mutable const TImage* last_face = nullptr;
};

}  // namespace

TEST_F(ButtonTest, CaptionIsCentredOnTheFaceAndOnlyTheFirstSpaceCounts) {
  auto button = TButton::CreateButton(285, 445, "NEW GAME", 1.0, 24.0, 32.0, 229);
  std::vector<float> xs;
  button->ForEach([&](const std::shared_ptr<TLetter>& l) {
    xs.push_back(l->x);
    EXPECT_FLOAT_EQ(l->y, 461);
  });
  // Centring counts every character at the spacing, 8 × 24 = 192, so the first letter sits at 285
  // + (229 − 192) / 2 = 303.5. The space then takes two widths, 351.5 + 48 = 399.5, and each
  // letter lands 16 below the button top.
  EXPECT_EQ(xs, (std::vector<float>{303.5f, 327.5f, 351.5f, 399.5f, 423.5f, 447.5f, 471.5f}));

  auto two_spaces = TButton::CreateButton(0, 0, "A B C", 1.0, 10.0, 0, 50);
  xs.clear();
  two_spaces->ForEach([&](const std::shared_ptr<TLetter>& l) { xs.push_back(l->x); });
  // Centring gives 0 here because 5 characters × 10 = 50. The first space takes two widths,
  // putting B at 20, and the second space takes none.
  EXPECT_EQ(xs, (std::vector<float>{0, 20, 30}));  // C touches B

  auto brace = TButton::CreateButton(0, 0, "A{B", 1.0, 10.0, 0, 30);
  xs.clear();
  brace->ForEach([&](const std::shared_ptr<TLetter>& l) { xs.push_back(l->x); });
  // "{" makes no letter but takes one width of 10, so B lands at 20.
  EXPECT_EQ(xs, (std::vector<float>{0, 20}));
}

TEST_F(ButtonTest, FaceAreaIncludesItsRightAndBottomEdgeLines) {
  auto button = TButton::CreateButton(285, 235, "CREDITS", 1.0, 24.0, 32.0, 229);
  // The point (514, 304) lies exactly on the right and bottom edges and still counts as over. One
  // pixel further right or above the top counts as off.
  DrawAt(*button, 285 + 229, 235 + 69);
  EXPECT_EQ(button->IsMouseOver, 1);
  EXPECT_EQ(FaceDrawn(), hover.get());
  DrawAt(*button, 285 + 230, 235 + 10);
  EXPECT_EQ(button->IsMouseOver, 0);
  EXPECT_EQ(FaceDrawn(), face.get());
  DrawAt(*button, 285, 235 - 1);
  EXPECT_EQ(button->IsMouseOver, 0);
}

TEST_F(ButtonTest, CaptionIsWhiteUnderTheMouseAndBlueOtherwise) {
  auto button = TButton::CreateButton(0, 0, "OK", 1.0, 24.0, 32.0, 229);
  // The second caption glyph is checked with the pointer on the button, then again off it.
  DrawAt(*button, 10, 10);
  std::vector<DrawRecord> glyphs = Glyphs();
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[1].red, 255);
  EXPECT_EQ(glyphs[1].blue, 255);
  platform->Presented(false);
  DrawAt(*button, 400, 400);
  glyphs = Glyphs();
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[1].red, 0);
  EXPECT_EQ(glyphs[1].blue, 235);
  // The blend mode is 1 once the caption has been drawn.
  EXPECT_EQ(GetBlend(), 1);
}

TEST_F(ButtonTest, HoverSoundPlaysOncePerEntryAfterTheMouseWasSeenOff) {
  auto button = TButton::CreateButton(0, 0, "OK", 1.0, 24.0, 32.0, 229);
  EXPECT_EQ(DrawAt(*button, 10, 10), 0);  // already over on the first draw: no sound
  EXPECT_EQ(DrawAt(*button, 500, 500), 0);
  // The button plays once on each entry after a draw has seen the pointer off it.
  EXPECT_EQ(DrawAt(*button, 10, 10), 1);
  EXPECT_EQ(DrawAt(*button, 20, 20), 0);  // staying on it
  EXPECT_EQ(DrawAt(*button, 500, 500), 0);
  EXPECT_EQ(DrawAt(*button, 10, 10), 1);
}
