// Real windows: replacing and closing them keeps images drawable; full screen letterboxes; a frame that
// would show the picture already on the screen is not drawn again.
#include <gtest/gtest.h>

#include "common/register_assets.h"
#include "engine/render/render_backend.h"
#include "engine/render/texture_cache_testing.h"
#include "real/gl_fixture.h"

namespace {

using GlWindow = GlWindowTest;

TEST_F(GlWindow, ImagesStayDrawableAcrossWindows) {
  ImageRef image = Solid(32, 32, 0, 255, 0);
  ASSERT_TRUE(image);
  auto chooser = Open(340, 100);
  ASSERT_TRUE(chooser);
  Cls();
  DrawImage(image, 10, 10);
  DrawText("Quit", 100, 10);
  ASSERT_TRUE(Read());
  EXPECT_EQ(width_, 340);
  EXPECT_EQ(At(20, 20).g, 255);
  Flip(-1);

  // Closing keeps textures (same generation): text and image draw in the next window.
  CloseGraphics(chooser);
  ASSERT_TRUE(Open());
  Cls();
  DrawImage(image, 10, 10);
  DrawText("Quit", 100, 10);
  ASSERT_TRUE(Read());
  EXPECT_EQ(width_, 800);
  EXPECT_EQ(At(20, 20).g, 255);
  int lit = 0;
  for (int y = 10; y < 26; ++y)
    for (int x = 100; x < 132; ++x) lit += Lit(x, y);
  EXPECT_GT(lit, 20);
  Flip(1);

  // Replacing the window starts a new generation; the image's texture is made again.
  const int generation = GraphicsGeneration();
  ASSERT_TRUE(Open());
  EXPECT_EQ(GraphicsGeneration(), generation + 1);
  Cls();
  DrawImage(image, 10, 10);
  ASSERT_TRUE(Read());
  EXPECT_EQ(At(20, 20).g, 255);
  EXPECT_EQ(TextureSeq(image, 0), GraphicsGeneration());
  Flip(0);

  // A loaded strip lets its colours go once drawn and decodes them again for the next window's
  // textures: the picture is the same in both.
  RegisterAssets();
  ImageRef strip = LoadStripImage("incbin::../Images/explode_2.png", 64, 64, 0, 16, -1);
  ASSERT_TRUE(strip);
  std::vector<Rgb> before;
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      ASSERT_TRUE(Open());
    }
    Cls();
    for (int f = 0; f < 16; ++f) DrawImage(strip, static_cast<float>(f % 8) * 70, f < 8 ? 0.0f : 70.0f, f);
    ASSERT_TRUE(Read());
    EXPECT_TRUE(strip->colour_dropped);
    std::vector<Rgb> seen;
    for (int y = 0; y < 140; ++y)
      for (int x = 0; x < 560; ++x) seen.push_back(At(x, y));
    if (pass == 0) before = seen;
    int changed = 0;
    for (size_t i = 0; i < seen.size(); ++i) {
      changed += seen[i].r != before[i].r || seen[i].g != before[i].g || seen[i].b != before[i].b;
    }
    EXPECT_EQ(changed, 0) << "the picture changed when the colours were decoded again";
    Flip(0);
  }
}

TEST_F(GlWindow, FullScreenKeepsTheAspectInsideBars) {
  ASSERT_TRUE(Open(800, 600, 16));
  SetClsColor(0, 0, 255);
  Cls();
  SetColor(255, 0, 0);
  DrawRect(0, 0, 400, 300);
  ASSERT_TRUE(Read());
  // The picture keeps 4:3: under a 1280 x 1024 screen it is 1280 x 960, the top-left quarter red.
  EXPECT_EQ(width_ * 3, height_ * 4);
  EXPECT_EQ(At(width_ / 4, height_ / 4).r, 255);
  EXPECT_EQ(At(width_ * 3 / 4, height_ * 3 / 4).b, 255);
  EXPECT_EQ(At(width_ / 2 + 2, height_ / 4).r, 0);
  Flip(-1);
}

TEST_F(GlWindow, OnlyFramesThatChangeThePictureAreDrawn) {
  ASSERT_TRUE(Open());
  ImageRef image = Solid(16, 16, 255, 255, 0);
  ASSERT_TRUE(image);
  int alpha_step = 0;
  float x = 10;
  const auto frame = [&](bool clear = true) {
    if (clear) Cls();
    SetAlpha(1.0f - 0.25f * static_cast<float>(alpha_step));
    DrawImage(image, x, 10);
    Flip(0);
    return GlDrawCallsLastFrame();
  };
  EXPECT_GT(frame(), 0) << "a new window's first frame";
  EXPECT_EQ(frame(), 0) << "the same frame again";
  x = 11;
  EXPECT_GT(frame(), 0) << "the image moved";
  EXPECT_EQ(frame(), 0);
  alpha_step = 1;
  EXPECT_GT(frame(), 0) << "the image's alpha changed";
  image = Solid(16, 16, 0, 255, 255);
  EXPECT_GT(frame(), 0) << "another image in the same place";
  EXPECT_EQ(frame(), 0);
  EXPECT_GT(frame(false), 0) << "a frame drawn over the last one without a clear";
  CurrentGraphics()->backend->Invalidate();
  EXPECT_GT(frame(), 0) << "the window was uncovered";
}

}  // namespace
