/*
 * Reshapes an action's progress: update passes t through a curve and gives the result to the inner
 * action's update. The inner action is started and stopped with the wrapper but keeps no time of
 * its own here, since the wrapper's clock drives it. One macro defines the members of each
 * concrete easing from its curve and the easing that mirrors it.
 */
#include "engine/actions/Easing.h"

#include <cmath>

#include "engine/base/Math.h"

namespace engine {

EaseAction::~EaseAction() {
  if (inner_) inner_->release();
}

bool EaseAction::initWithAction(ActionInterval* action) {
  // Null is refused here, so a failed clone or reverse of the inner action makes the easing's
  // create return null.
  if (!action) return false;
  inner_ = action;
  inner_->retain();
  setDuration(action->getDuration());
  return true;
}

void EaseAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void EaseAction::stop() {
  inner_->stop();
  ActionInterval::stop();
}

// The end is forced to exactly 1 because a curve may miss it: expoIn(1) is 0.999.
void EaseAction::update(float t) { inner_->update(t >= 1.0f ? 1.0f : ease(t)); }

namespace {
// At t = 0.5 this gives 2^-5 - 0.001, about 0.030, and expoOut gives about 0.969: a slow start
// against a fast one.
float expoIn(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)) - 0.001f; }
float expoOut(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
}  // namespace

// Reverse names the mirrored curve, 1 - f(1 - t). Putting it on the reversed inner action retraces
// the same motion backwards, so an In pairs with its Out and an InOut with itself. The expr
// argument is written in terms of ease's parameter t.
#define ENGINE_DEFINE_EASE(Name, Reverse, expr)                                    \
  Name* Name::create(ActionInterval* action) {                                     \
    Name* e = new Name();                                                          \
    if (!e->initWithAction(action)) {                                              \
      delete e;                                                                    \
      return nullptr;                                                              \
    }                                                                              \
    e->autorelease();                                                              \
    return e;                                                                      \
  }                                                                                \
  EaseAction* Name::reverse() const { return Reverse::create(inner_->reverse()); } \
  Name* Name::clone() const { return Name::create(inner_->clone()); }              \
  float Name::ease(float t) const { return expr; }

// The curves may leave the range 0 to 1: EaseBackIn at t = 0.5 gives about -0.088 and EaseBackOut
// about 1.088, so an inner update can receive such values.
ENGINE_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut, expoIn(t))
ENGINE_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn, expoOut(t))
ENGINE_DEFINE_EASE(EaseExponentialInOut, EaseExponentialInOut,
                   t < 0.5f ? 0.5f * std::pow(2.0f, 10 * (2 * t - 1))
                            : 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1))))
ENGINE_DEFINE_EASE(EaseSineIn, EaseSineOut, 1 - std::cos(t * kPi / 2))
ENGINE_DEFINE_EASE(EaseSineOut, EaseSineIn, std::sin(t* kPi / 2))
ENGINE_DEFINE_EASE(EaseSineInOut, EaseSineInOut, -0.5f * (std::cos(kPi * t) - 1))
ENGINE_DEFINE_EASE(EaseBackOut, EaseBackIn,
                   (t - 1) * (t - 1) * ((1.70158f + 1) * (t - 1) + 1.70158f) + 1)
ENGINE_DEFINE_EASE(EaseBackIn, EaseBackOut, t* t*((1.70158f + 1) * t - 1.70158f))

}  // namespace engine
