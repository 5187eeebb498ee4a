/*
 * Maps an action's progress to a frame of an animation and sets that frame on a sprite. The action
 * retains the animation and, if the animation asks for it, the frame the sprite had at the start,
 * which stop puts back. On a target that is not a sprite it runs its time without drawing
 * anything.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
  // An empty animation is refused because update divides by the frame count.
  if (!animation || animation->getFrames().empty()) {
    log("Animate: animation is null or empty");
    return nullptr;
  }
  auto* a = new Animate();
  a->animation_ = animation;
  animation->retain();
  a->setDuration(animation->getDuration() * animation->getLoops());
  a->autorelease();
  return a;
}

Animate::~Animate() {
  if (animation_) animation_->release();
  if (original_) original_->release();
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No index matches -1, so the first update sets a frame even when it is frame 0.
  shown_ = -1;
  if (original_) original_->release();
  original_ = nullptr;
  if (auto* s = dynamic_cast<Sprite*>(target)) {
    if (animation_->getRestoreOriginalFrame()) {
      original_ = s->getSpriteFrame();
      // Held because the sprite is about to be given other frames and may drop this one.
      if (original_) original_->retain();
    }
  } else {
    log("Animate: target is not a sprite");
  }
}

// Restores before the base call, which clears target_; a second stop therefore does nothing.
void Animate::stop() {
  if (original_ && target_)
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setSpriteFrame(original_);
  ActionInterval::stop();
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  if (!sprite) return;
  const auto& frames = animation_->getFrames();
  int n = int(frames.size());
  // With 4 frames and 2 loops total is 8: t = 0.5 gives k = 4, which wraps to frame 0, and t = 1
  // gives 8, cut to 7, so the last frame stays. Zero loops count as one so total is not 0.
  int total = n * int(std::max(1u, animation_->getLoops()));
  // The small bias keeps a frame due exactly at this step from slipping.
  int k = std::min(total - 1, int(std::floor(t * total + 1e-4)));
  int index = k % n;
  if (index != shown_) {
    shown_ = index;
    sprite->setSpriteFrame(frames[index]);
  }
}

Animate* Animate::reverse() const {
  std::vector<SpriteFrame*> frames(animation_->getFrames().rbegin(),
                                   animation_->getFrames().rend());
  Animation* a = Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit(),
                                                   animation_->getLoops());
  a->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
  return create(a);
}

Animate* Animate::clone() const { return create(animation_); }

}  // namespace engine
