#pragma once
// The platform seam: everything the engine needs from the operating system. The real platform uses
// SDL2 and OpenGL; the headless one (tests) has a settable clock, injected input, a recording renderer
// and a sound output pulled on request.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class RenderBackend;

struct InputEvent {
  enum Kind {
    kKeyDown,
    kKeyUp,
    kButtonDown,
    kButtonUp,
    kMotion,
    kFocusLost,
    kFocusGained,
    kCloseRequest,
    kMinimized,
    kRestored,
    kPadAdded,
    kPadRemoved,
    kPadButtonDown,
    kPadButtonUp,
    kPadAxis,
  };
  Kind kind = kMotion;
  int code = 0;      // virtual-key code, mouse button 1..3, PadButton or PadAxis
  int x = 0, y = 0;  // pointer position in drawing-area pixels (kMotion, buttons); kPadAxis: x is the value
  bool repeat = false;  // auto-repeat of a held key
  int pad = 0;          // the pad's instance number (pad kinds)

  // An event with nothing but its kind (focus, window and close events).
  static InputEvent Of(Kind kind) {
    InputEvent ev;
    ev.kind = kind;
    return ev;
  }
  // A pad's event: its button or axis code and, for an axis, the value.
  static InputEvent ForPad(Kind kind, int pad, int code = 0, int value = 0) {
    InputEvent ev = Of(kind);
    ev.pad = pad;
    ev.code = code;
    ev.x = value;
    return ev;
  }
};

// A raw sound output the platform opens: interleaved stereo 16-bit frames at Rate(), pulled a buffer at
// a time through the callback given to Start. What fills the buffers (mixing, sample conversion, music)
// is the engine's audio.
class RawAudioOutput {
 public:
  using PullCallback = std::function<void(int16_t* stereo, int frames)>;
  virtual ~RawAudioOutput() = default;
  virtual int Rate() const = 0;          // frames per second
  virtual int BufferFrames() const = 0;  // frames per buffer
  // Starts pulling buffers through the callback.
  virtual void Start(PullCallback callback) = 0;
  // Whether the output has gone (its device was removed, or it stopped asking for buffers): it will not
  // play again, and the engine closes it and opens another.
  virtual bool Lost() const = 0;
};

// How streamed music is decoded ahead of the output on a platform: on a decoder thread of its own, or in
// a slice for each playing stream between two frames on the game's one thread.
enum class MusicFeeding { kDecoderThread, kBetweenFrames };

class Platform {
 public:
  virtual ~Platform() = default;

  virtual int64_t Millis() = 0;
  virtual void SleepMillis(int millis) = 0;
  // Waits until Millis() >= deadline: sleeps, then spins the last millisecond.
  virtual void WaitUntil(int64_t deadline) = 0;
  // The same clock in microseconds, and a wait on it, for frame pacing finer than a millisecond. A
  // platform without a finer clock counts whole milliseconds.
  virtual int64_t Micros() { return Millis() * 1000; }
  virtual void WaitUntilMicros(int64_t deadline) { WaitUntil((deadline + 999) / 1000); }
  // Sleeps until about the deadline on the same clock, perhaps a little after it, without keeping the
  // processor: for waits that leave a margin for a late wake-up.
  virtual void SleepUntilMicros(int64_t deadline) { WaitUntilMicros(deadline); }

  // A window (depth 0) or full-screen mode with its renderer; null on failure.
  virtual std::shared_ptr<RenderBackend> CreateGraphics(int width, int height, int depth, int hz, int flags,
                                                        const std::string& title) = 0;
  // Appends every pending window-system event.
  virtual void PollEvents(std::vector<InputEvent>* out) = 0;
  virtual void SetPointerVisible(bool visible) = 0;
  virtual void WarpPointer(int /*x*/, int /*y*/) {}
  // Full screen on or off for the open window, if it may change (the game window); false if it cannot.
  virtual bool SetFullScreen(bool /*on*/) { return false; }
  virtual bool FullScreen() const { return false; }
  // A short rumble on every pad that can (strength 0..1).
  virtual void RumblePads(float /*strength*/, int /*millis*/) {}

  // The default sound output, or null when there is none. Where the platform feeds music on a thread
  // of its own the engine calls this on another thread than the game's (opening a device can block);
  // an output is closed on the thread that drops it.
  virtual std::shared_ptr<RawAudioOutput> OpenAudio() = 0;
  virtual MusicFeeding MusicFeed() const = 0;
  // Whether everything runs on the game's one thread (a web page that is not cross-origin isolated
  // cannot start threads): work the desktop hands to a worker is done on it instead.
  virtual bool OneThread() const { return false; }

  [[noreturn]] virtual void Exit(int code) = 0;

  // Drawing calls this whenever a window opens or closes; input reads it to drop the keys and presses
  // that belonged to the old window.
  void NoteWindowChange() { ++window_changes_; }
  uint64_t WindowChanges() const { return window_changes_; }

 private:
  uint64_t window_changes_ = 0;
};

// The platform the engine runs on, installed by the program's entry (or a test) before any other engine
// call and removed by it at the end. Using the engine with none installed is a programming error: it
// is reported on stderr and the process aborts.
void SetPlatform(std::shared_ptr<Platform> platform);
Platform& GetPlatform();
bool HasPlatform();
