// Outlines of image frames: they must hold every pixel a visible texel can colour, and leave out
// the clear space around it.
#include "engine/render/outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/media/pixmap.h"

namespace {

std::shared_ptr<TPixmap> Shape(int w, int h, const std::function<int(int, int)>& alpha) {
  auto pixmap = TPixmap::Create(w, h, kFormatRGBA8888);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixmap->Row(y)[x * 4 + 3] = static_cast<uint8_t>(alpha(x, y));
  }
  return pixmap;
}

// Every visible texel's square, grown by `reach` and kept within the frame, lies inside the outline.
void ExpectHoldsEveryVisibleTexel(const TPixmap& pixmap, float reach) {
  const FrameOutline outline = OutlineOf(pixmap, pixmap.width, pixmap.height, reach);
  for (int y = 0; y < pixmap.height; ++y) {
    for (int x = 0; x < pixmap.width; ++x) {
      if (pixmap.Row(y)[x * 4 + 3] == 0) continue;
      ASSERT_LE(outline.x0, std::fmax(x - reach, 0.0f)) << "texel " << x << "," << y;
      ASSERT_LE(outline.y0, std::fmax(y - reach, 0.0f)) << "texel " << x << "," << y;
      ASSERT_GE(outline.x1, std::fmin(x + 1 + reach, pixmap.width * 1.0f)) << "texel " << x << "," << y;
      ASSERT_GE(outline.y1, std::fmin(y + 1 + reach, pixmap.height * 1.0f)) << "texel " << x << "," << y;
    }
  }
}

TEST(FrameOutline, HoldsEveryVisibleTexelOfSmallAndDiagonalShapes) {
  auto diagonal = Shape(64, 64, [](int x, int y) { return std::abs(x - y) <= 1 ? 200 : 0; });
  auto anti = Shape(64, 64, [](int x, int y) { return std::abs(x + y - 63) <= 1 ? 200 : 0; });
  auto dot = Shape(64, 64, [](int x, int y) { return x == 40 && y == 9 ? 1 : 0; });
  auto ring = Shape(64, 64, [](int x, int y) {
    const float d = std::hypot(x - 20.0f, y - 30.0f);
    return d > 10 && d < 14 ? 255 : 0;
  });
  for (const auto& pixmap : {diagonal, anti, dot, ring}) {
    for (float reach : {0.125f, 0.5f}) ExpectHoldsEveryVisibleTexel(*pixmap, reach);
  }
}

TEST(FrameOutline, LeavesOutTheClearSpaceAround) {
  // A small blob in a corner of a big frame: its own square and the reach, no more.
  auto blob = Shape(64, 64, [](int x, int y) { return x >= 40 && x < 56 && y >= 4 && y < 20 ? 255 : 0; });
  const FrameOutline small = OutlineOf(*blob, 64, 64, 0.5f);
  EXPECT_FALSE(small.whole);
  EXPECT_FLOAT_EQ(small.x0, 39.5f);
  EXPECT_FLOAT_EQ(small.y0, 3.5f);
  EXPECT_FLOAT_EQ(small.x1, 56.5f);
  EXPECT_FLOAT_EQ(small.y1, 20.5f);

  // A disc that touches every edge of its square leaves nothing out.
  auto disc = Shape(64, 64, [](int x, int y) { return std::hypot(x - 31.5f, y - 31.5f) < 32 ? 255 : 0; });
  EXPECT_TRUE(OutlineOf(*disc, 64, 64, 0.5f).whole);

  auto clear = Shape(32, 32, [](int, int) { return 0; });
  const FrameOutline none = OutlineOf(*clear, 32, 32, 0.5f);
  EXPECT_FALSE(none.whole);
  EXPECT_TRUE(none.Empty());

  // Pixels without alpha, or a pixmap that does not match the frame (its edge is repeated), are drawn
  // whole.
  auto rgb = TPixmap::Create(16, 16, kFormatRGB888);
  EXPECT_TRUE(OutlineOf(*rgb, 16, 16, 0.5f).whole);
  const FrameOutline mismatched = OutlineOf(*blob, 80, 64, 0.5f);
  EXPECT_TRUE(mismatched.whole);
  EXPECT_FLOAT_EQ(mismatched.x1, 80.0f);
  EXPECT_FLOAT_EQ(mismatched.y1, 64.0f);
}

}  // namespace
