// PNG decoding with stb_image, for the browser build (the desktop uses libpng): the same formats out
// as png_decoder.cpp gives, 8 bits a channel.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <cstring>
#include <memory>

#include "engine/media/decoders.h"

namespace {

struct FreeStbImage {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

// Grey stays one channel; grey with alpha (or a transparent grey) becomes RGBA, as libpng is asked for.
int ChannelsFor(int file_channels) {
  return file_channels == 2 ? 4 : file_channels;
}

int FormatFor(int channels) {
  switch (channels) {
    case 1:
      return kFormatI8;
    case 3:
      return kFormatRGB888;
    case 4:
      return kFormatRGBA8888;
    default:
      return 0;
  }
}

}  // namespace

std::shared_ptr<TPixmap> DecodePng(TRamStream& stream) {
  const size_t left = stream.Size() - stream.Pos();
  const stbi_uc* bytes = stream.Data() + stream.Pos();
  if (left < 8 || left > static_cast<size_t>(INT32_MAX)) return nullptr;
  const int length = static_cast<int>(left);
  // stb_image decodes other formats too; only a PNG signature is accepted here.
  static constexpr stbi_uc kSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  if (std::memcmp(bytes, kSignature, sizeof kSignature) != 0) return nullptr;
  int width = 0, height = 0, file_channels = 0;
  if (!stbi_info_from_memory(bytes, length, &width, &height, &file_channels)) return nullptr;
  const int channels = ChannelsFor(file_channels);
  const int format = FormatFor(channels);
  if (format == 0) return nullptr;
  // TPixmap::Create refuses sizes over the limits before anything is decoded.
  auto pixmap = TPixmap::Create(width, height, format);
  if (!pixmap) return nullptr;
  int w = 0, h = 0, n = 0;
  std::unique_ptr<stbi_uc, FreeStbImage> pixels(stbi_load_from_memory(bytes, length, &w, &h, &n, channels));
  if (!pixels || w != width || h != height) return nullptr;
  const size_t row_bytes = static_cast<size_t>(width) * channels;
  for (int y = 0; y < height; ++y) std::memcpy(pixmap->Row(y), pixels.get() + y * row_bytes, row_bytes);
  stream.Seek(stream.Size());
  return pixmap;
}
