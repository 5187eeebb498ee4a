// Every frame a road plays, timed whole (the GPU's work waited for) and
// sorted by what moves in it: what a child watches, not only still screens.
// The frames the report spends measuring screens at rest and its hitches
// are left out (pause them). Children.h has the same road in a real window.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/shell/GameDriver.h"

namespace perf {

// What moves, in the order the report's rows give them.
const std::vector<std::string>& motionKinds();

struct MotionSamples {
  std::map<std::string, std::vector<double>> byKind;  // finished frames, ms
  std::vector<double> all;
  // The frames a change of screen begins in: the one it is asked for in
  // (where the new screen is built) and the fade's first.
  std::vector<double> screenChanges;
  std::string problem;  // why nothing was measured
  void add(const std::string& kind, double ms);
};

class MotionWatch {
 public:
  explicit MotionWatch(shell::GameDriver& driver);
  ~MotionWatch();
  void setPaused(bool paused);
  MotionSamples samples;

 private:
  shell::GameDriver& driver_;
  bool paused_ = false;
  double lastEnd_ = -1;          // when the last timed frame ended; -1: none yet
  bool changingBefore_ = false;  // a screen change under way after the last frame
};

// What moves in the running scene now: one of motionKinds().
std::string motionKindOf(engine::Scene* scene);

}  // namespace perf
