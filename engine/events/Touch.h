// One finger on the screen, in design units.
#pragma once
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
 public:
  static Touch* create() {
    Touch* t = new Touch();
    t->autorelease();
    return t;
  }
  int getID() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }

  void begin(int id, const Vec2& p) {
    id_ = id;
    start_ = previous_ = location_ = p;
  }
  void moveTo(const Vec2& p) {
    previous_ = location_;
    location_ = p;
  }

 private:
  int id_ = 0;
  Vec2 location_, previous_, start_;
};

// Passed with every event; a handler may stop later listeners from seeing it.
class Event {
 public:
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }
  void reset() { stopped_ = false; }
  Ref* getCurrentTarget() const { return target_; }
  void setCurrentTarget(Ref* t) { target_ = t; }

 private:
  bool stopped_ = false;
  Ref* target_ = nullptr;
};

struct Acceleration {
  double x = 0, y = 0, z = 0;  // g
  double timestamp = 0;        // seconds
};

// Key codes the game reads.
enum class KeyCode : int {
  KEY_NONE = 0,
  KEY_BACK = 6,  // the device's back key (Escape and Backspace on the desktop)
  KEY_MENU = 15,
  KEY_SPACE = 59,
};

}  // namespace engine
