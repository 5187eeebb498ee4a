/*
 * Keeps the timers in one list and walks it each frame, adding the frame time to those not paused
 * and firing a timer at most once per walk. Unscheduling only marks a timer; lookups skip marked
 * ones, and they are deleted when the outermost walk ends, so callbacks can change the list while
 * it is being walked.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"

namespace engine {
namespace {
constexpr double kEpsilon = 1e-5;  // 60 steps of 1/60 s must add up to 1 s
}

Scheduler::Timer* Scheduler::find(const std::string& key, const void* target) {
  for (Timer* t : timers_)
    if (!t->removed && t->target == target && t->key == key) return t;
  return nullptr;
}

const Scheduler::Timer* Scheduler::find(const std::string& key, const void* target) const {
  return const_cast<Scheduler*>(this)->find(key, target);
}

void Scheduler::schedule(const Callback& cb, const void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
  Timer* t = find(key, target);
  if (!t) {
    t = new Timer();
    t->target = target;
    t->key = key;
    t->callback = cb;
    t->interval = interval;
    t->delay = delay;
    t->repeat = repeat;
    // A timer added to a paused target starts paused; rescheduling an existing key leaves its
    // paused state alone.
    t->paused = paused || isTargetPaused(target);
    timers_.push_back(t);
  } else {
    t->callback = cb;
    t->interval = interval;
    t->delay = delay;
    t->repeat = repeat;
    t->timesFired = 0;
    t->elapsed = 0;
  }
  t->delayDone = delay <= 0;
}

void Scheduler::unschedule(const std::string& key, const void* target) {
  if (Timer* t = find(key, target)) t->removed = true;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  for (Timer* t : timers_)
    if (t->target == target) t->removed = true;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  return find(key, target) != nullptr;
}

void Scheduler::pauseTarget(const void* target) {
  // The target is remembered as well as its timers, so that timers scheduled later are paused too.
  if (!isTargetPaused(target)) pausedTargets_.push_back(target);
  for (Timer* t : timers_)
    if (t->target == target) t->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
  pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target),
                       pausedTargets_.end());
  for (Timer* t : timers_)
    if (t->target == target) t->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
  return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

void Scheduler::fireDue(Timer& t, float dt) {
  t.elapsed += dt;
  if (!t.delayDone) {
    if (t.elapsed + kEpsilon < t.delay) return;
    // Time beyond the delay counts towards the first interval.
    t.elapsed -= t.delay;
    t.delayDone = true;
    ++t.timesFired;
    Callback cb = t.callback;  // the callback may reschedule its own key
    cb(t.delay);
  } else {
    if (t.elapsed + kEpsilon < t.interval) return;
    // With interval 0 the callback gets the time since the last call.
    double fired = t.interval > 0 ? t.interval : t.elapsed;
    // Interval 0.5 and a frame of 2 s give one call and leave 1.5, so the following frames catch
    // up one call each.
    t.elapsed = t.interval > 0 ? std::max(0.0, t.elapsed - t.interval) : 0;
    ++t.timesFired;
    Callback cb = t.callback;
    cb(static_cast<float>(fired));
  }
  // Repeat 2 means three calls: the third makes timesFired 3, which is above 2.
  if (!t.removed && t.repeat != REPEAT_FOREVER && t.timesFired > t.repeat) t.removed = true;
}

void Scheduler::update(float dt) {
  ++walking_;
  // Timers added during the walk wait for the next frame.
  size_t count = timers_.size();
  for (size_t i = 0; i < count; ++i) {
    Timer* t = timers_[i];
    if (!t->removed && !t->paused) fireDue(*t, dt);
  }
  --walking_;
  // A callback may call update again; only the outermost walk may delete timers.
  if (walking_ == 0) {
    auto gone = std::remove_if(timers_.begin(), timers_.end(), [](Timer* t) {
      if (!t->removed) return false;
      delete t;
      return true;
    });
    timers_.erase(gone, timers_.end());
  }
  if (actionManager_) actionManager_->update(dt);
}

}  // namespace engine
