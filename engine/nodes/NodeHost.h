// What a node asks of the engine that runs it. A node's actions, timers and
// listeners live in the director's managers, which stand above the nodes:
// the nodes reach them through this face, which the director wears, so the
// scene graph needs nothing from the folders built on it.
//
// `get()` is the director (made on first use, as `Director::getInstance`);
// null only in a program without one, where a node's calls do nothing.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/Math.h"

namespace engine {

class Action;
class EventDispatcher;
class Node;

class NodeHost {
 public:
  static NodeHost* get();
  // The director installs where `get` finds it.
  static void setSource(NodeHost* (*source)());

  virtual ~NodeHost() = default;

  // Everything a node has in the managers: dropped, paused or resumed at once.
  virtual void forgetTarget(Node* node) = 0;
  virtual void pauseTarget(Node* node) = 0;
  virtual void resumeTarget(Node* node) = 0;

  virtual void addAction(Action* action, Node* target, bool paused) = 0;
  virtual void removeAction(Action* action) = 0;
  virtual void removeAllActionsFromTarget(Node* target) = 0;
  virtual void removeActionByTag(int tag, Node* target) = 0;
  virtual Action* getActionByTag(int tag, const Node* target) const = 0;
  virtual size_t getNumberOfRunningActionsInTarget(const Node* target) const = 0;

  virtual void schedule(const std::function<void(float)>& cb, const void* target, float interval,
                        unsigned repeat, float delay, bool paused, const std::string& key) = 0;
  virtual void unschedule(const std::string& key, const void* target) = 0;
  virtual void unscheduleAllForTarget(const void* target) = 0;
  virtual bool isScheduled(const std::string& key, const void* target) const = 0;

  // The screen the nodes are shown on.
  virtual Size getWinSize() const = 0;
  virtual Size getVisibleSize() const = 0;
  // The scene on screen (null before the first), whose listeners hear input.
  virtual Node* getShownScene() const = 0;
  // False while a scene transition runs: touches and keys go nowhere.
  virtual bool acceptsInput() const = 0;
  virtual EventDispatcher* getEventDispatcher() const = 0;
};

}  // namespace engine
