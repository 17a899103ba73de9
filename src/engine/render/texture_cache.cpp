#include "engine/render/texture_cache.h"

#include <unordered_map>
#include <vector>

#include "engine/render/graphics.h"
#include "engine/render/render_backend.h"

namespace {

// The textures of one image. A texture stays good while the graphics generation it was made for is the
// current one and its frame still holds the pixmap it was made from (replacing a frame's pixels installs
// a new pixmap).
struct ImageTextures {
  std::weak_ptr<TImage> image;
  std::vector<std::shared_ptr<ImageFrame>> frames;  // one per frame; null where none could be made
  std::vector<int> seqs;                            // generation each texture was made for; 0 = none
  std::vector<std::weak_ptr<const TPixmap>> sources;
};

// Keyed by address; an entry whose image is gone may meet a new image at the same address, which the
// weak reference tells apart.
std::unordered_map<const TImage*, ImageTextures> gTextures;
// The entry found last: draws come in runs of one image (a strip's frames, a text's glyphs).
const TImage* gLastImage = nullptr;
ImageTextures* gLastEntry = nullptr;
bool gColoursLetGo = false;

// Whether two references share one object's ownership. The weak one keeps its control block alive, so
// an object made after the first one died never compares equal.
template <typename T, typename U>
bool SameObject(const std::weak_ptr<T>& weak, const std::shared_ptr<U>& shared) {
  return !weak.owner_before(shared) && !shared.owner_before(weak);
}

void ForgetLast() {
  gLastImage = nullptr;
  gLastEntry = nullptr;
}

// The entry of the image, empty when it has none yet.
ImageTextures& EntryOf(const ImageRef& image) {
  if (image.get() == gLastImage && SameObject(gLastEntry->image, image)) return *gLastEntry;
  auto found = gTextures.find(image.get());
  if (found == gTextures.end()) {
    ReleaseTexturesOfGoneImages();  // new images are rare: a good moment to drop those of gone ones
    found = gTextures.emplace(image.get(), ImageTextures()).first;
  }
  ImageTextures& entry = found->second;
  if (!SameObject(entry.image, image)) entry = ImageTextures{image, {}, {}, {}};
  gLastImage = image.get();
  gLastEntry = &entry;
  return entry;
}

bool Current(const ImageTextures& entry, const TImage& image, int frame, int generation) {
  const auto f = static_cast<size_t>(frame);
  return f < entry.seqs.size() && entry.seqs[f] == generation &&
         SameObject(entry.sources[f], image.pixmaps[f]);
}

// Makes the textures of every frame at once.
void Make(ImageTextures& entry, TImage& image, RenderBackend& backend, int generation) {
  const size_t count = image.pixmaps.size();
  // An image whose colours were let go decodes them again for the new textures, for this moment only.
  std::shared_ptr<const TImage> colour = image.Colour();
  std::vector<std::shared_ptr<ImageFrame>> made;
  if (colour) made = backend.CreateFrames(*colour);
  made.resize(count);
  entry.frames = std::move(made);
  entry.seqs.assign(count, 0);
  bool all = true;
  for (size_t i = 0; i < count; ++i) {
    if (entry.frames[i]) entry.seqs[i] = generation;
    all = all && entry.frames[i];
  }
  colour.reset();
  if (all && image.DropColour()) gColoursLetGo = true;
  // Taken after the colours went: the solid masks are the pixmaps the textures stand for.
  entry.sources.assign(image.pixmaps.begin(), image.pixmaps.end());
}

// The entry of an image that has one, else null; looks nothing up in passing.
const ImageTextures* Find(const ImageRef& image) {
  auto found = gTextures.find(image.get());
  if (found == gTextures.end() || !SameObject(found->second.image, image)) return nullptr;
  return &found->second;
}

}  // namespace

ImageFrame* TextureOf(const ImageRef& image, int frame, RenderBackend& backend) {
  ImageTextures& entry = EntryOf(image);
  const int generation = GraphicsGeneration();
  if (!Current(entry, *image, frame, generation)) Make(entry, *image, backend, generation);
  return entry.frames[static_cast<size_t>(frame)].get();
}

bool TakeColoursLetGo() {
  const bool let_go = gColoursLetGo;
  gColoursLetGo = false;
  return let_go;
}

void ReleaseTexturesOfGoneImages() {
  std::erase_if(gTextures, [](const auto& item) { return item.second.image.expired(); });
  ForgetLast();
}

void ClearTextureCache() {
  gTextures.clear();
  ForgetLast();
}

int TextureSeq(const ImageRef& image, int frame) {
  const ImageTextures* entry = image ? Find(image) : nullptr;
  if (!entry || frame < 0 || static_cast<size_t>(frame) >= entry->seqs.size()) return 0;
  const int seq = entry->seqs[static_cast<size_t>(frame)];
  return Current(*entry, *image, frame, seq) ? seq : 0;
}

std::shared_ptr<ImageFrame> CachedTexture(const ImageRef& image, int frame) {
  const ImageTextures* entry = image ? Find(image) : nullptr;
  if (!entry || frame < 0 || static_cast<size_t>(frame) >= entry->frames.size()) return nullptr;
  return entry->frames[static_cast<size_t>(frame)];
}
