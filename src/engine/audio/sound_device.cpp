#include "engine/audio/sound_device.h"

#include <algorithm>
#include <exception>

#include "engine/audio/music_stream.h"
#include "engine/audio/sound.h"
#include "engine/audio/stream_feeder.h"
#include "engine/platform/between_frames.h"

namespace {
// Read by the output's thread on every buffer.
std::atomic<bool> gMuted{false};

// How long the start waits for the first opening of the output; it takes tens of milliseconds unless the
// sound server hangs.
constexpr int kFirstOpenWaitMillis = 2000;

// A voice that went on unheard carries on in a new output at `to` frames a second: from the place it
// has reached, its PCM made for that rate, music on a fresh stream from there.
void CarryOn(Voice& voice, int from, int to, MusicFeeding feeding) {
  if (!voice.sound) return;  // PCM handed to the mixer itself; it plays on as it was
  const int64_t at = voice.position * to / from;
  try {
    if (voice.stream) {
      std::shared_ptr<StreamedTrack> track = voice.sound->TrackFor(to);
      if (!track || track->Broken()) {
        voice.state = Voice::State::kIdle;
        return;
      }
      const int64_t start = voice.loop ? at % track->Frames() : std::min(at, track->Frames());
      auto stream = std::make_shared<StreamCursor>(track, voice.loop, start);
      FeedStream(stream, feeding);
      voice.stream = std::move(stream);
      voice.position = start;
    } else if (from != to) {
      std::shared_ptr<const PcmData> pcm = voice.sound->PcmFor(to);
      if (!pcm || pcm->FrameCount() == 0) {
        voice.state = Voice::State::kIdle;
        return;
      }
      voice.position = voice.loop ? at % pcm->FrameCount() : std::min<int64_t>(at, pcm->FrameCount());
      voice.pcm = std::move(pcm);
    }
  } catch (const std::exception&) {
    voice.state = Voice::State::kIdle;  // short of memory or of a thread: this play ends
  }
}
}  // namespace

void SoundDevice::EnsureOpen() {
  if (state_ != State::kUnopened) return;
  static const bool tended = [] {
    AddBetweenFramesWork([] { TheSoundDevice().Tend(); });
    return true;
  }();
  (void)tended;
  Platform& platform = GetPlatform();
  feeding_ = platform.MusicFeed();
  reopener_ = std::make_unique<OutputReopener>(platform, feeding_);
  std::shared_ptr<RawAudioOutput> output;
  if (feeding_ == MusicFeeding::kBetweenFrames) {
    output = platform.OpenAudio();
  } else {
    // Even the first opening may block: it is made on the reopening thread, and the start waits for it
    // only so long. An output that opens later is taken up between frames.
    reopener_->Begin(nullptr, platform.Millis(), true);
    output = reopener_->AwaitFirstTry(kFirstOpenWaitMillis);
  }
  if (output) {
    Start(std::move(output));
    return;
  }
  state_ = State::kSilent;
  if (feeding_ == MusicFeeding::kBetweenFrames) reopener_->Begin(nullptr, platform.Millis());
}

void SoundDevice::Start(std::shared_ptr<RawAudioOutput> output) {
  output_ = std::move(output);
  rate_ = output_->Rate();
  buffer_frames_ = output_->BufferFrames();
  live_ = std::make_shared<std::atomic<bool>>(true);
  state_ = State::kOpen;
  // Muting silences what reaches the output, not the mix: every channel plays on where it was.
  output_->Start([mixer = mixer_, live = live_](int16_t* stereo, int frames) {
    if (live->load(std::memory_order_relaxed)) mixer->Mix(stereo, frames);
    if ((gMuted.load(std::memory_order_relaxed) || !live->load(std::memory_order_relaxed)) && frames > 0) {
      std::fill_n(stereo, static_cast<size_t>(frames) * 2, 0);
    }
  });
}

void SoundDevice::Tend() {
  if (state_ == State::kOpen && output_->Lost()) GoAway();
  if (state_ == State::kAway) AdvanceUnheard();
  if (state_ == State::kAway || state_ == State::kSilent) {
    if (std::shared_ptr<RawAudioOutput> output = reopener_->Take(GetPlatform().Millis()))
      TakeUp(std::move(output));
  }
}

void SoundDevice::GoAway() {
  live_->store(false, std::memory_order_relaxed);
  state_ = State::kAway;
  away_since_ = GetPlatform().Millis();
  unheard_frames_ = 0;
  // Closing a lost device can block as opening can: the reopener does it.
  reopener_->Begin(std::move(output_), away_since_);
}

void SoundDevice::AdvanceUnheard() {
  const int64_t by_now = (GetPlatform().Millis() - away_since_) * rate_ / 1000;
  mixer_->Advance(by_now - unheard_frames_);
  unheard_frames_ = by_now;
}

void SoundDevice::TakeUp(std::shared_ptr<RawAudioOutput> output) {
  if (state_ == State::kAway) {
    const int from = rate_;
    const int to = output->Rate();
    mixer_->Retarget([&](Voice& voice) { CarryOn(voice, from, to, feeding_); });
  }
  Start(std::move(output));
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
  if (reopener_) reopener_->Cancel();
  reopener_.reset();
  if (live_) live_->store(false, std::memory_order_relaxed);
  // Dropping the output closes it.
  output_.reset();
  state_ = State::kUnopened;
  rate_ = buffer_frames_ = 0;
}

SoundDevice& TheSoundDevice() {
  static SoundDevice device;
  return device;
}
