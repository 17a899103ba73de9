#pragma once
// GlDevice: the one OpenGL context of the process, desktop 3.3 core or else ES 3.0 (made on a hidden
// 1 x 1 window and made current on every game window in turn, so textures, shaders and buffers outlive
// windows), its drawing state and its batcher, which records a frame's drawing operations as few draw
// calls (gl_frame) and sends them at the end of the frame, skipping a frame that would show the same
// picture again (the shaders are in gl_programs, the vertex buffers in gl_vertex_stream).
#include <cstdint>
#include <vector>

#include "engine/render/gl/gl_context.h"
#include "engine/render/gl/gl_frame.h"
#include "engine/render/gl/gl_headers.h"
#include "engine/render/gl/gl_programs.h"
#include "engine/render/gl/gl_vertex_stream.h"

class GlDevice {
 public:
  using Vertex = GlVertex;

  // The device, made on first call (the window system must be up); null when neither an OpenGL 3.3 core nor
  // an OpenGL ES 3.0 context can be had. After a failure every later call fails at once.
  static GlDevice* Open();
  // The device if it exists.
  static GlDevice* Get();
  // Drops the context and the hidden window (before SDL shuts down). Textures still alive afterwards
  // are left to the driver.
  static void Shutdown();

  // The window attributes every window drawn with the device's context is made with (those of the API
  // the device draws with, or the first one tried before it is made). SDL keeps them process-wide, and
  // other code (another renderer) may change them, so they are set before each window.
  static void SetWindowAttributes();

  ~GlDevice();
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  GlContext Context() const { return context_; }
  GlApi Api() const { return api_; }
  // Tells apart the devices of one process: GL names of an earlier device mean nothing to this one.
  int Session() const { return session_; }
  GlSurface HiddenWindow() const { return hidden_; }
  int MaxTextureSize() const { return max_texture_size_; }
  // Whether textures can be given in BGRA order. Mesa's software rasteriser keeps those in the layout
  // of its fast path for textured rectangles.
  bool TakesBgraTextures() const { return bgra_textures_; }

  // The picture drawn from now on: logical size (the projection), the rectangle of the drawable it
  // fills, the drawable's size (GL counts rows from the bottom).
  void SetTarget(int logical_w, int logical_h, int box_x, int box_y, int box_w, int box_h, int drawable_w,
                 int drawable_h);
  void SetViewport(int x, int y, int w, int h);  // clip rectangle in logical pixels

  void SetBlend(int mode);
  void SetColor(int red, int green, int blue);
  void SetAlpha(float alpha);
  void SetClsColor(int red, int green, int blue);
  void SetTransform(float ix, float iy, float jx, float jy);

  // Clears the clip rectangle to the clear colour; bars outside the picture become black.
  void Cls();
  // A quad with local corners (x0, y0)-(x1, y1), transformed and offset by (tx, ty), textured from
  // (u0, v0)-(u1, v1) of `texture` (0: untextured).
  void Quad(GLuint texture, float x0, float y0, float x1, float y1, float tx, float ty, float u0, float v0,
            float u1, float v1);
  // Whether a texel of alpha 0 leaves the picture as it was under the current blend mode, so drawing
  // can skip such texels.
  bool BlendIgnoresClearTexels() const;
  void Line(float x0, float y0, float x1, float y1, float tx, float ty);
  void Point(float x, float y);

  // Sends what the frame recorded so far to the GPU: the vertices in one upload, then the clears and
  // draw calls. The frame will be shown even if it equals the last one.
  void Flush();
  // Sends the frame unless it would show the picture already on the screen; whether it was sent. Later
  // calls in the same frame answer the same.
  bool SubmitFrame();
  // Ends a frame, submitting it first; whether it was sent (and needs presenting).
  bool EndFrame();
  // The picture on the screen may no longer be the last frame's (a new window or size, changed
  // textures, a window uncovered): the next frame is drawn whatever it holds.
  void Invalidate() { must_draw_ = true; }
  // Whether a pending draw samples `texture`.
  bool UsesTexture(GLuint texture) const;
  int DrawCallsLastFrame() const { return last_frame_draw_calls_; }
  int DrawCallsThisFrame() const { return draw_calls_; }

  // Where the picture lies in the drawable, in GL's window coordinates (rows counted from the bottom).
  GlScissor PictureRect() const { return {box_x_, drawable_h_ - box_y_ - box_h_, box_w_, box_h_}; }

 private:
  GlDevice() = default;
  // The steps of making the device, in order; each false on failure.
  bool Init();
  bool OpenContext();
  bool TryContext(GlApi api);
  void DropContext();
  bool BuildProgramsAside();
  bool MakeWhiteTexture();
  bool SetFixedState();
  // Whether the current context lists the extension.
  static bool HasExtension(const char* name);
  // Makes room for `vertices` more in a draw with this texture, primitive, the current blend mode and
  // clip, continuing the last recorded draw where they match.
  void Begin(GLuint texture, GLenum primitive, size_t vertices);
  void RecordClear(GlScissor area, float red, float green, float blue);
  void Execute(const GlCommand& command, GLint base);
  // The blend mode's GL state and the program for a draw in that mode, tinted or not.
  void ApplyBlend(int mode, bool tinted);
  void ApplyScissor(const GlScissor& scissor);
  void UpdateScissor();

  int session_ = 0;
  GlSurface hidden_ = nullptr;
  GlContext context_ = 0;
  GlApi api_ = kGlApis[0];
  GlPrograms programs_;
  int used_program_ = GlPrograms::kTinted;
  GLuint white_ = 0;
  GlVertexStream stream_;
  int max_texture_size_ = 0;
  bool bgra_textures_ = false;

  // This frame's recording, the part of it already sent, and the last frame sent.
  GlFrame frame_, shown_;
  size_t sent_commands_ = 0, sent_vertices_ = 0;
  bool sent_part_ = false;  // some of this frame went to the GPU before its end
  bool submitted_ = false, frame_sent_ = false;
  bool must_draw_ = true;

  // Drawing state.
  int blend_ = 1;
  int applied_blend_ = -1;
  GlScissor applied_scissor_{-1, -1, -1, -1};
  int red_ = 255, green_ = 255, blue_ = 255;
  float alpha_ = 1;
  uint32_t rgba_ = 0xffffffffu;
  float cls_[3] = {0, 0, 0};
  float ix_ = 1, iy_ = 0, jx_ = 0, jy_ = 1;

  // Target.
  int logical_w_ = 1, logical_h_ = 1;
  int box_x_ = 0, box_y_ = 0, box_w_ = 1, box_h_ = 1, drawable_w_ = 1, drawable_h_ = 1;
  int clip_x_ = 0, clip_y_ = 0, clip_w_ = 0, clip_h_ = 0;
  GlScissor clip_;  // the clip rectangle in GL window coordinates
  bool clip_set_ = false;
  bool target_set_ = false;

  int draw_calls_ = 0;
  int last_frame_draw_calls_ = 0;
};
