// Actions that happen at once: calls, visibility, placement, removal.
#pragma once
#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Math.h"

namespace engine {

// Calls a function without arguments. A call cannot be undone, so reverse returns a copy and a
// reversed sequence makes the same call at the mirrored position.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(const std::function<void()>& fn);
  void execute() override;
  CallFunc* reverse() const override { return clone(); }
  CallFunc* clone() const override { return create(fn_); }

 private:
  std::function<void()> fn_;
};

// Calls with the action's target.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(const std::function<void(Node*)>& fn);
  void execute() override;
  CallFuncN* reverse() const override { return clone(); }
  CallFuncN* clone() const override { return create(fn_); }

 private:
  // Receives the target set by startWithTarget; clones take the same function.
  std::function<void(Node*)> fn_;
};

// Makes the target visible. Its reverse is a Hide, whatever the node's visibility was before.
class Show : public ActionInstant {
 public:
  static Show* create();
  void execute() override;
  ActionInstant* reverse() const override;
  Show* clone() const override { return create(); }
};

// Hides the target, and reverses to a Show.
class Hide : public ActionInstant {
 public:
  static Hide* create();
  void execute() override;
  ActionInstant* reverse() const override;
  Hide* clone() const override { return create(); }
};

// Puts the target at a fixed position. The former position is not recorded, so reverse places it
// at the same point again.
class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  void execute() override;
  Place* reverse() const override { return clone(); }
  Place* clone() const override { return create(position_); }

 private:
  Vec2 position_;
};

// Takes the target out of its parent. Steps placed after it in a sequence run only if the removal
// did not stop the sequence.
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  void execute() override;
  RemoveSelf* reverse() const override { return clone(); }
  RemoveSelf* clone() const override { return create(cleanup_); }

 private:
  // Handed on to the node's removal call, and kept by clone and reverse.
  bool cleanup_ = true;
};

}  // namespace engine
