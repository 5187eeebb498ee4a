// One sandwich through the real game, screen by screen: the application's
// own start-up, the scene manager's entries and the play-state globals
// where the road test plays taps and drags (the sawing, the frying), and
// the real input path for the decoration's choices and the bites.
//
// Each screen is reached, left alone until its opening animations are over
// and then handed to the hooks "at rest"; the decoration screen's next
// button and the eat screen have hooks of their own. A road starts on the
// loading or the home screen and ends on a new home screen.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/shell/GameDriver.h"

class DecorationLayer;
class EatLayer;
namespace engine {
class Node;
}

namespace perf {

// The screens in the order of the road, as the report names them.
const std::vector<std::string>& roadScreens();

class Road {
 public:
  struct Hooks {
    std::function<void(const std::string& screen)> atRest;
    // Must press the next button's work (DecorationLayer::onNextCallback).
    std::function<void(DecorationLayer*)> handOff;
    // On the eat screen at rest, after atRest("eat").
    std::function<void(EatLayer*)> atEat;
  };

  // settleScale shortens (below 1) the waits for the opening animations.
  explicit Road(shell::GameDriver& driver, float settleScale = 1)
      : driver_(driver), settleScale_(settleScale) {}
  // False (see failure()) when a screen did not come in time.
  bool play(const Hooks& hooks);
  const std::string& failure() const { return failure_; }

  // Taps the centre of a node through the input path.
  void tapNode(engine::Node* node);

 private:
  template <typename T>
  T* waitFor(const char* name, float seconds);
  void settle(float seconds) { driver_.wait(seconds * settleScale_); }
  void decorate(DecorationLayer* dec);
  void throwFavouritesAway();

  shell::GameDriver& driver_;
  float settleScale_;
  std::string failure_;
};

}  // namespace perf
