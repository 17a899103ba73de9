/*
 * Owns the process's one OpenGL device and turns drawing calls into batched commands. Open makes
 * it once, and a failed open is remembered until Shutdown. Init finds a context, builds the
 * programs, the vertex stream, a white texture and fixed state. Each drawing call goes through
 * Begin, which grows the last unsent command when texture, primitive, blend, tint and scissor
 * match, and appends vertices to the frame; Flush sends the unsent part to the stream and executes
 * it. EndFrame skips sending a frame equal to the one shown, then swaps the frame into shown_ and
 * clears it.
 */
#include "engine/render/gl/gl_device.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Constant-initialised, so it is still there when the platform shuts the device down at exit.
constinit std::unique_ptr<GlDevice> gDevice;
// Set after an Init failure so that later Open calls return null without retrying; Shutdown clears
// it.
constinit bool gOpenFailed = false;
// Counts the devices made, failed ones included; each gets the next number as its session.
constinit int gSessions = 0;

std::unique_ptr<GlDevice>& DeviceSlot() {
  return gDevice;
}

// Vertices per draw call, which bounds the batch's memory.
constexpr size_t kMaxBatchVertices = 1u << 16;

uint8_t ClampByte(int value) {
  return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

GlDevice* GlDevice::Open() {
  auto& slot = DeviceSlot();
  if (slot) return slot.get();
  if (gOpenFailed) return nullptr;
  std::unique_ptr<GlDevice> device(new GlDevice());  // private constructor
  device->session_ = ++gSessions;
  if (!device->Init()) {
    gOpenFailed = true;
    return nullptr;
  }
  slot = std::move(device);
  return slot.get();
}

GlDevice* GlDevice::Get() {
  return DeviceSlot().get();
}

void GlDevice::Shutdown() {
  DeviceSlot().reset();
  gOpenFailed = false;
}

void GlDevice::SetWindowAttributes() {
  const GlDevice* device = Get();
  // Before any device exists, windows take the attributes of the first API tried.
  SetGlContextAttributes(device ? device->api_ : kGlApis[0]);
}

bool GlDevice::Init() {
  // The steps run in order and stop at the first failure; those after OpenContext rely on the
  // context it left current.
  return OpenContext() && BuildProgramsAside() && stream_.Init() && MakeWhiteTexture() && SetFixedState();
}

bool GlDevice::OpenContext() {
  for (GlApi api : kGlApis) {
    if (TryContext(api)) {
      api_ = api;
      return true;
    }
    // A failed try may leave a surface or context behind; they are dropped so that each API starts
    // from nothing.
    DropContext();
  }
  return false;
}

bool GlDevice::TryContext(GlApi api) {
  // hidden_ and context_ are stored even when a later step fails, so DropContext can release them.
  hidden_ = GlCreateProbeSurface(api);
  if (!hidden_) return false;
  context_ = GlCreateContext(hidden_, api, false);
  if (!context_ || !GlMakeCurrent(hidden_, context_)) return false;
  // Worked: a driver that answers the desktop request with an ES 3.0 context fails here, and the
  // loop moves on to kEs30.
  return CurrentContextServes(api);
}

void GlDevice::DropContext() {
  if (context_) {
    GlReleaseCurrent();
    GlDeleteContext(context_);
    context_ = 0;
  }
  GlDestroyProbeSurface(hidden_);
  hidden_ = nullptr;
}

bool GlDevice::BuildProgramsAside() {
  // Mesa builds its whole library of GLSL built-in functions (some 6 MB) the first time a context
  // compiles or links, and keeps it until that context is destroyed. The programs are built in a
  // short-lived context that shares this one's objects, so the library goes with it; where no such
  // context can be made, they are built here.
  const GlContext builder = GlCreateContext(hidden_, api_, true);
  bool built = builder && BuildGlPrograms(api_, &programs_);
  // Waits for the builder's work to finish before its context is left.
  if (builder) glFinish();
  // The device's own context is made current again whatever the builder left. On failure the
  // builder is deleted, and a builder of 0 is passed over.
  if (!GlMakeCurrent(hidden_, context_)) {
    GlDeleteContext(builder);
    return false;
  }
  if (builder) {
    GlDeleteContext(builder);
  } else {
    // No shared context could be made, so the programs are built in the device's own context.
    built = BuildGlPrograms(api_, &programs_);
  }
  if (!built) return false;
  BindGlProgramUniforms(&programs_);
  glUseProgram(programs_.program[GlPrograms::kTinted]);
  // used_program_ tracks the bound program so that ApplyBlend can skip glUseProgram.
  used_program_ = GlPrograms::kTinted;
  return true;
}

bool GlDevice::MakeWhiteTexture() {
  // Untextured shapes sample this, so everything goes through one shader.
  const uint32_t white = 0xffffffffu;
  glGenTextures(1, &white_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, white_);
  // A single texel with all four bytes at 255, so it is opaque white in any byte order.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return glGetError() == GL_NO_ERROR;
}

bool GlDevice::SetFixedState() {
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_size_);
  // Desktop 3.3 takes BGRA uploads by itself; under ES the extension must be listed.
  bgra_textures_ = api_ == GlApi::kDesktop33 || HasExtension("GL_EXT_texture_format_BGRA8888");
  // Alignment 1 lets rows of any width upload and read back without padding.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // The scissor test stays on. Every draw and partial clear is bounded by its command's scissor,
  // and Execute turns the test off only for a clear of the whole drawable.
  glEnable(GL_SCISSOR_TEST);
  return glGetError() == GL_NO_ERROR;
}

