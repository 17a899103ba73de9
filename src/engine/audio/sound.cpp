/*
 * Each TSound holds either a decoded sample or a streamed track, and keeps the form made for the
 * last rate it was asked for. PcmFor and TrackFor rebuild it only when the rate differs. On
 * success they replace what was kept; on failure they return null and keep the old one.
 */
#include "engine/audio/sound.h"

#include "engine/audio/music_stream.h"
#include "engine/audio/sample_convert.h"

TSound::TSound(std::shared_ptr<const TAudioSample> sample, std::shared_ptr<const PcmData> pcm, bool loop)
    : sample_(std::move(sample)), pcm_(std::move(pcm)), loop_(loop) {}

TSound::TSound(std::shared_ptr<StreamedTrack> track, bool loop) : track_(std::move(track)), loop_(loop) {}

std::shared_ptr<const PcmData> TSound::PcmFor(int rate) {
  if (!sample_ || (pcm_ && pcm_->rate == rate)) return pcm_;
  auto pcm = std::make_shared<PcmData>();
  if (!ConvertSampleToStereo16(*sample_, rate, &pcm->frames)) return nullptr;
  pcm->rate = rate;
  pcm_ = std::move(pcm);
  return pcm_;
}

std::shared_ptr<StreamedTrack> TSound::TrackFor(int rate) {
  // A broken track stays broken at every rate.
  if (!track_ || track_->OutputRate() == rate || track_->Broken()) return track_;
  std::shared_ptr<StreamedTrack> track = StreamedTrack::Open(track_->Data(), rate);
  if (!track) return nullptr;
  track_ = std::move(track);
  return track_;
}
