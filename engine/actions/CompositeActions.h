// Sequence, Spawn, Repeat and RepeatForever. Leftover time of a finished
// step flows into the next, so a chain's total equals the sum of its parts.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// Runs its steps one after another on the same target, with one step active at a time.
class Sequence : public ActionInterval {
 public:
  // Null entries are skipped; null when nothing is left.
  static Sequence* create(std::initializer_list<ActionInterval*> actions);
  static Sequence* create(const std::vector<ActionInterval*>& actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  float advance(float dt) override;
  // Empty because the work is done in advance, which passes real time to the steps; a single
  // progress value is not used.
  void update(float) override {}
  Sequence* reverse() const override;
  Sequence* clone() const override;

 protected:
  ~Sequence() override;
  // One reference is held per entry, released in the destructor; after create the list has no
  // nulls and is not empty.
  std::vector<ActionInterval*> actions_;
  // Index of the active step; equals the list size once the sequence has finished.
  size_t current_ = 0;
};

// Runs its children at the same time and finishes when the last of them does.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<ActionInterval*> actions);
  static Spawn* create(const std::vector<ActionInterval*>& actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  float advance(float dt) override;
  void update(float) override {}
  Spawn* reverse() const override;
  Spawn* clone() const override;

 protected:
  ~Spawn() override;
  std::vector<ActionInterval*> actions_;
};

// Runs one inner action times_ times, restarting the same object for each pass.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(ActionInterval* action, unsigned times);
  void startWithTarget(Node* target) override;
  void stop() override;
  float advance(float dt) override;
  void update(float) override {}
  Repeat* reverse() const override;
  Repeat* clone() const override;

 protected:
  ~Repeat() override;
  ActionInterval* inner_ = nullptr;
  // count_ holds the passes completed since the last start.
  unsigned times_ = 1, count_ = 0;
};

// Restarts its inner action until it is stopped from outside.
class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(ActionInterval* action);
  void startWithTarget(Node* target) override;
  void stop() override;
  // Never done, so a Sequence does not get past it and a Spawn holding it does not finish.
  bool isDone() const override { return false; }
  float advance(float dt) override;
  void update(float) override {}
  RepeatForever* reverse() const override;
  RepeatForever* clone() const override;

 protected:
  ~RepeatForever() override;
  ActionInterval* inner_ = nullptr;
};

}  // namespace engine
