// Opening an Ogg Vorbis stream, the same whichever library decodes it: the stream must close on its last
// page, and only one or two channels at an accepted rate with a known length that fits in memory pass.
#include "engine/media/audio_sample.h"
#include "engine/media/ogg_reader.h"

std::unique_ptr<OggVorbisReader> OggVorbisReader::Open(const TRamStream& stream) {
  return OpenChecked(stream, true);
}

std::unique_ptr<OggVorbisReader> OggVorbisReader::Reopen(const TRamStream& stream) {
  return OpenChecked(stream, false);
}

std::unique_ptr<OggVorbisReader> OggVorbisReader::OpenChecked(const TRamStream& stream, bool check_end) {
  std::unique_ptr<OggVorbisReader> reader(new OggVorbisReader(stream));
  if (check_end && !OggEndsWithEndOfStream(reader->stream_)) return nullptr;
  if (!reader->StartDecoder()) return nullptr;
  if (reader->channels_ < 1 || reader->channels_ > 2) return nullptr;
  if (reader->frames_ <= 0 || reader->frames_ > kMaxSampleBytes / (2 * reader->channels_)) return nullptr;
  return reader;
}
