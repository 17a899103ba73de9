// The window side of graphics.h: opening and closing the graphics object, full screen, Flip with its
// pacing, and when memory the program let go is handed back to the system.
#include <malloc.h>

#include <climits>
#include <csignal>

#include "engine/platform/between_frames.h"
#include "engine/platform/held_clock.h"
#include "engine/platform/seam.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/graphics.h"
#include "engine/render/render_backend.h"
#include "engine/render/texture_cache.h"

namespace {

// Constant-initialised so that they outlive every lazily made object (the platform among them), which
// may still close its window on the way out.
constinit GraphicsRef gOpened;   // the object opened by OpenGraphics
constinit GraphicsRef gCurrent;  // the object drawing goes to
constinit int gGeneration = 1;
std::string& AppTitleSlot() {
  static std::string title;
  return title;
}
// Flip(-1) on a window: paced by the hz given to OpenGraphics.
constinit FramePacer gTimedPacer;
// Flip(1) where the display cannot pace 60 frames per second itself.
constinit RetracePacer gRetracePacer;
constinit bool gSoftwareTiming = false;
constinit bool gVsyncAvailable = false;
// The driver and the game free memory as they go (shaders compiled for a new state, buffers that
// grew); without a trim now and then it stays with the process for good. A trim costs tens of
// microseconds.
constexpr int kFlipsBetweenTrims = 600;
constinit int gFlipsSinceTrim = 0;
// Frames the current window presented since the process last stopped itself for VEXTORON_HOLD_CLOCK.
constinit int gFlipsSinceStop = 0;
// When Flip last presented a frame, on the platform's clock in microseconds.
constinit int64_t gShownMicros = 0;

void NextGeneration() {
  gGeneration = gGeneration == INT_MAX ? 1 : gGeneration + 1;
}

void SendState(TGraphics& g) {
  RenderBackend& b = *g.backend;
  const TDrawState& s = g.state;
  b.SetViewport(s.viewport_x, s.viewport_y, s.viewport_w, s.viewport_h);
  b.SetTransform(s.tform_ix, s.tform_iy, s.tform_jx, s.tform_jy);
  b.SetLineWidth(s.line_width);
  b.SetBlend(s.blend_mode);
  b.SetAlpha(s.color_alpha);
  b.SetColor(s.color_red, s.color_green, s.color_blue);
  b.SetClsColor(s.clscolor_red, s.clscolor_green, s.clscolor_blue);
}

// Colours let go this frame go back to the system at once; everything else freed along the way, and
// the textures of images that are gone, every few seconds.
void TrimMemoryWhenDue() {
  if (!TakeColoursLetGo() && ++gFlipsSinceTrim < kFlipsBetweenTrims) return;
  ReleaseTexturesOfGoneImages();
  // Freed pixels sit in the allocator's free lists (and a finished loader thread's arena) until
  // trimmed. A WebAssembly memory never shrinks, so a page has nothing to give back.
#ifndef __EMSCRIPTEN__
  malloc_trim(0);
#endif
  gFlipsSinceTrim = 0;
}

// With the clock held, the process stops itself after every so many frames of a window, with the last
// one on the screen.
void StopWhenHeld() {
  const int frames = HeldClockFrames();
  if (frames <= 0 || ++gFlipsSinceStop < frames) return;
  gFlipsSinceStop = 0;
  std::raise(SIGSTOP);
}

// Presents the frame; false when it was left undrawn and nothing waited for the display.
bool Show(RenderBackend& backend, bool vsync) {
  const bool waited = backend.Present(vsync);
  gShownMicros = GetPlatform().Micros();
  return waited;
}

// Where the clock paces the frames, a frame is drawn to the end first (a software rasteriser would
// otherwise draw it while presenting, for a varying time) and shown on its deadline. The next frame then
// starts only a little before its own deadline, so that the input it shows is read just in time, not a
// whole frame before it appears.
void PresentAtRetrace(RenderBackend& backend) {
  if (backend.VsyncPacesAt60()) {
    // A frame left undrawn did not wait for the display: the clock paces it instead.
    if (!Show(backend, true)) gRetracePacer.Wait(GetPlatform());
    return;
  }
  Platform& platform = GetPlatform();
  backend.Finish();
  gRetracePacer.Wait(platform);
  // Still vsynced, so the picture never tears; where the driver ignores the interval this waits for
  // nothing.
  Show(backend, true);
  gRetracePacer.AwaitNextFrame(platform);
}

}  // namespace

