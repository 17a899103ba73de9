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
// keeps no PCM until an output opens.
std::shared_ptr<const PcmData> ToPcm(const SoundDevice& device, const TAudioSample& sample) {
  auto pcm = std::make_shared<PcmData>();
  if (device.Silent()) return pcm;
  if (!ConvertSampleToStereo16(sample, device.Rate(), &pcm->frames)) return nullptr;
  pcm->rate = device.Rate();
  return pcm;
}

// A streamed sound's play from its first frame, fed the platform's way.
void PlayStreamed(SoundDevice& device, const SoundRef& sound, const ChannelRef& target) {
  Mixer& mixer = device.mixer();
  // Short of memory or of a thread for the decoder, the play stays silent.
  try {
    // A track that failed to decode stays silent, like a sound that never loaded.
    std::shared_ptr<StreamedTrack> track = sound->TrackFor(device.Rate());
    if (!track || track->Broken()) {
      mixer.Stop(target->voice());
      return;
    }
    auto cursor = std::make_shared<StreamCursor>(std::move(track), sound->Loops());
    FeedStream(cursor, device.Feeding());
    mixer.Play(target->voice(), std::move(cursor), sound->Loops(), sound);
  } catch (const std::exception&) {
    mixer.Stop(target->voice());
  }
}

// Channels for plays given none, made together on the first such play. The game drops most of them at
// once, so a channel nobody else holds, whose voice the mixer has let go (idle: ended or stopped), plays
// the next such sound: a shot or a burst every few frames then makes no channel and voice of its own. A
// channel someone kept is never taken; with every spare sounding or kept, a play makes its own.
constexpr int kSpareChannels = 32;

ChannelRef ChannelForPlay(const Mixer& mixer) {
  static std::vector<ChannelRef> spares = [] {
    std::vector<ChannelRef> made;
    for (int i = 0; i < kSpareChannels; ++i) made.push_back(std::make_shared<TChannel>());
    return made;
  }();
  for (const ChannelRef& channel : spares) {
    if (channel.use_count() == 1 && mixer.StateOf(*channel->voice()) == Voice::State::kIdle) return channel;
  }
  return std::make_shared<TChannel>();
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
    return std::make_shared<TSound>(std::move(sample), std::move(pcm), (flags & kSoundLoop) != 0);
  });
}

SoundRef LoadSoundStreamed(const std::string& url, int flags) {
  const SoundDevice& device = Device();
  return NullOnFailure([&]() -> SoundRef {
    std::unique_ptr<TRamStream> stream = OpenStream(url);
    if (!stream) return nullptr;
    // A silent output has no rate: the track is checked at the usual one, and opened again for the
    // output's when one opens.
    const int rate = device.Silent() ? 44100 : device.Rate();
    std::shared_ptr<StreamedTrack> track = StreamedTrack::Open(*stream, rate);
    if (!track) return LoadSound(url, flags);  // not Ogg Vorbis: decoded as any other sound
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
  if (device.Silent()) return channel ? channel : std::make_shared<TChannel>();
  ChannelRef target = channel ? channel : ChannelForPlay(mixer);
  if (!sound) {
    mixer.Stop(target->voice());
    return target;
  }
  if (sound->Track()) {
    PlayStreamed(device, sound, target);
    return target;
  }
  // Made again only when the output now has another rate than at load; without the memory for that the
  // play stays silent.
  std::shared_ptr<const PcmData> pcm;
  try {
    pcm = sound->PcmFor(device.Rate());
  } catch (const std::exception&) {
  }
  mixer.Play(target->voice(), std::move(pcm), sound->Loops(), sound);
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

// Test hooks (audio_testing.h), beside the device they reach.
Mixer& AudioMixer() {
  return TheSoundDevice().mixer();
}

void SetAudioMuted(bool muted) {
  TheSoundDevice().SetMuted(muted);
}

bool AudioMuted() {
  return TheSoundDevice().Muted();
}

// Test hook (audio_testing.h).
void ResetAudioState() {
  TheSoundDevice().Reset();
}
