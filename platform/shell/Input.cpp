/*
 * Passes touches, key releases and motion readings straight to the dispatcher of the current
 * Director, one dispatch per call. Nothing is queued or remembered here, so callers must keep
 * Began, Moved and Ended in order themselves.
 */
#include "platform/shell/Input.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"

namespace shell {
namespace input {
using engine::Acceleration;
using engine::Director;
using engine::EventDispatcher;
using engine::KeyCode;
using engine::Vec2;

namespace {
EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
}  // namespace

void touchBegan(const Vec2& p) {
  dispatcher()->dispatchTouch(EventDispatcher::TouchPhase::Began, p);
}
void touchMoved(const Vec2& p) {
  dispatcher()->dispatchTouch(EventDispatcher::TouchPhase::Moved, p);
}
void touchEnded(const Vec2& p) {
  dispatcher()->dispatchTouch(EventDispatcher::TouchPhase::Ended, p);
}
void touchCancelled(const Vec2& p) {
  dispatcher()->dispatchTouch(EventDispatcher::TouchPhase::Cancelled, p);
}
void keyReleased(KeyCode code) { dispatcher()->dispatchKey(code, false); }

void acceleration(double x, double y, double z) {
  Acceleration a;
  a.x = x;
  a.y = y;
  a.z = z;
  a.timestamp = Director::getInstance()->getElapsedTime();
  dispatcher()->dispatchAcceleration(a);
}

// Only builds the readings; the caller sends them, one per frame. z stays at -1 throughout while y
// runs 0, -0.5, -0.5, 0, so a whole jerk takes four frames.
std::vector<Acceleration> jerkReadings() {
  std::vector<Acceleration> r(4);
  for (Acceleration& a : r) a.z = -1;
  r[0].y = 0;
  r[1].y = -0.5;  // the fall a jerk makes
  r[2].y = -0.5;
  r[3].y = 0;
  return r;
}

}  // namespace input
}  // namespace shell
