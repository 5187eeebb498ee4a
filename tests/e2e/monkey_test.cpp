// A monkey plays the whole game: random taps, drags, jerks and back keys
// through the real input path for several minutes of game time. The game
// must never lose its screen, crash, or leave the engine in a bad state.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <typeinfo>

#include "AppDelegate.h"
#include "Harness.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/Renderer.h"
#include "engine/platform/Device.h"

using engine::Director;

namespace {
struct Monkey {
  std::mt19937 rng;
  explicit Monkey(unsigned seed) : rng(seed) {}
  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  // One action of a child at the screen, in the 640 × 960 layout area.
  void act(testing_support::Harness& h) {
    int roll = pick(100);
    float x = uniform(0, 640), y = uniform(0, 960);
    if (roll < 55) {
      h.tap(x, y);
    } else if (roll < 80) {
      h.drag(x, y, uniform(0, 640), uniform(0, 960), uniform(0.1f, 0.8f));
    } else if (roll < 88) {
      h.press(x, y);
      h.wait(uniform(0.2f, 1.5f));  // holding: the drink, a bite
      h.release();
    } else if (roll < 98) {
      h.shake();
    } else {
      h.keyBack();
    }
    h.wait(uniform(0.05f, 0.6f));
  }
};
}  // namespace

TEST(Monkey, TwoMinutesOfRandomPlayKeepTheGameOnItsFeet) {
  Monkey monkey(20261223);
  Director* d = Director::getInstance();
  double played = 0;
  int boots = 0;
  std::set<std::string> visited;
  while (played < 120.0) {
    // The quit question answered yes ends the game; a child would start it again.
    testing_support::Harness h(engine::Size(1080, 1920), [] { return new AppDelegate(); });
    ASSERT_TRUE(h.booted());
    ++boots;
    h.wait(7.0f);  // loading, then the fade to the home screen
    double start = d->getElapsedTime();
    while (!d->isEnded() && played + (d->getElapsedTime() - start) < 120.0) {
      monkey.act(h);
      ASSERT_NE(h.runningScene(), nullptr);
      ASSERT_FALSE(d->getEventDispatcher()->isTouchActive()) << "a finger stayed down";
      ASSERT_EQ(d->getRenderer()->takeGLError(), 0u);
      engine::Scene* scene = h.runningScene();
      if (!scene->getChildren().empty()) visited.insert(typeid(*scene->getChildren()[0]).name());
    }
    played += d->getElapsedTime() - start;
    ASSERT_LT(boots, 50) << "the game ends at once after every start";
  }
  engine::Device::setAccelerometerEnabled(false);
  for (const std::string& name : visited) std::printf("monkey visited %s\n", name.c_str());
}
