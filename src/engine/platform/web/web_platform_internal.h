#pragma once
// The browser platform's class, shared by its window, event, pad and audio files.
#include <cstdint>
#include <vector>

#include "engine/platform/seam.h"
#include "engine/render/letterbox.h"

class WebCanvasRenderer;

class WebPlatform : public Platform {
 public:
  WebPlatform();

  // The page's monotonic clock (performance.now).
  int64_t Millis() override;
  int64_t Micros() override;
  // Sleeping hands the thread back to the browser; the waits of frame pacing do not wait, because
  // every frame already waits for the browser's next animation frame.
  void SleepMillis(int millis) override;
  void WaitUntil(int64_t deadline) override;
  void WaitUntilMicros(int64_t deadline) override;

  // web_window.cpp: the canvas sized to the window asked for, or the browser's full screen.
  std::shared_ptr<RenderBackend> CreateGraphics(int width, int height, int depth, int hz, int flags,
                                                const std::string& title) override;
  void SetPointerVisible(bool visible) override;
  bool SetFullScreen(bool on) override;
  bool FullScreen() const override;

  // web_events.cpp: what the page's event handlers gathered since the last poll.
  void PollEvents(std::vector<InputEvent>* out) override;

  // web_audio.cpp: Web Audio through OpenAL, topped up between frames.
  std::shared_ptr<RawAudioOutput> OpenAudio() override;
  MusicFeeding MusicFeed() const override { return MusicFeeding::kBetweenFrames; }
  bool OneThread() const override { return true; }

  // Shows that the game has ended (a tab cannot close itself) and stops the program.
  [[noreturn]] void Exit(int code) override;

  // The canvas's renderer while it lives.
  WebCanvasRenderer* OpenCanvas() const { return open_canvas_; }
  void SetOpenCanvas(WebCanvasRenderer* canvas) { open_canvas_ = canvas; }
  // Maps canvas points to the logical drawing area.
  Letterbox PointerMapping() const;
  // Events the page's handlers report, read at the next poll.
  void Push(const InputEvent& event) { pending_.push_back(event); }
  // Full screen left by the browser (its Escape) while the game window was full screen.
  void NoteFullScreenLeft();

 private:
  void ListenToPage();
  // web_pads.cpp: the Gamepad API's state compared with the last poll, as pad events.
  void PollPads(std::vector<InputEvent>* out);

  WebCanvasRenderer* open_canvas_ = nullptr;
  std::vector<InputEvent> pending_;
  struct PadState {
    bool connected = false;
    std::vector<bool> buttons;
    std::vector<int> axes;
  };
  std::vector<PadState> pads_;
  int64_t last_pad_sample_micros_ = -1000000;
};
