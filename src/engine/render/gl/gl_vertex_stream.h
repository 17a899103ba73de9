#pragma once
// GlVertexStream: the vertex buffers the device's batches are streamed through, one per frame in
// flight. A frame's buffer is written again once the GPU has finished the frame that last drew from it
// (its fence); should that frame still be in flight, the buffer gets fresh storage instead, so the
// stream never waits and seldom reallocates. Vertices are written with glBufferSubData and fences only
// polled, as OpenGL ES 3.0 and WebGL 2 both allow.
#include "engine/render/gl/gl_headers.h"

#include <cstddef>
#include <cstdint>

struct GlVertex {
  float x, y, u, v;
  uint32_t rgba;  // red in the lowest byte
  bool operator==(const GlVertex&) const = default;
};

class GlVertexStream {
 public:
  // Makes the buffers and their vertex arrays (in the current context); false on a GL error.
  bool Init();
  // Deletes them; the context they were made in must be current.
  void Destroy();

  // Copies `count` vertices after those already streamed this frame and binds their buffer for
  // drawing; the index of the first of them.
  GLint Append(const GlVertex* vertices, size_t count);
  // Ends the frame: its buffer is fenced and the next frame takes the next buffer.
  void EndFrame();

 private:
  static constexpr int kFramesInFlight = 3;
  // Starts the frame's buffer: binds it and checks its fence.
  void OpenSegment();
  // Gives the bound buffer fresh storage of `bytes` (the driver keeps the old one for draws still
  // pending).
  void Orphan(size_t bytes);

  GLuint vao_[kFramesInFlight] = {}, vbo_[kFramesInFlight] = {};
  GLsync fence_[kFramesInFlight] = {};
  size_t capacity_[kFramesInFlight] = {};
  int segment_ = 0;
  bool segment_open_ = false;
  size_t offset_ = 0;
};
