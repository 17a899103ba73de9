// The headless sound output: 44100 Hz with 512-frame buffers, pulled only when a test asks through
// HeadlessPlatform::Mix.
#include "engine/platform/headless/headless_platform.h"

namespace {
class HeadlessAudioOutput : public RawAudioOutput {
 public:
  int Rate() const override { return 44100; }
  int BufferFrames() const override { return 512; }
  void Start(PullCallback callback) override { callback_ = std::move(callback); }

  void Pull(int16_t* stereo, int frames) {
    if (callback_) callback_(stereo, frames);
  }

 private:
  PullCallback callback_;
};
}  // namespace

std::shared_ptr<RawAudioOutput> HeadlessPlatform::OpenAudio() {
  if (!audio_available_) return nullptr;
  audio_ = std::make_shared<HeadlessAudioOutput>();
  return audio_;
}

std::vector<int16_t> HeadlessPlatform::Mix(int frames) {
  if (frames <= 0) return {};
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0);
  if (audio_) static_cast<HeadlessAudioOutput&>(*audio_).Pull(out.data(), frames);
  return out;
}
