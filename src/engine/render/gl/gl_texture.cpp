#include "engine/render/gl/gl_texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/media/image.h"
#include "engine/media/pixmap.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/outline.h"

namespace {

// A GL texture name, deleted with its last user while the context still exists.
class GlTexture {
 public:
  explicit GlTexture(int session) : session_(session) { glGenTextures(1, &id_); }
  ~GlTexture() {
    GlDevice* device = Device();
    if (!device) return;
    if (device->UsesTexture(id_)) device->Flush();  // the frame drawn so far still samples it
    device->Invalidate();                           // a new texture may take the name
    glDeleteTextures(1, &id_);
  }
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;
  GLuint id() const { return id_; }
  // The device the texture lives in, or null when that device is gone.
  GlDevice* Device() const {
    GlDevice* device = GlDevice::Get();
    return device && device->Session() == session_ ? device : nullptr;
  }

 private:
  int session_;
  GLuint id_ = 0;
};

constinit bool gOutlines = true;

// An outline in units of the frame (0..1), as the device takes it.
struct OutlineUnits {
  float x0, y0, x1, y1;
};

class GlImageFrame : public ImageFrame {
 public:
  GlImageFrame(std::shared_ptr<GlTexture> texture, float u0, float v0, float u1, float v1, float w, float h,
               std::optional<OutlineUnits> outline)
      : texture_(std::move(texture)),
        u0_(u0),
        v0_(v0),
        du_((u1 - u0) / w),
        dv_((v1 - v0) / h),
        w_(w),
        h_(h),
        outline_(outline) {}

  void Draw(float x0, float y0, float x1, float y1, float tx, float ty, float sx, float sy, float sw,
            float sh) override {
    GlDevice* device = texture_->Device();
    if (!device) return;
    float u0 = u0_ + sx * du_, v0 = v0_ + sy * dv_, u1 = u0_ + (sx + sw) * du_, v1 = v0_ + (sy + sh) * dv_;
    const bool whole_frame = sx == 0 && sy == 0 && sw == w_ && sh == h_;
    if (outline_ && gOutlines && whole_frame && device->BlendIgnoresClearTexels()) {
      const OutlineUnits o = *outline_;
      if (o.x1 <= o.x0 || o.y1 <= o.y0) return;  // nothing visible
      const float kx = x1 - x0, ky = y1 - y0, ku = u1 - u0, kv = v1 - v0;
      x1 = x0 + kx * o.x1;
      y1 = y0 + ky * o.y1;
      x0 += kx * o.x0;
      y0 += ky * o.y0;
      u1 = u0 + ku * o.x1;
      v1 = v0 + kv * o.y1;
      u0 += ku * o.x0;
      v0 += kv * o.y0;
    }
    device->Quad(texture_->id(), x0, y0, x1, y1, tx, ty, u0, v0, u1, v1);
  }

