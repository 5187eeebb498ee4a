/*
 * Changes a node's properties in step with progress t. The startWithTarget methods read the node's
 * current value and work out the change from it, and update then computes the new value from that
 * start, so rounding does not build up from frame to frame. The By actions store a relative change
 * and can be reversed; MoveTo, ScaleTo, RotateTo and FadeTo store an end value and return null
 * from reverse. Clones are built from the creation arguments, not from the progress.
 */
#include "engine/actions/IntervalActions.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/Node.h"

namespace engine {

// Forms the whole body of a create method, including its return. The last argument is variadic so
// that it can hold several statements, or (void)0 where there is nothing to set.
#define ENGINE_MAKE(Type, duration, ...) \
  Type* a = new Type();                  \
  a->setDuration(duration);              \
  __VA_ARGS__;                           \
  a->autorelease();                      \
  return a

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  ENGINE_MAKE(MoveBy, duration, a->delta_ = delta);
}
void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}
void MoveBy::update(float t) {
  // Stacks with other moves on the same node, as several MoveBy should.
  Vec2 current = target_->getPosition();
  // Whatever moved the node since the last update is added to the start. If this action left x at
  // 10 and another moved it to 15, start_ shifts by 5 and the next position keeps that shift.
  start_ += current - previous_;
  Vec2 next = start_ + delta_ * t;
  target_->setPosition(next);
  previous_ = next;
}
MoveBy* MoveBy::reverse() const { return MoveBy::create(duration_, -delta_); }
MoveBy* MoveBy::clone() const { return MoveBy::create(duration_, delta_); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  ENGINE_MAKE(MoveTo, duration, a->end_ = position);
}
void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Worked out at the start rather than in create, because the way to the end depends on where the
  // node is by then.
  delta_ = end_ - target->getPosition();
}
void MoveTo::update(float t) {
  MoveBy::update(t);
  if (t >= 1.0f) target_->setPosition(end_);  // exact, whatever the rounding
}
MoveTo* MoveTo::reverse() const {
  log("MoveTo has no reverse");
  return nullptr;
}
MoveTo* MoveTo::clone() const { return MoveTo::create(duration_, end_); }

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
  ENGINE_MAKE(ScaleTo, duration, a->endX_ = sx; a->endY_ = sy);
}
void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
  deltaX_ = endX_ - startX_;
  deltaY_ = endY_ - startY_;
}
void ScaleTo::update(float t) {
  if (t >= 1.0f) {
    target_->setScaleX(startX_ + deltaX_);
    target_->setScaleY(startY_ + deltaY_);
    return;
  }
  target_->setScaleX(startX_ + deltaX_ * t);
  target_->setScaleY(startY_ + deltaY_ * t);
}
ScaleTo* ScaleTo::reverse() const {
  log("ScaleTo has no reverse");
  return nullptr;
}
ScaleTo* ScaleTo::clone() const { return ScaleTo::create(duration_, endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
  ENGINE_MAKE(ScaleBy, duration, a->endX_ = sx; a->endY_ = sy);
}
// Here endX_ and endY_ are factors, not end values, so ScaleTo's own start is bypassed. A scale of
// 2 with a factor of 1.5 gives a delta of 1 and ends at 3; ScaleTo's update then works unchanged.
void ScaleBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
  deltaX_ = startX_ * endX_ - startX_;
  deltaY_ = startY_ * endY_ - startY_;
}
// Undoes the scaling by the inverse factor: 4 becomes 0.25.
ScaleBy* ScaleBy::reverse() const { return ScaleBy::create(duration_, 1 / endX_, 1 / endY_); }
ScaleBy* ScaleBy::clone() const { return ScaleBy::create(duration_, endX_, endY_); }

RotateBy* RotateBy::create(float duration, float degrees) {
  ENGINE_MAKE(RotateBy, duration, a->delta_ = degrees);
}
void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}
void RotateBy::update(float t) { target_->setRotation(start_ + delta_ * t); }
RotateBy* RotateBy::reverse() const { return RotateBy::create(duration_, -delta_); }
RotateBy* RotateBy::clone() const { return RotateBy::create(duration_, delta_); }

RotateTo* RotateTo::create(float duration, float degrees) {
  ENGINE_MAKE(RotateTo, duration, a->end_ = degrees);
}
void RotateTo::startWithTarget(Node* target) {
  // Runs first because it records start_, which the difference below needs.
  RotateBy::startWithTarget(target);
  // The short way round, as a turning dial would.
  float diff = std::fmod(end_ - start_, 360.0f);
  // fmod leaves a value between -360 and 360, and these two lines bring it to -180 to 180. From
  // 350 to 10 the difference is -340, which becomes 20, so the node turns forward and ends at 370,
  // the same angle as 10.
  if (diff > 180) diff -= 360;
  if (diff < -180) diff += 360;
  delta_ = diff;
}
RotateTo* RotateTo::reverse() const {
  log("RotateTo has no reverse");
  return nullptr;
}
RotateTo* RotateTo::clone() const { return RotateTo::create(duration_, end_); }

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  ENGINE_MAKE(FadeTo, duration, a->to_ = opacity);
}
void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Fades from the current opacity, so a FadeIn on a half-visible node does not jump to 0 first.
  from_ = target->getOpacity();
}
void FadeTo::update(float t) {
  float v = from_ + (float(to_) - float(from_)) * t;
  // Clamped because an eased t can lie outside 0 to 1, and a value such as 270 does not fit in a
  // uint8_t. Rounding keeps the result from being cut down to the next lower step.
  target_->setOpacity(static_cast<uint8_t>(std::lround(clampf(v, 0, 255))));
}
FadeTo* FadeTo::reverse() const {
  log("FadeTo has no reverse");
  return nullptr;
}
FadeTo* FadeTo::clone() const { return FadeTo::create(duration_, to_); }

FadeIn* FadeIn::create(float duration) { ENGINE_MAKE(FadeIn, duration, a->to_ = 255); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }
FadeIn* FadeIn::clone() const { return FadeIn::create(duration_); }

FadeOut* FadeOut::create(float duration) { ENGINE_MAKE(FadeOut, duration, a->to_ = 0); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }
FadeOut* FadeOut::clone() const { return FadeOut::create(duration_); }

Blink* Blink::create(float duration, int times) {
  // At least one blink, since update divides by times_.
  ENGINE_MAKE(Blink, duration, a->times_ = times > 0 ? times : 1);
}
void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  originalVisible_ = target->isVisible();
}
void Blink::stop() {
  // Also restores when the action is cut short while the node is hidden. This must come before the
  // base call clears target_.
  if (target_) target_->setVisible(originalVisible_);
  ActionInterval::stop();
}
void Blink::update(float t) {
  if (t >= 1.0f) {
    target_->setVisible(originalVisible_);
    return;
  }
  // Each blink takes one slice, hidden in the first half and shown in the second. With 2 blinks a
  // slice is 0.5: t = 0.1 hides the node, 0.3 shows it and 0.6 hides it again.
  float slice = 1.0f / times_;
  float m = std::fmod(t, slice);
  target_->setVisible(m > slice / 2);
}
Blink* Blink::reverse() const { return Blink::create(duration_, times_); }
Blink* Blink::clone() const { return Blink::create(duration_, times_); }

DelayTime* DelayTime::create(float duration) { ENGINE_MAKE(DelayTime, duration, (void)0); }
DelayTime* DelayTime::reverse() const { return DelayTime::create(duration_); }
DelayTime* DelayTime::clone() const { return DelayTime::create(duration_); }

}  // namespace engine
