/*
 * Draws into and reads back an off-screen texture by pushing views onto the renderer's stack.
 * Begin pushes a view of the canvas's framebuffer and end pops it, so whatever is drawn in between
 * lands in the texture; clearing is a complete pair of its own. Reading back pushes the same view
 * for a moment, and so works outside a pair too. The begin count ties the two halves together: it
 * lets end refuse a stray call and the destructor pop what was left open.
 */
#include "engine/nodes/RenderTexture.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"

namespace engine {
namespace {

// Longest side accepted: 8192 passes, 8193 is refused.
constexpr int kMaxSide = 8192;

Renderer::View viewOf(unsigned framebuffer, int w, int h) {
  Renderer::View v;
  v.left = 0;
  v.right = float(w);
  v.bottom = 0;
  v.top = float(h);
  v.vw = w;
  v.vh = h;
  v.framebuffer = framebuffer;
  return v;
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format,
                                     DepthStencilFormat depthStencil) {
  auto* rt = new RenderTexture();
  if (!rt->initWithSize(width, height, format, depthStencil)) {
    // The destructor releases whichever parts were made before the failure.
    delete rt;
    return nullptr;
  }
  rt->autorelease();
  return rt;
}

bool RenderTexture::initWithSize(int w, int h, PixelFormat format, DepthStencilFormat ds) {
  Renderer* renderer = Renderer::getInstance();
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || !renderer->isReady()) {
    log("RenderTexture: cannot make a %dx%d canvas%s", w, h,
        renderer->isReady() ? "" : " (no renderer)");
    return false;
  }
  renderer->flush();
  texture_ = new Texture2D();
  if (!texture_->initEmpty(w, h, format)) return false;

  Framebuffer::Extra extra =
      ds == DepthStencilFormat::None ? Framebuffer::Extra::None : Framebuffer::Extra::DepthStencil;
  if (!framebuffer_.init(texture_, extra)) return false;

  sprite_ = Sprite::createWithTexture(texture_);
  if (!sprite_) return false;
  // The canvas holds its own reference besides the child list's, so sprite_ stays valid even if
  // the sprite is removed from the node.
  sprite_->retain();
  sprite_->setFlippedY(true);  // GL rows run bottom to top
  addChild(sprite_);
  setContentSize(Size(float(w), float(h)));
  clear(0, 0, 0, 0);
  return true;
}

RenderTexture::~RenderTexture() {
  if (beginDepth_ > 0) {
    log("RenderTexture: destroyed between begin and end");
    // Each open begin left a view on the renderer's stack; without these pops it would go on
    // naming a framebuffer that dies with this object.
    for (; beginDepth_ > 0; --beginDepth_) Renderer::getInstance()->popView();
  }
  if (sprite_) sprite_->release();
  if (texture_) texture_->release();
}

void RenderTexture::begin() {
  // A picture still on the way would be left out of the canvas for good.
  TextureCache* cache = TextureCache::getInstance();
  if (cache->pendingCount() > 0) cache->uploadFinished(true);
  Renderer::getInstance()->pushView(viewOf(framebuffer_.name(), getPixelsWide(), getPixelsHigh()));
  ++beginDepth_;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  Renderer::getInstance()->clear(Color4F(r, g, b, a));
}

void RenderTexture::end() {
  // Popping here would take away a view that this canvas never pushed.
  if (beginDepth_ == 0) {
    log("RenderTexture: end without begin");
    return;
  }
  --beginDepth_;
  Renderer* renderer = Renderer::getInstance();
  // Must be read before popView, while the canvas's view is still the current one.
  PixelBox drawn = renderer->drawnInView();
  renderer->popView();
  texture_->touch(drawn);  // the window redraws only where the canvas changed
}

void RenderTexture::clear(float r, float g, float b, float a) {
  beginWithClear(r, g, b, a);
  end();
}

void RenderTexture::drawNode(Node* node) {
  if (!node) return;
  Node* parent = node->getParent();
  node->visit(Renderer::getInstance(),
              parent ? parent->getNodeToWorldTransform() : AffineTransform::IDENTITY);
}

void RenderTexture::drawNodeUpright(Node* node) {
  if (!node) return;
  Node* parent = node->getParent();
  // Maps y to height − y: on a canvas 960 high, y = 0 goes to 960 and y = 100 to 860.
  const AffineTransform flip{1, 0, 0, -1, 0, float(getPixelsHigh())};
  node->visit(Renderer::getInstance(),
              flip.concat(parent ? parent->getNodeToWorldTransform() : AffineTransform::IDENTITY));
}

bool RenderTexture::readRows(int x, int y, int width, int height, Image& out, bool glRows) const {
  Renderer* renderer = Renderer::getInstance();
  // Pushed directly rather than through begin, so beginDepth_ stays as it is and the texture is
  // not marked as changed.
  renderer->pushView(viewOf(framebuffer_.name(), getPixelsWide(), getPixelsHigh()));
  bool ok = renderer->readPixels(x, y, width, height, out, glRows);
  renderer->popView();
  return ok;
}

bool RenderTexture::readInto(Image& out) const {
  return readRows(0, 0, getPixelsWide(), getPixelsHigh(), out, false);
}

bool RenderTexture::readUprightInto(Image& out) const {
  return readRows(0, 0, getPixelsWide(), getPixelsHigh(), out, true);
}

bool RenderTexture::readBoxInto(int x, int y, int width, int height, Image& out) const {
  // Subtracting the width, already known to be positive, avoids the overflow x + width could give.
  // On a canvas 640 wide, a box 100 wide may start at x = 540 at most.
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x > getPixelsWide() - width ||
      y > getPixelsHigh() - height) {
    log("RenderTexture: the box %d,%d %dx%d is not inside the %dx%d canvas", x, y, width, height,
        getPixelsWide(), getPixelsHigh());
    return false;
  }
  return readRows(x, y, width, height, out, true);
}

Image* RenderTexture::newImage() const {
  auto* image = new Image();
  if (!readInto(*image)) {
    delete image;
    return nullptr;
  }
  return image;
}

bool RenderTexture::saveToFile(const std::string& path, bool isRGB) const {
  // The relative path is appended as it stands, with no separator added.
  std::string full =
      FileUtils::isAbsolutePath(path) ? path : FileUtils::getInstance()->getWritablePath() + path;
  Image image;
  if (!readInto(image)) return false;
  return image.saveToFile(full, isRGB);
}

}  // namespace engine
