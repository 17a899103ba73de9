#pragma once
// The engine's sound device: the platform's raw output, opened on first use, pulling every buffer from
// the engine's one mixer; muting silences what reaches the output while every channel plays on. An
// output that is lost is closed and the default one opened again about once a second; meanwhile every
// channel goes on unheard with the clock, and carries on in the new output where it has got to.
#include <atomic>
#include <memory>

#include "engine/audio/mixer.h"
#include "engine/audio/output_reopener.h"
#include "engine/platform/seam.h"

class SoundDevice {
 public:
  // Opens the platform's output the first time. Without one the device is silent, as the game's rules
  // have it (nothing plays), until an output can be opened.
  void EnsureOpen();
  bool Silent() const { return state_ != State::kOpen && state_ != State::kAway; }
  // The output's rate and buffer size in frames (the last output's while it is away); 0 while silent.
  int Rate() const { return rate_; }
  int BufferFrames() const { return buffer_frames_; }
  // How the platform feeds streamed music.
  MusicFeeding Feeding() const { return feeding_; }
  // One mixer for the whole run: channels made before a reset still find it.
  Mixer& mixer() { return *mixer_; }

  void SetMuted(bool muted);
  bool Muted() const;

  // Between frames: notices a lost output, moves the channels on while it is away, and takes up an
  // output opened again.
  void Tend();

  // Every voice stopped and the output closed; the next use opens it again.
  void Reset();

 private:
  enum class State { kUnopened, kSilent, kOpen, kAway };
  void Start(std::shared_ptr<RawAudioOutput> output);
  void GoAway();
  void AdvanceUnheard();
  void TakeUp(std::shared_ptr<RawAudioOutput> output);

  State state_ = State::kUnopened;
  std::shared_ptr<RawAudioOutput> output_;
  // Whether output_'s callback still mixes: a lost device's may go on being called.
  std::shared_ptr<std::atomic<bool>> live_;
  int rate_ = 0;
  int buffer_frames_ = 0;
  MusicFeeding feeding_ = MusicFeeding::kDecoderThread;
  std::unique_ptr<OutputReopener> reopener_;
  int64_t away_since_ = 0;                                    // platform milliseconds
  int64_t unheard_frames_ = 0;                                // frames the channels have moved on since
  std::shared_ptr<Mixer> mixer_ = std::make_shared<Mixer>();  // held by the output's callback too
};

// The engine's one sound device.
SoundDevice& TheSoundDevice();
