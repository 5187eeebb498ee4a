#include "engine/ui/VelocityTracker.h"

namespace engine {

void VelocityTracker::reset(const Vec2& position, double time) {
  samples_.clear();
  samples_.push_back({position, time});
}

void VelocityTracker::add(const Vec2& position, double time) {
  samples_.push_back({position, time});
  // Keep one sample older than the window so a slow last frame still counts.
  while (samples_.size() > 2 && samples_[1].time < time - kWindow) samples_.pop_front();
}

Vec2 VelocityTracker::velocity(double now) const {
  if (samples_.size() < 2) return Vec2::ZERO;
  const Sample& last = samples_.back();
  if (now - last.time > kWindow) return Vec2::ZERO;  // the finger rested before lifting
  const Sample* first = &samples_.front();
  for (const Sample& s : samples_) {
    if (s.time >= last.time - kWindow) {
      first = &s;
      break;
    }
  }
  if (first == &last && samples_.size() >= 2) first = &samples_[samples_.size() - 2];
  double dt = last.time - first->time;
  if (dt <= 0) return Vec2::ZERO;
  return (last.position - first->position) / float(dt);
}

}  // namespace engine
