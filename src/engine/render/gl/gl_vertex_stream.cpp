#include "engine/render/gl/gl_vertex_stream.h"

#include <algorithm>
#include <cstring>

namespace {

// Starting size of each frame's vertex buffer (about 1000 outlined sprites, several times a busy frame);
// it grows when a frame needs more.
constexpr size_t kVertexBufferBytes = 1u << 19;

void DescribeVertex() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                        reinterpret_cast<void*>(offsetof(GlVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                        reinterpret_cast<void*>(offsetof(GlVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex),
                        reinterpret_cast<void*>(offsetof(GlVertex, rgba)));
}

}  // namespace

bool GlVertexStream::Init() {
  glGenVertexArrays(kFramesInFlight, vao_);
  glGenBuffers(kFramesInFlight, vbo_);
  for (int k = 0; k < kFramesInFlight; ++k) {
    glBindVertexArray(vao_[k]);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_[k]);
    capacity_[k] = kVertexBufferBytes - kVertexBufferBytes % sizeof(GlVertex);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_[k]), nullptr, GL_STREAM_DRAW);
    DescribeVertex();
  }
  return glGetError() == GL_NO_ERROR;
}

void GlVertexStream::Destroy() {
  for (GLsync& fence : fence_) {
    if (fence) glDeleteSync(fence);
    fence = nullptr;
  }
  glDeleteBuffers(kFramesInFlight, vbo_);
  glDeleteVertexArrays(kFramesInFlight, vao_);
}

void GlVertexStream::OpenSegment() {
  // This frame's buffer was last drawn from kFramesInFlight frames ago; that is almost always done.
  if (fence_[segment_]) {
    glClientWaitSync(fence_[segment_], GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000);
    glDeleteSync(fence_[segment_]);
    fence_[segment_] = nullptr;
  }
  glBindVertexArray(vao_[segment_]);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_[segment_]);
  offset_ = 0;
  segment_open_ = true;
}

GLint GlVertexStream::Append(const GlVertex* vertices, size_t count) {
  const size_t bytes = count * sizeof(GlVertex);
  if (!segment_open_) OpenSegment();
  size_t& capacity = capacity_[segment_];
  if (offset_ + bytes > capacity) {
    // A frame bigger than the buffer: fresh, larger storage (the driver keeps the old one for the
    // draws already sent).
    capacity = std::max(capacity * 2, bytes);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    offset_ = 0;
  }
  // Only bytes no draw of this buffer's frames in flight uses are written, so no wait is needed.
  void* dst =
      glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset_), static_cast<GLsizeiptr>(bytes),
                       GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
  if (!dst) return -1;
  std::memcpy(dst, vertices, bytes);
  glUnmapBuffer(GL_ARRAY_BUFFER);
  const auto first = static_cast<GLint>(offset_ / sizeof(GlVertex));
  offset_ += bytes;
  return first;
}

void GlVertexStream::EndFrame() {
  if (!segment_open_) return;
  fence_[segment_] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  segment_ = (segment_ + 1) % kFramesInFlight;
  segment_open_ = false;
}
