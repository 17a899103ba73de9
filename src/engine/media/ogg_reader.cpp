#include "engine/media/ogg_reader.h"

#include <vorbis/vorbisfile.h>

#include <cerrno>
#include <cstdio>

#include "engine/media/audio_sample.h"

namespace {

size_t ReadCallback(void* out, size_t size, size_t count, void* source) {
  // vorbisfile tells the end of the data from a read error by errno: a stale value left by anything
  // earlier would turn the plain end into a read error.
  errno = 0;
  if (size == 0) return 0;
  auto* stream = static_cast<TRamStream*>(source);
  const size_t limit = static_cast<size_t>(-1) / size;
  return stream->Read(out, (count < limit ? count : limit) * size) / size;
}

int SeekCallback(void* source, ogg_int64_t offset, int whence) {
  auto* stream = static_cast<TRamStream*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) {
    base = static_cast<ogg_int64_t>(stream->Pos());
  } else if (whence == SEEK_END) {
    base = static_cast<ogg_int64_t>(stream->Size());
  } else if (whence != SEEK_SET) {
    return -1;
  }
  const ogg_int64_t target = base + offset;
  if (target < 0 || target > static_cast<ogg_int64_t>(stream->Size())) return -1;
  stream->Seek(static_cast<size_t>(target));
  return 0;
}

long TellCallback(void* source) {
  return static_cast<long>(static_cast<TRamStream*>(source)->Pos());
}

// The stream belongs to the reader; the library never closes it.
constexpr ov_callbacks kCallbacks = {ReadCallback, SeekCallback, nullptr, TellCallback};

}  // namespace

struct OggVorbisReader::Decoder {
  OggVorbis_File file{};
  bool open = false;
  ~Decoder() {
    if (open) ov_clear(&file);
  }
};

OggVorbisReader::OggVorbisReader(const TRamStream& stream)
    : stream_(stream), decoder_(std::make_unique<Decoder>()) {}

bool OggVorbisReader::StartDecoder() {
  OggVorbis_File* file = &decoder_->file;
  // A refused stream leaves nothing to clear.
  decoder_->open = ov_open_callbacks(&stream_, file, nullptr, 0, kCallbacks) == 0;
  if (!decoder_->open) return false;
  const vorbis_info* info = ov_info(file, -1);
  if (!info || info->rate < kMinSampleRate || info->rate > kMaxSampleRate) return false;
  channels_ = info->channels;
  rate_ = static_cast<int>(info->rate);
  frames_ = ov_pcm_total(file, -1);
  return true;
}

OggVorbisReader::~OggVorbisReader() = default;

int OggVorbisReader::Read(int16_t* out, int max_frames) {
  const int bytes_per_frame = 2 * channels_;
  const int want = max_frames * bytes_per_frame;
  int filled = 0;
  // One library call may end mid-frame only on a broken stream; keep asking until whole frames arrive.
  while (filled < want && (filled == 0 || filled % bytes_per_frame != 0)) {
    int section = 0;
    const long got =
        ov_read(&decoder_->file, reinterpret_cast<char*>(out) + filled, want - filled, 0, 2, 1, &section);
    if (got < 0) return -1;
    if (got == 0) break;
    // A chained stream may change its channel count between sections; its frames would not fit.
    const vorbis_info* section_info = ov_info(&decoder_->file, section);
    if (!section_info || section_info->channels != channels_) return -1;
    filled += static_cast<int>(got);
  }
  if (filled % bytes_per_frame != 0) return -1;
  return filled / bytes_per_frame;
}

bool OggVorbisReader::SeekFrame(int64_t frame) {
  return ov_pcm_seek(&decoder_->file, frame) == 0;
}
