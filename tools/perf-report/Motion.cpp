#include "Motion.h"

#include "Clock.h"
#include "Road.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"

namespace perf {

namespace {

// The report's screen names (roadScreens()) and what moves on each.
const char* const kScreenKinds[][2] = {
    {"home", "home: the logo and the stars"},
    {"choose bread", "choose bread and meat: page turns"},
    {"choose meat", "choose bread and meat: page turns"},
    {"cut bread", "cut bread: the knife"},
    {"fry meat", "fry meat: oil, stove, drags, flips"},
    {"decoration", "decoration: tabs, fillings, drags"},
    {"eat", "eat: bites and drinking"},
    {"favourites", "favourites: the grid"},
};
const char* const kFades = "screen changes: the fades";
const char* const kDialogs = "dialogs and notices";
const char* const kLoading = "loading";

}  // namespace

const std::vector<std::string>& motionKinds() {
  static const std::vector<std::string> kinds = [] {
    std::vector<std::string> k = {kLoading};
    for (const auto& pair : kScreenKinds)
      if (k.back() != pair[1]) k.push_back(pair[1]);
    k.push_back(kDialogs);
    k.push_back(kFades);
    return k;
  }();
  return kinds;
}

std::string motionKindOf(engine::Scene* scene) {
  if (dynamic_cast<engine::TransitionScene*>(scene)) return kFades;
  if (showsDialog(scene)) return kDialogs;
  std::string screen = screenOf(scene);
  for (const auto& pair : kScreenKinds)
    if (screen == pair[0]) return pair[1];
  return kLoading;
}

void MotionSamples::add(const std::string& kind, double ms) {
  byKind[kind].push_back(ms);
  all.push_back(ms);
}

// A frame lasts from the end of the one before, so that a tap handled
// between two frames (the input path runs it there, as a device's loop does
// at a frame's start) weighs on the frame it lands in. A screen change
// begins in two frames: the one it is asked for in (the new screen is built
// there, at a tap or in a callback), and the fade's first, the next.
MotionWatch::MotionWatch(shell::GameDriver& driver) : driver_(driver) {
  driver_.setStepWatch([this](const std::function<void()>& frame) {
    if (paused_) return frame();
    std::string kind = motionKindOf(driver_.runningScene());
    if (lastEnd_ < 0) {
      finishGpu();
      lastEnd_ = wallMs();
    }
    frame();
    finishGpu();
    double end = wallMs();
    samples.add(kind, end - lastEnd_);
    bool changing = engine::Director::getInstance()->isTransitionRunning();
    bool asked = changing && !changingBefore_;
    bool faded = kind != kFades && motionKindOf(driver_.runningScene()) == kFades;
    if (asked || faded) samples.screenChanges.push_back(end - lastEnd_);
    changingBefore_ = changing;
    lastEnd_ = end;
  });
}

void MotionWatch::setPaused(bool paused) {
  paused_ = paused;
  lastEnd_ = -1;
  changingBefore_ = engine::Director::getInstance()->isTransitionRunning();
}

MotionWatch::~MotionWatch() { driver_.setStepWatch(nullptr); }

}  // namespace perf
