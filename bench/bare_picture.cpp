// The baseline for what a still screen costs: a bare SDL2 program with an OpenGL 3.3 core context that
// draws one picture (a PNG given as its argument, the game's title picture for the menu) over an
// 800 x 600 window every frame, alpha-blended as the game draws its images, and paces 60 frames a second
// as bare_window does (swap interval 1, or the sleep-then-spin wait where that does not wait).
// BARE_WINDOW_FRAMES ends it after that many frames (default: until closed).
#include <SDL.h>
#include <epoxy/gl.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bare_pacing.h"

namespace {

// Uses libpng's simplified API to decode any PNG into 8-bit RGBA, four bytes per pixel, and sets
// the width and height only when both read steps succeed.
bool LoadPng(const char* path, std::vector<uint8_t>* rgba, int* width, int* height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
  image.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE gives the buffer for the format just set, here width × height × 4 bytes, so the
  // buffer must be sized after format is chosen.
  rgba->resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows, top row first.
  if (!png_image_finish_read(&image, nullptr, rgba->data(), 0, nullptr)) return false;
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  return true;
}

GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

GLuint Program() {
  const GLuint program = glCreateProgram();
  // Maps the unit square to clip space (0 → −1, 1 → 1) and flips v: the screen's bottom-left
  // corner (0,0) samples v = 1, the last uploaded row, which is the picture's bottom because PNG
  // rows start at the top.
  glAttachShader(program, Compile(GL_VERTEX_SHADER,
                                  "#version 330 core\n"
                                  "layout(location = 0) in vec2 a_pos;\n"
                                  "out vec2 v_uv;\n"
                                  "void main() {\n"
                                  "  v_uv = vec2(a_pos.x, 1.0 - a_pos.y);\n"
                                  "  gl_Position = vec4(a_pos * 2.0 - 1.0, 0.0, 1.0);\n"
                                  "}\n"));
  glAttachShader(program, Compile(GL_FRAGMENT_SHADER,
                                  "#version 330 core\n"
                                  "uniform sampler2D u_tex;\n"
                                  "in vec2 v_uv;\n"
                                  "out vec4 colour;\n"
                                  "void main() { colour = texture(u_tex, v_uv); }\n"));
  glLinkProgram(program);
  return program;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<uint8_t> rgba;
  int picture_w = 0, picture_h = 0;
  if (argc < 2 || !LoadPng(argv[1], &rgba, &picture_w, &picture_h)) {
    std::fprintf(stderr, "usage: bare_picture <picture.png>\n");
    return 2;
  }
  // Any SDL or context failure exits with 1, apart from the usage error's 2.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("bare picture", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800,
                                        600, SDL_WINDOW_OPENGL);
  if (!window) return 1;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return 1;
  SDL_GL_SetSwapInterval(1);

  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The picture is stretched over the whole window whatever its own size, since the quad always
  // covers clip space.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture_w, picture_h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // Setting a filter without mipmaps is required: the default minifying filter uses mipmaps, and
  // with none uploaded the texture would be incomplete and sample black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Two triangles, (0,0)(1,0)(1,1) and (0,0)(1,1)(0,1), making the six vertices drawn each frame.
  const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
  GLuint vao = 0, vbo = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // Attribute 0 is the shader's a_pos: two floats per vertex, tightly packed.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  // The sampler uniform is never set, so it keeps its default of unit 0, where the texture is
  // bound.
  glUseProgram(Program());
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  const char* limit_text = std::getenv("BARE_WINDOW_FRAMES");
  // Unset, zero or non-numeric values give 0, which runs until the window is closed.
  const long limit = limit_text ? std::atol(limit_text) : 0;
  // 1e9 / 60 truncates to 16,666,666 ns per frame.
  const auto period = std::chrono::nanoseconds(1000000000LL / 60);
  auto deadline = std::chrono::steady_clock::now();
  bool running = true;
  for (long frame = 0; running && (limit == 0 || frame < limit); ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) running = false;
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    // The drawing is finished before the wait, so the wait covers only idle time.
    glFinish();
    deadline += period;
    WaitUntil(deadline);
    SDL_GL_SwapWindow(window);
    // After a stall longer than a period, for example 50 ms, the deadline jumps to now; otherwise
    // the next few deadlines would already be past and those frames would run unpaced to catch up.
    if (std::chrono::steady_clock::now() > deadline + period) deadline = std::chrono::steady_clock::now();
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
