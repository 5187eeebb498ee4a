// Plays an animation on a sprite: frame k shows from k × delay on; the last
// frame shows when the action ends.
#pragma once
#include "engine/actions/Action.h"

namespace engine {

class Animation;
class SpriteFrame;

class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation);  // null for an empty animation
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Animate* reverse() const override;
  Animate* clone() const override;
  Animation* getAnimation() const { return animation_; }
  int currentFrameIndex() const { return shown_; }

 private:
  ~Animate() override;
  Animation* animation_ = nullptr;
  SpriteFrame* original_ = nullptr;
  int shown_ = -1;
};

}  // namespace engine
