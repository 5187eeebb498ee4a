/*
 * Builds the three kinds of listener on the heap and hands each back autoreleased, so a caller
 * that keeps the pointer for later must retain it, as Menu does.
 */
#include "engine/events/EventListener.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  auto* l = new EventListenerTouchOneByOne();
  l->autorelease();
  return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
  auto* l = new EventListenerKeyboard();
  l->autorelease();
  return l;
}

EventListenerAcceleration* EventListenerAcceleration::create(
    const std::function<void(Acceleration*, Event*)>& cb) {
  auto* l = new EventListenerAcceleration();
  l->onAcceleration = cb;
  l->autorelease();
  return l;
}

}  // namespace engine
