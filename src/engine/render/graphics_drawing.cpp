// The drawing side of graphics.h: the current object's drawing state and the drawing operations, which
// hand their work to the object's renderer.
#include <cmath>
#include <numbers>

#include "engine/media/default_font.h"
#include "engine/media/overlap.h"
#include "engine/render/draw_notes.h"
#include "engine/render/graphics.h"
#include "engine/render/render_backend.h"
#include "engine/render/texture_cache.h"

namespace {

// The current object when it can draw, else null.
TGraphics* Drawing() {
  TGraphics* g = CurrentGraphics();
  // An object whose renderer was reset counts as unable to draw, so the setters below return
  // without touching the stored state.
  return g && g->backend ? g : nullptr;
}

// The current object's drawing state, or the state a new object starts with when there is none.
const TDrawState& StateOrDefaults() {
  // Getters called before any object exists (GetAlpha before OpenGraphics, say) read this
  // function-local default state through a stable reference.
  static const TDrawState defaults;
  const TGraphics* g = CurrentGraphics();
  return g ? g->state : defaults;
}

// Cosine and sine of an angle in degrees, exact at quarter turns so that right angles map pixel
// edges onto pixel edges.
void CosSin(float degrees, float* c, float* s) {
  // fmod keeps the sign of degrees, so -90 stays -90 and 450 becomes 90.
  const double turns = std::fmod(static_cast<double>(degrees), 360.0);
  const double quarter = turns / 90.0;
  // Only whole multiples of 90 take the exact table; 90.5 falls through to the library.
  if (quarter == std::floor(quarter)) {
    static constexpr float kCos[4] = {1, 0, -1, 0};
    static constexpr float kSin[4] = {0, 1, 0, -1};
    // Folds negative quarters into 0..3: -90 gives quarter -1, then (-1 % 4 + 4) % 4 = 3, so cos 0
    // and sin -1.
    const int q = (static_cast<int>(quarter) % 4 + 4) % 4;
    *c = kCos[q];
    *s = kSin[q];
    return;
  }
  const double radians = turns * (std::numbers::pi / 180.0);
  *c = static_cast<float>(std::cos(radians));
  *s = static_cast<float>(std::sin(radians));
}

// Builds the combined rotation-and-scale matrix, keeps it in the state for line plotting, text and
// overlap tests, and sends only that matrix to the renderer; rotation 90 with scale (2, 1) gives
// ix 0, iy -1, jx 2, jy 0, so local (1, 0) lands at (0, 2).
void UpdateTransform(TGraphics& g) {
  TDrawState& s = g.state;
  float c, sn;
  CosSin(s.tform_rot, &c, &sn);
  s.tform_ix = c * s.tform_scale_x;
  s.tform_iy = -sn * s.tform_scale_y;
  s.tform_jx = sn * s.tform_scale_x;
  s.tform_jy = c * s.tform_scale_y;
  g.backend->SetTransform(s.tform_ix, s.tform_iy, s.tform_jx, s.tform_jy);
}

}  // namespace

void Cls() {
  if (TGraphics* g = Drawing()) g->backend->Cls();
}

// The stored copy is what the getters answer and what SendState resends when an object is opened.
void SetClsColor(int red, int green, int blue) {
  TGraphics* g = Drawing();
  if (!g) return;
  g->state.clscolor_red = red;
  g->state.clscolor_green = green;
  g->state.clscolor_blue = blue;
  g->backend->SetClsColor(red, green, blue);
}

void SetColor(int red, int green, int blue) {
  TGraphics* g = Drawing();
  if (!g) return;
  g->state.color_red = red;
  g->state.color_green = green;
  g->state.color_blue = blue;
  g->backend->SetColor(red, green, blue);
}

// Null out-pointers are skipped, so a caller can ask for one channel alone.
void GetColor(int* red, int* green, int* blue) {
  const TDrawState& s = StateOrDefaults();
  if (red) *red = s.color_red;
  if (green) *green = s.color_green;
  if (blue) *blue = s.color_blue;
}

void SetAlpha(float alpha) {
  TGraphics* g = Drawing();
  if (!g) return;
  g->state.color_alpha = alpha;
  g->backend->SetAlpha(alpha);
}

float GetAlpha() {
  return StateOrDefaults().color_alpha;
}

void SetBlend(int mode) {
  TGraphics* g = Drawing();
  if (!g) return;
  g->state.blend_mode = mode;
  g->backend->SetBlend(mode);
}

int GetBlend() {
  return StateOrDefaults().blend_mode;
}

void SetScale(float sx, float sy) {
  TGraphics* g = Drawing();
  if (!g) return;
  g->state.tform_scale_x = sx;
  g->state.tform_scale_y = sy;
  UpdateTransform(*g);
}

void GetScale(float* sx, float* sy) {
  const TDrawState& s = StateOrDefaults();
  if (sx) *sx = s.tform_scale_x;
  if (sy) *sy = s.tform_scale_y;
}