bool GlDevice::HasExtension(const char* name) {
  GLint count = 0;
  // Reads the indexed extension list, which core 3.3 and ES 3.0 both offer.
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* extension =
        reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (extension && std::strcmp(extension, name) == 0) return true;
  }
  return false;
}

GlDevice::~GlDevice() {
  if (context_) {
    // The context is made current first, because the programs, stream and texture are deleted in
    // the current context.
    if (hidden_) GlMakeCurrent(hidden_, context_);
    DeleteGlPrograms(&programs_);
    stream_.Destroy();
    if (white_) glDeleteTextures(1, &white_);
    GlReleaseCurrent();
    GlDeleteContext(context_);
  }
  GlDestroyProbeSurface(hidden_);
}

void GlDevice::SetTarget(int logical_w, int logical_h, int box_x, int box_y, int box_w, int box_h,
                         int drawable_w, int drawable_h) {
  // Sizes below 1 become 1, so the scale uniform and UpdateScissor never divide by zero.
  logical_w = std::max(logical_w, 1);
  logical_h = std::max(logical_h, 1);
  box_w = std::max(box_w, 1);
  box_h = std::max(box_h, 1);
  // Asked for twice a frame; the same target keeps its state (a browser validates every call).
  const bool same_box = target_set_ && box_x == box_x_ && box_y == box_y_ && box_w == box_w_ &&
                        box_h == box_h_ && drawable_w == drawable_w_ && drawable_h == drawable_h_;
  const bool same_scale = target_set_ && logical_w == logical_w_ && logical_h == logical_h_;
  if (same_box && same_scale) return;
  // Commands already recorded were batched for the old target and must be sent before the viewport
  // or scale changes.
  Flush();
  Invalidate();
  target_set_ = true;
  logical_w_ = logical_w;
  logical_h_ = logical_h;
  box_x_ = box_x;
  box_y_ = box_y;
  box_w_ = box_w;
  box_h_ = box_h;
  drawable_w_ = drawable_w;
  drawable_h_ = drawable_h;
  // GL counts rows from the bottom. Worked: a box at y 10 and 600 high in a 720-high drawable
  // gives a viewport starting at row 110.
  glViewport(box_x_, drawable_h_ - box_y_ - box_h_, box_w_, box_h_);
  if (!same_scale) {
    // The scale maps logical pixels to clip space, 2 / width by 2 / height. Every program gets it,
    // then the program in use is bound again.
    for (int k = 0; k < GlPrograms::kCount; ++k) {
      glUseProgram(programs_.program[k]);
      glUniform2f(programs_.scale_uniform[k], 2.0f / static_cast<float>(logical_w_),
                  2.0f / static_cast<float>(logical_h_));
    }
    glUseProgram(programs_.program[used_program_]);
  }
  // Until SetViewport is called, the clip follows the whole logical area.
  if (!clip_set_) {
    clip_x_ = clip_y_ = 0;
    clip_w_ = logical_w_;
    clip_h_ = logical_h_;
  }
  UpdateScissor();
}

