// How long a child waits: the whole game from its start, played as briskly
// as the game allows through the real input path. Each step tries its touch
// every few frames (a tap takes three) until the game answers it, and the
// game time from the step before to the touch that answered is that step's
// wait. Nothing here reads a state to know when to touch; the states only
// tell whether the touch was answered.
//
// The child's limits: the first working tap within 3 s of the start, at most
// 3 s from any choice to the next thing that answers, and on the fry screen
// never more than 2 s in which nothing answers a touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ChooseBreadLayer.h"
#include "ChooseMeatLayer.h"
#include "CutBreadLayer.h"
#include "DecorationLayer.h"
#include "EatLayer.h"
#include "FavoriteStorageWorker.h"
#include "GameData.h"
#include "engine/director/Director.h"
#include "engine/platform/Device.h"
#include "fryMeatLayer.h"
#include "platform/shell/AppFactory.h"
#include "support/AudioCalls.h"
#include "support/GameTestSupport.h"
#include "utils/KnifeSprite.h"
#include "utils/ToolSprite.h"

using namespace engine;
using game_test::screen;
using testing_support::Harness;

namespace {

constexpr float kGiveUp = 20;  // s of game time without an answer: the step is stuck

class Waits : public ::testing::Test {
 protected:
  void TearDown() override {
    resetPlayState();
    Device::setAccelerometerEnabled(false);
  }

  float now() const { return float(Director::getInstance()->getTotalFrames()) / 60.0f; }
  int played(const std::string& file) {
    int n = 0;
    for (const AudioCall& c : h.audio().calls())
      n += c.name == "playEffect" && game_test::endsWith(c.args[0], "/" + file);
    return n;
  }

  // Tries `touch` until `answered` holds right after it; returns the game
  // time of the answered touch, measured from `since`, and makes it the
  // start of the next step.
  float until(const char* step, const std::function<void()>& touch,
              const std::function<bool()>& answered) {
    float since = last_;
    while (now() - since < kGiveUp) {
      float at = now();
      touch();
      // The storage worker gets the time a device would give it (as the
      // driver's waits do).
      FavoriteStorageWorker::getInstance()->finishAll();
      if (answered()) {
        last_ = at;
        float wait = at - since;
        std::printf("wait: %-40s %5.2f s\n", step, wait);
        RecordProperty(step, std::to_string(wait));
        return wait;
      }
    }
    ADD_FAILURE() << step << ": no answer in " << kGiveUp << " s";
    last_ = now();
    return kGiveUp;
  }
  // A tap that plays `sound` is answered.
  float tapUntil(const char* step, Vec2 at, const char* sound) {
    int before = played(sound);
    return until(
        step, [&] { h.tap(at.x, at.y); }, [&] { return played(sound) > before; });
  }
  static Vec2 layout(Node* n) {
    const Size& s = n->getContentSize();
    return n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)) - g_oOffset;
  }
  void fry(fryMeatLayer* fry, std::vector<float>& gaps);

  game_test::RestoreDesign restore_;
  game_test::ForgetMusic forgetMusic_;
  Harness h{Size(640, 960), shell::makeApplication};
  float last_ = now();
};

// Three pieces, each into the pan, flipped three times (by taps and jerks
// in turn) and onto the plate; then the stove off.
void Waits::fry(fryMeatLayer* s, std::vector<float>& gaps) {
  auto bottle = [s] {
    return dynamic_cast<ToolSprite*>(s->getChildByTag(fryMeatLayer::kTagBottle));
  };
  gaps.push_back(until(
      "fry: the bottle pours", [&] { h.tap(320, 774); },
      [&] { return bottle() && bottle()->isEventCancelled(); }));
  gaps.push_back(tapUntil("fry: the knob lights the stove", Vec2(428, 167.5f), "open_fire.mp3"));
  bool jerk = false;
  for (int piece = 1; piece <= 3; ++piece) {
    // A piece the finger took along is no longer where it lay.
    auto carried = [s](bool fried, Vec2 from) {
      ToolSprite* meat = s->getMeat();
      return meat && meat->isEventCancelled() && s->isFried() == fried &&
             layout(meat).distance(from) > 100;
    };
    auto dragTo = [&](Vec2 to) {
      ToolSprite* meat = s->getMeat();
      Vec2 from = meat ? layout(meat) : Vec2(320, 790);
      h.drag(from.x, from.y, to.x, to.y, 0.1f);
    };
    gaps.push_back(until(
        "fry: a piece into the pan", [&] { dragTo(Vec2(320, 460)); },
        [&] { return carried(false, Vec2(328, 790)); }));
    for (int flip = 0; flip < 3; ++flip, jerk = !jerk) {
      bool wasLocked = false;
      gaps.push_back(until(
          jerk ? "fry: a jerk flips" : "fry: a tap flips",
          [&] {
            wasLocked = s->getLockScreenLayer() != nullptr;
            if (jerk) {
              h.shake();
            } else {
              Vec2 at = s->getMeat() ? layout(s->getMeat()) : Vec2(310, 490);
              h.tap(at.x, at.y);
            }
          },
          [&] { return !wasLocked && s->getLockScreenLayer() != nullptr; }));
    }
    gaps.push_back(until(
        "fry: a piece onto the plate",
        [&] { dragTo(Vec2(fryMeatLayer::kPlateDownX, fryMeatLayer::kPlateDownY)); },
        [&] { return carried(true, Vec2(310, 490)); }));
  }
  gaps.push_back(tapUntil("fry: the knob puts the fire out", Vec2(428, 167.5f), "open_fire.mp3"));
}

