// A sandwich of the meat-free kitchen on the road (roads/sandwich.script,
// through the real start-up and input path): the grown-up's setting is
// stored before play, and the same taps that pick the chicken breast in the
// meat kitchen pick the tofu. Its raw piece arrives, browns frame by frame
// in the pan, and the fried piece lies on the sandwich; the decoration's
// meat tab offers the meat-free pieces. The shots of the page, the pan and
// the sandwich are the pictures the README shows.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ChooseMeatLayer.h"
#include "DecorationLayer.h"
#include "GameData.h"
#include "Kitchen.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/TextureCache.h"
#include "fryMeatLayer.h"
#include "platform/desktop/Script.h"
#include "platform/shell/AppFactory.h"
#include "support/GameTestSupport.h"
#include "support/LogCanary.h"
#include "utils/FillMaterialModel.h"
#include "utils/ToolSprite.h"

using namespace engine;
using desktop::HookSays;
using desktop::ScriptCommand;
using game_test::screen;
using testing_support::Harness;

namespace {

constexpr int kTofu = 10;  // the second meat-free page, where the road taps

bool shows(Sprite* sprite, const std::string& file) {
  return sprite && sprite->getTexture() == TextureCache::getInstance()->addImage(file);
}

class MeatFreeRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.booted());
    UserDefault::getInstance()->setIntegerForKey(Kitchen::kKey, Kitchen::kMeatFree);
  }
  void TearDown() override {
    EXPECT_TRUE(canary_.alarms().empty()) << canary_.report();
    UserDefault::getInstance()->setIntegerForKey(Kitchen::kKey, Kitchen::kMeat);
    Harness::removeTree(shots);
    resetPlayState();
  }

  // The piece in the pan shows the frame of the flips it has had.
  void pieceShowsItsFrame() {
    fryMeatLayer* fry = screen<fryMeatLayer>(h);
    ASSERT_TRUE(fry);
    int frame = fry->getFryFrame();
    EXPECT_TRUE(shows(fry->getMeat(), "tofu_" + std::to_string(frame) + ".png")) << frame;
    framesSeen.insert(frame);
  }

  HookSays check(const ScriptCommand& c) {
    if (c.verb != "mark") return HookSays::Play;
    if (c.word == "choose-meat") {
      ChooseMeatLayer* s = screen<ChooseMeatLayer>(h);
      EXPECT_TRUE(s && s->getCurPage() == 1);
      EXPECT_TRUE(h.screenshot("meatfree-choose-meat"));
    } else if (c.word == "fry-meat") {
      EXPECT_EQ(g_iMeatIndex, kTofu);
    } else if (c.word == "in-pan" || c.word == "lesson-closed") {
      pieceShowsItsFrame();
    } else if (c.word == "fried") {
      pieceShowsItsFrame();
      if (++fried == 2) {
        EXPECT_TRUE(h.screenshot("meatfree-frying"));
      }
    } else if (c.word == "slice-pulled") {
      DecorationLayer* s = screen<DecorationLayer>(h);
      FillMaterialModel* slice = s ? game_test::findIn<FillMaterialModel>(s) : nullptr;
      EXPECT_TRUE(slice && slice->getPicName() == "meat19.png")
          << "the meat tab's first unit is not the veggie patty";
      EXPECT_TRUE(h.screenshot("meatfree-meat-tab"));
    } else if (c.word == "decorated") {
      DecorationLayer* s = screen<DecorationLayer>(h);
      EXPECT_TRUE(s && shows(s->getMeat(), "tofu_3.png")) << "the fried tofu is not on the bread";
      decorated = true;
      return HookSays::Stop;  // the rest of the road is the meat kitchen's
    }
    return HasFatalFailure() ? HookSays::Stop : HookSays::Played;
  }

  game_test::RestoreDesign restore_;
  game_test::ForgetMusic forgetMusic_;
  testing_support::LogCanary canary_;
  Harness h{Size(640, 960), shell::makeApplication};
  std::string shots = Harness::makeTempDir("meat-free-road");
  std::set<int> framesSeen;
  int fried = 0;
  bool decorated = false;
};

TEST_F(MeatFreeRoad, TheTofuIsChosenFriedBrownAndLandsOnTheSandwich) {
  desktop::Script script = desktop::loadScript(PLATTERY_SOURCE_DIR "/roads/sandwich.script");
  ASSERT_EQ(script.error, "");
  desktop::runScript(script, h.driver(), shots,
                     [this](const ScriptCommand& c) { return check(c); });
  EXPECT_TRUE(decorated) << "the road did not reach the decorated sandwich";
  EXPECT_EQ(fried, 3);
  EXPECT_EQ(framesSeen, (std::set<int>{0, 1, 3})) << "frames shown at the marks";
}

}  // namespace