 private:
  std::shared_ptr<GlTexture> texture_;
  float u0_, v0_, du_, dv_, w_, h_;
  std::optional<OutlineUnits> outline_;
};

// The frame's outline in frame units, or none when it is the whole frame. Mipmapped textures are left
// whole: their smaller levels spread each texel further than the outline allows for.
std::optional<OutlineUnits> OutlineUnitsOf(const TPixmap& pixmap, int w, int h, int flags) {
  if (flags & kImageMipmapped) return std::nullopt;
  const FrameOutline outline = OutlineOf(pixmap, w, h, (flags & kImageFiltered) ? 0.5f : 0.125f);
  if (outline.whole) return std::nullopt;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  return OutlineUnits{outline.x0 / fw, outline.y0 / fh, outline.x1 / fw, outline.y1 / fh};
}

// Copies frame pixels as RGBA (BGRA when `bgra` is set) into the w x h window at (x, y) of an atlas
// `stride` pixels wide, plus a one-pixel ring repeating the edge pixels when `pad` is set.
void Blit(const TPixmap& pixmap, int w, int h, std::vector<uint8_t>* atlas, int stride, int x, int y,
          bool pad, bool bgra) {
  const int p = pad ? 1 : 0;
  for (int row = -p; row < h + p; ++row) {
    const int sy = std::clamp(row, 0, std::min(h, pixmap.height) - 1);
    uint8_t* dst = atlas->data() + (static_cast<size_t>(y + row) * stride + x - p) * 4;
    const uint8_t* src = pixmap.Row(sy);
    const int fw = std::min(w, pixmap.width);
    for (int col = -p; col < w + p; ++col, dst += 4) {
      const int sx = std::clamp(col, 0, fw - 1);
      if (pixmap.format == kFormatRGBA8888) {
        std::memcpy(dst, src + static_cast<size_t>(sx) * 4, 4);
      } else {
        pixmap.GetRGBA(sx, sy, dst);
      }
      if (bgra) std::swap(dst[0], dst[2]);
    }
  }
}

GLint MinFilter(int flags) {
  const bool filtered = flags & kImageFiltered;
  if (flags & kImageMipmapped) return filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
  return filtered ? GL_LINEAR : GL_NEAREST;
}

// Uploads the pixels, in BGRA order where the device takes that and in RGBA order elsewhere.
std::shared_ptr<GlTexture> Upload(const GlDevice& device, const std::vector<uint8_t>& pixels, int w, int h,
                                  int flags) {
  auto texture = std::make_shared<GlTexture>(device.Session());
  glBindTexture(GL_TEXTURE_2D, texture->id());
  if (device.TakesBgraTextures()) {
    constexpr GLenum kBgra = 0x80E1;  // GL_BGRA, and ES's GL_BGRA_EXT
    const GLint internal = device.Api() == GlApi::kDesktop33 ? GL_RGBA : static_cast<GLint>(kBgra);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, kBgra, GL_UNSIGNED_BYTE, pixels.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(flags));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (flags & kImageFiltered) ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (flags & kImageMipmapped) glGenerateMipmap(GL_TEXTURE_2D);
  if (glGetError() != GL_NO_ERROR) return nullptr;
  return texture;
}

using Frames = std::vector<std::shared_ptr<ImageFrame>>;

// Mipmapped frames get textures of their own: smaller levels of an atlas would mix frames.
void MakeMipmappedFrames(const GlDevice& device, const TImage& image, Frames* frames) {
  const int w = image.width, h = image.height;
  if (w > device.MaxTextureSize() || h > device.MaxTextureSize()) return;
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  for (int i = 0; i < image.FrameCount(); ++i) {
    if (!image.pixmaps[i]) continue;
    Blit(*image.pixmaps[i], w, h, &pixels, w, 0, 0, false, device.TakesBgraTextures());
    if (auto texture = Upload(device, pixels, w, h, image.flags)) {
      (*frames)[i] = std::make_shared<GlImageFrame>(texture, 0.0f, 0.0f, 1.0f, 1.0f, static_cast<float>(w),
                                                    static_cast<float>(h), std::nullopt);
    }
  }
}

// Columns and rows of an atlas of n cells, roughly square to stay well inside the size limit.
void AtlasShape(int n, int cell_w, int cell_h, int max_cols, int max_rows, int* cols, int* rows) {
  *cols = std::clamp(static_cast<int>(std::ceil(std::sqrt(n * static_cast<double>(cell_h) / cell_w))), 1,
                     std::min(n, max_cols));
  *rows = (n + *cols - 1) / *cols;
  if (*rows > max_rows) {
    *cols = max_cols;
    *rows = (n + *cols - 1) / *cols;
  }
}

// The frames from `first` on, as many as one atlas holds, packed into one texture.
void MakeAtlasFrames(const GlDevice& device, const TImage& image, int first, int n, int max_cols,
                     int max_rows, Frames* frames) {
  const int w = image.width, h = image.height, cell_w = w + 2, cell_h = h + 2;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  int cols = 0, rows = 0;
  AtlasShape(n, cell_w, cell_h, max_cols, max_rows, &cols, &rows);
  const int atlas_w = cols * cell_w, atlas_h = rows * cell_h;
  std::vector<uint8_t> pixels(static_cast<size_t>(atlas_w) * atlas_h * 4, 0);
  for (int k = 0; k < n; ++k) {
    const TPixmap* pixmap = image.pixmaps[first + k].get();
    if (pixmap && pixmap->width > 0 && pixmap->height > 0) {
      Blit(*pixmap, w, h, &pixels, atlas_w, (k % cols) * cell_w + 1, (k / cols) * cell_h + 1, true,
           device.TakesBgraTextures());
    }
  }
  auto texture = Upload(device, pixels, atlas_w, atlas_h, image.flags);
  if (!texture) return;
  for (int k = 0; k < n; ++k) {
    if (!image.pixmaps[first + k]) continue;
    const float x = static_cast<float>((k % cols) * cell_w + 1),
                y = static_cast<float>((k / cols) * cell_h + 1);
    (*frames)[first + k] = std::make_shared<GlImageFrame>(
        texture, x / atlas_w, y / atlas_h, (x + fw) / atlas_w, (y + fh) / atlas_h, fw, fh,
        OutlineUnitsOf(*image.pixmaps[first + k], w, h, image.flags));
  }
}

}  // namespace

std::vector<std::shared_ptr<ImageFrame>> MakeGlFrames(const TImage& image) {
  const int count = image.FrameCount();
  Frames frames(count);
  GlDevice* device = GlDevice::Get();
  if (!device || image.width <= 0 || image.height <= 0) return frames;
  // Frames recorded with the names of textures gone may now mean new ones.
  device->Invalidate();
  if (image.flags & kImageMipmapped) {
    MakeMipmappedFrames(*device, image, &frames);
    return frames;
  }
  const int max_size = device->MaxTextureSize(), cell_w = image.width + 2, cell_h = image.height + 2;
  if (cell_w > max_size || cell_h > max_size) return frames;
  const int max_cols = max_size / cell_w, max_rows = max_size / cell_h;
  for (int first = 0; first < count; first += max_cols * max_rows) {
    MakeAtlasFrames(*device, image, first, std::min(count - first, max_cols * max_rows), max_cols, max_rows,
                    &frames);
  }
  return frames;
}

void GlSetOutlines(bool on) {
  gOutlines = on;
}
