// Actions change a node over time. Interval actions reach their exact end
// value at their duration; a finished step hands its leftover time to the
// next one, so sequences never drift at a fixed frame rate.
#pragma once
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;
  virtual void startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
  }
  virtual void stop() { target_ = nullptr; }
  virtual bool isDone() const = 0;
  // Advances by dt; returns the time not used because the action finished
  // (0 while it still runs).
  virtual float advance(float dt) = 0;
  // New action that undoes this one; null (with a log line) where none exists.
  virtual Action* reverse() const = 0;
  virtual Action* clone() const = 0;
  Node* getTarget() const { return target_; }
  Node* getOriginalTarget() const { return originalTarget_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

 protected:
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  int tag_ = INVALID_TAG;
};

// Actions with a duration; subclasses implement update(t) for t in [0, 1].
class ActionInterval : public Action {
 public:
  float getDuration() const { return duration_; }
  float getElapsed() const { return static_cast<float>(elapsed_); }
  void startWithTarget(Node* target) override;
  bool isDone() const override { return done_; }
  float advance(float dt) override;
  virtual void update(float t) = 0;
  ActionInterval* reverse() const override = 0;
  ActionInterval* clone() const override = 0;

 protected:
  void setDuration(float d) { duration_ = d > 0 ? d : 0; }
  float duration_ = 0;
  double elapsed_ = 0;
  bool done_ = false;
};

// Instant actions finish in their first step and pass all of it on.
class ActionInstant : public ActionInterval {
 public:
  float advance(float dt) override;
  void update(float t) override;
  virtual void execute() = 0;
};

}  // namespace engine
