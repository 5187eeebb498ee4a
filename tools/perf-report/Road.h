// One sandwich through the real game: roads/sandwich.script, the road the
// demo and the end-to-end test play, played by the desktop's script runner
// with the application's own start-up and the engine's input path.
//
// At the road's marks where a screen has come to rest the hooks measure it;
// the tap after the `decorated` mark (the next button) hands its release to
// a hook of its own, and the eat screen has one too. Shots are not taken. A
// road starts on the loading or the home screen and ends on a new home
// screen, so that roads can follow each other. The road's places fit a
// frame of the layout area's shape (2:3).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/Script.h"
#include "platform/shell/GameDriver.h"

class EatLayer;
namespace engine {
class Scene;
}

namespace perf {

// The screens in the order of the road, as the report names them.
const std::vector<std::string>& roadScreens();
// The one of them running (not inside a transition); empty for another.
std::string screenOf(engine::Scene* scene);
// A dialog or notice shows over the screen.
bool showsDialog(engine::Scene* scene);

class Road {
 public:
  struct Hooks {
    std::function<void(const std::string& screen)> atRest;
    // Must call release() once: the finger leaving the next button, which
    // does the hand-off's work (DecorationLayer::onNextCallback).
    std::function<void(const std::function<void()>& release)> handOff;
    // On the eat screen at rest, after atRest("eat").
    std::function<void(EatLayer*)> atEat;
  };

  explicit Road(shell::GameDriver& driver);
  // False (see failure()) when the road cannot be read or a screen did not
  // come where the road expects it.
  bool play(const Hooks& hooks);
  const std::string& failure() const { return failure_; }

 private:
  desktop::HookSays atMark(const desktop::ScriptCommand& mark, const Hooks& hooks);
  void throwFavouritesAway();

  shell::GameDriver& driver_;
  desktop::Script script_;
  bool handOffNext_ = false;
  std::string failure_;
};

}  // namespace perf
