// The headless sound output: 512-frame buffers at the rate a test chose (44100 Hz unless it chose), pulled
// only when a test asks through HeadlessPlatform::Mix, and lost when a test says so.
#include "engine/platform/headless/headless_platform.h"

namespace {
class HeadlessAudioOutput : public RawAudioOutput {
 public:
  explicit HeadlessAudioOutput(int rate) : rate_(rate) {}
  int Rate() const override { return rate_; }
  int BufferFrames() const override { return 512; }
  void Start(PullCallback callback) override { callback_ = std::move(callback); }
  bool Lost() const override { return lost_; }

  void Pull(int16_t* stereo, int frames) {
    if (callback_ && !lost_) callback_(stereo, frames);
  }
  void Lose() { lost_ = true; }

 private:
  int rate_;
  PullCallback callback_;
  bool lost_ = false;
};
}  // namespace

std::shared_ptr<RawAudioOutput> HeadlessPlatform::OpenAudio() {
  ++audio_opens_;
  if (!audio_available_) return nullptr;
  auto output = std::make_shared<HeadlessAudioOutput>(audio_rate_);
  audio_ = output;
  return output;
}

void HeadlessPlatform::LoseAudio() {
  if (auto output = std::static_pointer_cast<HeadlessAudioOutput>(audio_.lock())) output->Lose();
}

std::vector<int16_t> HeadlessPlatform::Mix(int frames) {
  if (frames <= 0) return {};
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0);
  if (auto output = std::static_pointer_cast<HeadlessAudioOutput>(audio_.lock()))
    output->Pull(out.data(), frames);
  return out;
}
