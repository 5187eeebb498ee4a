// Runs the actions of every node. Actions may start and stop actions (their
// own included) from inside a step; removals are deferred to the end of the
// walk. Each running action is retained until it ends or is stopped.
#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
 public:
  ~ActionManager();
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  void removeActionByTag(int tag, Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  void update(float dt);

 private:
  struct Entry {
    Action* action;
    Node* target;
    bool paused;
    bool removed;
  };
  void purge();
  std::vector<Entry> entries_;
  int walking_ = 0;
};

}  // namespace engine
