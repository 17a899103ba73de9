#include "engine/platform/sdl/sdl_platform.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/platform/sdl/sdl_display.h"
#include "engine/platform/sdl/sdl_platform_internal.h"
#include "engine/platform/sdl/sdl_window_renderer.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/graphics.h"

namespace {
using SteadyClock = std::chrono::steady_clock;

void SetHints() {
  // The game reads stop signals itself (on every screen, also where it reads no events); SDL's own
  // handlers would only turn two of them into a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A Wayland client cannot move the pointer. SDL would fake a move of the hidden pointer (its own,
  // after every switch of full screen, or ours) by locking the pointer in place for as long as it stays
  // hidden, which is the whole game: the menu would never see the mouse again.
  SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_EMULATE_MOUSE_WARP, "0");
  // Only the displays named are tried: SDL would otherwise go on to drivers that print their own
  // complaints or show nothing. Where both are named, X comes first (see docs/behaviour.md: the
  // compositor's own title bar, and Debian's SDL is steadier there), and Wayland serves when the X
  // display does not answer.
  if (!std::getenv("SDL_VIDEODRIVER")) {
    const bool x = std::getenv("DISPLAY") != nullptr, wayland = std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (x || wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, x && wayland ? "x11,wayland" : x ? "x11" : "wayland");
  }
}

// An X server that is busy (many clients connecting at once, one going away) can refuse a connection
// for a moment, and the game would give up on a display that answers a little later. A display that
// is truly missing still fails, half a second later.
bool InitVideo() {
  constexpr int kAttempts = 5;
  for (int attempt = 1;; ++attempt) {
    SetHints();  // SDL_Quit forgets them
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    if (attempt == kAttempts) return false;
    SDL_Quit();
    std::this_thread::sleep_for(std::chrono::milliseconds(50 * attempt));
  }
}
}  // namespace

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
  // Windows and the OpenGL context must go while SDL can still destroy them.
  CloseAllGraphics();
  ClosePads();
  GlDevice::Shutdown();
  ForgetKeptWindows();
  SDL_Quit();
}

int64_t SdlPlatform::Millis() {
  // The monotonic clock counts from system start and never steps backwards.
  return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now().time_since_epoch()).count();
}

void SdlPlatform::SleepMillis(int millis) {
  if (millis > 0) std::this_thread::sleep_for(std::chrono::milliseconds(millis));
}

void SdlPlatform::WaitUntil(int64_t deadline) {
  // Sleep to one millisecond before the deadline (the scheduler may oversleep by about that much),
  // then spin for the rest.
  for (;;) {
    const int64_t left = deadline - Millis();
    if (left <= 0) return;
    if (left > 1) {
      std::this_thread::sleep_for(std::chrono::milliseconds(left - 1));
    } else {
      std::this_thread::yield();
    }
  }
}

int64_t SdlPlatform::Micros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now().time_since_epoch()).count();
}

void SdlPlatform::WaitUntilMicros(int64_t deadline) {
  // The scheduler wakes a sleeper up to about a millisecond late, more on a busy machine: sleep to
  // 1.5 ms before the deadline, then keep the processor until it comes. Yielding it instead lets any
  // other runnable thread have a whole time slice, which makes the frame late by milliseconds; the
  // frame is drawn already (the renderer's threads are idle), so little else wants it.
  constexpr int64_t kSpin = 1500;
  for (;;) {
    const int64_t left = deadline - Micros();
    if (left <= 0) return;
    if (left > kSpin) std::this_thread::sleep_for(std::chrono::microseconds(left - kSpin));
  }
}

void SdlPlatform::SleepUntilMicros(int64_t deadline) {
  const int64_t left = deadline - Micros();
  if (left > 0) std::this_thread::sleep_for(std::chrono::microseconds(left));
}

void SdlPlatform::SetPointerVisible(bool visible) {
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlPlatform::WarpPointer(int x, int y) {
  SDL_Window* window = Window();
  if (!window) return;
  const Letterbox map = PointerMapping();
  SDL_WarpMouseInWindow(window, static_cast<int>(x / map.scale_x + map.offset_x),
                        static_cast<int>(y / map.scale_y + map.offset_y));
}

void SdlPlatform::Exit(int code) {
  // Ending SDL under a sound output still opening on its own thread could crash on the way out; then
  // everything but the audio is ended.
  if (HoldSdlAudioForExit()) {
    SDL_Quit();
  } else {
    SDL_QuitSubSystem(SDL_INIT_EVERYTHING & ~SDL_INIT_AUDIO);
  }
  std::_Exit(code);
}

std::shared_ptr<Platform> CreateSdlPlatform() {
  if (!InitVideo()) return nullptr;
  // When no display answers SDL falls back to a driver that shows nothing, and the game would run
  // unseen for ever. A driver the user chose by name is trusted.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!std::getenv("SDL_VIDEODRIVER") && !VideoDriverShowsWindows(driver)) {
    SDL_Quit();
    return nullptr;
  }
  if (driver && std::strcmp(driver, "x11") == 0) EndProcessOnDisplayLoss();
  // Without game-controller support the game still plays from the keyboard. Pads already plugged in
  // arrive as added events like the ones plugged in later.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  return std::make_shared<SdlPlatform>();
}
