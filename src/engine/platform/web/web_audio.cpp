// The browser platform's sound output: Web Audio through Emscripten's OpenAL, one source playing a queue
// of buffers that the engine's mixer fills between frames on the page's one thread. The queue is kept
// about 100 ms ahead, so a slow frame never leaves it empty. The browser lets the audio context run only
// after the page's first click or key; until then the queue stands full and nothing is mixed.
#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <vector>

#include "engine/platform/between_frames.h"
#include "engine/platform/web/web_platform_internal.h"

namespace {

// 1024 frames is about 21 ms at 48000 Hz; five or six of them make the 100 ms kept queued.
constexpr int kBufferFrames = 1024;
constexpr int kAheadMillis = 100;
// Buffers made once and reused as they come back played.
constexpr int kBufferCount = 8;

class WebAudioOutput : public RawAudioOutput {
 public:
  ~WebAudioOutput() override {
    if (source_ != 0) {
      alSourceStop(source_);
      alDeleteSources(1, &source_);
    }
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(context_);
    if (device_) alcCloseDevice(device_);
  }

  bool Open() {
    device_ = alcOpenDevice(nullptr);
    if (!device_) return false;
    context_ = alcCreateContext(device_, nullptr);
    if (!context_ || !alcMakeContextCurrent(context_)) return false;
    // The mix is made at the audio context's own rate where the engine can mix at it.
    ALCint rate = 0;
    alcGetIntegerv(device_, ALC_FREQUENCY, 1, &rate);
    rate_ = (rate == 44100 || rate == 48000) ? rate : 44100;
    alGenSources(1, &source_);
    buffers_.resize(kBufferCount);
    alGenBuffers(kBufferCount, buffers_.data());
    if (alGetError() != AL_NO_ERROR) return false;
    free_ = buffers_;
    mix_.resize(static_cast<size_t>(kBufferFrames) * 2);
    return true;
  }

  int Rate() const override { return rate_; }
  int BufferFrames() const override { return kBufferFrames; }

  void Start(PullCallback callback) override { callback_ = std::move(callback); }
  // The page's audio context stays for the page's life; the browser moves it between devices itself.
  bool Lost() const override { return false; }

  // Takes back the buffers played and queues newly mixed ones until the queue holds enough ahead.
  void TopUp() {
    if (!callback_) return;
    ALint played = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &played);
    while (played-- > 0) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(source_, 1, &buffer);
      free_.push_back(buffer);
    }
    const int wanted = (rate_ * kAheadMillis / 1000 + kBufferFrames - 1) / kBufferFrames;
    while (!free_.empty() && Queued() < wanted) {
      const ALuint buffer = free_.back();
      free_.pop_back();
      callback_(mix_.data(), kBufferFrames);
      alBufferData(buffer, AL_FORMAT_STEREO16, mix_.data(),
                   static_cast<ALsizei>(mix_.size() * sizeof(int16_t)), rate_);
      alSourceQueueBuffers(source_, 1, &buffer);
    }
    // Starting, or starting again after the queue ran dry (a hidden tab draws no frames).
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING && Queued() > 0) alSourcePlay(source_);
  }

 private:
  int Queued() const { return kBufferCount - static_cast<int>(free_.size()); }

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  ALuint source_ = 0;
  std::vector<ALuint> buffers_;
  std::vector<ALuint> free_;
  std::vector<int16_t> mix_;
  int rate_ = 44100;
  PullCallback callback_;
};

// The output open now; the engine drops it to close it.
std::weak_ptr<WebAudioOutput> gOutput;

}  // namespace

std::shared_ptr<RawAudioOutput> WebPlatform::OpenAudio() {
  auto output = std::make_shared<WebAudioOutput>();
  if (!output->Open()) return nullptr;
  static bool topping_up = false;
  if (!topping_up) {
    topping_up = true;
    AddBetweenFramesWork([] {
      if (auto open = gOutput.lock()) open->TopUp();
    });
  }
  gOutput = output;
  return output;
}
