// The textures kept for images: none until a frame is drawn, made again when a frame's pixels are
// replaced.
#include <gtest/gtest.h>

#include "engine/media/image.h"
#include "engine/media/media_files.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/graphics.h"
#include "engine/render/texture_cache_testing.h"

namespace {

TEST(TextureCache, ImagesHaveNoTextureUntilDrawnAndANewPixmapDropsIt) {
  UseHeadlessPlatform();
  const media_files::Bytes rgba = {1, 2, 3, 0, 4, 5, 6, 200};
  ImageRef image =
      LoadImage(media_files::RegisterCopy("img/cached.png", media_files::MakePng(2, 1, 4, rgba)), -1);
  ASSERT_TRUE(image);
  // Before graphics are open, a freshly loaded image reports sequence 0 for its frame and keeps no
  // cached texture.
  EXPECT_EQ(TextureSeq(image, 0), 0);
  EXPECT_FALSE(CachedTexture(image, 0));
  ImageRef strip = CreateImage(32, 32, 90, -1);
  ASSERT_TRUE(strip);
  // Even the last frame of a 90-frame strip, index 89, has no texture yet.
  EXPECT_EQ(TextureSeq(strip, 89), 0);

  ASSERT_TRUE(OpenGraphics(800, 600, 0, 60, 0));
  auto masked = CreateImage(2, 1, 2, kImageMasked);
  DrawImage(masked, 0, 0, 0);
  // Drawing frame 0 of the masked image also stamps frame 1 with the current graphics generation.
  EXPECT_EQ(TextureSeq(masked, 1), GraphicsGeneration());
  auto rgb = TPixmap::Create(2, 1, kFormatRGB888);
  masked->SetPixmap(1, rgb);
  // Replacing frame 1's pixmap clears only frame 1's stamp, and frame 0 keeps its own.
  EXPECT_EQ(TextureSeq(masked, 1), 0);
  EXPECT_EQ(TextureSeq(masked, 0), GraphicsGeneration());
  DrawImage(masked, 0, 0, 1);
  EXPECT_EQ(TextureSeq(masked, 1), GraphicsGeneration());
}

}  // namespace
