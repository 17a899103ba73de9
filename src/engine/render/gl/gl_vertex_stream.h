#pragma once
// GlVertexStream: the vertex buffers the device's batches are streamed through, one per frame in
// flight. A frame's buffer is written again only once the GPU has finished the frame that last drew
// from it (its fence), so the stream never waits and seldom reallocates.
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>

struct GlVertex {
  float x, y, u, v;
  uint32_t rgba;  // red in the lowest byte
};

class GlVertexStream {
 public:
  // Makes the buffers and their vertex arrays (in the current context); false on a GL error.
  bool Init();
  // Deletes them; the context they were made in must be current.
  void Destroy();

  // Copies `count` vertices after those already streamed this frame and binds their buffer for
  // drawing; the index of the first of them, or -1 when they cannot be written.
  GLint Append(const GlVertex* vertices, size_t count);
  // Ends the frame: its buffer is fenced and the next frame takes the next buffer.
  void EndFrame();

 private:
  static constexpr int kFramesInFlight = 3;
  // Starts the frame's buffer: binds it and waits out its fence (almost always already passed).
  void OpenSegment();

  GLuint vao_[kFramesInFlight] = {}, vbo_[kFramesInFlight] = {};
  GLsync fence_[kFramesInFlight] = {};
  size_t capacity_[kFramesInFlight] = {};
  int segment_ = 0;
  bool segment_open_ = false;
  size_t offset_ = 0;
};
