/*
 * Fills an animation's frame list and keeps one reference per entry: both ways of loading frames
 * go through addSpriteFrame, which retains, and the destructor releases.
 */
#include "engine/nodes/Animation.h"

#include "engine/nodes/SpriteFrame.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

Animation* Animation::create() {
  auto* a = new Animation();
  a->autorelease();
  return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                             unsigned loops) {
  Animation* a = create();
  for (SpriteFrame* f : frames) a->addSpriteFrame(f);
  a->delay_ = delay;
  a->loops_ = loops;
  return a;
}

Animation::~Animation() {
  for (SpriteFrame* f : frames_) f->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  // Null is dropped silently, so the list, and getDuration with it, can come out shorter than the
  // vector passed in.
  if (!frame) return;
  // A frame added twice is retained twice, which matches its two releases in the destructor.
  frame->retain();
  frames_.push_back(frame);
}

bool Animation::addSpriteFrameWithFile(const std::string& filename) {
  Texture2D* t = TextureCache::getInstance()->addImage(filename);
  if (!t) return false;
  addSpriteFrame(SpriteFrame::create(t, Rect(Vec2::ZERO, t->getContentSize())));
  return true;
}

}  // namespace engine
