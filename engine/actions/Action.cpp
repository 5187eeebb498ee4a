/*
 * Steps actions by frame time and returns the time they did not use; a finished action returns its
 * whole step.
 */
#include "engine/actions/Action.h"

namespace engine {
namespace {
constexpr double kEpsilon = 1e-5;  // absorbs the rounding of summed 1/60 s steps
}

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  done_ = false;
}

float ActionInterval::advance(float dt) {
  if (done_) return dt;
  elapsed_ += dt;
  // With duration 1, 0.75 elapsed and a 0.5 step, update(1) runs and 0.25 is returned.
  if (elapsed_ + kEpsilon >= duration_) {
    float leftover = static_cast<float>(elapsed_ - duration_);
    elapsed_ = duration_;
    done_ = true;
    update(1.0f);
    // Ending within kEpsilon early makes this negative, hence the clamp.
    return leftover > 0 ? leftover : 0;
  }
  update(duration_ > 0 ? static_cast<float>(elapsed_ / duration_) : 1.0f);
  return 0;
}

float ActionInstant::advance(float dt) {
  if (done_) return dt;
  done_ = true;
  execute();
  return dt;
}

void ActionInstant::update(float) {
  if (!done_) {
    done_ = true;
    execute();
  }
}

}  // namespace engine
