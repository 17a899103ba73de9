#include "engine/audio/music_stream.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "engine/media/embedded.h"

namespace {
constexpr int kDecodeChunk = 2048;  // source frames per decoder call
constexpr int kFillChunk = 4096;    // output frames per push into the buffer
constexpr int kConvertRun = 4096;   // output frames converted from one stretch of decoded source
// Source frames already used are dropped from the window once this many have gathered.
constexpr int64_t kWindowSlack = 8192;
// Bytes of Ogg data read between handing their pages back.
constexpr size_t kReleaseStep = 64 * 1024;
}  // namespace

std::shared_ptr<StreamedTrack> StreamedTrack::Open(const TRamStream& data, int output_rate) {
  if (output_rate <= 0) return nullptr;
  std::unique_ptr<OggVorbisReader> reader = OggVorbisReader::Open(data);
  if (!reader) return nullptr;
  std::shared_ptr<StreamedTrack> track(new StreamedTrack());
  track->data_ = data;
  track->output_rate_ = output_rate;
  track->conversion_ = RateConversion(reader->Frames(), reader->Rate(), output_rate);
  track->frames_ = track->conversion_.Frames();
  if (track->frames_ <= 0) return nullptr;

  // The head is the start of a pass made by an ordinary cursor that has no head to copy yet.
  const int head = static_cast<int>(std::min<int64_t>(kStreamHeadFrames, track->frames_));
  std::vector<int16_t> frames(static_cast<size_t>(head) * 2);
  StreamCursor first(track, false);
  first.reader_ = std::move(reader);
  if (first.Produce(frames.data(), head) != head || first.failed_) return nullptr;
  track->head_ = std::move(frames);
  ReleaseEmbeddedPages(data.Data(), data.Size());
  return track;
}

void StreamedTrack::MarkBroken() {
  if (!broken_.exchange(true))
    std::fprintf(stderr, "vextoron: a music track failed to decode; it stays silent\n");
}

StreamCursor::StreamCursor(std::shared_ptr<StreamedTrack> track, bool loop, int64_t start)
    : track_(std::move(track)), loop_(loop), ring_(kStreamBufferFrames) {
  // A play from the beginning starts from the head decoded at load: no waiting for the decoder, no
  // silence. One from further in waits for its first fill.
  next_ = std::clamp<int64_t>(start, 0, track_->frames_);
  if (next_ < HeadFrames()) {
    next_ += ring_.Push(track_->head_.data() + next_ * 2, HeadFrames() - static_cast<int>(next_));
  }
}

bool StreamCursor::Fill() {
  std::lock_guard<std::mutex> lock(producing_);
  if (done_.load(std::memory_order_relaxed)) return false;
  try {
    return FillLocked();
  } catch (const std::bad_alloc&) {
    // Out of memory on the decoder's side: this play ends, as a decoding error would end it.
    Fail();
    track_->MarkBroken();
    return false;
  }
}

bool StreamCursor::FillLocked() {
  int room = ring_.Capacity() - ring_.Available();
  bool added = false;
  int16_t chunk[kFillChunk * 2];
  while (room > 0) {
    const int n = Produce(chunk, std::min(room, kFillChunk));
    if (n == 0) break;
    ring_.Push(chunk, n);
    room -= n;
    added = true;
  }
  if (failed_) track_->MarkBroken();
  // The Ogg bytes decoded so far need not stay in memory; they are paged in again for the next loop.
  if (reader_ && reader_->BytesRead() >= released_ + kReleaseStep) {
    released_ = reader_->BytesRead();
    ReleaseEmbeddedPages(track_->data_.Data(), released_);
  }
  return added;
}

int StreamCursor::Produce(int16_t* stereo, int frames) {
  int produced = 0;
  while (produced < frames) {
    if (next_ >= track_->frames_ && !StartNextPass()) break;
    const int want = static_cast<int>(std::min<int64_t>(frames - produced, track_->frames_ - next_));
    int16_t* out = stereo + produced * 2;
    const int n = next_ < HeadFrames() ? CopyHead(out, want) : ConvertSource(out, want);
    if (n == 0) break;
    produced += n;
  }
  return produced;
}

bool StreamCursor::StartNextPass() {
  if (!loop_) {
    done_.store(true, std::memory_order_release);
    return false;
  }
  // The seam: the next pass begins with the head again, then the decoder goes back to where the head
  // ends. Every pass is the same frames, so the loop neither gaps nor repeats.
  next_ = 0;
  seek_ = true;
  return true;
}

int StreamCursor::CopyHead(int16_t* stereo, int frames) {
  const int n = std::min(HeadFrames() - static_cast<int>(next_), frames);
  std::copy_n(track_->head_.data() + next_ * 2, n * 2, stereo);
  next_ += n;
  return n;
}

int StreamCursor::ConvertSource(int16_t* stereo, int frames) {
  const RateConversion& conversion = track_->conversion_;
  const int n = std::min(frames, kConvertRun);
  const int64_t first = conversion.FirstSource(next_);
  if ((seek_ && !SeekTo(first)) || !Need(first, conversion.LastSource(next_ + n))) {
    Fail();
    return 0;
  }
  // The same conversion as of the whole decoded track at once, so streaming changes no sample.
  conversion.Convert(window_.data(), window_start_, next_, n, stereo);
  next_ += n;
  const int64_t used = conversion.FirstSource(next_) - window_start_;
  if (used >= kWindowSlack) {
    window_.erase(window_.begin(), window_.begin() + used * 2);
    window_start_ += used;
  }
  return n;
}

bool StreamCursor::SeekTo(int64_t frame) {
  const bool opened = !reader_;
  if (!reader_) reader_ = OggVorbisReader::Reopen(track_->data_);
  if (!reader_ || !reader_->SeekFrame(frame)) return false;
  // Opening reads the stream's end and seeking reads here and there; of all that only the pages from
  // the new position on are needed again, and they come back as decoding reaches them.
  if (opened) {
    ReleaseEmbeddedPages(track_->data_.Data(), track_->data_.Size());
    released_ = 0;
  }
  window_.clear();
  window_start_ = frame;
  seek_ = false;
  return true;
}

bool StreamCursor::Need(int64_t first, int64_t last) {
  if (first < window_start_) return false;
  const int channels = reader_->Channels();
  int16_t decoded[kDecodeChunk * 2];
  while (window_start_ + static_cast<int64_t>(window_.size() / 2) <= last) {
    // The track's declared length is never reached early by a whole stream: 0 here is a cut stream.
    const int got = reader_->Read(decoded, kDecodeChunk);
    if (got <= 0) return false;
    for (int i = 0; i < got; ++i) {
      window_.push_back(decoded[i * channels]);
      window_.push_back(decoded[i * channels + channels - 1]);
    }
  }
  return true;
}

void StreamCursor::Fail() {
  failed_ = true;
  done_.store(true, std::memory_order_release);
}
