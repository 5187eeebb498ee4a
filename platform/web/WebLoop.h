// The browser's frame loop: one game frame per animation frame of the page
// (emscripten_set_main_loop_arg, no blocking loop), with the loop's state on
// the heap for the page's whole life.
//
// Input, as SDL reports it from the page, goes through shell::EventMapper,
// as on the desktop (the finger or mouse, back, the jerk). The page itself reports what
// SDL does not see (web::pageBack, web::pageMotion, web::pageVisibility):
// the browser's back, the motion sensor and the page being hidden.
//
// Driven by hand (tests), the loop stops running on its own and each
// web::stepFrames call runs frames of exactly 1/60 s, each after the input
// that arrived before it, the way the desktop's script runner does.
#pragma once
#include "platform/shell/EventMapper.h"
#include "platform/shell/GameDriver.h"

namespace web {

class WebLoop {
 public:
  WebLoop(const shell::BootOptions& options, bool drivenByHand);
  bool booted() const { return booted_; }
  void start();  // hands the frames to the browser; returns at once

  void frame(double seconds);  // input, one reading of a jerk, one game frame
  void stepFrames(int count);  // driven by hand only
  void back();
  void motion(double x, double y, double z);  // in g, the engine's axes
  void setHidden(bool hidden);
  shell::GameDriver& driver() { return driver_; }
  bool drivenByHand() const { return drivenByHand_; }

 private:
  static void animationFrame(void* self);
  void pollEvents();

  shell::GameDriver driver_;
  bool booted_ = false;
  bool drivenByHand_ = false;
  bool hidden_ = false;
  bool drewFirstFrame_ = false;
  double lastTime_ = 0;
  shell::EventMapper input_;
};

// The loop of the page, once started (null before).
WebLoop* currentLoop();

}  // namespace web
