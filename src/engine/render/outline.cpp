/*
 * Finds the bounding box of the pixels with nonzero alpha by scanning each row from both ends,
 * then widens it by reach and clamps it to the frame. Unusable input (a size mismatch, no alpha, a
 * zero size) returns the whole frame, and a frame with no visible texel returns an empty outline.
 */
#include "engine/render/outline.h"

#include <algorithm>

#include "engine/media/pixmap.h"

FrameOutline OutlineOf(const TPixmap& pixmap, int w, int h, float reach) {
  FrameOutline outline;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  outline.x1 = fw;
  outline.y1 = fh;
  if (w <= 0 || h <= 0 || pixmap.width != w || pixmap.height != h || !FormatHasAlpha(pixmap.format)) {
    return outline;
  }
  // Each row's first and last visible texel; a row without any adds nothing.
  int left = w, right = -1, top = h, bottom = -1;
  uint8_t rgba[4];
  auto visible = [&](int x, int y) {
    pixmap.GetRGBA(x, y, rgba);
    return rgba[3] != 0;
  };
  for (int y = 0; y < h; ++y) {
    int first = 0;
    while (first < w && !visible(first, y)) ++first;
    if (first == w) continue;
    int last = w - 1;
    while (!visible(last, y)) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  // No row had a visible texel: the corners collapse to zero, which Empty() reports, and whole is
  // false so callers do not draw the full frame.
  if (bottom < 0) {
    outline.x1 = outline.y1 = 0;
    outline.whole = false;
    return outline;
  }
  outline.x0 = std::max(static_cast<float>(left) - reach, 0.0f);
  outline.y0 = std::max(static_cast<float>(top) - reach, 0.0f);
  // right + 1 is the edge past the last visible texel; for example, visible columns 3..5 of a
  // 16-wide frame with reach 0.5 give x0 = 2.5 and x1 = 6.5.
  outline.x1 = std::min(static_cast<float>(right + 1) + reach, fw);
  outline.y1 = std::min(static_cast<float>(bottom + 1) + reach, fh);
  outline.whole = outline.x0 == 0 && outline.y0 == 0 && outline.x1 == fw && outline.y1 == fh;
  return outline;
}
