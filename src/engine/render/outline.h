#pragma once
// FrameOutline: the rectangle around the visible (alpha > 0) pixels of an image frame. A sprite drawn
// as its outline instead of its whole frame shades fewer pixels; what it leaves out are fully
// transparent texels, which change nothing under the blends that weigh the source by its alpha.
// It stays a rectangle rather than a tighter polygon: a software rasteriser draws an axis-aligned
// rectangle on a path many times cheaper per pixel than a triangle's.
struct TPixmap;

struct FrameOutline {
  // Corners in frame pixels, (0, 0) the frame's top left corner.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // True when the outline is the whole frame, so there is nothing to gain.
  bool whole = true;

  // No pixel of the frame is visible.
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// The outline of the w x h frame held in `pixmap`. `reach` is how far past its own square a texel can
// colour a pixel: half a texel under bilinear filtering, a little above 0 without it (so that a pixel
// centre on a texel's edge still lies inside). A pixmap of another size than the frame, or without
// alpha, gives the whole frame.
FrameOutline OutlineOf(const TPixmap& pixmap, int w, int h, float reach);
