#pragma once
// The engine's sound device: the platform's raw output, opened on first use, pulling every buffer from
// the engine's one mixer; muting silences what reaches the output while every channel plays on.
#include <memory>

#include "engine/audio/mixer.h"
#include "engine/platform/seam.h"

class SoundDevice {
 public:
  // Opens the platform's output the first time; without one the device stays silent.
  void EnsureOpen();
  bool Silent() const { return !output_; }
  // The output's rate and buffer size in frames; 0 while silent.
  int Rate() const { return output_ ? output_->Rate() : 0; }
  int BufferFrames() const { return output_ ? output_->BufferFrames() : 0; }
  // How the platform feeds streamed music.
  MusicFeeding Feeding() const { return feeding_; }
  // One mixer for the whole run: channels made before a reset still find it.
  Mixer& mixer() { return *mixer_; }

  void SetMuted(bool muted);
  bool Muted() const;

  // Every voice stopped and the output closed; the next use opens it again.
  void Reset();

 private:
  bool opened_ = false;
  std::shared_ptr<RawAudioOutput> output_;  // null while silent
  MusicFeeding feeding_ = MusicFeeding::kDecoderThread;
  std::shared_ptr<Mixer> mixer_ = std::make_shared<Mixer>();  // held by the output's callback too
};

// The engine's one sound device.
SoundDevice& TheSoundDevice();
