#include "engine/render/gl/gl_vertex_stream.h"

#include <algorithm>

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
  glBindVertexArray(vao_[segment_]);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_[segment_]);
  offset_ = 0;
  segment_open_ = true;
  // This frame's buffer was last drawn from kFramesInFlight frames ago; that is almost always done.
  GLsync& fence = fence_[segment_];
  if (!fence) return;
  GLint status = GL_SIGNALED;
  glGetSynciv(fence, GL_SYNC_STATUS, 1, nullptr, &status);
  if (status != GL_SIGNALED) Orphan(capacity_[segment_]);
  glDeleteSync(fence);
  fence = nullptr;
}

void GlVertexStream::Orphan(size_t bytes) {
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
}

GLint GlVertexStream::Append(const GlVertex* vertices, size_t count) {
  const size_t bytes = count * sizeof(GlVertex);
  if (!segment_open_) OpenSegment();
  size_t& capacity = capacity_[segment_];
  if (offset_ + bytes > capacity) {
    // A frame bigger than the buffer: fresh, larger storage.
    capacity = std::max(capacity * 2, bytes);
    Orphan(capacity);
    offset_ = 0;
  }
  // Only bytes no pending draw reads are written, so the driver need not wait. (No error check: asking
  // for GL errors makes a threaded driver wait for its thread.)
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset_), static_cast<GLsizeiptr>(bytes), vertices);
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
