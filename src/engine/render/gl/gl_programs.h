#pragma once
// The device's shader programs: one vertex shader linked with each of three fragment shaders (the
// texture times the vertex colour; the same with blend mode 1's mask test; the texture as it is, for
// draws in opaque white), plus the uniforms the device sets. One source serves
// desktop OpenGL and OpenGL ES: only its first lines differ.
#include "engine/render/gl/gl_headers.h"

#include "engine/render/gl/gl_api.h"

struct GlPrograms {
  static constexpr int kTinted = 0, kMask = 1, kTexels = 2, kCount = 3;
  GLuint program[kCount] = {};
  GLint scale_uniform[kCount] = {-1, -1, -1};  // vec2: 2 / logical width, 2 / logical height
};

// Compiles and links the programs in the current context, whose API picks the shaders' first lines;
// false if a stage or a link fails.
bool BuildGlPrograms(GlApi api, GlPrograms* programs);
// Looks up the uniforms and points each program's sampler at texture unit 0 (in the context that draws).
void BindGlProgramUniforms(GlPrograms* programs);
void DeleteGlPrograms(GlPrograms* programs);
