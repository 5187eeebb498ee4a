#include "Road.h"

#include "AdapterScreen.h"
#include "ChooseBreadLayer.h"
#include "ChooseMeatLayer.h"
#include "CutBreadLayer.h"
#include "DecorationLayer.h"
#include "EatLayer.h"
#include "FavoriteLayer.h"
#include "FavoriteManager.h"
#include "GameData.h"
#include "HomeLayer.h"
#include "SceneManager.h"
#include "engine/director/TransitionFade.h"
#include "engine/nodes/MenuItemSprite.h"
#include "fryMeatLayer.h"
#include "utils/KDGridView.h"
#include "utils/UnitScrollView.h"

using engine::Node;
using engine::Vec2;

namespace perf {

namespace {

// Loading (5.3 s), then the fade; every other screen comes within its fade.
constexpr float kLoadingSeconds = 5.3f + 1.0f + 1.0f;
constexpr float kFadeSeconds = 1.0f + 0.5f;

// Opening animations after the fade has ended: the home logo's fall, the
// choose pages' run back to the first, the knife's arrival, pan and bottle,
// the tabs, the eat screen's banner passing by, the gallery's grid.
constexpr float kSettleHome = 1.2f, kSettleChoose = 1.0f, kSettleCut = 2.5f, kSettleFry = 1.8f,
                kSettleDecoration = 1.5f, kSettleEat = 4.6f, kSettleFavourites = 1.0f;

template <typename T>
T* findFirst(Node* root) {
  if (!root) return nullptr;
  if (T* t = dynamic_cast<T*>(root)) return t;
  for (Node* child : root->getChildren())
    if (T* t = findFirst<T>(child)) return t;
  return nullptr;
}

}  // namespace

const std::vector<std::string>& roadScreens() {
  static const std::vector<std::string> names = {"home",        "choose bread", "cut bread",
                                                 "choose meat", "fry meat",     "decoration",
                                                 "eat",         "favourites"};
  return names;
}

template <typename T>
T* Road::waitFor(const char* name, float seconds) {
  for (int i = 0; i <= int(seconds * 60); ++i) {
    engine::Scene* s = driver_.runningScene();
    if (s && !dynamic_cast<engine::TransitionScene*>(s))
      if (T* screen = findFirst<T>(s)) return screen;
    driver_.step();
  }
  failure_ = std::string("the ") + name + " screen did not come";
  return nullptr;
}

void Road::tapNode(Node* node) {
  if (!node) return;
  const engine::Size& s = node->getContentSize();
  Vec2 p = node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)) - g_oOffset;
  driver_.tap(p.x, p.y);
}

bool Road::play(const Hooks& hooks) {
  SceneManager* scenes = SceneManager::getInstance();
  if (!waitFor<HomeLayer>("home", kLoadingSeconds)) return false;
  settle(kSettleHome);
  hooks.atRest("home");

  scenes->enterChooseBreadScene();
  if (!waitFor<ChooseBreadLayer>("choose bread", kFadeSeconds)) return false;
  settle(kSettleChoose);
  hooks.atRest("choose bread");
  g_iBreadIndex = 1;  // what a tap on the second card stores

  scenes->enterCutBreadScene();
  if (!waitFor<CutBreadLayer>("cut bread", kFadeSeconds)) return false;
  settle(kSettleCut);
  hooks.atRest("cut bread");

  scenes->enterChooseMeatScene();
  if (!waitFor<ChooseMeatLayer>("choose meat", kFadeSeconds)) return false;
  settle(kSettleChoose);
  hooks.atRest("choose meat");
  g_iMeatIndex = 1;

  scenes->enterFryMeatScene();
  if (!waitFor<fryMeatLayer>("fry meat", kFadeSeconds)) return false;
  settle(kSettleFry);
  hooks.atRest("fry meat");

  scenes->enterDecorationScene();
  DecorationLayer* dec = waitFor<DecorationLayer>("decoration", kFadeSeconds);
  if (!dec) return false;
  driver_.wait(kSettleDecoration);  // the bar answers once the tabs are in
  decorate(dec);
  hooks.atRest("decoration");
  hooks.handOff(dec);

  // The hand-off waits 0.2 s, shows its particles for 1 s, then pushes.
  EatLayer* eat = waitFor<EatLayer>("eat", 1.2f + 0.1f + kFadeSeconds);
  if (!eat) return false;
  settle(kSettleEat);
  hooks.atRest("eat");
  hooks.atEat(eat);

  // Home's yes, then the favourites button of the new home screen.
  resetPlayState();
  scenes->popToRootScene();
  HomeLayer* home = waitFor<HomeLayer>("home", kFadeSeconds);
  if (!home) return false;
  driver_.wait(kSettleHome);  // its buttons answer once the logo has landed
  tapNode(home->getChildByTag(HomeLayer::kFavTag));
  if (!waitFor<FavoriteLayer>("favourites", kFadeSeconds)) return false;
  settle(kSettleFavourites);
  hooks.atRest("favourites");
  throwFavouritesAway();

  scenes->enterHomeScene();
  return waitFor<HomeLayer>("home", kFadeSeconds) != nullptr;
}

// A background, a cheese, a vegetable and a drink, tapped in the bar the
// way a child picks them (the road test's choices).
void Road::decorate(DecorationLayer* dec) {
  const struct { int category, unit; } picks[] = {{0, 2}, {1, 1}, {3, 3}, {4, 2}};
  for (const auto& pick : picks) {
    const auto& tabs = dec->getTypeGrid()->getMenuItemsVector();
    if (dec->getSelectedType() != pick.category && size_t(pick.category) < tabs.size())
      tapNode(tabs[size_t(pick.category)]);
    driver_.wait(0.4f);
    const auto& units = dec->getUnitView()->getMenuItemsVector();
    if (size_t(pick.unit) < units.size()) tapNode(units[size_t(pick.unit)]);
    driver_.wait(0.3f);
  }
  const auto& tabs = dec->getTypeGrid()->getMenuItemsVector();
  if (tabs.size() > 4) tapNode(tabs[4]);  // the open tab again folds the bar away
  driver_.wait(1.2f);                     // the frames fade from the fillings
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
