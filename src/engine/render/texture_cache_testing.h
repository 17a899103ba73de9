#pragma once
// What the texture cache holds for a frame of an image, for tests.
#include <memory>

#include "engine/media/image.h"

class ImageFrame;

// The graphics generation the frame's texture was made for; 0 when there is none, or when the frame's
// pixels were replaced since.
int TextureSeq(const ImageRef& image, int frame);
// The texture kept for the frame (whether or not still current), or null.
std::shared_ptr<ImageFrame> CachedTexture(const ImageRef& image, int frame);
