#pragma once
// The engine's one sample converter, for effects and music alike: decoded samples to interleaved stereo
// 16-bit at the output's rate, exact for whole-number rate ratios (11025 Hz comes out at exactly 4x the
// frames at 44100 Hz, every input frame kept) and linearly interpolated otherwise. Music is converted
// piece by piece as it decodes, through the same RateConversion, so streaming changes no sample.
#include <cstdint>
#include <vector>

#include "engine/media/audio_sample.h"

// The number of output frames a sample of `length` frames at `from_rate` becomes at `to_rate`.
int64_t ConvertedFrameCount(int64_t length, int from_rate, int to_rate);

// Stereo 16-bit frames from one rate to another. Output frame i sits at source position
// i * from_rate / to_rate: the source frame there where the position is whole, else a straight line
// between the two source frames around it; the last source frame is held to the end.
class RateConversion {
 public:
  RateConversion(int64_t source_frames, int from_rate, int to_rate);

  int64_t Frames() const { return frames_; }
  // Output frames [begin, end) read the source frames from FirstSource(begin) to LastSource(end).
  int64_t FirstSource(int64_t begin) const;
  int64_t LastSource(int64_t end) const;
  // Output frames [begin, begin + count) into `out`, from `source`: stereo source frames from
  // `source_start` on, at least those the frames read.
  void Convert(const int16_t* source, int64_t source_start, int64_t begin, int count, int16_t* out) const;

 private:
  int64_t length_;
  int64_t from_;
  int64_t to_;
  int64_t frames_;
};

// False (and `out` empty) for an unknown format or a rate that is not positive.
bool ConvertSampleToStereo16(const TAudioSample& sample, int rate, std::vector<int16_t>* out);
