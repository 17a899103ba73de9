// The Ogg page walk both Vorbis decoders use to refuse a stream cut short at a page boundary.
#include "engine/media/ogg_reader.h"

bool OggEndsWithEndOfStream(TRamStream& stream) {
  constexpr size_t kHeaderSize = 27;
  const size_t start = stream.Pos();
  size_t pos = start;
  bool last_closes = false;
  for (;;) {
    uint8_t header[kHeaderSize];
    uint8_t segments[255];
    stream.Seek(pos);
    if (stream.Read(header, kHeaderSize) != kHeaderSize || header[0] != 'O' || header[1] != 'g' ||
        header[2] != 'g' || header[3] != 'S') {
      break;
    }
    const size_t count = header[26];
    if (stream.Read(segments, count) != count) break;
    size_t body = 0;
    for (size_t i = 0; i < count; ++i) body += segments[i];
    if (body > stream.Size() - stream.Pos()) break;
    last_closes = (header[5] & 0x04) != 0;
    pos = stream.Pos() + body;
  }
  stream.Seek(start);
  return last_closes;
}
