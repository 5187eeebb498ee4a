#include "engine/nodes/Sprite.h"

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

void Sprite::draw(Renderer* renderer, const AffineTransform& t) {
  if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
  float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
  float u0 = rect_.getMinX() / tw, u1 = rect_.getMaxX() / tw;
  float v0 = rect_.getMinY() / th, v1 = rect_.getMaxY() / th;  // v0 = top row
  if (flipX_) std::swap(u0, u1);
  if (flipY_) std::swap(v0, v1);
  Rect area(frameOffset_, rect_.size);
  Quad q = makeQuad(t, area, u0, v0, u1, v1, displayedColor_, displayedOpacity_);
  // An opaque picture at full opacity covers what is under it: no blending.
  bool cover = texture_->isOpaque() && displayedOpacity_ == 255 && !programState_ &&
               blend_ == BlendFunc::ALPHA_PREMULTIPLIED;
  renderer->drawQuad(q, texture_, programState_, cover ? BlendFunc::DISABLE : blend_);
}

}  // namespace engine
