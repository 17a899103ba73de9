#pragma once
// The headless platform for tests: a settable clock, injected key and mouse events, a renderer that
// records every draw with its drawing state, and a sound output pulled only when asked.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/seam.h"
#include "engine/process/process_testing.h"  // ResetEngine, which tests use with it

struct TImage;

struct DrawRecord {
  enum Kind { kImage, kRect, kLine, kPlot, kText, kCls };
  Kind kind = kImage;
  const TImage* image = nullptr;
  int frame = 0;
  float x = 0, y = 0;    // the position passed to the drawing operation
  float x2 = 0, y2 = 0;  // lines: end point; rectangles: width and height
  std::string text;
  int red = 255, green = 255, blue = 255;  // as stored (not clamped)
  float alpha = 1;
  int blend = 1;
  float scale_x = 1, scale_y = 1, rotation = 0;
};

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform();

  // Clock: starts at 1000000 ms; SleepMillis and WaitUntil advance it.
  void SetMillis(int64_t now) { now_ = now; }
  void AdvanceMillis(int64_t delta) { now_ += delta; }
  int64_t Millis() override { return now_; }
  void SleepMillis(int millis) override;
  void WaitUntil(int64_t deadline) override;

  // Input injection: events wait until the engine next polls.
  void PushEvent(const InputEvent& event) { pending_.push_back(event); }
  void PressKey(int code);
  void ReleaseKey(int code);
  void TapKey(int code);  // press and release
  void MoveMouse(int x, int y);
  void PressButton(int button);
  void ReleaseButton(int button);
  void Click(int button, int x, int y);  // move, press and release
  void RequestClose();
  // Pads: plugged in and out by instance number; buttons are PadButton values up to kPadDpadRight.
  void PlugPad(int pad);
  void UnplugPad(int pad);
  void PressPadButton(int pad, int button);
  void ReleasePadButton(int pad, int button);
  void TapPadButton(int pad, int button);
  void MovePadAxis(int pad, int axis, int value);
  void LoseFocus();
  void GainFocus();
  void Minimise();
  void Restore();
  void PollEvents(std::vector<InputEvent>* out) override;

  // Graphics: every window opened, and the draws of the frame being drawn and of the last flipped one.
  std::shared_ptr<RenderBackend> CreateGraphics(int width, int height, int depth, int hz, int flags,
                                                const std::string& title) override;
  void FailNextGraphics() { fail_graphics_ = true; }
  struct WindowRecord {
    int width, height, depth, hz;
    std::string title;
  };
  const std::vector<WindowRecord>& Windows() const { return windows_; }
  const std::vector<DrawRecord>& CurrentDraws() const { return current_; }
  const std::vector<DrawRecord>& LastFrame() const { return last_frame_; }
  int Flips() const { return flips_; }
  int VsyncFlips() const { return vsync_flips_; }
  // The clock at every present since RecordFlipTimes (kept only when asked for, so that a long run of
  // frames does not allocate).
  void RecordFlipTimes() { record_flip_times_ = true; }
  const std::vector<int64_t>& FlipTimes() const { return flip_times_; }
  // Whether vsynced presents pace 60 frames a second by themselves (the default: a perfect display that
  // takes no time); off, the engine paces windows by the clock, as on a virtual display.
  void SetDisplayPacesSixty(bool paces) { display_paces_sixty_ = paces; }
  bool DisplayPacesSixty() const { return display_paces_sixty_; }
  bool PointerVisible() const { return pointer_visible_; }
  // Full screen as the game asked for it; every switch is counted.
  bool SetFullScreen(bool on) override;
  bool FullScreen() const override { return full_screen_; }
  int FullScreenSwitches() const { return full_screen_switches_; }
  void RumblePads(float /*strength*/, int millis) override { rumble_millis_.push_back(millis); }
  const std::vector<int>& Rumbles() const { return rumble_millis_; }
  void SetPointerVisible(bool visible) override { pointer_visible_ = visible; }

  // Audio: off makes OpenAudio fail (silent fallback). Mix pulls frames as the output's device would.
  // Music is fed between frames, so what a test mixes depends only on the frames it runs, not on timing.
  void SetAudioAvailable(bool available) { audio_available_ = available; }
  // The rate of the outputs opened from now on.
  void SetAudioRate(int rate) { audio_rate_ = rate; }
  // The open output goes away as a removed device does.
  void LoseAudio();
  int AudioOpens() const { return audio_opens_; }  // OpenAudio calls so far
  std::shared_ptr<RawAudioOutput> OpenAudio() override;
  MusicFeeding MusicFeed() const override { return MusicFeeding::kBetweenFrames; }
  std::vector<int16_t> Mix(int frames);

  [[noreturn]] void Exit(int code) override;

  // Used by the recording renderer.
  void Record(const DrawRecord& record) { current_.push_back(record); }
  void Presented(bool vsync);

 private:
  int64_t now_ = 1000000;
  std::vector<InputEvent> pending_;
  std::vector<WindowRecord> windows_;
  std::vector<DrawRecord> current_;
  std::vector<DrawRecord> last_frame_;
  int flips_ = 0;
  int vsync_flips_ = 0;
  std::vector<int64_t> flip_times_;
  bool record_flip_times_ = false;
  bool display_paces_sixty_ = true;
  bool fail_graphics_ = false;
  bool pointer_visible_ = true;
  bool audio_available_ = true;
  int audio_rate_ = 44100;
  int audio_opens_ = 0;
  std::weak_ptr<RawAudioOutput> audio_;  // the last output opened, while the engine keeps it
  int mouse_x_ = 0, mouse_y_ = 0;
  bool full_screen_ = false;
  int full_screen_switches_ = 0;
  std::vector<int> rumble_millis_;
};

// Installs a fresh headless platform, resets the engine and returns the platform.
std::shared_ptr<HeadlessPlatform> UseHeadlessPlatform();
