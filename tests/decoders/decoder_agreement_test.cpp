// The desktop decodes with libpng and libvorbisfile, the browser with stb_image and stb_vorbis: every
// image and every Ogg Vorbis sound the game embeds must come out the same from both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/media/decoders.h"
#include "engine/media/ogg_reader.h"
#include "stb_decoders.h"

namespace {

namespace fs = std::filesystem;

// Recursive and exact on the extension, dot included; sorting makes the check order and printed
// lines the same on every run.
std::vector<fs::path> AssetsEndingWith(const std::string& extension) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(VX_SOURCE_DIR) / "assets")) {
    if (entry.is_regular_file() && entry.path().extension() == extension) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// A file that cannot be read yields an empty vector, which the decoders then reject.
std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DecoderAgreement, EveryImageHasTheSamePixelsFromLibpngAndStbImage) {
  const auto images = AssetsEndingWith(".png");
  // A lower bound, so that a wrong asset path finding few or no files fails instead of passing
  // with nothing checked.
  ASSERT_GE(images.size(), 20u);
  for (const auto& path : images) {
    SCOPED_TRACE(path.string());
    const std::vector<uint8_t> bytes = ReadAll(path);
    // Two streams over the same bytes, so each decoder starts from the beginning with a read
    // position of its own.
    TRamStream for_libpng(bytes.data(), bytes.size());
    TRamStream for_stb(bytes.data(), bytes.size());
    const auto a = DecodePng(for_libpng);
    const auto b = DecodePngStb(for_stb);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width, b->width);
    ASSERT_EQ(a->height, b->height);
    ASSERT_EQ(a->format, b->format);
    // Only width times bytes per pixel is compared per row, so any padding after a row is ignored:
    // 32 pixels at 4 bytes gives 128.
    const size_t row_bytes = static_cast<size_t>(a->width) * BytesPerPixel(a->format);
    for (int y = 0; y < a->height; ++y) {
      ASSERT_TRUE(std::equal(a->Row(y), a->Row(y) + row_bytes, b->Row(y))) << "row " << y;
    }
  }
  std::printf("decoder agreement: %zu images, every pixel the same\n", images.size());
}

TEST(DecoderAgreement, EveryOggSoundHasTheSameSamplesFromLibvorbisfileAndStbVorbis) {
  const auto sounds = AssetsEndingWith(".ogg");
  ASSERT_FALSE(sounds.empty());
  for (const auto& path : sounds) {
    SCOPED_TRACE(path.string());
    const std::vector<uint8_t> bytes = ReadAll(path);
    TRamStream stream(bytes.data(), bytes.size());
    auto reader = OggVorbisReader::Open(stream);
    ASSERT_TRUE(reader);
    std::vector<int16_t> a;
    std::vector<int16_t> chunk(4096 * 2);
    // Reads up to 4096 frames at a time into room for stereo; 0 ends the loop and a negative count
    // fails the test.
    for (int frames; (frames = reader->Read(chunk.data(), 4096)) != 0;) {
      ASSERT_GT(frames, 0);
      // Keeps frames times channels samples: 1000 stereo frames add 2000 values.
      a.insert(a.end(), chunk.begin(), chunk.begin() + static_cast<ptrdiff_t>(frames) * reader->Channels());
    }
    int channels = 0, rate = 0;
    std::vector<int16_t> b;
    // Opens its own reader on the same stream and decodes it again from the start.
    ASSERT_TRUE(DecodeOggStb(stream, &channels, &rate, &b));
    ASSERT_EQ(channels, reader->Channels());
    ASSERT_EQ(rate, reader->Rate());
    ASSERT_EQ(a.size(), b.size());
    // Both decode in floating point and round to 16 bits: they may differ by a step or two, never by
    // anything audible.
    int worst = 0;
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      // The subtraction is done in int, so even 32767 against -32768 does not overflow.
      const int d = std::abs(a[i] - b[i]);
      worst = std::max(worst, d);
      differing += d != 0;
    }
    EXPECT_LE(worst, 4);
    std::printf("decoder agreement: %s: %zu samples, %zu differ, by at most %d of 32768\n",
                path.filename().c_str(), a.size(), differing, worst);
  }
}

}  // namespace
