// A GL texture. Pixels are premultiplied by alpha on upload (unless the image
// says it already is); content size in design units equals the pixel size.
// Filtering starts linear; wrapping is clamped (textures need not be powers
// of two).
#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/renderer/Types.h"

namespace engine {

class Image;

enum class PixelFormat { RGBA8888, RGB565 };

class Texture2D : public Ref {
 public:
  // Null (with a log line) when the image is empty or the GL upload fails.
  // Autoreleased.
  static Texture2D* createWithImage(const Image& image);
  // A texture of a known size whose pixels come later (fill); it draws
  // nothing until then. Autoreleased.
  static Texture2D* createPending(int width, int height);
  // Uploads the pixels of a pending texture; the image must have its size.
  bool fill(const Image& image);
  bool isLoaded() const { return name_ != 0; }
  // Every pixel of the picture has full alpha: drawn at full opacity it
  // needs no blending (the renderer then switches blending off).
  bool isOpaque() const { return opaque_; }
  // The part of the picture that is not wholly transparent (texture pixels,
  // top-left origin, with a pixel of margin): sprites draw only that much.
  // The whole texture for render targets and pictures still on the way.
  const Rect& getVisibleRect() const { return visible_; }
  // Premultiplies the image in place, so that uploading it needs no copy
  // (any thread: a worker can do it beside decoding).
  static void premultiply(Image& image);

  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  Size getContentSize() const { return Size(float(width_), float(height_)); }
  unsigned getName() const { return name_; }
  bool hasPremultipliedAlpha() const { return true; }
  PixelFormat getPixelFormat() const { return format_; }

  void setAntiAliasTexParameters();  // linear filtering
  void setAliasTexParameters();      // nearest filtering
  bool isAntiAlias() const { return antiAlias_; }

  // Changes whenever the pixels or the filtering change (render textures
  // touch it when drawing into them ends).
  uint64_t contentStamp() const { return stamp_; }
  void touch() {
    stamp_ = nextContentStamp();
    changes_.clear();
  }
  // The pixels changed within `texels` (texture pixels, GL's way up) alone.
  void touch(const PixelBox& texels);
  // The box the pixels changed in since the content had `stamp`; false when
  // that is not known (more changed, or too long ago).
  bool changedSince(uint64_t stamp, PixelBox& texels) const;

 protected:
  Texture2D() = default;
  ~Texture2D() override;
  // An uninitialised texture to render into; false when GL refuses it.
  bool initEmpty(int width, int height, PixelFormat format);
  friend class RenderTexture;
  friend class Renderer;  // the window's kept picture
  unsigned name_ = 0;
  int width_ = 0;
  int height_ = 0;
  PixelFormat format_ = PixelFormat::RGBA8888;
  bool antiAlias_ = true;
  bool opaque_ = false;
  Rect visible_{0, 0, 1e9f, 1e9f};  // everything, until pixels say otherwise
  uint64_t stamp_ = nextContentStamp();
  // The last few changes that touched a part: a bite into a canvas then
  // redraws that part of the window, not the whole canvas.
  struct Change {
    uint64_t before = 0;
    PixelBox box;
  };
  std::vector<Change> changes_;
};

}  // namespace engine
