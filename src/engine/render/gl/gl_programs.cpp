#include "engine/render/gl/gl_programs.h"

namespace {

const char* const kVertexShader = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_scale;
out vec2 v_uv;
COLOR_VARYING out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_pos.x * u_scale.x - 1.0, 1.0 - a_pos.y * u_scale.y, 0.0, 1.0);
  // OpenGL ES leaves a point's size undefined unless the shader sets it; desktop OpenGL takes
  // glPointSize's 1 instead.
  gl_PointSize = 1.0;
}
)";

const char* const kFragmentShader = R"(
in vec2 v_uv;
COLOR_VARYING in vec4 v_color;
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
  o_color = texture(u_tex, v_uv) * v_color;
}
)";

// The texture alone: a software rasteriser (llvmpipe) draws a rectangle of it on a fast path that the
// colour input rules out, and most sprites are drawn in opaque white.
const char* const kTexelsFragmentShader = R"(
in vec2 v_uv;
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
  o_color = texture(u_tex, v_uv);
}
)";

// Mode 1's mask test: a source alpha (texel alpha times the current alpha) below one half is not drawn.
// It has a program of its own, because a shader that may discard costs every other mode too.
const char* const kMaskFragmentShader = R"(
in vec2 v_uv;
COLOR_VARYING in vec4 v_color;
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
  vec4 c = texture(u_tex, v_uv) * v_color;
  if (c.a < 0.5) discard;
  o_color = c;
}
)";

GLuint Compile(GlApi api, GLenum kind, const char* body) {
  const GLuint shader = glCreateShader(kind);
  const char* const parts[2] = {GlShaderPrelude(api), body};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

bool BuildGlPrograms(GlApi api, GlPrograms* programs) {
  const GLuint vs = Compile(api, GL_VERTEX_SHADER, kVertexShader);
  if (!vs) return false;
  const char* const fragment_shaders[GlPrograms::kCount] = {kFragmentShader, kMaskFragmentShader,
                                                            kTexelsFragmentShader};
  bool ok = true;
  for (int k = 0; k < GlPrograms::kCount && ok; ++k) {
    const GLuint fs = Compile(api, GL_FRAGMENT_SHADER, fragment_shaders[k]);
    if (!fs) {
      ok = false;
      break;
    }
    GLuint& program = programs->program[k];
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    ok = linked != 0;
  }
  glDeleteShader(vs);
  return ok;
}

void BindGlProgramUniforms(GlPrograms* programs) {
  for (int k = 0; k < GlPrograms::kCount; ++k) {
    glUseProgram(programs->program[k]);
    programs->scale_uniform[k] = glGetUniformLocation(programs->program[k], "u_scale");
    glUniform1i(glGetUniformLocation(programs->program[k], "u_tex"), 0);
  }
}

void DeleteGlPrograms(GlPrograms* programs) {
  for (GLuint& program : programs->program) {
    if (program) glDeleteProgram(program);
    program = 0;
  }
}
