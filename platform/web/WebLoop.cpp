#include "WebLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>

#include "PageWaits.h"
#include "engine/director/Director.h"
#include "platform/shell/AppFactory.h"
#include "platform/shell/Input.h"
#include "platform/shell/SdlView.h"

using engine::Director;

namespace web {
namespace {

WebLoop* g_loop = nullptr;

constexpr long long kMouseFinger = -1;
constexpr double kLongestFrame = 0.1;

// The page's loading note stays until the game has drawn.
EM_JS(void, showFirstFrame, (), {
  if (Module.platteryFirstFrame) Module.platteryFirstFrame();
});

// The page offers a new game once this one has ended.
EM_JS(void, showGameEnded, (), {
  if (Module.platteryEnded) Module.platteryEnded();
});

}  // namespace

WebLoop* currentLoop() { return g_loop; }

WebLoop::WebLoop(const shell::BootOptions& options, bool drivenByHand)
    : drivenByHand_(drivenByHand) {
  // A finger is a finger: no mouse events made from it, none the other way.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  booted_ = driver_.boot(options, shell::makeApplication);
}

void WebLoop::start() {
  g_loop = this;
  lastTime_ = emscripten_get_now();
  emscripten_set_main_loop_arg(&WebLoop::animationFrame, this, 0, 0);
}

void WebLoop::animationFrame(void* self) {
  auto* loop = static_cast<WebLoop*>(self);
  double now = emscripten_get_now();
  double dt = (now - loop->lastTime_) / 1000;
  loop->lastTime_ = now;
  if (loop->drivenByHand_) return;
  // A long stall (a tab in the background) must not jump the game forward;
  // a slow device still plays in real time up to 10 frames a second.
  if (dt <= 0) dt = Director::getInstance()->getAnimationInterval();
  loop->frame(std::min(dt, kLongestFrame));
}

void WebLoop::frame(double seconds) {
  Director* d = Director::getInstance();
  if (d->isEnded()) return;
  pollEvents();
  deliverPageAnswers();
  if (!pendingJerk_.empty()) {
    const engine::Acceleration& a = pendingJerk_.front();
    shell::input::acceleration(a.x, a.y, a.z);
    pendingJerk_.erase(pendingJerk_.begin());
  }
  d->mainLoop(float(seconds));
  if (!drewFirstFrame_) {
    drewFirstFrame_ = true;
    showFirstFrame();
  }
  if (d->isEnded()) {
    emscripten_cancel_main_loop();
    showGameEnded();
  }
}

void WebLoop::stepFrames(int count) {
  for (int i = 0; i < count; ++i) frame(shell::GameDriver::kStep);
}

engine::Vec2 WebLoop::designPoint(float x, float y) const {
  engine::Size drawable = driver_.view()->getDrawableSize();
  engine::Vec2 design;
  Director::getInstance()->drawableToDesign(engine::Vec2(x * drawable.width, y * drawable.height),
                                            design);
  return design;
}

void WebLoop::fingerDown(long long id, float x, float y) {
  if (fingerActive_) return;  // one finger at a time
  fingerActive_ = true;
  finger_ = id;
  shell::input::touchBegan(designPoint(x, y));
}

void WebLoop::fingerMove(long long id, float x, float y) {
  if (fingerActive_ && id == finger_) shell::input::touchMoved(designPoint(x, y));
}

void WebLoop::fingerUp(long long id, float x, float y) {
  if (!fingerActive_ || id != finger_) return;
  fingerActive_ = false;
  shell::input::touchEnded(designPoint(x, y));
}

// A window point (CSS pixels) as a share of the canvas.
engine::Vec2 WebLoop::canvasShare(int x, int y) const {
  engine::Size drawable = driver_.view()->getDrawableSize();
  engine::Vec2 px = driver_.view()->windowToDrawable(float(x), float(y));
  return engine::Vec2(px.x / drawable.width, px.y / drawable.height);
}

void WebLoop::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_FINGERDOWN:
        fingerDown(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
        break;
      case SDL_FINGERMOTION:
        fingerMove(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
        break;
      case SDL_FINGERUP:
        fingerUp(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          engine::Vec2 p = canvasShare(e.button.x, e.button.y);
          fingerDown(kMouseFinger, p.x, p.y);
        }
        break;
      case SDL_MOUSEMOTION: {
        engine::Vec2 p = canvasShare(e.motion.x, e.motion.y);
        fingerMove(kMouseFinger, p.x, p.y);
        break;
      }
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
          engine::Vec2 p = canvasShare(e.button.x, e.button.y);
          fingerUp(kMouseFinger, p.x, p.y);
        }
        break;
      case SDL_KEYUP:
        switch (e.key.keysym.sym) {
          case SDLK_ESCAPE:
          case SDLK_BACKSPACE:
          case SDLK_AC_BACK:
            shell::input::keyReleased(engine::KeyCode::KEY_BACK);
            break;
          case SDLK_SPACE:
            pendingJerk_ = shell::input::jerkReadings();
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
}

void WebLoop::back() { shell::input::keyReleased(engine::KeyCode::KEY_BACK); }

void WebLoop::motion(double x, double y, double z) { shell::input::acceleration(x, y, z); }

void WebLoop::setHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (hidden)
    driver_.background();
  else
    driver_.foreground();
}

}  // namespace web
