#include "engine/platform/sdl/sdl_display.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr char kDisplayLost[] = "vextoron: lost the connection to the display\n";

// Only async-signal-safe calls: the heap may be in any state.
[[noreturn]] void EndForLostDisplay() {
  ssize_t written = write(STDERR_FILENO, kDisplayLost, sizeof kDisplayLost - 1);
  (void)written;
  _exit(1);
}

// Xlib calls this from inside whatever call found the connection gone; returning would make Xlib call
// exit(), so it must not return.
int OnDisplayLost(Display* /*display*/) {
  EndForLostDisplay();
}

// The Wayland connection and libwayland-client's wl_display_get_error and wl_display_get_fd, looked up
// in the copy SDL has loaded; null until a window on a Wayland display is watched.
struct wl_display* gWaylandDisplay = nullptr;
using DisplayIntFn = int (*)(struct wl_display*);
DisplayIntFn gDisplayError = nullptr;
DisplayIntFn gDisplayFd = nullptr;

// Xlib's own handler for a refused request prints several lines and calls exit(), whose handlers would
// then talk to the display that just refused us. Parts of SDL that expect an error put their own
// handler in place around the request.
int OnRequestRefused(Display* /*display*/, XErrorEvent* error) {
  char line[128];
  const int n =
      std::snprintf(line, sizeof line, "vextoron: the display refused a request (X error %d, request %d)\n",
                    error->error_code, error->request_code);
  if (n > 0) {
    ssize_t written = write(STDERR_FILENO, line, static_cast<size_t>(n) < sizeof line ? n : sizeof line - 1);
    (void)written;
  }
  _exit(1);
}

}  // namespace

bool VideoDriverShowsWindows(const char* driver) {
  if (!driver) return false;
  static constexpr const char* kShown[] = {"x11",      "wayland", "kmsdrm", "KMSDRM",
                                           "directfb", "RPI",     "vivante"};
  for (const char* shown : kShown) {
    if (std::strcmp(driver, shown) == 0) return true;
  }
  return false;
}

void EndProcessOnDisplayLoss() {
  XSetIOErrorHandler(OnDisplayLost);
  XSetErrorHandler(OnRequestRefused);
}

void WatchDisplayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (gWaylandDisplay || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return;
  void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (!library) return;
  gDisplayError = reinterpret_cast<DisplayIntFn>(dlsym(library, "wl_display_get_error"));
  gDisplayFd = reinterpret_cast<DisplayIntFn>(dlsym(library, "wl_display_get_fd"));
  if (gDisplayError && gDisplayFd) gWaylandDisplay = info.info.wl.display;
}

void EndProcessIfDisplayLost() {
  if (!gWaylandDisplay) return;
  if (gDisplayError(gWaylandDisplay) != 0) EndForLostDisplay();
  // The error is set only once something reads the closed socket, and the first to read it may be SDL
  // waiting for the compositor's frame event, which then spins until its own timeout (a sixth of a
  // second) before the swap: a hung-up socket says the same at once.
  pollfd connection{gDisplayFd(gWaylandDisplay), POLLIN, 0};
  if (poll(&connection, 1, 0) == 1 && (connection.revents & (POLLHUP | POLLERR)) != 0) EndForLostDisplay();
}

bool WindowManagerPlacesWindows(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  // A window manager is the one client that redirects the root window's substructure requests.
  XWindowAttributes root;
  if (!XGetWindowAttributes(info.info.x11.display, DefaultRootWindow(info.info.x11.display), &root))
    return true;
  return (root.all_event_masks & SubstructureRedirectMask) != 0;
}

void PlaceUnmanagedWindow(SDL_Window* window, const SDL_Rect& area) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XMoveResizeWindow(info.info.x11.display, info.info.x11.window, area.x, area.y,
                    static_cast<unsigned>(area.w), static_cast<unsigned>(area.h));
  XRaiseWindow(info.info.x11.display, info.info.x11.window);
  XFlush(info.info.x11.display);
}
