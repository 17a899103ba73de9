// The SDL platform's sound output: a 16-bit stereo device at the system's preferred rate whose callback
// pulls every buffer from the engine. Outputs are opened and closed on whichever thread the engine
// chooses, one at a time.
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>

#include "engine/platform/sdl/sdl_platform_internal.h"

namespace {
// 512 frames is about 12 ms at 44100 Hz: short enough that effects land on the frame that fired them.
constexpr int kBufferFrames = 512;
// A device that has asked for no buffer for this long while playing has stopped for good (a sound
// server that hangs, a driver that lost its device without saying so). A new stream on PulseAudio may
// ask once and then not again for about a second while the server sets it up.
constexpr int64_t kStalledMillis = 3000;

// Held while SDL's audio is started, opened, closed or stopped: the subsystem's start and stop are not
// safe from two threads at once, and the process must not end SDL under an opening in progress.
std::timed_mutex gAudioCalls;

int64_t NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// alsa-lib prints every failed opening to stderr (eight lines on a machine without a sound card). The
// first failure is shown; the tries every second after it are kept quiet. SDL loads alsa-lib when its
// audio starts and may unload it when it ends, so this is done before every try.
int gFailedOpens = 0;  // with gAudioCalls held

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsaAfterAFailure() {
  if (gFailedOpens == 0) return;
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    set(&IgnoreAlsaError);
  }
  dlclose(alsa);
}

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
    std::lock_guard<std::timed_mutex> lock(gAudioCalls);
    if (id_ != 0) SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // With gAudioCalls held.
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
    last_pull_.store(NowMillis(), std::memory_order_relaxed);
    started_ = true;
    SDL_UnlockAudioDevice(id_);
    SDL_PauseAudioDevice(id_, 0);
  }

  // SDL marks a device it reports removed (SDL_AUDIODEVICEREMOVED) as stopped.
  bool Lost() const override {
    if (!started_) return false;
    return SDL_GetAudioDeviceStatus(id_) == SDL_AUDIO_STOPPED ||
           NowMillis() - last_pull_.load(std::memory_order_relaxed) > kStalledMillis;
  }

 private:
  static void SDLCALL Fill(void* userdata, Uint8* stream, int len) {
    auto* self = static_cast<SdlAudioOutput*>(userdata);
    self->last_pull_.store(NowMillis(), std::memory_order_relaxed);
    if (!self->callback_) {
      std::memset(stream, 0, static_cast<size_t>(len));
      return;
    }
    self->callback_(reinterpret_cast<int16_t*>(stream), len / 4);
  }

  SDL_AudioDeviceID id_ = 0;
  SDL_AudioSpec spec_{};
  PullCallback callback_;
  bool started_ = false;
  std::atomic<int64_t> last_pull_{0};
};
}  // namespace

std::shared_ptr<RawAudioOutput> SdlPlatform::OpenAudio() {
  std::unique_lock<std::timed_mutex> lock(gAudioCalls);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    ++gFailedOpens;
    return nullptr;
  }
  QuietAlsaAfterAFailure();
  auto output = std::make_shared<SdlAudioOutput>();
  if (output->Open()) return output;
  ++gFailedOpens;
  // Without a device the destructor undoes the subsystem start.
  lock.unlock();
  return nullptr;
}

bool HoldSdlAudioForExit() {
  // An opening that hangs (a sound server that does not answer) keeps it; the process ends anyway.
  return gAudioCalls.try_lock_for(std::chrono::milliseconds(200));
}
