#include "platform/desktop/WindowLoop.h"

#include <SDL.h>

#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/renderer/Renderer.h"
#include "platform/shell/Input.h"
#include "platform/shell/SdlView.h"

namespace desktop {
using engine::Acceleration;
using engine::Application;
using engine::Director;
using engine::KeyCode;
using engine::Renderer;
using engine::Vec2;
using shell::SdlView;

namespace {
struct LoopState {
  SdlView* view;
  Application* app;
  const WindowLoopHooks* hooks;
  bool mouseDown = false;
  bool background = false;
  std::vector<Acceleration> pendingJerk;
  bool quit = false;
};

// False for a point on the backdrop beside the picture.
bool designPoint(SdlView* view, int x, int y, Vec2& design) {
  return Director::getInstance()->drawableToDesign(view->windowToDrawable(float(x), float(y)),
                                                   design);
}

// The picture follows the window's new size at once, even while the frame
// loop is stopped (in the background) and would not draw it.
void redrawIfStopped() {
  Director* d = Director::getInstance();
  if (!d->isAnimating()) d->drawScene();
}

void setBackground(LoopState& s, bool bg) {
  if (s.background == bg || !s.app) return;
  s.background = bg;
  if (bg)
    s.app->applicationDidEnterBackground();
  else
    s.app->applicationWillEnterForeground();
}

void handleKey(LoopState& s, SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      shell::input::keyReleased(KeyCode::KEY_BACK);
      break;
    case SDLK_SPACE:
      s.pendingJerk = shell::input::jerkReadings();
      break;
    case SDLK_F12:
      if (s.hooks->onScreenshotKey) s.hooks->onScreenshotKey();
      break;
    default:
      break;
  }
}

void handleWindowEvent(LoopState& s, const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      setBackground(s, true);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      setBackground(s, false);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      Renderer::getInstance()->invalidateWindow();
      setBackground(s, false);
      break;
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
      // A frame like the last one is not presented again: a window that
      // was covered or resized needs it whole.
      Renderer::getInstance()->invalidateWindow();
      redrawIfStopped();
      break;
    default:
      break;
  }
}

void handleEvent(LoopState& s, const SDL_Event& e) {
  Vec2 p;
  switch (e.type) {
    case SDL_QUIT:
      s.quit = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A press on the backdrop is no touch; a drag that leaves the picture
      // goes on (a finger slides off a device's edge the same way).
      if (e.button.button == SDL_BUTTON_LEFT && designPoint(s.view, e.button.x, e.button.y, p)) {
        s.mouseDown = true;
        shell::input::touchBegan(p);
      }
      break;
    case SDL_MOUSEMOTION:
      if (!s.mouseDown) break;
      designPoint(s.view, e.motion.x, e.motion.y, p);
      shell::input::touchMoved(p);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && s.mouseDown) {
        s.mouseDown = false;
        designPoint(s.view, e.button.x, e.button.y, p);
        shell::input::touchEnded(p);
      }
      break;
    case SDL_KEYUP:
      handleKey(s, e.key.keysym.sym);
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(s, e.window);
      break;
    default:
      break;
  }
}
}  // namespace

void runWindowLoop(SdlView* view, Application* app, const WindowLoopHooks& hooks) {
  LoopState s{view, app, &hooks, false, false, {}, false};
  Director* d = Director::getInstance();
  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  while (!s.quit && !d->isEnded()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(s, e);
    if (!s.pendingJerk.empty()) {
      const Acceleration& a = s.pendingJerk.front();
      shell::input::acceleration(a.x, a.y, a.z);
      s.pendingJerk.erase(s.pendingJerk.begin());
    }
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = double(now - last) / double(freq);
    double interval = d->getAnimationInterval();
    if (dt < interval) {
      SDL_Delay(Uint32((interval - dt) * 1000));
      continue;
    }
    last = now;
    // A long stall (a dragged window) must not jump the game forward.
    d->mainLoop(float(dt > 0.1 ? interval : dt));
  }
}

}  // namespace desktop
