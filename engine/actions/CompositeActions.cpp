/*
 * Combines actions by driving the advance of their children instead of using update. A composite
 * retains its children, starts them on its own target and stops each one that finishes. A child's
 * step may stop the composite itself, which clears target_, so the loops test target_ after a
 * child has run. Each advance also holds a reference to its own object until its last member has
 * been read. Leftover time is returned only by a composite that has finished.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>

namespace engine {
namespace {
void retainAll(std::vector<ActionInterval*>& list) {
  // Nulls go first, so the later loops can use every entry unchecked.
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  for (ActionInterval* a : list) a->retain();
}
void releaseAll(std::vector<ActionInterval*>& list) {
  for (ActionInterval* a : list) a->release();
  list.clear();
}
float totalDuration(const std::vector<ActionInterval*>& list) {
  float d = 0;
  for (ActionInterval* a : list) d += a->getDuration();
  return d;
}
float longestDuration(const std::vector<ActionInterval*>& list) {
  float d = 0;
  for (ActionInterval* a : list) d = std::max(d, a->getDuration());
  return d;
}
}  // namespace

// ---- Sequence

Sequence* Sequence::create(std::initializer_list<ActionInterval*> actions) {
  return create(std::vector<ActionInterval*>(actions));
}

Sequence* Sequence::create(const std::vector<ActionInterval*>& actions) {
  Sequence* s = new Sequence();
  s->actions_ = actions;
  retainAll(s->actions_);
  if (s->actions_.empty()) {
    // Deleted directly, as it has not been handed to the autorelease pool yet.
    delete s;
    return nullptr;
  }
  s->setDuration(totalDuration(s->actions_));
  s->autorelease();
  return s;
}

Sequence::~Sequence() { releaseAll(actions_); }

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  // Only the first step starts here. Later ones start when their turn comes, so they read the node
  // as the steps before left it. Index 0 exists because create refuses an empty list.
  actions_[0]->startWithTarget(target);
}

void Sequence::stop() {
  // After the last step current_ equals the list size, so the bound is tested before indexing. A
  // finished step was already stopped by advance.
  if (target_ && current_ < actions_.size() && !actions_[current_]->isDone())
    actions_[current_]->stop();
  ActionInterval::stop();
}

// Runs as many steps as dt covers. With steps of 0.3 and 0.5 seconds and dt = 0.4, the first
// returns 0.1, the second starts at once and advances by 0.1, and the call returns 0 because the
// second still runs.
float Sequence::advance(float dt) {
  if (done_) return dt;
  retain();  // a step may remove the target and stop this sequence
  float left = dt;
  while (target_) {
    ActionInterval* step = actions_[current_];
    left = step->advance(left);
    if (!target_ || !step->isDone()) break;
    step->stop();
    if (++current_ == actions_.size()) {
      done_ = true;
      break;
    }
    actions_[current_]->startWithTarget(target_);
  }
  // Copied first, since release may destroy this object.
  bool finished = done_;
  release();
  return finished ? left : 0;
}

// Reverses the order as well as each step. A step whose reverse is null is left out by create, and
// the result is null if no step remains.
Sequence* Sequence::reverse() const {
  std::vector<ActionInterval*> reversed;
  for (auto it = actions_.rbegin(); it != actions_.rend(); ++it)
    reversed.push_back((*it)->reverse());
  return create(reversed);
}

// Copies the steps but not the progress, so the clone starts from the beginning.
Sequence* Sequence::clone() const {
  std::vector<ActionInterval*> copies;
  for (ActionInterval* a : actions_) copies.push_back(a->clone());
  return create(copies);
}

// ---- Spawn

Spawn* Spawn::create(std::initializer_list<ActionInterval*> actions) {
  return create(std::vector<ActionInterval*>(actions));
}

Spawn* Spawn::create(const std::vector<ActionInterval*>& actions) {
  Spawn* s = new Spawn();
  s->actions_ = actions;
  retainAll(s->actions_);
  if (s->actions_.empty()) {
    delete s;
    return nullptr;
  }
  // The children run side by side, so the longest sets the length.
  s->setDuration(longestDuration(s->actions_));
  s->autorelease();
  return s;
}

Spawn::~Spawn() { releaseAll(actions_); }

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (ActionInterval* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
  if (target_)
    for (ActionInterval* a : actions_)
      if (!a->isDone()) a->stop();
  ActionInterval::stop();
}

// Gives every unfinished child the full dt and ignores what the children return. The leftover
// comes from the spawn's own clock: with a duration of 1, 0.9 elapsed and dt = 0.3, it returns
// 0.2.
float Spawn::advance(float dt) {
  if (done_) return dt;
  retain();
  bool all = true;
  for (ActionInterval* a : actions_) {
    if (!target_) break;
    if (a->isDone()) continue;
    a->advance(dt);
    if (a->isDone()) {
      a->stop();
    } else {
      all = false;
    }
  }
  elapsed_ += dt;
  // A spawn stopped halfway has no target and must not count as finished, even if the children
  // seen so far were done.
  done_ = all && target_;
  bool finished = done_;
  release();
  return finished ? static_cast<float>(std::max(0.0, elapsed_ - duration_)) : 0;
}

Spawn* Spawn::reverse() const {
  std::vector<ActionInterval*> reversed;
  for (ActionInterval* a : actions_) reversed.push_back(a->reverse());
  return create(reversed);
}

Spawn* Spawn::clone() const {
  std::vector<ActionInterval*> copies;
  for (ActionInterval* a : actions_) copies.push_back(a->clone());
  return create(copies);
}

// ---- Repeat

Repeat* Repeat::create(ActionInterval* action, unsigned times) {
  if (!action) return nullptr;
  Repeat* r = new Repeat();
  r->inner_ = action;
  action->retain();
  r->times_ = times;
  r->setDuration(action->getDuration() * times);
  r->autorelease();
  return r;
}

Repeat::~Repeat() {
  if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  count_ = 0;
  // Zero repeats finish at the start without running the inner action, and advance then hands back
  // the whole dt.
  if (times_ == 0) {
    done_ = true;
    return;
  }
  inner_->startWithTarget(target);
}

void Repeat::stop() {
  if (target_ && !inner_->isDone()) inner_->stop();
  ActionInterval::stop();
}

// Restarts the inner action within the same step while time is left. With an inner duration of
// 0.3, three repeats and dt = 0.7, two runs finish and the third starts with 0.1.
float Repeat::advance(float dt) {
  if (done_) return dt;
  retain();
  float left = dt;
  while (target_) {
    left = inner_->advance(left);
    if (!target_ || !inner_->isDone()) break;
    inner_->stop();
    if (++count_ >= times_) {
      done_ = true;
      break;
    }
    inner_->startWithTarget(target_);
    if (inner_->getDuration() <= 0 && left <= 0) break;  // no endless zero-time loop
  }
  bool finished = done_;
  release();
  return finished ? left : 0;
}

// If the inner action has no reverse, create receives null and returns null.
Repeat* Repeat::reverse() const { return create(inner_->reverse(), times_); }
Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

// ---- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
  if (!action) return nullptr;
  RepeatForever* r = new RepeatForever();
  r->inner_ = action;
  action->retain();
  // The length of one pass, as the whole has no end.
  r->setDuration(action->getDuration());
  r->autorelease();
  return r;
}

RepeatForever::~RepeatForever() {
  if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  if (target_ && !inner_->isDone()) inner_->stop();
  ActionInterval::stop();
}

// Restarts the inner action for as long as dt lasts and reports no leftover. The guard ends the
// loop after about a thousand restarts in one call, when the inner duration is tiny against dt;
// time still left is then dropped.
float RepeatForever::advance(float dt) {
  retain();
  float left = dt;
  int guard = 0;
  while (target_) {
    left = inner_->advance(left);
    if (!target_ || !inner_->isDone()) break;
    inner_->stop();
    inner_->startWithTarget(target_);
    if (inner_->getDuration() <= 0 || ++guard > 1000) break;  // a zero-time body runs once a frame
  }
  release();
  return 0;
}

RepeatForever* RepeatForever::reverse() const { return create(inner_->reverse()); }
RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

}  // namespace engine
