#include "engine/audio/sound_device.h"

#include <algorithm>
#include <atomic>

namespace {
// Read by the output's thread on every buffer.
std::atomic<bool> gMuted{false};
}  // namespace

void SoundDevice::EnsureOpen() {
  if (opened_) return;
  opened_ = true;
  Platform& platform = GetPlatform();
  feeding_ = platform.MusicFeed();
  output_ = platform.OpenAudio();
  if (!output_) return;
  // Muting silences what reaches the output, not the mix: every channel plays on where it was.
  output_->Start([mixer = mixer_](int16_t* stereo, int frames) {
    mixer->Mix(stereo, frames);
    if (gMuted.load(std::memory_order_relaxed) && frames > 0) {
      std::fill_n(stereo, static_cast<size_t>(frames) * 2, 0);
    }
  });
}

void SoundDevice::SetMuted(bool muted) {
  gMuted.store(muted, std::memory_order_relaxed);
}

bool SoundDevice::Muted() const {
  return gMuted.load(std::memory_order_relaxed);
}

void SoundDevice::Reset() {
  SetMuted(false);
  mixer_->StopAll();
  // Dropping the output closes it.
  output_.reset();
  opened_ = false;
}

SoundDevice& TheSoundDevice() {
  static SoundDevice device;
  return device;
}
