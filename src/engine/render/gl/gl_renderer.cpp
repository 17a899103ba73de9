/*
 * Forwards each drawing call of one window to the shared GlDevice when it exists, and does nothing
 * otherwise. Calls that touch the window's GL state (making textures, clipping, clearing,
 * finishing, presenting) first make this window current on the shared context, and mark the
 * device's last frame stale when another window had it. Cls and Present refit the picture to the
 * drawable, so a resized window is picked up at the next frame. Present swaps only when the device
 * actually sent the frame.
 */
#include "engine/render/gl/gl_renderer.h"

#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/gl_texture.h"

GlRenderer::GlRenderer(GlSurface window, int width, int height, SwapPlan swaps)
    : window_(window), width_(width), height_(height), swaps_(swaps) {
  UpdateTarget();
  // A new window's back buffer holds nothing the device drew, so its first frame must be drawn
  // even if it equals the last one sent.
  if (GlDevice* device = GlDevice::Get()) device->Invalidate();
}

GlRenderer::~GlRenderer() {
  if (GlDevice* device = GlDevice::Get()) {
    // Sends what is still recorded while this window is current, then moves the context to the
    // hidden window so it does not stay current on a window the caller is about to drop.
    device->Flush();
    GlMakeCurrent(device->HiddenWindow(), device->Context());
  }
}

void GlRenderer::EnsureCurrent() {
  GlDevice* device = GlDevice::Get();
  if (!device) return;
  if (!GlIsCurrent(window_, device->Context())) {
    GlMakeCurrent(window_, device->Context());
    // The interval set earlier applied while another window was current; -1 never matches a real
    // interval, so the next Present sets it again.
    swap_interval_ = -1;
    device->Invalidate();  // what the device showed last was another window's
  }
}

void GlRenderer::UpdateTarget() {
  GlDevice* device = GlDevice::Get();
  if (!device) return;
  int drawable_w = 0, drawable_h = 0, window_w = 0, window_h = 0;
  GlSurfaceSizes(window_, &drawable_w, &drawable_h, &window_w, &window_h);
  const Letterbox box = FitLetterbox(width_, height_, drawable_w, drawable_h);
  // With no drawable width reported, the drawable is taken to be the box itself.
  device->SetTarget(width_, height_, box.x, box.y, box.w, box.h, drawable_w > 0 ? drawable_w : box.w,
                    drawable_w > 0 ? drawable_h : box.h);
  // The pointer arrives in window points, which differ from drawable pixels on HiDPI screens.
  pointer_map_ = FitLetterbox(width_, height_, window_w, window_h);
}

std::vector<std::shared_ptr<ImageFrame>> GlRenderer::CreateFrames(const TImage& image) {
  EnsureCurrent();
  return MakeGlFrames(image);
}

void GlRenderer::SetBlend(int mode) {
  if (GlDevice* device = GlDevice::Get()) device->SetBlend(mode);
}
void GlRenderer::SetAlpha(float alpha) {
  if (GlDevice* device = GlDevice::Get()) device->SetAlpha(alpha);
}
void GlRenderer::SetColor(int red, int green, int blue) {
  if (GlDevice* device = GlDevice::Get()) device->SetColor(red, green, blue);
}
void GlRenderer::SetClsColor(int red, int green, int blue) {
  if (GlDevice* device = GlDevice::Get()) device->SetClsColor(red, green, blue);
}
void GlRenderer::SetViewport(int x, int y, int w, int h) {
  EnsureCurrent();
  if (GlDevice* device = GlDevice::Get()) device->SetViewport(x, y, w, h);
}
void GlRenderer::SetTransform(float ix, float iy, float jx, float jy) {
  if (GlDevice* device = GlDevice::Get()) device->SetTransform(ix, iy, jx, jy);
}
// Lines are always one pixel wide (core profile contexts need not draw wider ones).
void GlRenderer::SetLineWidth(float) {}

void GlRenderer::Cls() {
  EnsureCurrent();
  UpdateTarget();
  if (GlDevice* device = GlDevice::Get()) device->Cls();
}

void GlRenderer::Plot(float x, float y) {
  if (GlDevice* device = GlDevice::Get()) device->Point(x, y);
}

void GlRenderer::DrawLine(float x0, float y0, float x1, float y1, float tx, float ty) {
  if (GlDevice* device = GlDevice::Get()) device->Line(x0, y0, x1, y1, tx, ty);
}

void GlRenderer::DrawRect(float x0, float y0, float x1, float y1, float tx, float ty) {
  // Texture 0 draws untextured; all four texture coordinates are 0.5, so every fragment samples
  // the same texel.
  if (GlDevice* device = GlDevice::Get()) device->Quad(0, x0, y0, x1, y1, tx, ty, 0.5f, 0.5f, 0.5f, 0.5f);
}

void GlRenderer::Invalidate() {
  if (GlDevice* device = GlDevice::Get()) device->Invalidate();
}

void GlRenderer::Finish() {
  GlDevice* device = GlDevice::Get();
  if (!device) return;
  EnsureCurrent();
  // Waits for the GPU only when something was sent; a frame skipped as equal to the one on screen
  // leaves nothing to wait for.
  if (device->SubmitFrame()) glFinish();
}

bool GlRenderer::Present(bool vsync) {
  GlDevice* device = GlDevice::Get();
  if (!device) return false;
  EnsureCurrent();
  // A frame that shows what the screen already shows is neither drawn nor swapped.
  if (!device->EndFrame()) return GlAwaitFrameWithoutSwap(window_);
  const int interval = vsync ? swaps_.interval : 0;
  // The interval is set only when it changes. For example, with swaps_.interval 1, a vsynced
  // present sets 1, and a later unsynced one sets 0.
  if (interval != swap_interval_) {
    GlSetSwapInterval(interval);
    swap_interval_ = interval;
  }
  GlSwap(window_);
  // Refits after the swap so a drawable that changed size during the frame is used from the next
  // frame on.
  UpdateTarget();
  return true;
}
