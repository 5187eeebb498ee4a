// Finger velocity from the recent positions of a touch, for flings.
//
// Positions are stamped with game time (Director::getElapsedTime), so
// velocities follow the frame clock, not the wall clock. The velocity spans
// the last kWindow seconds; a finger that rested that long before lifting
// has velocity zero.
#pragma once
#include <deque>

#include "engine/base/Math.h"

namespace engine {

class VelocityTracker {
 public:
  static constexpr double kWindow = 0.1;

  void reset(const Vec2& position, double time);
  void add(const Vec2& position, double time);
  Vec2 velocity(double now) const;  // units per second

 private:
  struct Sample {
    Vec2 position;
    double time;
  };
  std::deque<Sample> samples_;
};

}  // namespace engine
