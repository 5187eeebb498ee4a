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
    : drivenByHand_(drivenByHand), input_(nullptr) {
  // A finger is a finger: no mouse events made from it, none the other way.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  booted_ = driver_.boot(options, shell::makeApplication);
  input_ = shell::EventMapper(driver_.view());
}

void WebLoop::start() {
  g_loop = this;
  lastTime_ = emscripten_get_now();
  // The first zero leaves the pace to the browser's requestAnimationFrame; the second lets start()
  // return at once, so this object must outlive the loop.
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
  input_.step();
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

void WebLoop::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) input_.handle(e);
}

void WebLoop::back() { shell::input::keyReleased(engine::KeyCode::KEY_BACK); }

// Dispatched at once, not queued behind pendingJerk_.
void WebLoop::motion(double x, double y, double z) { shell::input::acceleration(x, y, z); }

// A repeated report of the same state stops here, so the application hears only of changes.
void WebLoop::setHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (hidden)
    driver_.background();
  else
    driver_.foreground();
}

}  // namespace web
