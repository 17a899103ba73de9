// OggVorbisReader with stb_vorbis, for the browser build (the desktop uses libvorbisfile): decoded
// straight from the embedded bytes.
#include "engine/media/ogg_reader.h"

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

#include <climits>

#include "engine/media/audio_sample.h"

struct OggVorbisReader::Decoder {
  stb_vorbis* vorbis = nullptr;
  ~Decoder() {
    if (vorbis) stb_vorbis_close(vorbis);
  }
};

OggVorbisReader::OggVorbisReader(const TRamStream& stream)
    : stream_(stream), decoder_(std::make_unique<Decoder>()) {}

std::unique_ptr<OggVorbisReader> OggVorbisReader::Open(const TRamStream& stream) {
  return OpenChecked(stream, true);
}

std::unique_ptr<OggVorbisReader> OggVorbisReader::Reopen(const TRamStream& stream) {
  return OpenChecked(stream, false);
}

std::unique_ptr<OggVorbisReader> OggVorbisReader::OpenChecked(const TRamStream& stream, bool check_end) {
  std::unique_ptr<OggVorbisReader> reader(new OggVorbisReader(stream));
  if (check_end && !OggEndsWithEndOfStream(reader->stream_)) return nullptr;
  const size_t left = reader->stream_.Size() - reader->stream_.Pos();
  if (left > static_cast<size_t>(INT_MAX)) return nullptr;
  int error = 0;
  reader->decoder_->vorbis = stb_vorbis_open_memory(reader->stream_.Data() + reader->stream_.Pos(),
                                                    static_cast<int>(left), &error, nullptr);
  stb_vorbis* vorbis = reader->decoder_->vorbis;
  if (!vorbis) return nullptr;
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  if (info.channels < 1 || info.channels > 2) return nullptr;
  reader->channels_ = info.channels;
  reader->rate_ = static_cast<int>(info.sample_rate);
  reader->frames_ = stb_vorbis_stream_length_in_samples(vorbis);
  if (reader->frames_ <= 0 || reader->frames_ > kMaxSampleBytes / (2 * reader->channels_)) return nullptr;
  if (reader->rate_ < kMinSampleRate || reader->rate_ > kMaxSampleRate) return nullptr;
  return reader;
}

OggVorbisReader::~OggVorbisReader() = default;

int OggVorbisReader::Read(int16_t* out, int max_frames) {
  const int got =
      stb_vorbis_get_samples_short_interleaved(decoder_->vorbis, channels_, out, max_frames * channels_);
  if (stb_vorbis_get_error(decoder_->vorbis) != VORBIS__no_error && got == 0) return -1;
  return got;
}

bool OggVorbisReader::SeekFrame(int64_t frame) {
  if (frame < 0 || frame > frames_) return false;
  return stb_vorbis_seek(decoder_->vorbis, static_cast<unsigned>(frame)) != 0;
}
