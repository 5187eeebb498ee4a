// An off-screen canvas: a texture with its own framebuffer, and the node
// that shows it.
//
// Between begin() and end() every quad lands in the texture; world units
// are texture pixels, origin at the bottom left (ortho(0, w, 0, h)).
// Contents are premultiplied, like every texture. The display sprite is
// the node's only child, anchored at its centre at (0, 0), flipped so that
// it shows upright; draw it (or the node) to show, scale or copy the canvas.
//
//   RenderTexture* rt = RenderTexture::create(640, 960);
//   rt->beginWithClear(0, 0, 0, 0);
//   rt->drawNode(someNode);     // at its place in the scene
//   rt->end();
//   rt->saveToFile(path, true); // PNG without alpha
//
// begin/end pairs nest (a canvas drawn into another). Reading back
// (newImage, saveToFile) waits for the drawing issued so far.
#pragma once
#include <string>

#include "engine/nodes/Node.h"
#include "engine/renderer/Framebuffer.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

class Image;
class Sprite;

enum class DepthStencilFormat { None, Depth24Stencil8 };

class RenderTexture : public Node {
 public:
  // Null (with a log line) for a bad size or when the GL target cannot be
  // made. The canvas starts transparent black.
  static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888,
                               DepthStencilFormat depthStencil = DepthStencilFormat::None);

  void begin();
  void beginWithClear(float r, float g, float b, float a);
  void end();  // an end without begin is logged and ignored
  // Whole canvas (colour, depth, stencil), outside or inside begin/end.
  void clear(float r, float g, float b, float a);
  // Visits `node` into the canvas with its parent's world transform (the
  // identity for a node without a parent). Call between begin and end.
  void drawNode(Node* node);
  // The same, upside down: the texture's rows then run top to bottom, as a
  // loaded picture's do, so it draws and samples like one (a plain sprite
  // of the texture shows it upright), and readUprightInto needs no turn.
  void drawNodeUpright(Node* node);

  Sprite* getSprite() const { return sprite_; }
  Texture2D* getTexture() const { return texture_; }
  int getPixelsWide() const { return texture_->getPixelsWide(); }
  int getPixelsHigh() const { return texture_->getPixelsHigh(); }
  bool hasStencil() const { return framebuffer_.hasStencil(); }
  // One buffer holds depth and stencil (false also without either).
  bool hasCombinedDepthStencil() const { return framebuffer_.hasCombinedDepthStencil(); }

  void setAntiAlias() { texture_->setAntiAliasTexParameters(); }  // smooth
  void setAlias() { texture_->setAliasTexParameters(); }          // nearest pixel

  // Upright copy of the canvas (rows top to bottom, premultiplied); null on
  // failure. The caller owns the image (delete it).
  Image* newImage() const;
  bool readInto(Image& out) const;  // the same into an image the caller has
  // The pixels of a canvas drawn with drawNodeUpright, upright.
  bool readUprightInto(Image& out) const;
  // A box of the canvas (pixels, GL's way up) in GL's row order, bottom row
  // first; false, with a log line, for a box not wholly inside.
  bool readBoxInto(int x, int y, int width, int height, Image& out) const;
  // PNG (isRGB drops alpha) or JPEG by extension; a relative path goes into
  // the writable directory. False when reading or writing fails.
  bool saveToFile(const std::string& path, bool isRGB = true) const;

 protected:
  RenderTexture() = default;
  ~RenderTexture() override;
  bool initWithSize(int width, int height, PixelFormat format, DepthStencilFormat ds);
  bool readRows(int x, int y, int width, int height, Image& out, bool glRows) const;

  Texture2D* texture_ = nullptr;
  Sprite* sprite_ = nullptr;
  Framebuffer framebuffer_;
  int beginDepth_ = 0;  // begin calls without their end
};

}  // namespace engine
