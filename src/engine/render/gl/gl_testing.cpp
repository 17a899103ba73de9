/*
 * Test helpers that reach the shared GlDevice, each answering 0 or false when no device exists:
 * draw-call counts, sending the recorded frame, waiting for the GPU, which API draws, and reading
 * the picture back as top-down RGBA rows.
 */
#include "engine/render/gl/gl_testing.h"

#include <cstring>

#include "engine/render/gl/gl_device.h"

int GlDrawCallsLastFrame() {
  GlDevice* device = GlDevice::Get();
  return device ? device->DrawCallsLastFrame() : 0;
}

int GlDrawCallsThisFrame() {
  GlDevice* device = GlDevice::Get();
  return device ? device->DrawCallsThisFrame() : 0;
}

void GlSubmit() {
  if (GlDevice* device = GlDevice::Get()) device->Flush();
}

void GlFinish() {
  if (GlDevice* device = GlDevice::Get()) {
    // Flush comes first, or glFinish would wait only for work already sent and not for what the
    // frame recorded.
    device->Flush();
    glFinish();
  }
}

bool GlDrawsWithEs() {
  const GlDevice* device = GlDevice::Get();
  return device && device->Api() == GlApi::kEs30;
}

bool GlReadPixels(std::vector<uint8_t>* rgba, int* width, int* height) {
  GlDevice* device = GlDevice::Get();
  if (!device || !rgba || !width || !height) return false;
  device->Flush();
  const GlScissor box = device->PictureRect();
  // Four bytes per pixel; a 320 x 240 picture needs 307200 bytes.
  std::vector<uint8_t> rows(static_cast<size_t>(box.w) * box.h * 4);
  // RGBA bytes are the one read-back format every OpenGL and OpenGL ES offers.
  glReadPixels(box.x, box.y, box.w, box.h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  if (glGetError() != GL_NO_ERROR) return false;
  rgba->resize(rows.size());
  const size_t stride = static_cast<size_t>(box.w) * 4;
  // GL returns rows bottom first, so they are copied in reverse: with box.h 240, output row 0
  // comes from read row 239.
  for (int y = 0; y < box.h; ++y) {
    std::memcpy(rgba->data() + static_cast<size_t>(y) * stride,
                rows.data() + static_cast<size_t>(box.h - 1 - y) * stride, stride);
  }
  *width = box.w;
  *height = box.h;
  return true;
}
