/*
 * Turns SDL mouse, finger and key events into the single touch, the back key and the jerk readings
 * that shell::input takes. handle() sorts the events and converts positions to drawable pixels;
 * down(), move() and up() turn those into design units and share one touch state, so mouse and
 * finger follow the same path. Space only fills a queue, which step() empties one reading per
 * call.
 */
#include "platform/shell/EventMapper.h"

#include "engine/director/Director.h"
#include "platform/shell/Input.h"
#include "platform/shell/SdlView.h"

namespace shell {
using engine::Director;
using engine::Vec2;

namespace {
// False for a pixel on the backdrop; `design` is set either way.
bool toDesign(const Vec2& drawable, Vec2& design) {
  return Director::getInstance()->drawableToDesign(drawable, design);
}
}  // namespace

bool EventMapper::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Other buttons and mouse events made from a finger still count as handled, so the caller
      // does not act on them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        down(kMouse, mousePixel(e.button.x, e.button.y));
      else
        up(kMouse, mousePixel(e.button.x, e.button.y));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) move(kMouse, mousePixel(e.motion.x, e.motion.y));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      Vec2 p = fingerPixel(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERDOWN)
        down(e.tfinger.fingerId, p);
      else if (e.type == SDL_FINGERMOTION)
        move(e.tfinger.fingerId, p);
      else
        up(e.tfinger.fingerId, p);
      return true;
    }
    case SDL_KEYUP:
      return key(e.key.keysym.sym);
    default:
      return false;
  }
}

void EventMapper::step() {
  if (jerk_.empty()) return;
  const engine::Acceleration& a = jerk_.front();
  input::acceleration(a.x, a.y, a.z);
  jerk_.erase(jerk_.begin());
}

void EventMapper::down(SDL_FingerID finger, const Vec2& drawable) {
  Vec2 p;
  // A refused press leaves touching_ false, so the moves and the release that follow it are
  // dropped too.
  if (touching_ || !toDesign(drawable, p)) return;
  touching_ = true;
  finger_ = finger;
  input::touchBegan(p);
}

void EventMapper::move(SDL_FingerID finger, const Vec2& drawable) {
  if (!touching_ || finger != finger_) return;
  Vec2 p;
  // The result is ignored because p is set even on the backdrop, which lets the touch go on
  // outside the picture.
  toDesign(drawable, p);
  input::touchMoved(p);
}

void EventMapper::up(SDL_FingerID finger, const Vec2& drawable) {
  if (!touching_ || finger != finger_) return;
  touching_ = false;
  Vec2 p;
  toDesign(drawable, p);
  input::touchEnded(p);
}

bool EventMapper::key(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      input::keyReleased(engine::KeyCode::KEY_BACK);
      return true;
    case SDLK_SPACE:
      // Replaces any readings left, so Space during a jerk starts it again from the first one.
      jerk_ = input::jerkReadings();
      return true;
    default:
      return false;
  }
}

// Window points (what SDL reports for the mouse) to drawable pixels.
Vec2 EventMapper::mousePixel(int x, int y) const {
  return view_->windowToDrawable(float(x), float(y));
}

// A finger's place is a share of the window (0..1).
Vec2 EventMapper::fingerPixel(float x, float y) const {
  // With a drawable 1280 pixels wide, x = 0.25 gives 320.
  engine::Size drawable = view_->getDrawableSize();
  return Vec2(x * drawable.width, y * drawable.height);
}

}  // namespace shell
