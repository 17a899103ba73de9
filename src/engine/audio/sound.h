#pragma once
// TSound: a loaded sound, kept so that it plays at whatever rate the output has: a decoded sample with
// its PCM converted for the output's rate (again when an output of another rate takes over), or music
// streamed from its Ogg data and opened for the output's rate.
#include <memory>

#include "engine/audio/pcm.h"
#include "engine/media/audio_sample.h"

class StreamedTrack;

class TSound {
 public:
  // A decoded sound with its PCM at the output's rate (empty while there is no output).
  TSound(std::shared_ptr<const TAudioSample> sample, std::shared_ptr<const PcmData> pcm, bool loop);
  TSound(std::shared_ptr<StreamedTrack> track, bool loop);

  bool Loops() const { return loop_; }
  // The decoded PCM at the rate it was last made for; null for a streamed sound.
  const std::shared_ptr<const PcmData>& Pcm() const { return pcm_; }
  // The track a streamed sound plays, opened for the rate it was last asked for; null for a decoded one.
  const std::shared_ptr<StreamedTrack>& Track() const { return track_; }

  // The PCM, or the track, for an output at `rate`: made again when the last one was for another rate,
  // and kept. Null when the sound has none, or it cannot be made at that rate.
  std::shared_ptr<const PcmData> PcmFor(int rate);
  std::shared_ptr<StreamedTrack> TrackFor(int rate);

 private:
  std::shared_ptr<const TAudioSample> sample_;
  std::shared_ptr<const PcmData> pcm_;
  std::shared_ptr<StreamedTrack> track_;
  bool loop_;
};
using SoundRef = std::shared_ptr<TSound>;
