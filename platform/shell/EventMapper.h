// SDL's events as the game's input, written once for every front end that
// reads SDL's queue (the desktop window and the browser):
// - the left mouse button or a finger is the one touch (a second finger
//   while one is down is ignored, and so are the events SDL makes of the one
//   from the other);
// - a touch that begins on the backdrop beside the picture is no touch: a
//   child taps what the picture shows, and nothing is shown there. One that
//   began on the picture goes on wherever it moves, as a finger slides off a
//   device's edge;
// - Escape, Backspace or the back key is back, Space a jerk of the device,
//   one reading a frame (step()).
// Quitting, the window's events and other keys are the front end's.
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/base/Math.h"
#include "engine/events/Touch.h"

namespace shell {

class SdlView;

class EventMapper {
 public:
  explicit EventMapper(SdlView* view) : view_(view) {}
  // False for an event it leaves to the caller.
  bool handle(const SDL_Event& e);
  // Once a frame, before the frame: the next reading of a jerk under way.
  void step();

 private:
  static constexpr SDL_FingerID kMouse = -1;
  void down(SDL_FingerID finger, const engine::Vec2& drawable);
  void move(SDL_FingerID finger, const engine::Vec2& drawable);
  void up(SDL_FingerID finger, const engine::Vec2& drawable);
  bool key(SDL_Keycode key);
  engine::Vec2 mousePixel(int x, int y) const;
  engine::Vec2 fingerPixel(float x, float y) const;

  SdlView* view_;
  bool touching_ = false;
  SDL_FingerID finger_ = 0;
  std::vector<engine::Acceleration> jerk_;
};

}  // namespace shell
