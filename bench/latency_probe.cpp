// Key-to-picture latency of a window on an X display: presses a key through XTest at random moments and
// polls a region of the window's pixels (XShm, every 0.2 ms) until they change, then releases the key.
// Before each press the region must have stood still for a while, so the change seen is the press's.
// Prints one latency a line in microseconds, "miss" for a press whose change did not show within 500 ms.
// Usage: latency_probe <window id> <x> <y> <width> <height> <presses> <key> [<key> ...]
//   (keys by their X names, taken in turn: Left Right keeps a tank where it was)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

constexpr microseconds kPollEvery{200};
constexpr microseconds kGiveUpAfter{500000};
// The region must show the same pixels for this long before a press: a tank still rolling after the
// last release would otherwise count as the next press's change.
constexpr microseconds kStillFor{60000};
// Presses come this long after the region stands still, plus a random share of kSpread: several frames,
// so that a press lands at any point of the frame.
constexpr microseconds kAtLeast{40000};
constexpr int kSpreadMicros = 100000;

// A region of one window read through a shared-memory image.
class WindowRegion {
 public:
  WindowRegion(Display* display, Window window, int x, int y, int width, int height)
      : display_(display), window_(window), x_(x), y_(y) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return;
    image_ =
        XShmCreateImage(display, attributes.visual, attributes.depth, ZPixmap, nullptr, &shm_, width, height);
    if (!image_) return;
    shm_.shmid = shmget(IPC_PRIVATE, image_->bytes_per_line * image_->height, IPC_CREAT | 0600);
    if (shm_.shmid < 0) return;
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    attached_ = XShmAttach(display, &shm_);
    XSync(display, False);
    shmctl(shm_.shmid, IPC_RMID, nullptr);  // gone once both sides let go
  }
  ~WindowRegion() {
    if (attached_) XShmDetach(display_, &shm_);
    if (image_) XDestroyImage(image_);
    if (shm_.shmaddr) shmdt(shm_.shmaddr);
  }
  WindowRegion(const WindowRegion&) = delete;
  WindowRegion& operator=(const WindowRegion&) = delete;

  bool Ready() const { return attached_; }
  // Reads the region's pixels now into `out`.
  bool Read(std::vector<char>* out) {
    if (!XShmGetImage(display_, window_, image_, x_, y_, AllPlanes)) return false;
    out->assign(image_->data, image_->data + image_->bytes_per_line * image_->height);
    return true;
  }

 private:
  Display* display_;
  Window window_;
  int x_, y_;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
  bool attached_ = false;
};

// Waits until the region has shown the same pixels for kStillFor; returns them.
bool AwaitStill(WindowRegion& region, std::vector<char>* still) {
  std::vector<char> now;
  if (!region.Read(still)) return false;
  auto since = Clock::now();
  while (Clock::now() - since < kStillFor) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (!region.Read(&now)) return false;
    if (now != *still) {
      still->swap(now);
      since = Clock::now();
    }
  }
  return true;
}

// Measures `presses` presses on the open display; 0 when all went through.
int Measure(Display* display, int argc, char** argv) {
  int event_base, error_base, major, minor;
  if (!XShmQueryExtension(display) ||
      !XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
    std::fprintf(stderr, "latency_probe: the display has no XShm or no XTest\n");
    return 1;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  WindowRegion region(display, window, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                      std::atoi(argv[5]));
  if (!region.Ready()) {
    std::fprintf(stderr, "latency_probe: cannot read the window's pixels\n");
    return 1;
  }
  const int presses = std::atoi(argv[6]);
  std::vector<KeyCode> keys;
  for (int i = 7; i < argc; ++i) {
    const KeySym sym = XStringToKeysym(argv[i]);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
    if (code == 0) {
      std::fprintf(stderr, "latency_probe: no key %s\n", argv[i]);
      return 1;
    }
    keys.push_back(code);
  }

  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> spread(0, kSpreadMicros);
  std::vector<char> before, now;
  for (int press = 0; press < presses; ++press) {
    if (!AwaitStill(region, &before)) return 1;
    std::this_thread::sleep_for(kAtLeast + microseconds(spread(random)));
    if (!region.Read(&before)) return 1;
    const KeyCode key = keys[press % keys.size()];
    const auto pressed = Clock::now();
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XFlush(display);
    auto next = pressed;
    bool changed = false;
    while (!changed && Clock::now() - pressed < kGiveUpAfter) {
      next += kPollEvery;
      std::this_thread::sleep_until(next);
      if (!region.Read(&now)) return 1;
      changed = now != before;
    }
    const auto seen = Clock::now();
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XFlush(display);
    if (changed) {
      std::printf("%lld\n",
                  static_cast<long long>(std::chrono::duration_cast<microseconds>(seen - pressed).count()));
    } else {
      std::printf("miss\n");
    }
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 8) {
    std::fprintf(stderr, "usage: %s <window id> <x> <y> <width> <height> <presses> <key> [<key> ...]\n",
                 argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "latency_probe: cannot open the display\n");
    return 1;
  }
  const int code = Measure(display, argc, argv);
  XCloseDisplay(display);
  return code;
}