TEST_F(Waits, ABriskChildNeverWaitsLongForTheGameToAnswer) {
  ASSERT_TRUE(h.booted());
  float start = now();
  EXPECT_LE(tapUntil("start: home's play", Vec2(320, 155), "play.mp3"), 3.0f);
  EXPECT_LE(tapUntil("play: a bread card chooses", Vec2(320, 330), "select.mp3"), 3.0f);

  auto knife = [&] {
    CutBreadLayer* s = screen<CutBreadLayer>(h);
    return s ? s->getKnife() : nullptr;
  };
  // The knife slides in leftwards by itself: it answers when it follows a
  // finger back to the right.
  float leftAt = 0;
  EXPECT_LE(until(
                "bread chosen: the knife follows a finger",
                [&] {
                  KnifeSprite* k = knife();
                  Vec2 at = k ? k->getPosition() - g_oOffset + Vec2(-15, 22) : Vec2(600, 490);
                  h.press(at.x, at.y);
                  h.step();
                  h.move(at.x - 40, at.y);
                  h.step();
                  leftAt = knife() ? knife()->getPositionX() : 1e9f;
                  h.move(at.x, at.y);
                  h.step();
                },
                [&] {
                  bool followed = knife() && knife()->getPositionX() > leftAt + 10;
                  h.release();
                  h.step();
                  return followed;
                }),
            3.0f);
  CutBreadLayer* cut = screen<CutBreadLayer>(h);
  ASSERT_TRUE(cut);
  for (int stroke = 0; stroke < 40 && cut->getCutCount() == 0; ++stroke) {
    Vec2 at = cut->getKnife()->getPosition() - g_oOffset + Vec2(-15, 22);
    float way = stroke % 2 ? 120.0f : -120.0f;
    h.drag(at.x, at.y, at.x + way, at.y, 0.2f);
  }
  ASSERT_EQ(cut->getCutCount(), 1) << "the sawing did not cut";
  last_ = now();
  EXPECT_LE(tapUntil("bread cut: a meat card chooses", Vec2(320, 330), "select.mp3"), 3.0f);

  auto fryScreen = [&] { return screen<fryMeatLayer>(h); };
  std::vector<float> gaps;
  float fryStart = last_;
  // The fry screen is built by the fade; the bottle is its first answer.
  while (!fryScreen() && now() - fryStart < kGiveUp) h.step();
  ASSERT_TRUE(fryScreen());
  fry(fryScreen(), gaps);
  float fryEnd = last_;
  ASSERT_FALSE(gaps.empty());
  EXPECT_LE(gaps.front(), 3.0f) << "from the meat's choice to the bottle";
  float longest = *std::max_element(gaps.begin() + 1, gaps.end());
  EXPECT_LE(longest, 2.0f) << "the fry screen's longest stretch without an answer";
  std::printf("wait: %-40s %5.2f s\n", "fry: the longest stretch", longest);
  std::printf("wait: %-40s %5.2f s\n", "fry: meat chosen to the fire out", fryEnd - fryStart);

  EXPECT_LE(tapUntil("fire out: a decoration tab opens", Vec2(89.5f, 147), "select.mp3"), 3.0f);
  (void)tapUntil("decoration: next", Vec2(570, 890), "next.mp3");
  EXPECT_LE(tapUntil("next: a bite of the sandwich", Vec2(320, 480), "eat.mp3"), 3.0f);
  std::printf("wait: %-40s %5.2f s\n", "start to the first bite", last_ - start);
}

}  // namespace