void GlDevice::SetViewport(int x, int y, int w, int h) {
  clip_x_ = x;
  clip_y_ = y;
  clip_w_ = std::max(w, 0);
  clip_h_ = std::max(h, 0);
  clip_set_ = true;
  UpdateScissor();
}

void GlDevice::UpdateScissor() {
  // Logical pixels to drawable pixels, rounding the edges the same way on both sides.
  const double kx = static_cast<double>(box_w_) / logical_w_, ky = static_cast<double>(box_h_) / logical_h_;
  const int left = box_x_ + static_cast<int>(clip_x_ * kx + 0.5);
  const int right = box_x_ + static_cast<int>((clip_x_ + clip_w_) * kx + 0.5);
  const int top = box_y_ + static_cast<int>(clip_y_ * ky + 0.5);
  const int bottom = box_y_ + static_cast<int>((clip_y_ + clip_h_) * ky + 0.5);
  // Rows flip to GL's bottom-up order; a clip that is empty or inverted gets zero size rather than
  // a negative one.
  clip_ = {left, drawable_h_ - bottom, std::max(right - left, 0), std::max(bottom - top, 0)};
}

void GlDevice::SetBlend(int mode) {
  // Modes outside 1 to 5 fall back to 2, which ApplyBlend draws unblended.
  blend_ = (mode >= 1 && mode <= 5) ? mode : 2;
}

void GlDevice::SetColor(int red, int green, int blue) {
  red_ = red;
  green_ = green;
  blue_ = blue;
  // Reapplies the stored alpha so the packed colour picks up the new channels.
  SetAlpha(alpha_);
}

void GlDevice::SetAlpha(float alpha) {
  alpha_ = alpha;
  const float a = alpha >= 0 ? std::min(alpha, 1.0f) : 0.0f;  // NaN counts as 0
  const auto a8 = static_cast<uint32_t>(a * 255.0f);
  // Red goes in the low byte and alpha in the high byte, so opaque white packs to 0xffffffff, the
  // value Begin tests to choose the untinted program.
  rgba_ = ClampByte(red_) | (ClampByte(green_) << 8) | (ClampByte(blue_) << 16) | (a8 << 24);
}

void GlDevice::SetClsColor(int red, int green, int blue) {
  cls_[0] = ClampByte(red) / 255.0f;
  cls_[1] = ClampByte(green) / 255.0f;
  cls_[2] = ClampByte(blue) / 255.0f;
}

void GlDevice::SetTransform(float ix, float iy, float jx, float jy) {
  ix_ = ix;
  iy_ = iy;
  jx_ = jx;
  jy_ = jy;
}

void GlDevice::Cls() {
  const GlScissor picture = PictureRect();
  const GlScissor whole = {0, 0, drawable_w_, drawable_h_};
  const bool drawn_on = std::any_of(frame_.commands.begin(), frame_.commands.end(),
                                    [](const GlCommand& c) { return c.kind == GlCommand::Kind::kDraw; });
  // A frame that clears the whole picture before any draw is marked as starting clean; only such a
  // frame may be compared with the one shown in SubmitFrame.
  if (clip_ == picture && !drawn_on) frame_.starts_clean = true;
  // A clear of the whole drawable is the drivers' fast path; a clipped one may be drawn as a quad, pixel
  // by pixel (a software rasteriser does), which costs a full-screen frame dearly. So where the bars and
  // the picture take the same colour, one clear does both.
  const bool black = cls_[0] == 0 && cls_[1] == 0 && cls_[2] == 0;
  // Worked: a letterboxed picture cleared to black takes one clear of the whole drawable. Cleared
  // to blue, it takes a black clear of the drawable and then a blue clear of the clip.
  if (clip_ == picture && (picture == whole || black)) {
    RecordClear(whole, cls_[0], cls_[1], cls_[2]);
    return;
  }
  if (picture != whole) RecordClear(whole, 0, 0, 0);  // the bars
  RecordClear(clip_, cls_[0], cls_[1], cls_[2]);
}

