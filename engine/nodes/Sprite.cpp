#include "engine/nodes/Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine {
Sprite* Sprite::create() {
  return buildAutoreleased<Sprite>([](Sprite* s) { return s->init(); });
}
Sprite* Sprite::create(const std::string& f) {
  return buildAutoreleased<Sprite>([&](Sprite* s) { return s->initWithFile(f); });
}
Sprite* Sprite::createWithTexture(Texture2D* t) {
  return buildAutoreleased<Sprite>([&](Sprite* s) { return s->initWithTexture(t); });
}
Sprite* Sprite::createWithTexture(Texture2D* t, const Rect& r) {
  return buildAutoreleased<Sprite>([&](Sprite* s) { return s->initWithTexture(t, r); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* f) {
  return buildAutoreleased<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(f); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  return f ? createWithSpriteFrame(f) : nullptr;
}

Sprite::~Sprite() {
  if (texture_) texture_->release();
}

bool Sprite::init() {
  anchor_ = Vec2(0.5f, 0.5f);
  return true;
}

bool Sprite::initWithFile(const std::string& filename) {
  // The cache has logged why when it gives nothing.
  return initWithTexture(TextureCache::getInstance()->addImage(filename));
}

bool Sprite::initWithTexture(Texture2D* t) {
  if (!t) return false;
  return initWithTexture(t, Rect(Vec2::ZERO, t->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* t, const Rect& rect) {
  if (!t) return false;
  init();
  setTexture(t);
  setTextureRect(rect);
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return false;
  init();
  setSpriteFrame(frame);
  return true;
}

void Sprite::setTexture(Texture2D* t) {
  if (t) t->retain();
  if (texture_) texture_->release();
  texture_ = t;
}

bool Sprite::setTexture(const std::string& filename) {
  Texture2D* t = TextureCache::getInstance()->addImage(filename);
  if (!t) return false;
  setTexture(t);
  setTextureRect(Rect(Vec2::ZERO, t->getContentSize()));
  return true;
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, rect.size, Vec2::ZERO); }

void Sprite::setTextureRect(const Rect& rect, const Size& untrimmed, const Vec2& offset) {
  rect_ = rect;
  setContentSize(untrimmed);
  frameOffset_ = Vec2((untrimmed.width - rect.size.width) / 2 + offset.x,
                      (untrimmed.height - rect.size.height) / 2 + offset.y);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  frame->retain();  // the frame may own the only reference to its texture
  setTexture(frame->getTexture());
  setTextureRect(frame->getRect(), frame->getOriginalSize(), frame->getOffset());
  frame->release();
}

void Sprite::setSpriteFrame(const std::string& name) {
  setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

SpriteFrame* Sprite::getSpriteFrame() const {
  return SpriteFrame::create(texture_, rect_, Vec2::ZERO, contentSize_);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
  return frame && frame->getTexture() == texture_ && frame->getRect() == rect_;
}

namespace {

// The part of `rect` (texture pixels, top-left origin) inside `box`; false
// when nothing is left.
bool clipTo(const Rect& rect, const Rect& box, Rect& out) {
  float x0 = std::max(rect.getMinX(), box.getMinX()), x1 = std::min(rect.getMaxX(), box.getMaxX());
  float y0 = std::max(rect.getMinY(), box.getMinY()), y1 = std::min(rect.getMaxY(), box.getMaxY());
  if (x1 <= x0 || y1 <= y0) return false;
  out = Rect(x0, y0, x1 - x0, y1 - y0);
  return true;
}

// A transparent texel (premultiplied: all zero) leaves the target as it was.
bool transparentLeavesTarget(const BlendFunc& b) {
  return b.dst == gl::ONE || b.dst == gl::ONE_MINUS_SRC_ALPHA;
}

}  // namespace

void Sprite::draw(Renderer* renderer, const AffineTransform& t) {
  if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
  // Fully transparent margins cost fill and show nothing: the quad covers
  // only the picture's visible part (where a custom program may draw, or a
  // mask counts every pixel, the whole quad).
  Rect shown = rect_;
  bool trim = !programState_ && !renderer->drawsMask() && transparentLeavesTarget(blend_);
  if (trim && displayedOpacity_ == 0) return;  // every texel comes out transparent
  if (trim && !clipTo(rect_, texture_->getVisibleRect(), shown)) return;
  float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
  float u0 = shown.getMinX() / tw, u1 = shown.getMaxX() / tw;
  float v0 = shown.getMinY() / th, v1 = shown.getMaxY() / th;  // v0 = top row
  if (flipX_) std::swap(u0, u1);
  if (flipY_) std::swap(v0, v1);
  // Node space has y up; a flip mirrors where the part sits in the rect.
  float left = flipX_ ? rect_.getMaxX() - shown.getMaxX() : shown.getMinX() - rect_.getMinX();
  float below = flipY_ ? shown.getMinY() - rect_.getMinY() : rect_.getMaxY() - shown.getMaxY();
  Rect area(frameOffset_ + Vec2(left, below), shown.size);
  Quad q = makeQuad(t, area, u0, v0, u1, v1, displayedColor_, displayedOpacity_);
  // An opaque picture at full opacity covers what is under it: no blending.
  bool cover = texture_->isOpaque() && displayedOpacity_ == 255 && !programState_ &&
               blend_ == BlendFunc::ALPHA_PREMULTIPLIED;
  renderer->drawQuad(q, texture_, programState_, cover ? BlendFunc::DISABLE : blend_);
}

}  // namespace engine
