// Built with OggVorbisReader renamed to OggVorbisReaderStb, as is the browser's reader beside it.
#include "engine/media/ogg_reader.h"
#include "stb_decoders.h"

bool DecodeOggStb(const TRamStream& stream, int* channels, int* rate, std::vector<int16_t>* pcm) {
  auto reader = OggVorbisReader::Open(stream);
  if (!reader) return false;
  *channels = reader->Channels();
  *rate = reader->Rate();
  pcm->clear();
  std::vector<int16_t> chunk(4096 * 2);
  for (;;) {
    const int frames = reader->Read(chunk.data(), 4096);
    if (frames < 0) return false;
    if (frames == 0) return true;
    pcm->insert(pcm->end(), chunk.begin(), chunk.begin() + static_cast<ptrdiff_t>(frames) * *channels);
  }
}