void SetRotation(float degrees) {
  TGraphics* g = Drawing();
  if (!g) return;
  g->state.tform_rot = degrees;
  UpdateTransform(*g);
}

float GetRotation() {
  return StateOrDefaults().tform_rot;
}

void DrawImage(const ImageRef& image, float x, float y, int frame) {
  TGraphics* g = Drawing();
  // Checks run before TextureOf because it requires the frame to exist; a frame without a pixmap
  // draws nothing.
  if (!g || !image || frame < 0 || frame >= image->FrameCount() || !image->pixmaps[frame]) return;
  ImageFrame* texture = TextureOf(image, frame, *g->backend);
  // The notes hear of the draw even when no texture could be made.
  if (g->notes) g->notes->NoteImage(*image, frame, x, y);
  if (!texture) return;
  // The quad starts at minus the image handle, so the handle point lands at (x, y): a 16x16 image
  // with handle (8, 8) spans (-8, -8) to (8, 8) before the transform.
  const float x0 = -image->handle_x, y0 = -image->handle_y;
  const float w = static_cast<float>(image->width), h = static_cast<float>(image->height);
  texture->Draw(x0, y0, x0 + w, y0 + h, x + g->state.origin_x, y + g->state.origin_y, 0, 0, w, h);
}

void PrepareImage(const ImageRef& image) {
  TGraphics* g = Drawing();
  if (!g || !image) return;
  // Returns after the first frame that has a pixmap, because one TextureOf call makes every
  // frame's texture; an image with no pixmaps gets none.
  for (int frame = 0; frame < image->FrameCount(); ++frame) {
    if (!image->pixmaps[frame]) continue;
    TextureOf(image, frame, *g->backend);  // makes every frame's texture at once
    return;
  }
}

void DrawRect(float x, float y, float w, float h) {
  TGraphics* g = Drawing();
  if (!g) return;
  const TDrawState& s = g->state;
  g->backend->DrawRect(s.handle_x, s.handle_y, s.handle_x + w, s.handle_y + h, x + s.origin_x,
                       y + s.origin_y);
}

void DrawLine(float x1, float y1, float x2, float y2, int draw_last_pixel) {
  TGraphics* g = Drawing();
  if (!g) return;
  const TDrawState& s = g->state;
  // The line runs from the handle to the handle plus (x2 - x1, y2 - y1) in local space, with (x1,
  // y1) as the offset, so rotation and scale turn it about its start.
  const float ex = s.handle_x + x2 - x1, ey = s.handle_y + y2 - y1;
  const float tx = x1 + s.origin_x, ty = y1 + s.origin_y;
  g->backend->DrawLine(s.handle_x, s.handle_y, ex, ey, tx, ty);
  if (draw_last_pixel) {
    // The end point is transformed by hand the same way the renderer does; with the identity
    // transform and a zero handle it plots at (x2 + origin_x, y2 + origin_y).
    g->backend->Plot(ex * s.tform_ix + ey * s.tform_iy + tx, ex * s.tform_jx + ey * s.tform_jy + ty);
  }
}

void DrawText(const std::string& text, float x, float y) {
  TGraphics* g = Drawing();
  if (!g) return;
  const TDrawState& s = g->state;
  RenderBackend& backend = *g->backend;
  if (g->notes) g->notes->NoteText(text, x, y);
  const ImageRef& font = DefaultFont();
  // The handle is transformed before it is added, so the pen start moves with rotation and scale;
  // each glyph then advances one glyph width along the transformed x axis.
  const float pen_x = x + s.origin_x + s.handle_x * s.tform_ix + s.handle_y * s.tform_iy;
  const float pen_y = y + s.origin_y + s.handle_x * s.tform_jx + s.handle_y * s.tform_jy;
  constexpr float kW = kFontGlyphWidth, kH = kFontGlyphHeight;
  LayoutText(text, pen_x, pen_y, kW * s.tform_ix, kW * s.tform_jx, [&](int glyph, float gx, float gy) {
    // A glyph whose texture cannot be made is skipped and the rest of the text still draws.
    if (ImageFrame* texture = TextureOf(font, glyph, backend))
      texture->Draw(0, 0, kW, kH, gx, gy, 0, 0, kW, kH);
  });
}

int FramesOverlap(const ImageRef& image1, int x1, int y1, int frame1, const ImageRef& image2, int x2, int y2,
                  int frame2) {
  if (!image1 || !image2) return 0;
  // A missing image or an out-of-range frame counts as no overlap; the test uses the default
  // transform when there is no window.
  if (frame1 < 0 || frame1 >= image1->FrameCount() || frame2 < 0 || frame2 >= image2->FrameCount()) return 0;
  const TDrawState& s = StateOrDefaults();
  return FramesOverlapTransformed(*image1, x1 + s.origin_x, y1 + s.origin_y, frame1, *image2, x2 + s.origin_x,
                                  y2 + s.origin_y, frame2, s.tform_ix, s.tform_iy, s.tform_jx, s.tform_jy);
}
