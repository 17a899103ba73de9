#include "engine/audio/audio.h"

#include <exception>

#include "engine/audio/mixer.h"
#include "engine/audio/music_stream.h"
#include "engine/audio/sample_convert.h"
#include "engine/audio/sound_device.h"
#include "engine/audio/stream_feeder.h"
#include "engine/base/null_on_failure.h"
#include "engine/media/decoders.h"
#include "engine/media/embedded.h"
#include "engine/media/stream.h"

namespace {

// The device, opened on first use; without an output every sound operation quietly does nothing.
SoundDevice& Device() {
  SoundDevice& device = TheSoundDevice();
  device.EnsureOpen();
  return device;
}

// Turns a decoded sample into the output's format once, so mixing never converts. A silent output
// keeps no PCM at all.
std::shared_ptr<const PcmData> ToPcm(const SoundDevice& device, const TAudioSample& sample) {
  auto pcm = std::make_shared<PcmData>();
  if (device.Silent()) return pcm;
  if (!ConvertSampleToStereo16(sample, device.Rate(), &pcm->frames)) return nullptr;
  pcm->rate = device.Rate();
  return pcm;
}
}  // namespace

TChannel::TChannel() : voice_(std::make_shared<Voice>()) {}

// A dropped channel's voice stays with the mixer until its sound ends.
TChannel::~TChannel() = default;

int TChannel::Playing() const {
  return TheSoundDevice().mixer().IsPlaying(*voice_) ? 1 : 0;
}

SoundRef LoadSound(const std::string& url, int flags) {
  Device();
  return NullOnFailure([&]() -> SoundRef {
    std::unique_ptr<TRamStream> stream = OpenStream(url);
    if (!stream) return nullptr;
    std::shared_ptr<TAudioSample> sample = DecodeAudioChain(*stream);
    ReleaseEmbeddedPages(stream->Data(), stream->Size());
    if (!sample) return nullptr;
    return LoadSound(std::move(sample), flags);
  });
}

SoundRef LoadSound(std::shared_ptr<TAudioSample> sample, int flags) {
  const SoundDevice& device = Device();
  return NullOnFailure([&]() -> SoundRef {
    if (!sample) return nullptr;
    std::shared_ptr<const PcmData> pcm = ToPcm(device, *sample);
    if (!pcm) return nullptr;
    return std::make_shared<TSound>(std::move(pcm), (flags & kSoundLoop) != 0);
  });
}

SoundRef LoadSoundStreamed(const std::string& url, int flags) {
  const SoundDevice& device = Device();
  return NullOnFailure([&]() -> SoundRef {
    std::unique_ptr<TRamStream> stream = OpenStream(url);
    if (!stream) return nullptr;
    // A silent output keeps no PCM, so its sounds are only checked, as LoadSound would.
    const int rate = device.Silent() ? 44100 : device.Rate();
    std::shared_ptr<StreamedTrack> track = StreamedTrack::Open(*stream, rate);
    if (!track) return LoadSound(url, flags);  // not Ogg Vorbis: decoded as any other sound
    if (device.Silent())
      return std::make_shared<TSound>(std::make_shared<PcmData>(), (flags & kSoundLoop) != 0);
    return std::make_shared<TSound>(std::move(track), (flags & kSoundLoop) != 0);
  });
}

ChannelRef AllocChannel() {
  Device();
  return std::make_shared<TChannel>();
}

ChannelRef PlaySound(const SoundRef& sound, const ChannelRef& channel) {
  SoundDevice& device = Device();
  Mixer& mixer = device.mixer();
  ChannelRef target = channel ? channel : std::make_shared<TChannel>();
  if (device.Silent()) return target;
  if (!sound) {
    mixer.Stop(target->voice());
    return target;
  }
  if (const std::shared_ptr<StreamedTrack>& track = sound->Track()) {
    // A track that failed to decode stays silent, like a sound that never loaded.
    if (track->Broken() || track->OutputRate() != device.Rate()) {
      mixer.Stop(target->voice());
      return target;
    }
    // Short of memory or of a thread for the decoder, the play stays silent.
    try {
      auto cursor = std::make_shared<StreamCursor>(track, sound->Loops());
      FeedStream(cursor, device.Feeding());
      mixer.Play(target->voice(), std::move(cursor), sound->Loops());
    } catch (const std::exception&) {
      mixer.Stop(target->voice());
    }
    return target;
  }
  mixer.Play(target->voice(), sound->Pcm(), sound->Loops());
  return target;
}

int PauseChannel(const ChannelRef& channel) {
  if (channel) TheSoundDevice().mixer().Pause(channel->voice());
  return 0;
}

int StopChannel(const ChannelRef& channel) {
  if (channel) TheSoundDevice().mixer().Stop(channel->voice());
  return 0;
}

int AudioOutputRate() {
  return Device().Rate();
}

int AudioOutputBufferFrames() {
  return Device().BufferFrames();
}

bool AudioOutputSilent() {
  return Device().Silent();
}

Mixer& AudioMixer() {
  return TheSoundDevice().mixer();
}

void SetAudioMuted(bool muted) {
  TheSoundDevice().SetMuted(muted);
}

bool AudioMuted() {
  return TheSoundDevice().Muted();
}

void ResetAudioState() {
  TheSoundDevice().Reset();
}
