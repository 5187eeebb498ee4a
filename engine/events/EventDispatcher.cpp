/*
 * Keeps one retained list of listeners and, for each event, builds a sorted snapshot of those now
 * listening and calls them in turn. A touch is remembered between calls: its began collects
 * claimers, and the later phases go to these alone until an end or cancel drops them. Callbacks
 * may re-enter the dispatcher, so removal only clears a flag, and purge() releases flagged
 * listeners once the outermost dispatch has ended. Nodes are held as plain pointers, so a node's
 * listeners have to be removed before it dies.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <map>

#include "engine/base/Log.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/NodeHost.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Device.h"

namespace engine {
// Sorting comes first because the loop stops at the first child whose z is not negative. With leaf
// children of z -1, 0 and 2 and next at 0, the child at -1 gets 0, the node 1, and the others 2
// and 3.
void numberInDrawingOrder(Node* node, std::map<const Node*, int>& order, int& next) {
  node->sortAllChildren();
  const auto& kids = node->getChildren();
  size_t i = 0;
  for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i)
    numberInDrawingOrder(kids[i], order, next);
  order[node] = next++;
  for (; i < kids.size(); ++i) numberInDrawingOrder(kids[i], order, next);
}

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* l, Node* node) {
  if (!l || !node || l->registered_) {
    log("EventDispatcher: listener is null or already added");
    return;
  }
  l->retain();
  l->registered_ = true;
  l->node_ = node;
  l->priority_ = 0;
  l->order_ = ++arrivals_;
  // A listener added before its node runs starts paused and stays silent until
  // resumeEventListenersForTarget clears the flag.
  l->paused_ = !node->isRunning();
  listeners_.push_back(l);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* l, int priority) {
  // Priority 0 is refused because it is the value scene-graph listeners carry.
  if (!l || l->registered_ || priority == 0) {
    log("EventDispatcher: listener is null, already added, or has priority 0");
    return;
  }
  l->retain();
  l->registered_ = true;
  l->node_ = nullptr;
  l->priority_ = priority;
  l->order_ = ++arrivals_;
  l->paused_ = false;
  listeners_.push_back(l);
}

void EventDispatcher::removeEventListener(EventListener* l) {
  if (!l || !l->registered_) return;
  l->registered_ = false;
  purge();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
  for (EventListener* l : listeners_)
    if (l->registered_ && l->node_ == node) l->registered_ = false;
  purge();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node) {
  for (EventListener* l : listeners_)
    if (l->node_ == node) l->paused_ = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* node) {
  for (EventListener* l : listeners_)
    if (l->node_ == node) l->paused_ = false;
}

void EventDispatcher::removeAllEventListeners() {
  for (EventListener* l : listeners_) l->registered_ = false;
  purge();
}

// Counts flags instead of taking the list's size, since removed listeners stay in the list until
// purge() can run.
size_t EventDispatcher::listenerCount() const {
  return std::count_if(listeners_.begin(), listeners_.end(),
                       [](const EventListener* l) { return l->registered_; });
}

// Does nothing while any dispatch is under way, nested ones included. The reference released here
// is the one taken when the listener was added.
void EventDispatcher::purge() {
  if (dispatching_ > 0) return;
  std::vector<EventListener*> keep;
  for (EventListener* l : listeners_) {
    if (l->registered_) {
      keep.push_back(l);
    } else {
      l->node_ = nullptr;
      l->release();
    }
  }
  listeners_.swap(keep);
}

bool EventDispatcher::inputAllowed() {
  NodeHost* host = NodeHost::get();
  return !host || host->acceptsInput();
}

// Asked when the snapshot is built and again before each callback of a new event, because an
// earlier callback may have removed, disabled or paused the listener.
bool EventDispatcher::listening(EventListener* l) const {
  if (!l->registered_ || !l->enabled_ || l->paused_) return false;
  return !l->node_ || l->node_->isRunning();
}

// Every listener returned carries an extra reference that the caller must release.
std::vector<EventListener*> EventDispatcher::ordered(EventListener::Type type) {
  std::vector<EventListener*> fixedLow, graph, fixedHigh;
  for (EventListener* l : listeners_) {
    if (l->type_ != type || !listening(l)) continue;
    if (l->node_)
      graph.push_back(l);
    else
      (l->priority_ < 0 ? fixedLow : fixedHigh).push_back(l);
  }
  // Equal priorities go in order of arrival: of two listeners at -1 that arrived 4th and 7th, the
  // 4th goes first. Scene-graph listeners on one node go the other way round.
  auto byPriority = [](const EventListener* a, const EventListener* b) {
    return a->priority_ != b->priority_ ? a->priority_ < b->priority_ : a->order_ < b->order_;
  };
  std::stable_sort(fixedLow.begin(), fixedLow.end(), byPriority);
  std::stable_sort(fixedHigh.begin(), fixedHigh.end(), byPriority);
  if (!graph.empty()) {
    std::map<const Node*, int> order;
    int next = 0;
    NodeHost* host = NodeHost::get();
    if (Node* scene = host ? host->getShownScene() : nullptr)
      numberInDrawingOrder(scene, order, next);
    auto rank = [&order](const EventListener* l) {
      auto it = order.find(l->node_);
      // A node outside the shown scene has no number; -1 puts its listeners behind those of every
      // node that is drawn.
      return it == order.end() ? -1 : it->second;
    };
    // Front-most first; for one node, the listener added last goes first.
    std::stable_sort(graph.begin(), graph.end(),
                     [&](const EventListener* a, const EventListener* b) {
                       int ra = rank(a), rb = rank(b);
                       return ra != rb ? ra > rb : a->order_ > b->order_;
                     });
  }
  std::vector<EventListener*> all = fixedLow;
  all.insert(all.end(), graph.begin(), graph.end());
  all.insert(all.end(), fixedHigh.begin(), fixedHigh.end());
  for (EventListener* l : all) l->retain();  // callbacks may remove them
  return all;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, const Vec2& location) {
  if (!enabled_) return;
  ++dispatching_;
  if (phase == TouchPhase::Began) {
    touchBegan(location);
  } else {
    touchFollowUp(phase, location);
  }
  --dispatching_;
  purge();
}

void EventDispatcher::touchBegan(const Vec2& location) {
  // The old touch is cancelled before input is checked, so its claimers hear the end even when the
  // new touch is then turned away.
  if (touch_) touchFollowUp(TouchPhase::Cancelled, touch_->getLocation());  // one finger only
  if (!inputAllowed()) return;
  touch_ = new Touch();
  touch_->begin(++touchIds_, location);
  std::vector<EventListener*> list = ordered(EventListener::Type::TouchOneByOne);
  std::vector<EventListener*> outer;
  // The outer order is set aside and put back afterwards, so a began dispatched from inside
  // another does not lose it.
  outer.swap(visiting_);
  visiting_ = list;
  Event event;
  for (EventListener* l : list) {
    auto* t = static_cast<EventListenerTouchOneByOne*>(l);
    if (!listening(t) || !t->onTouchBegan) continue;
    event.setCurrentTarget(t->node_);
    if (t->onTouchBegan(touch_, &event)) {
      // The claim holds its own reference, apart from the snapshot's, because it outlasts this
      // call.
      t->retain();
      claimers_.push_back(t);
      if (t->swallow_) break;
    }
    if (event.isStopped()) break;
  }
  visiting_.swap(outer);
  for (EventListener* l : list) l->release();
}

std::vector<EventListenerTouchOneByOne*> EventDispatcher::touchListenersInOrder() {
  // Only a list fresh from ordered() carries references to give back; visiting_ is borrowed from
  // the running began. The pointers returned are not retained for the caller.
  std::vector<EventListener*> list =
      visiting_.empty() ? ordered(EventListener::Type::TouchOneByOne) : visiting_;
  std::vector<EventListenerTouchOneByOne*> out;
  for (EventListener* l : list)
    if (listening(l)) out.push_back(static_cast<EventListenerTouchOneByOne*>(l));
  if (visiting_.empty())
    for (EventListener* l : list) l->release();
  return out;
}

void EventDispatcher::touchFollowUp(TouchPhase phase, const Vec2& location) {
  if (!touch_) return;
  Touch* touch = touch_;
  // A move goes through moveTo even when the place is unchanged; an end or cancel does so only
  // when it differs.
  if (phase == TouchPhase::Moved)
    touch->moveTo(location);
  else if (location != touch->getLocation())
    touch->moveTo(location);
  std::vector<EventListener*> list = claimers_;
  for (EventListener* l : list) l->retain();
  bool last = phase != TouchPhase::Moved;
  // Cleared before the callbacks run, so a callback that asks sees no active touch and may begin a
  // new one. The local touch and list carry this one to its end.
  if (last) {
    claimers_.clear();
    touch_ = nullptr;
  }
  Event event;
  for (EventListener* l : list) {
    auto* t = static_cast<EventListenerTouchOneByOne*>(l);
    // Only registration is checked, not listening(): a claimer paused or disabled since its began
    // still hears how the touch ends.
    if (!t->registered_) continue;
    event.setCurrentTarget(t->node_);
    if (phase == TouchPhase::Moved && t->onTouchMoved) t->onTouchMoved(touch, &event);
    if (phase == TouchPhase::Ended && t->onTouchEnded) t->onTouchEnded(touch, &event);
    if (phase == TouchPhase::Cancelled && t->onTouchCancelled) t->onTouchCancelled(touch, &event);
    if (event.isStopped()) break;
  }
  for (EventListener* l : list) l->release();
  if (last) {
    // On the last phase each claimer is released twice, once for this call's copy and once for the
    // claim made in touchBegan.
    for (EventListener* l : list) l->release();  // the claims
    touch->release();
  }
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
  // Releases are held back as well as presses, so a key pressed before a transition may never be
  // reported as released.
  if (!enabled_ || !inputAllowed()) return;
  ++dispatching_;
  std::vector<EventListener*> list = ordered(EventListener::Type::Keyboard);
  Event event;
  for (EventListener* l : list) {
    auto* k = static_cast<EventListenerKeyboard*>(l);
    if (!listening(k)) continue;
    event.setCurrentTarget(k->node_);
    auto& cb = pressed ? k->onKeyPressed : k->onKeyReleased;
    if (cb) cb(code, &event);
    if (event.isStopped()) break;
  }
  for (EventListener* l : list) l->release();
  --dispatching_;
  purge();
}

void EventDispatcher::dispatchAcceleration(const Acceleration& acc) {
  // inputAllowed() is not asked here, so acceleration still arrives during a transition.
  if (!enabled_ || !Device::isAccelerometerEnabled()) return;
  ++dispatching_;
  std::vector<EventListener*> list = ordered(EventListener::Type::Acceleration);
  Event event;
  // Listeners get a pointer to one shared copy: what one changes, the later ones see, while the
  // caller's value stays as it was.
  Acceleration copy = acc;
  for (EventListener* l : list) {
    auto* a = static_cast<EventListenerAcceleration*>(l);
    if (!listening(a)) continue;
    event.setCurrentTarget(a->node_);
    if (a->onAcceleration) a->onAcceleration(&copy, &event);
    if (event.isStopped()) break;
  }
  for (EventListener* l : list) l->release();
  --dispatching_;
  purge();
}

}  // namespace engine
