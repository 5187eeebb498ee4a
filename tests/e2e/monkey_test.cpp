// A monkey plays the whole game: random taps, drags, holds, jerks and back
// keys through the real input path, with a fixed seed, restarting from the
// start whenever the game ends. Every so often it checks that the game still
// answers: from wherever it is, the back key and the answers of the
// questions it opens lead to a home screen within 10 s of game time.
//
// PLATTERY_MONKEY_SEED and PLATTERY_MONKEY_COUNT choose the seed and the
// number of actions; the test command runs a short version, scripts/monkey
// the full one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <typeinfo>

#include "AdapterScreen.h"
#include "AppDelegate.h"
#include "DecorationLayer.h"
#include "Dialog.h"
#include "GameData.h"
#include "Harness.h"
#include "HomeLayer.h"
#include "LogCanary.h"
#include "SceneManager.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Device.h"
#include "engine/renderer/Renderer.h"
#include "engine/ui/MenuItemSprite.h"

using engine::Director;

namespace {
unsigned envNumber(const char* name, unsigned fallback) {
  const char* v = std::getenv(name);
  return v && *v ? unsigned(std::strtoul(v, nullptr, 10)) : fallback;
}

template <typename T>
T* findInScene() {
  return dynamic_cast<T*>(
      testing_support::findNode(Director::getInstance()->getRunningScene(),
                                [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
}

bool inTransition() { return Director::getInstance()->isTransitionRunning(); }

void tapNode(testing_support::Harness& h, engine::Node* n) {
  engine::Size s = n->getContentSize();
  engine::Vec2 p = n->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)) - g_oOffset;
  h.tap(p.x, p.y);
}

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
    } else if (roll < 97) {
      h.shake();
    } else {
      h.keyBack();
    }
    h.wait(uniform(0.05f, 0.6f));
  }
};

// From any state: the back key, yes to a question (OK where it has one
// button, no to the home screen's quit question) until a home screen rests.
bool wayHome(testing_support::Harness& h, std::string& trail) {
  double start = Director::getInstance()->getElapsedTime();
  while (Director::getInstance()->getElapsedTime() - start < 10.0) {
    if (inTransition()) {
      h.step(1);
      continue;
    }
    Dialog* dialog = findInScene<Dialog>();
    bool home = findInScene<HomeLayer>() != nullptr;
    if (home && !dialog) return true;
    if (dialog) {
      // A one-button notice keeps its yes item out of the scene.
      bool twoButtons = dialog->getPositiveItem()->isRunning();
      engine::Node* answer = (twoButtons && !home)
                                 ? static_cast<engine::Node*>(dialog->getPositiveItem())
                                 : static_cast<engine::Node*>(dialog->getNegativeItem());
      trail += home ? " no" : (twoButtons ? " yes" : " ok");
      tapNode(h, answer);
      h.wait(0.7f);
    } else {
      trail += " back";
      h.keyBack();
      h.wait(0.3f);
    }
  }
  return false;
}
// Random taps rarely saw a loaf or fry a piece, so after each way home the
// monkey is carried to the next screen in turn, with a random sandwich, and
// plays on there.
void carryOn(testing_support::Harness& h, Monkey& monkey, unsigned turn) {
  g_iBreadIndex = monkey.pick(9);
  g_iMeatIndex = monkey.pick(9);
  SceneManager* scenes = SceneManager::getInstance();
  switch (turn % 8) {
    case 0:
      return;  // stay home
    case 1:
      scenes->enterChooseBreadScene();
      break;
    case 2:
      scenes->enterCutBreadScene();
      break;
    case 3:
      scenes->enterChooseMeatScene();
      break;
    case 4:
      scenes->enterFryMeatScene();
      break;
    case 5:
      scenes->enterDecorationScene();
      break;
    case 6:  // the eat screen the way a child reaches it: next hands the sandwich on
      scenes->enterDecorationScene();
      h.wait(2.3f);
      if (DecorationLayer* dec = findInScene<DecorationLayer>()) tapNode(h, dec->getNextButton());
      h.wait(1.2f);
      break;
    case 7:
      scenes->enterFavScene();
      break;
  }
  h.wait(1.2f);
}
}  // namespace

TEST(Monkey, RandomPlayKeepsTheGameAnsweringAndAlwaysFindsItsWayHome) {
  const unsigned seed = envNumber("PLATTERY_MONKEY_SEED", 20261223);
  const unsigned count = envNumber("PLATTERY_MONKEY_COUNT", 300);
  const unsigned probeEvery = 40;
  Monkey monkey(seed);
  testing_support::LogCanary canary;
  Director* d = Director::getInstance();
  std::set<std::string> visited;
  unsigned done = 0, boots = 0, probes = 0;
  while (done < count) {
    // The quit question answered yes ends the game; a child starts it again.
    testing_support::Harness h(engine::Size(640, 960), [] { return new AppDelegate(); });
    ASSERT_TRUE(h.booted());
    ++boots;
    h.wait(7.0f);  // loading, then the fade to the home screen
    while (!d->isEnded() && done < count) {
      monkey.act(h);
      ++done;
      if (done % 1000 == 0) {  // long runs say how far they are
        std::printf("monkey: %u actions\n", done);
        std::fflush(stdout);
      }
      ASSERT_NE(h.runningScene(), nullptr);
      ASSERT_FALSE(d->getEventDispatcher()->isTouchActive()) << "a finger stayed down";
      ASSERT_EQ(d->getRenderer()->takeGLError(), 0u) << "after action " << done;
      ASSERT_TRUE(canary.alarms().empty()) << "after action " << done << ":\n" << canary.report();
      engine::Scene* scene = h.runningScene();
      if (!inTransition() && !scene->getChildren().empty())
        visited.insert(typeid(*scene->getChildren()[0]).name());
      if (done % probeEvery == 0 && !d->isEnded()) {
        std::string screen =
            scene->getChildren().empty() ? "?" : typeid(*scene->getChildren()[0]).name();
        std::string trail;
        ASSERT_TRUE(wayHome(h, trail)) << "no way home within 10 s from " << screen
                                       << " after action " << done << ":" << trail;
        ++probes;
        carryOn(h, monkey, probes);
      }
    }
    ASSERT_LT(boots, 100u) << "the game ends at once after every start";
  }
  engine::Device::setAccelerometerEnabled(false);
  std::printf("monkey: seed %u, %u actions, %u starts, %u ways home\n", seed, done, boots, probes);
  for (const std::string& name : visited) std::printf("monkey visited %s\n", name.c_str());
}
