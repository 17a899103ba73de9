#pragma once
// The textures of images for the renderer being drawn with, kept beside the images rather than in them:
// made for a whole image at once (so its frames can share one texture) the first time one of its
// frames is drawn, made again when a frame's pixels are replaced or a new window brings a new graphics
// generation, and let go once the image itself is gone.
#include "engine/media/image.h"

class ImageFrame;
class RenderBackend;

// The texture of `frame` of the image, made with `backend` when it is missing or stale; null when it
// cannot be made. The frame must exist.
ImageFrame* TextureOf(const ImageRef& image, int frame, RenderBackend& backend);

// Whether an image let its colours go since the last call (their memory can go back to the system).
bool TakeColoursLetGo();
// Lets go of the textures of images that no longer exist.
void ReleaseTexturesOfGoneImages();
// Lets go of every texture: the renderer they were made with is closed.
void ClearTextureCache();
