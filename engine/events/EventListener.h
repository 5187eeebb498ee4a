// Listeners. Attach one to a node (scene-graph priority: front-most node
// first) or give it a fixed priority (below 0: before the scene graph,
// above 0: after it).
#pragma once
#include <functional>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/events/Touch.h"

namespace engine {

class Node;

// Where a touch listener may claim a touch: a rectangle in the coordinates
// of a node (turned, scaled and moved with it). A null space means the
// whole screen.
struct TouchArea {
  Node* space = nullptr;
  Rect rect;
};

class EventListener : public Ref {
 public:
  enum class Type { TouchOneByOne, Keyboard, Acceleration };
  Type getType() const { return type_; }
  void setEnabled(bool v) { enabled_ = v; }
  bool isEnabled() const { return enabled_; }

  // Dispatcher bookkeeping.
  Node* sceneGraphNode() const { return node_; }
  int fixedPriority() const { return priority_; }
  bool isRegistered() const { return registered_; }
  bool isPaused() const { return paused_; }
  void setPaused(bool v) { paused_ = v; }

 protected:
  explicit EventListener(Type t) : type_(t) {}
  friend class EventDispatcher;
  Type type_;
  bool enabled_ = true;
  bool registered_ = false;
  bool paused_ = false;
  Node* node_ = nullptr;
  int priority_ = 0;
  unsigned order_ = 0;  // arrival, for equal fixed priorities
};

class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();
  void setSwallowTouches(bool v) { swallow_ = v; }
  bool isSwallowTouches() const { return swallow_; }

  // Began returns whether this listener claims the touch; only a claimer
  // hears moved, ended and cancelled.
  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;
  // Optional: the area began claims in, for those that ask what lies where
  // (the game's rule that a control takes a touch only where it is seen).
  std::function<TouchArea()> touchArea;

  // A swallowing listener that hands the four phases to the target's own
  // onTouchBegan/Moved/Ended/Cancelled (widgets that drive themselves).
  template <typename T>
  static EventListenerTouchOneByOne* forwardingTo(T* target) {
    auto* l = create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [target](Touch* t, Event* e) { return target->onTouchBegan(t, e); };
    l->onTouchMoved = [target](Touch* t, Event* e) { target->onTouchMoved(t, e); };
    l->onTouchEnded = [target](Touch* t, Event* e) { target->onTouchEnded(t, e); };
    l->onTouchCancelled = [target](Touch* t, Event* e) { target->onTouchCancelled(t, e); };
    return l;
  }

 private:
  friend class EventDispatcher;
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
  bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();
  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;

 private:
  EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

class EventListenerAcceleration : public EventListener {
 public:
  static EventListenerAcceleration* create(const std::function<void(Acceleration*, Event*)>& cb);
  std::function<void(Acceleration*, Event*)> onAcceleration;

 private:
  EventListenerAcceleration() : EventListener(Type::Acceleration) {}
};

}  // namespace engine