bool ToggleFullScreen() {
  Platform& platform = GetPlatform();
  return platform.SetFullScreen(!platform.FullScreen());
}

bool IsFullScreen() {
  return GetPlatform().FullScreen();
}

GraphicsRef OpenGraphics(int width, int height, int depth, int hz, int flags) {
  if (gOpened) {
    CloseGraphics(gOpened);
    NextGeneration();
  }
  if (width <= 0 || height <= 0) return nullptr;
  flags |= 2;  // always double-buffered
  Platform& platform = GetPlatform();
  std::shared_ptr<RenderBackend> backend =
      platform.CreateGraphics(width, height, depth, hz, flags, AppTitleSlot());
  if (!backend) return nullptr;

  auto g = std::make_shared<TGraphics>();
  g->width = width;
  g->height = height;
  g->depth = depth;
  g->hz = hz;
  g->flags = flags;
  g->backend = std::move(backend);
  g->notes = g->backend->Notes();
  g->state.viewport_w = g->state.g_width = width;
  g->state.viewport_h = g->state.g_height = height;
  gCurrent = g;
  SendState(*g);

  const int64_t now = platform.Millis();
  gSoftwareTiming = depth == 0 && hz > 0;
  gVsyncAvailable = depth != 0 && hz > 0;
  gTimedPacer.Start(gSoftwareTiming ? hz : 0, now);
  gRetracePacer.Start(60, platform.Micros());
  if (depth != 0) platform.WarpPointer(width / 2, height / 2);
  platform.NoteWindowChange();
  gFlipsSinceStop = 0;
  gOpened = g;
  return g;
}

void CloseGraphics(const GraphicsRef& graphics) {
  if (!graphics) return;
  // Keep the object alive while it is closed even if the caller's reference is one of ours.
  GraphicsRef keep = graphics;
  if (gOpened == keep) gOpened.reset();
  if (gCurrent == keep) gCurrent.reset();
  if (!keep->backend) return;
  keep->notes = nullptr;
  keep->backend.reset();
  if (HasPlatform()) GetPlatform().NoteWindowChange();
}

void CloseAllGraphics() {
  CloseGraphics(gCurrent);
  CloseGraphics(gOpened);
}

// Test hook (graphics_testing.h), beside the state it resets.
void ResetGraphicsState() {
  CloseAllGraphics();
  // Never reuse a generation, and let go of the textures of the closed renderer.
  NextGeneration();
  ClearTextureCache();
  gSoftwareTiming = gVsyncAvailable = false;
  gTimedPacer.Start(0, 0);
  gRetracePacer.Start(0, 0);
}

void Flip(int sync) {
  RunBetweenFramesWork();
  TGraphics* g = gCurrent && gCurrent->backend ? gCurrent.get() : nullptr;
  if (!g) return;
  TrimMemoryWhenDue();
  RenderBackend& backend = *g->backend;
  if (sync == 0) {
    Show(backend, false);
  } else if (sync != -1) {
    PresentAtRetrace(backend);
  } else if (gCurrent != gOpened) {
    Show(backend, true);
  } else if (gSoftwareTiming) {
    backend.Finish();
    gTimedPacer.Wait(GetPlatform());
    Show(backend, false);
  } else if (gVsyncAvailable) {
    PresentAtRetrace(backend);
  } else {
    Show(backend, false);
  }
  StopWhenHeld();
}

int64_t MicrosSinceShown() {
  return HasPlatform() ? GetPlatform().Micros() - gShownMicros : 0;
}

void SetAppTitle(const std::string& title) {
  AppTitleSlot() = title;
}
const std::string& AppTitle() {
  return AppTitleSlot();
}

TGraphics* CurrentGraphics() {
  return gCurrent.get();
}
int GraphicsGeneration() {
  return gGeneration;
}
