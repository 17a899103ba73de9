// The SDL platform's sound output: a 16-bit stereo device at the system's preferred rate whose callback
// pulls every buffer from the engine.
#include <cstring>

#include "engine/platform/sdl/sdl_platform_internal.h"

namespace {
// 512 frames is about 12 ms at 44100 Hz: short enough that effects land on the frame that fired them.
constexpr int kBufferFrames = 512;

int PreferredRate() {
  SDL_AudioSpec spec;
  SDL_zero(spec);
  if (SDL_GetDefaultAudioInfo(nullptr, &spec, 0) == 0 && (spec.freq == 44100 || spec.freq == 48000)) {
    return spec.freq;
  }
  return 44100;
}

class SdlAudioOutput : public RawAudioOutput {
 public:
  SdlAudioOutput() = default;
  ~SdlAudioOutput() override {
    if (id_ != 0) SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open() {
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = PreferredRate();
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioOutput::Fill;
    want.userdata = this;
    // Only the rate may differ; SDL adapts format, channels and buffer size to the hardware itself.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    return id_ != 0;
  }

  int Rate() const override { return spec_.freq; }
  int BufferFrames() const override { return spec_.samples; }

  void Start(PullCallback callback) override {
    SDL_LockAudioDevice(id_);
    callback_ = std::move(callback);
    SDL_UnlockAudioDevice(id_);
    SDL_PauseAudioDevice(id_, 0);
  }

 private:
  static void SDLCALL Fill(void* userdata, Uint8* stream, int len) {
    auto* self = static_cast<SdlAudioOutput*>(userdata);
    if (!self->callback_) {
      std::memset(stream, 0, static_cast<size_t>(len));
      return;
    }
    self->callback_(reinterpret_cast<int16_t*>(stream), len / 4);
  }

  SDL_AudioDeviceID id_ = 0;
  SDL_AudioSpec spec_{};
  PullCallback callback_;
};
}  // namespace

std::shared_ptr<RawAudioOutput> SdlPlatform::OpenAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  auto output = std::make_shared<SdlAudioOutput>();
  // Without a device the destructor also undoes the subsystem start.
  if (!output->Open()) return nullptr;
  return output;
}
