/*
 * Turns the touches of one listener into highlight changes and callback events. A touch is claimed
 * only after the visibility test and then the enabled and hit tests pass. Each handler settles the
 * highlight before it raises its event, so the callback already sees the new state.
 */
#include "engine/ui/Widget.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/TouchRule.h"

namespace engine {
namespace {
EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
}  // namespace

Widget::~Widget() {
  if (listener_) listener_->release();
}

bool Widget::init() {
  listener_ = EventListenerTouchOneByOne::forwardingTo(this);
  // Reads contentSize_ at each call, so a later resize moves the touch area with it.
  listener_->touchArea = [this] {
    return TouchArea{this, Rect(0, 0, contentSize_.width, contentSize_.height)};
  };
  // This own reference keeps the listener usable while it is unregistered, so touch can be enabled
  // again.
  listener_->retain();
  setTouchEnabled(true);
  return true;
}

void Widget::setTouchEnabled(bool enabled) {
  touchEnabled_ = enabled;
  // Before init there is no listener and only the flag changes; init then sets it to true.
  if (!listener_) return;
  if (enabled && !listener_->isRegistered())
    dispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
  if (!enabled) {
    if (listener_->isRegistered()) dispatcher()->removeEventListener(listener_);
    setHighlighted(false);
  }
}

void Widget::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) setHighlighted(false);
}

void Widget::setHighlighted(bool highlighted) {
  // Repeated values stop here, so onTouchMoved can call this for every move.
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  onHighlightChanged();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
  Vec2 p = convertToNodeSpace(worldPoint);
  return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(p);
}

void Widget::raiseTouchEvent(TouchEventType type) {
  if (!touchCallback_) return;
  // The callback may drop the last other reference; release() can then destroy the widget, so
  // handlers must use no member after this call.
  retain();
  TouchCallback callback = touchCallback_;  // the callback may replace itself
  callback(this, type);
  release();
}

bool Widget::onTouchBegan(Touch* touch, Event* event) {
  return isTouchSeenAt(listener_, touch->getLocation()) && beganWhereSeen(touch, event);
}

bool Widget::beganWhereSeen(Touch* touch, Event*) {
  if (!touchEnabled_ || !enabled_ || !hitTest(touch->getLocation())) return false;
  setHighlighted(true);
  raiseTouchEvent(TouchEventType::BEGAN);
  return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
  setHighlighted(enabled_ && hitTest(touch->getLocation()));
  raiseTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
  bool inside = hitTest(touch->getLocation());
  setHighlighted(false);
  raiseTouchEvent(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch*, Event*) {
  setHighlighted(false);
  raiseTouchEvent(TouchEventType::CANCELED);
}

}  // namespace engine
