// OggVorbisReader with stb_vorbis, for the browser build (the desktop uses libvorbisfile): decoded
// straight from the embedded bytes.
#include "engine/media/ogg_reader.h"

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

#include <climits>

#include "engine/media/audio_sample.h"

// Holds the stb_vorbis handle behind the reader. The destructor closes it only if StartDecoder got
// as far as opening one.
struct OggVorbisReader::Decoder {
  stb_vorbis* vorbis = nullptr;
  ~Decoder() {
    if (vorbis) stb_vorbis_close(vorbis);
  }
};

OggVorbisReader::OggVorbisReader(const TRamStream& stream)
    : stream_(stream), decoder_(std::make_unique<Decoder>()) {}

// Decodes from the stream's current position to its end without moving the stream. stb takes an
// int length, so more than INT_MAX bytes left is refused rather than truncated. A rate outside
// kMinSampleRate..kMaxSampleRate fails here; OpenChecked checks the channel count and the length
// afterwards.
bool OggVorbisReader::StartDecoder() {
  const size_t left = stream_.Size() - stream_.Pos();
  if (left > static_cast<size_t>(INT_MAX)) return false;
  int error = 0;
  decoder_->vorbis =
      stb_vorbis_open_memory(stream_.Data() + stream_.Pos(), static_cast<int>(left), &error, nullptr);
  if (!decoder_->vorbis) return false;
  const stb_vorbis_info info = stb_vorbis_get_info(decoder_->vorbis);
  if (info.sample_rate < static_cast<unsigned>(kMinSampleRate) ||
      info.sample_rate > static_cast<unsigned>(kMaxSampleRate))
    return false;
  channels_ = info.channels;
  rate_ = static_cast<int>(info.sample_rate);
  frames_ = stb_vorbis_stream_length_in_samples(decoder_->vorbis);
  return true;
}

OggVorbisReader::~OggVorbisReader() = default;

// Returns the frames decoded, at most max_frames, because the buffer size handed to stb is
// max_frames times the channel count.
int OggVorbisReader::Read(int16_t* out, int max_frames) {
  const int got =
      stb_vorbis_get_samples_short_interleaved(decoder_->vorbis, channels_, out, max_frames * channels_);
  // A set error still returns any frames decoded; -1 comes only from an error with nothing
  // decoded.
  if (stb_vorbis_get_error(decoder_->vorbis) != VORBIS__no_error && got == 0) return -1;
  return got;
}

// Accepts 0 to frames_ inclusive, so seeking to the very end is allowed; anything outside fails
// before stb is asked.
bool OggVorbisReader::SeekFrame(int64_t frame) {
  if (frame < 0 || frame > frames_) return false;
  return stb_vorbis_seek(decoder_->vorbis, static_cast<unsigned>(frame)) != 0;
}
