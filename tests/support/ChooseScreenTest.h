// The two choose screens (bread and meat) behave alike; their shared tests
// are written once (choose_bread_test.cpp) and run for each screen, which
// instantiates them with its own ChooseScreenKind. Everything goes through
// the real game: AppDelegate's start-up, real content, touches through the
// input path, the recording sound system.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "ChoosePageLayer.h"
#include "GameData.h"
#include "LockScreenLayer.h"
#include "SceneManager.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "support/AudioCalls.h"
#include "support/GameTestSupport.h"

struct ChooseScreenKind {
  const char* name;
  std::function<void()> enter;  // the scene manager's enter operation
  std::function<int()> chosen;  // the play-state index the screen stores
  std::function<bool(testing_support::Harness&)> nextScreenShown;
  float restScale;  // the card's scale at rest
  float pulseScale;
  const char* arrowSound;  // null: arrows are silent
};

inline void PrintTo(const ChooseScreenKind& kind, std::ostream* out) { *out << kind.name; }

// Halving a card's colour and doubling its low 7 bits loses the lowest bit.
const engine::Color3B kCardPressed(127, 127, 127), kCardReleased(254, 254, 254);

class ChooseScreenTest : public ::testing::TestWithParam<ChooseScreenKind> {
 protected:
  // Layout points of the screen (the same on both screens).
  static constexpr float kCardX = 320, kCardY = 330;  // centre of the current card
  static constexpr float kPreX = 48 + 5, kNextX = 640 - 48 - 5, kArrowY = 480;
  // Nine ticks of 0.14 s, then the last scroll comes to rest.
  static constexpr float kOpeningSeconds = 9 * 0.14f + 0.35f;

  void TearDown() override { resetPlayState(); }

  // Boots the game, leaves the loading screen and fades to the screen; the
  // clock then stands kFadeSeconds after the screen started running. Without
  // waiting, the screen is found inside the fade that has just begun.
  void open(bool waitForFade = true) {
    h.reset();  // one harness at a time
    h = std::make_unique<testing_support::Harness>(engine::Size(640, 960), game_test::makeGame);
    ASSERT_TRUE(h->booted());
    h->step(1);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    h->step(1);
    resetPlayState();
    GetParam().enter();
    if (!waitForFade) {
      h->step(2);  // the fade starts with the frame after the one it was asked in
      auto* fade = dynamic_cast<engine::TransitionScene*>(h->runningScene());
      ASSERT_TRUE(fade);
      layer = game_test::findIn<ChoosePageLayer>(fade->getInScene());
      ASSERT_TRUE(layer);
      return;
    }
    h->wait(game_test::kFadeSeconds + 2.0f / 60);
    layer = game_test::screen<ChoosePageLayer>(*h);
    ASSERT_TRUE(layer);
  }
  // open(), then until the opening is over and the hint has just been armed.
  void openAndWaitForOpening() {
    open();
    h->wait(kOpeningSeconds - game_test::kFadeSeconds);
  }

  void tapNext() { h->tap(kNextX, kArrowY); }
  void tapPre() { h->tap(kPreX, kArrowY); }
  // Taps an arrow and lets the pages come to rest.
  void turnBy(int pages) {
    for (int i = 0; i < std::abs(pages); ++i) {
      pages > 0 ? tapNext() : tapPre();
      h->wait(0.35f);
    }
  }

  bool lockShown() const {
    LockScreenLayer* lock = layer->getLockScreenLayer();
    return lock && lock->isVisible();
  }
  bool handShown() const {
    engine::Sprite* hand = layer->getHandTip();
    return hand && hand->isVisible() && hand->getOpacity() > 0;
  }
  float cardScale(int page) const { return layer->getCard(page)->getScale(); }
  int selects() const { return game_test::effectsPlayed(h->audio(), "select.mp3"); }

  std::unique_ptr<testing_support::Harness> h;
  ChoosePageLayer* layer = nullptr;
};
