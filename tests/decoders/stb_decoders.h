#pragma once
// The browser's decoders (stb_image, stb_vorbis) under names of their own, so that this program holds
// them beside the desktop's libpng and libvorbisfile ones and can compare what they decode.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/media/pixmap.h"
#include "engine/media/stream.h"

std::shared_ptr<TPixmap> DecodePngStb(TRamStream& stream);

// The whole of an Ogg Vorbis stream as interleaved 16-bit PCM, read by the browser's reader; false if it
// refuses the bytes or fails on the way.
bool DecodeOggStb(const TRamStream& stream, int* channels, int* rate, std::vector<int16_t>* pcm);