void GlDevice::RecordClear(GlScissor area, float red, float green, float blue) {
  GlCommand clear;
  clear.kind = GlCommand::Kind::kClear;
  clear.scissor = area;
  clear.red = red;
  clear.green = green;
  clear.blue = blue;
  frame_.commands.push_back(clear);
}

void GlDevice::Begin(GLuint texture, GLenum primitive, size_t vertices) {
  // Drawn in opaque white, a texture is drawn as it is, by a program that leaves out the colour.
  const bool tinted = rgba_ != 0xffffffffu;
  // When the unsent vertices plus these would pass 65536, the pending work is sent first, so one
  // Append holds at most that many unless a single draw is larger.
  if (frame_.vertices.size() - sent_vertices_ + vertices > kMaxBatchVertices) Flush();
  // Only commands not yet sent may grow; a sent command has already been drawn with its count.
  if (frame_.commands.size() > sent_commands_) {
    GlCommand& last = frame_.commands.back();
    if (last.kind == GlCommand::Kind::kDraw && last.texture == texture && last.primitive == primitive &&
        last.blend == blend_ && last.tinted == tinted && last.scissor == clip_) {
      // Merging works because vertices are appended in order, so the new ones directly follow the
      // last command's.
      last.count += vertices;
      return;
    }
  }
  GlCommand draw;
  draw.scissor = clip_;
  draw.texture = texture;
  draw.primitive = primitive;
  draw.blend = blend_;
  draw.tinted = tinted;
  draw.first = frame_.vertices.size();
  draw.count = vertices;
  frame_.commands.push_back(draw);
}

bool GlDevice::UsesTexture(GLuint texture) const {
  // Looks only at unsent commands; sent ones have already drawn with the texture.
  return std::any_of(
      frame_.commands.begin() + static_cast<std::ptrdiff_t>(sent_commands_), frame_.commands.end(),
      [texture](const GlCommand& c) { return c.kind == GlCommand::Kind::kDraw && c.texture == texture; });
}

void GlDevice::Quad(GLuint texture, float x0, float y0, float x1, float y1, float tx, float ty, float u0,
                    float v0, float u1, float v1) {
  // Texture 0 draws with the white texel, tinted by the current colour.
  Begin(texture ? texture : white_, GL_TRIANGLES, 6);
  // Each corner goes through the 2 x 2 transform (columns i and j) and then the translation tx,
  // ty. The two triangles share corners a and c.
  const float ax = x0 * ix_, bx = x1 * ix_, ay = x0 * jx_, by = x1 * jx_;
  const float cx = y0 * iy_, dx = y1 * iy_, cy = y0 * jy_, dy = y1 * jy_;
  const Vertex a = {ax + cx + tx, ay + cy + ty, u0, v0, rgba_};
  const Vertex c = {bx + dx + tx, by + dy + ty, u1, v1, rgba_};
  frame_.vertices.insert(
      frame_.vertices.end(),
      {a, {bx + cx + tx, by + cy + ty, u1, v0, rgba_}, c, a, c, {ax + dx + tx, ay + dy + ty, u0, v1, rgba_}});
}

bool GlDevice::BlendIgnoresClearTexels() const {
  // Modes 1, 3 and 4 leave no colour where a texel is clear: 1 through the mask program, 3 and 4
  // through source-alpha blending.
  return blend_ == 1 || blend_ == 3 || blend_ == 4;
}

void GlDevice::Line(float x0, float y0, float x1, float y1, float tx, float ty) {
  Begin(white_, GL_LINES, 2);
  // Through pixel centres; the line primitive leaves out the end pixel.
  frame_.vertices.push_back(
      {x0 * ix_ + y0 * iy_ + tx + 0.5f, x0 * jx_ + y0 * jy_ + ty + 0.5f, 0.5f, 0.5f, rgba_});
  frame_.vertices.push_back(
      {x1 * ix_ + y1 * iy_ + tx + 0.5f, x1 * jx_ + y1 * jy_ + ty + 0.5f, 0.5f, 0.5f, rgba_});
}

void GlDevice::Point(float x, float y) {
  Begin(white_, GL_POINTS, 1);
  frame_.vertices.push_back({x + 0.5f, y + 0.5f, 0.5f, 0.5f, rgba_});
}

