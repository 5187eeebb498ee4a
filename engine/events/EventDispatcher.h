// Delivers touches, keys and acceleration to listeners.
//
// Order for every event: fixed priorities below 0 (lowest first), then
// scene-graph listeners front-most node first (the reverse of drawing
// order), then fixed priorities above 0. A scene-graph listener hears
// nothing while its node is not running. Touches: a listener whose began
// returns true claims the touch; a swallowing claimer hides it from every
// later listener. Listeners may be added or removed from inside any
// callback; the change takes effect for the next event.
//
// While a scene transition runs, new touches and keys go nowhere: neither
// the screen that is leaving nor the one still fading in is asked anything.
// A touch that began before the transition still ends where it began.
#pragma once
#include <map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/events/EventListener.h"

namespace engine {

class Node;

// Every node under `root` numbered in drawing order from `next` on: its
// children of negative z, the node, then the rest (what covers what).
void numberInDrawingOrder(Node* root, std::map<const Node*, int>& order, int& next);

class EventDispatcher {
 public:
  ~EventDispatcher();
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  void addEventListenerWithFixedPriority(EventListener* listener, int priority);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node);
  void pauseEventListenersForTarget(Node* node);
  void resumeEventListenersForTarget(Node* node);
  void removeAllEventListeners();
  void setEnabled(bool v) { enabled_ = v; }
  bool isEnabled() const { return enabled_; }
  size_t listenerCount() const;

  // Input from the platform, in design units. One touch at a time.
  enum class TouchPhase { Began, Moved, Ended, Cancelled };
  void dispatchTouch(TouchPhase phase, const Vec2& location);
  void dispatchKey(KeyCode code, bool pressed);
  void dispatchAcceleration(const Acceleration& acc);  // needs the accelerometer switched on
  bool isTouchActive() const { return touch_ != nullptr; }
  // The touch listeners that are listening, in the order a new touch visits
  // them (during a touch's began, the order that touch uses).
  std::vector<EventListenerTouchOneByOne*> touchListenersInOrder();

 private:
  static bool inputAllowed();
  std::vector<EventListener*> ordered(EventListener::Type type);
  bool listening(EventListener* l) const;
  void purge();
  void touchBegan(const Vec2& location);
  void touchFollowUp(TouchPhase phase, const Vec2& location);

  std::vector<EventListener*> listeners_;
  std::vector<EventListener*> claimers_;  // retained while the touch lasts
  std::vector<EventListener*> visiting_;  // the order of the began being dispatched
  Touch* touch_ = nullptr;
  int touchIds_ = 0;
  unsigned arrivals_ = 0;
  int dispatching_ = 0;
  bool enabled_ = true;
};

}  // namespace engine
