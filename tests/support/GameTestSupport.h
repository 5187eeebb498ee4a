// Shared bits of the game tests: booting the real game, finding its
// screens, and the times of the start-up.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "AdapterScreen.h"
#include "AppDelegate.h"
#include "FavoriteManager.h"
#include "FavoriteStorageWorker.h"
#include "GrownUpsGate.h"
#include "HomeLayer.h"
#include "SoundPlayer.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/RenderTexture.h"
#include "support/Harness.h"

namespace game_test {

constexpr float kLoadingSeconds = 1.2f;  // 53 frames, then the home screen
constexpr float kFadeSeconds = 1.0f;
constexpr float kLogoLandsSeconds = 1.2f;  // after the home screen is built

inline engine::Application* makeGame() { return new AppDelegate(); }

// The game sets the design resolution for its frame; this puts back the
// 640 × 960 area, a black backdrop and a zero layout offset when it goes, so that later tests
// in the same process start from the defaults. Declare it before the Harness.
struct RestoreDesign {
  RestoreDesign() = default;
  RestoreDesign(const RestoreDesign&) = delete;
  RestoreDesign& operator=(const RestoreDesign&) = delete;
  ~RestoreDesign() {
    engine::Director::getInstance()->setDesignResolutionSize(640, 960,
                                                             engine::ResolutionPolicy::SHOW_ALL);
    engine::Director::getInstance()->setBackdropColor(engine::Color4F(0, 0, 0, 1));
    g_oOffset = engine::Vec2::ZERO;
  }
};

// The sound player outlives earlier tests in this process: this makes it
// forget their music, so that a new home screen starts its own. Declare it
// before a LogCanary (the made-up name is logged as not found).
struct ForgetMusic {
  ForgetMusic() { SoundPlayer::getInstance()->playBackGroundMusic("no-music-yet"); }
};

// The first node of type T under root (depth first), or null.
template <typename T>
T* findIn(engine::Node* root) {
  return dynamic_cast<T*>(testing_support::findNode(
      root, [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
}

// All nodes of type T under root, depth first.
template <typename T>
std::vector<T*> findAllIn(engine::Node* root) {
  std::vector<T*> out;
  std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
    if (!n) return;
    if (T* t = dynamic_cast<T*>(n)) out.push_back(t);
    for (engine::Node* c : n->getChildren()) walk(c);
  };
  walk(root);
  return out;
}

// The running screen layer of type T, not inside a transition.
template <typename T>
T* screen(testing_support::Harness& h) {
  engine::Scene* s = h.runningScene();
  if (!s || dynamic_cast<engine::TransitionScene*>(s)) return nullptr;
  return findIn<T>(s);
}

// A change of screen runs, or is asked for and starts with the next frame.
inline bool inTransition(testing_support::Harness&) {
  return engine::Director::getInstance()->isTransitionRunning();
}

// Boots to an idle home screen: loading, the fade, and the logo's fall.
inline HomeLayer* bootToHome(testing_support::Harness& h) {
  h.wait(kLoadingSeconds + kFadeSeconds + 0.1f);
  HomeLayer* home = screen<HomeLayer>(h);
  h.wait(kLogoLandsSeconds - kFadeSeconds + 0.2f);
  return home;
}

// Taps the centre of a node through the engine's input path.
inline void tapCentre(testing_support::Harness& h, engine::Node* node) {
  if (!node) return;
  const engine::Size& s = node->getContentSize();
  engine::Vec2 p = node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)) - g_oOffset;
  h.tap(p.x, p.y);
}

// Answers the grown-ups' gate over the running scene on its keypad: the
// digits it asks for, or (right = false) the same but the last one wrong.
// False when no gate is up.
inline bool answerGate(testing_support::Harness& h, bool right = true) {
  GrownUpsGate* gate = findIn<GrownUpsGate>(h.runningScene());
  if (!gate) return false;
  std::vector<int> digits = gate->getQuestion();
  if (!right) digits.back() = (digits.back() + 1) % 10;
  for (int digit : digits) tapCentre(h, gate->getKey(digit));
  return true;
}

// Keeps the canvas as a favourite, as the eat screen's save does, and waits
// for the storage worker; false when it was not kept (or there is no canvas).
inline bool keepFavourite(engine::RenderTexture* canvas) {
  if (!canvas) return false;
  bool ok = false;
  FavoriteManager::getInstance()->saveToFavorite(
      canvas, [&](bool done) { ok = done; }, "plattery");
  FavoriteStorageWorker::getInstance()->finishAll();
  return ok;
}

// The same for a canvas of one colour.
inline bool keepFavourite(const engine::Color4F& colour, int width = 64, int height = 96) {
  engine::RenderTexture* rt = engine::RenderTexture::create(width, height);
  if (!rt) return false;
  rt->beginWithClear(colour.r, colour.g, colour.b, colour.a);
  rt->end();
  return keepFavourite(rt);
}

}  // namespace game_test
