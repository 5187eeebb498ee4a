/*
 * Plays the sandwich script through the game driver and calls the caller's hooks at the marks
 * where a screen is at rest. One table ties each mark to a screen name and a search of the running
 * scene; the name lookups and the mark handling both read it. play() lets a callback take over
 * marks, shots and one chosen tap, then returns the game to a home screen.
 */
#include "Road.h"

#include "ChooseBreadLayer.h"
#include "ChooseMeatLayer.h"
#include "CutBreadLayer.h"
#include "DecorationLayer.h"
#include "Dialog.h"
#include "EatLayer.h"
#include "FavoriteLayer.h"
#include "FavoriteManager.h"
#include "HomeLayer.h"
#include "SceneManager.h"
#include "engine/director/TransitionFade.h"
#include "fryMeatLayer.h"

using desktop::HookSays;
using desktop::ScriptCommand;
using engine::Node;

namespace perf {

namespace {

// After the script, play() allows int(1.5 * 60) = 90 steps for the home screen and gives up when
// the 91st look fails.
constexpr float kFadeSeconds = 1.0f + 0.5f;

// Searches depth first, a node before its children, so an outer match wins over one inside it. A
// null root gives null, which lets showsDialog() take a null scene.
template <typename T>
T* findFirst(Node* root) {
  if (!root) return nullptr;
  if (T* t = dynamic_cast<T*>(root)) return t;
  for (Node* child : root->getChildren())
    if (T* t = findFirst<T>(child)) return t;
  return nullptr;
}

// The running screen of type T, not inside a transition.
template <typename T>
Node* shown(engine::Scene* s) {
  // A transition is refused before the search, so a screen still fading in does not count as
  // arrived.
  if (!s || dynamic_cast<engine::TransitionScene*>(s)) return nullptr;
  return findFirst<T>(s);
}

// The road's marks where a screen is at rest, and the screen each names.
struct RestPoint {
  const char* mark;
  const char* screen;
  Node* (*find)(engine::Scene*);
};
const RestPoint kRestPoints[] = {
    {"home", "home", shown<HomeLayer>},
    {"choose-bread", "choose bread", shown<ChooseBreadLayer>},
    {"cut-bread", "cut bread", shown<CutBreadLayer>},
    {"choose-meat", "choose meat", shown<ChooseMeatLayer>},
    {"fry-meat", "fry meat", shown<fryMeatLayer>},
    {"decorated", "decoration", shown<DecorationLayer>},
    {"eat", "eat", shown<EatLayer>},
    {"favourites", "favourites", shown<FavoriteLayer>},
};

}  // namespace

const std::vector<std::string>& roadScreens() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const RestPoint& p : kRestPoints) n.push_back(p.screen);
    return n;
  }();
  return names;
}

std::string screenOf(engine::Scene* scene) {
  for (const RestPoint& p : kRestPoints)
    if (p.find(scene)) return p.screen;
  return "";
}

bool showsDialog(engine::Scene* scene) { return findFirst<Dialog>(scene) != nullptr; }

Road::Road(shell::GameDriver& driver)
    : driver_(driver), script_(desktop::loadScript(PERF_ROAD_SCRIPT)) {}

HookSays Road::atMark(const ScriptCommand& mark, const Hooks& hooks) {
  for (const RestPoint& p : kRestPoints) {
    if (mark.word != p.mark) continue;
    Node* screen = p.find(driver_.runningScene());
    if (!screen) {
      failure_ = std::string("the ") + p.screen + " screen did not come (road line " +
                 std::to_string(mark.line) + ")";
      return HookSays::Stop;
    }
    hooks.atRest(p.screen);
    // Any other mark from the table clears the flag again, so a tap is handed over only while
    // "decorated" is the latest of them.
    handOffNext_ = mark.word == "decorated";
    if (mark.word == "eat") hooks.atEat(static_cast<EatLayer*>(screen));
  }
  return HookSays::Played;
}

bool Road::play(const Hooks& hooks) {
  failure_ = script_.error.empty() ? "" : "the road " PERF_ROAD_SCRIPT ": " + script_.error;
  if (!failure_.empty()) return false;
  handOffNext_ = false;
  desktop::ScriptEnd end = desktop::runScript(script_, driver_, "", [&](const ScriptCommand& c) {
    if (c.verb == "shot") return HookSays::Played;  // nothing is filmed
    if (c.verb == "mark") return atMark(c, hooks);
    if (c.verb != "tap" || !handOffNext_) return HookSays::Play;
    handOffNext_ = false;
    // The press and two steps come before the hook, so the hook can time the release alone. Played
    // then keeps the runner from playing the same tap again.
    driver_.press(c.numbers[0], c.numbers[1]);
    driver_.step(2);
    hooks.handOff([this] { driver_.release(); });
    driver_.step(1);
    return HookSays::Played;
  });
  if (end != desktop::ScriptEnd::Finished) {
    // When atMark() stopped the script it has already named the missing screen, and that text is
    // kept.
    if (failure_.empty()) failure_ = "the road was stopped";
    return false;
  }
  throwFavouritesAway();
  SceneManager::getInstance()->enterHomeScene();
  for (int i = 0; i <= int(kFadeSeconds * 60); ++i, driver_.step())
    if (shown<HomeLayer>(driver_.runningScene())) return true;
  failure_ = "the home screen did not come after the road";
  return false;
}

// The gallery deletes with its crosses; here the files go directly, so that
// every road starts from the same storage.
void Road::throwFavouritesAway() {
  std::vector<std::string> pictures, thumbnails;
  FavoriteManager* fm = FavoriteManager::getInstance();
  fm->obtainFavoritePaths(pictures, thumbnails, "plattery");
  for (const std::string& p : pictures) fm->deleteFile(p);
  for (const std::string& t : thumbnails) fm->deleteFile(t);
}

}  // namespace perf
