#include "platform/desktop/WindowLoop.h"

#include <SDL.h>

#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/renderer/Renderer.h"
#include "platform/shell/EventMapper.h"
#include "platform/shell/SdlView.h"

namespace desktop {
using engine::Application;
using engine::Director;
using engine::Renderer;
using shell::SdlView;

namespace {
struct LoopState {
  Application* app;
  const WindowLoopHooks* hooks;
  shell::EventMapper input;
  bool background = false;
  bool quit = false;
};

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
  if (s.input.handle(e)) return;
  switch (e.type) {
    case SDL_QUIT:
      s.quit = true;
      break;
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_F12 && s.hooks->onScreenshotKey) s.hooks->onScreenshotKey();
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
  LoopState s{app, &hooks, shell::EventMapper(view)};
  Director* d = Director::getInstance();
  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  while (!s.quit && !d->isEnded()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(s, e);
    s.input.step();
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
