#pragma once
// GlFrame: one frame's drawing as the device records it (clears and draws with their vertices and
// state), kept until it is sent to the GPU, so that a frame can go up in one upload and a frame equal
// to the one on the screen need not be drawn again.
#include <cstdint>
#include <vector>

#include "engine/render/gl/gl_headers.h"
#include "engine/render/gl/gl_vertex_stream.h"

struct GlScissor {
  int x = 0, y = 0, w = 0, h = 0;  // GL window coordinates
  bool operator==(const GlScissor&) const = default;
};

struct GlCommand {
  enum class Kind : uint8_t { kClear, kDraw };
  Kind kind = Kind::kDraw;
  GlScissor scissor;
  // A clear's colour.
  float red = 0, green = 0, blue = 0;
  // A draw's texture, primitive and blend mode, whether its colour is other than opaque white, and its
  // vertices in the frame.
  GLuint texture = 0;
  GLenum primitive = GL_TRIANGLES;
  int blend = 0;
  bool tinted = true;
  size_t first = 0, count = 0;
  bool operator==(const GlCommand&) const = default;
};

struct GlFrame {
  std::vector<GlCommand> commands;
  std::vector<GlVertex> vertices;
  // Whether a clear of the whole picture came before every draw, so the frame does not depend on
  // what the back buffer held.
  bool starts_clean = false;

  void Clear() {
    commands.clear();
    vertices.clear();
    starts_clean = false;
  }
  bool operator==(const GlFrame&) const = default;
};
