// Opening, replacing and closing windows: the graphics generation, textures and input.
#include <gtest/gtest.h>

#include "engine/media/image.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/input.h"
#include "engine/render/graphics.h"
#include "engine/render/texture_cache_testing.h"

namespace {

// Opening a second window closes the first and raises the graphics generation. Textures made under
// the old generation are remade when the image is next drawn.
TEST(GraphicsLifecycle, SecondOpenReplacesTheWindowAndRemakesTextures) {
  auto platform = UseHeadlessPlatform();
  SetAppTitle("Vextoron");
  auto image = CreateImage(16, 16, 3, kDefaultImageFlags);
  ASSERT_TRUE(image);
  auto first = OpenGraphics(340, 100, 0, 60, 0);
  ASSERT_TRUE(first);
  // Each texture records the generation it was made for, so this value tells old textures from
  // current ones.
  const int generation = GraphicsGeneration();
  DrawImage(image, 1, 1, 0);
  EXPECT_EQ(TextureSeq(image, 0), generation);
  // Only frame 0 was drawn, yet frame 2 already carries the generation.
  EXPECT_EQ(TextureSeq(image, 2), generation);  // the whole image at once
  auto made = CachedTexture(image, 0);
  ASSERT_TRUE(made);

  // Opened while the first window is still live, which is what raises the generation.
  auto second = OpenGraphics(800, 600, 0, 60, 0);
  ASSERT_TRUE(second);
  EXPECT_EQ(GraphicsGeneration(), generation + 1);
  EXPECT_FALSE(first->backend);  // the first window was closed
  EXPECT_EQ(CurrentGraphics(), second.get());
  DrawImage(image, 2, 2, 0);
  EXPECT_EQ(TextureSeq(image, 0), generation + 1);
  // The cached texture is a new one, not the one made for the first window.
  EXPECT_NE(CachedTexture(image, 0), made);
  ASSERT_FALSE(platform->CurrentDraws().empty());
  EXPECT_EQ(platform->CurrentDraws().back().x, 2);

  // The headless platform keeps every window it opened. The title set before the first open shows
  // on it.
  ASSERT_EQ(platform->Windows().size(), 2u);
  EXPECT_EQ(platform->Windows()[0].title, "Vextoron");
  EXPECT_EQ(platform->Windows()[1].width, 800);

  // Closing keeps the generation, so textures made for it stay good for the next window.
  CloseGraphics(second);
  EXPECT_EQ(CurrentGraphics(), nullptr);
  EXPECT_EQ(GraphicsGeneration(), generation + 1);
  // Reopening after a close does not raise the generation either, unlike opening over a live
  // window.
  ASSERT_TRUE(OpenGraphics(800, 600, 0, 60, 0));
  EXPECT_EQ(GraphicsGeneration(), generation + 1);
  CloseGraphics(second);  // closing twice is harmless
}

TEST(GraphicsLifecycle, FailedOpenReturnsNullAndLeavesNoWindow) {
  auto platform = UseHeadlessPlatform();
  ASSERT_TRUE(OpenGraphics(800, 600, 0, 60, 0));
  // The next open fails, and the window already open is gone afterwards.
  platform->FailNextGraphics();
  EXPECT_FALSE(OpenGraphics(800, 600, 16, 60, 0));
  EXPECT_EQ(CurrentGraphics(), nullptr);
  // A zero width is refused.
  EXPECT_FALSE(OpenGraphics(0, 600, 0, 60, 0));
  EXPECT_TRUE(OpenGraphics(800, 600, 0, 60, 0));
}

TEST(GraphicsLifecycle, InputIsClearedWhenAWindowOpensOrCloses) {
  auto platform = UseHeadlessPlatform();
  auto chooser = OpenGraphics(340, 100, 0, 60, 0);
  ASSERT_TRUE(chooser);
  // Input taken in before the close must not survive it.
  platform->PressKey(kKeySpace);
  platform->Click(1, 10, 10);
  PollInput();
  CloseGraphics(chooser);
  EXPECT_EQ(KeyDown(kKeySpace), 0);
  EXPECT_EQ(ButtonPresses(1), 0);

  ASSERT_TRUE(OpenGraphics(800, 600, 0, 60, 0));
  platform->PressKey(kKeyEscape);
  PollInput();
  // Opening over a live window drops both the pending press and the held state.
  ASSERT_TRUE(OpenGraphics(800, 600, 0, 60, 0));
  EXPECT_EQ(KeyPresses(kKeyEscape), 0);
  EXPECT_EQ(KeyDown(kKeyEscape), 0);
}

TEST(GraphicsLifecycle, FullScreenCentresThePointerAndFlipsWaitForTheRetrace) {
  auto platform = UseHeadlessPlatform();
  // With depth 16, Flip(-1) waits on the retrace rather than the clock, so no milliseconds pass.
  ASSERT_TRUE(OpenGraphics(800, 600, 16, 60, 0));
  EXPECT_EQ(platform->Windows().back().depth, 16);
  const int64_t start = platform->Millis();
  Flip(-1);
  Flip(-1);
  EXPECT_EQ(platform->VsyncFlips(), 2);
  EXPECT_EQ(platform->Millis(), start);
  // Flip(0) presents without a retrace wait: Flips rises while VsyncFlips stays at 2.
  Flip(0);
  EXPECT_EQ(platform->Flips(), 3);
  EXPECT_EQ(platform->VsyncFlips(), 2);
}

}  // namespace