void GlDevice::ApplyBlend(int mode, bool tinted) {
  // Mode 1 uses the mask program whatever the tint; otherwise opaque white uses the program that
  // leaves out the colour.
  const int program = mode == 1 ? GlPrograms::kMask : tinted ? GlPrograms::kTinted : GlPrograms::kTexels;
  if (program != used_program_) {
    glUseProgram(programs_.program[program]);
    used_program_ = program;
  }
  // Blend state is cached apart from the program, so a change of tint alone leaves blending
  // untouched.
  if (mode == applied_blend_) return;
  applied_blend_ = mode;
  switch (mode) {
    case 3:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case 4:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
    case 5:
      glEnable(GL_BLEND);
      // Mode 5 multiplies by the colour already in the drawable.
      glBlendFunc(GL_DST_COLOR, GL_ZERO);
      break;
    // Modes 1 and 2 draw without blending.
    default:
      glDisable(GL_BLEND);
      break;
  }
}

void GlDevice::ApplyScissor(const GlScissor& scissor) {
  if (scissor == applied_scissor_) return;
  applied_scissor_ = scissor;
  glScissor(scissor.x, scissor.y, scissor.w, scissor.h);
}

void GlDevice::Execute(const GlCommand& command, GLint base) {
  if (command.kind == GlCommand::Kind::kClear) {
    const bool whole = command.scissor == GlScissor{0, 0, drawable_w_, drawable_h_};
    if (whole) {
      // The whole drawable is cleared with the scissor test off, the drivers' fast path, and the
      // test is turned back on after. applied_scissor_ still matches GL, since glScissor was not
      // called.
      glDisable(GL_SCISSOR_TEST);
    } else {
      ApplyScissor(command.scissor);
    }
    glClearColor(command.red, command.green, command.blue, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (whole) glEnable(GL_SCISSOR_TEST);
    return;
  }
  ApplyScissor(command.scissor);
  // A draw with no vertices still applies its scissor.
  if (command.count == 0) return;
  ApplyBlend(command.blend, command.tinted);
  glBindTexture(GL_TEXTURE_2D, command.texture);
  // first counts from the frame's start. Subtracting the vertices already sent and adding base,
  // where Append put this batch, gives the stream position. Worked: first 130, 100 sent and base
  // 4000 give 4030.
  glDrawArrays(command.primitive, base + static_cast<GLint>(command.first - sent_vertices_),
               static_cast<GLsizei>(command.count));
  ++draw_calls_;
}

void GlDevice::Flush() {
  if (sent_commands_ == frame_.commands.size()) return;
  const size_t fresh = frame_.vertices.size() - sent_vertices_;
  // A batch of clears alone sends no vertices, and its base is never read.
  const GLint base = fresh ? stream_.Append(frame_.vertices.data() + sent_vertices_, fresh) : 0;
  for (size_t k = sent_commands_; k < frame_.commands.size(); ++k) Execute(frame_.commands[k], base);
  sent_commands_ = frame_.commands.size();
  sent_vertices_ = frame_.vertices.size();
  // Once part of a frame has gone to the GPU, the frame must be drawn in full and cannot be
  // skipped as unchanged.
  sent_part_ = true;
}

bool GlDevice::SubmitFrame() {
  // Later calls in the same frame return the first answer.
  if (submitted_) return frame_sent_;
  submitted_ = true;
  // Skipped only when nothing forces a draw, nothing of it has been sent, it starts clean and it
  // compares equal to the frame shown.
  const bool same = !must_draw_ && !sent_part_ && frame_.starts_clean && frame_ == shown_;
  if (same) return frame_sent_ = false;
  Flush();
  return frame_sent_ = true;
}

bool GlDevice::EndFrame() {
  const bool sent = SubmitFrame();
  // Draw calls are counted per frame and kept for reading after the frame ends.
  last_frame_draw_calls_ = draw_calls_;
  draw_calls_ = 0;
  if (sent) {
    stream_.EndFrame();
    // The sent frame becomes the shown one for the next comparison; the old shown frame is swapped
    // out and cleared, ready to record into.
    std::swap(shown_, frame_);
    must_draw_ = false;
  }
  frame_.Clear();
  // Every unsent count and per-frame flag goes back to the state of an empty frame.
  sent_commands_ = sent_vertices_ = 0;
  sent_part_ = submitted_ = frame_sent_ = false;
  return sent;
}
