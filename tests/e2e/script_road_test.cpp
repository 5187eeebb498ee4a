// The headless demo of the road (scripts/road.script) played through the
// desktop runner's script reader and player on the real game at 640 × 960,
// as `plattery --headless --script` plays it. After every screenshot the
// running screen must be the one the shot is named for, so that a script
// whose taps have drifted away from the screens fails here instead of
// quietly filming the wrong thing. It is played with the storage directory
// given as an absolute and as a relative path, and fails on any log line
// that tells of content not found or not loaded, an assertion or a GL error.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ChooseBreadLayer.h"
#include "ChooseMeatLayer.h"
#include "CutBreadLayer.h"
#include "DecorationLayer.h"
#include "Dialog.h"
#include "EatLayer.h"
#include "FavoriteLayer.h"
#include "GameData.h"
#include "HomeLayer.h"
#include "LoadingLayer.h"
#include "SoundPlayer.h"
#include "engine/director/TransitionFade.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "fryMeatLayer.h"
#include "game/GameTestSupport.h"
#include "platform/desktop/Script.h"
#include "platform/shell/AppFactory.h"
#include "support/LogCanary.h"
#include "utils/Scribble/ScribbleNode.h"

using namespace engine;
using game_test::screen;
using testing_support::Harness;

namespace {

int pngsIn(const std::string& dir) {
  int n = 0;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      n += name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
    }
    closedir(d);
  }
  return n;
}

class ScriptRoad : public ::testing::TestWithParam<Harness::StorageArg> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.booted());
    ASSERT_FALSE(shots.empty());
  }
  void TearDown() override {
    EXPECT_TRUE(canary_.alarms().empty()) << canary_.report();
    Harness::removeTree(shots);
    resetPlayState();
    Device::setAccelerometerEnabled(false);
  }

  // What each step's screenshot must show, by the shot's name.
  std::map<std::string, std::function<bool()>> expected() {
    auto eat = [this] { return screen<EatLayer>(h); };
    auto favourites = [this] { return screen<FavoriteLayer>(h); };
    return {
        {"01-loading", [this] { return screen<LoadingLayer>(h) != nullptr; }},
        {"02-home", [this] { return screen<HomeLayer>(h) != nullptr; }},
        {"03-choose-bread",
         [this] {
           ChooseBreadLayer* s = screen<ChooseBreadLayer>(h);
           return s && s->getCurPage() == 1;
         }},
        {"04-cut-bread", [this] { return screen<CutBreadLayer>(h) != nullptr; }},
        {"04b-bread-cut",
         [this] {
           // The knife is leaving and the fade to the meats may have begun.
           auto* fade = dynamic_cast<TransitionScene*>(h.runningScene());
           CutBreadLayer* s = fade ? game_test::findIn<CutBreadLayer>(fade->getOutScene())
                                   : screen<CutBreadLayer>(h);
           return s && s->getCutCount() == 1;
         }},
        {"05-choose-meat",
         [this] {
           ChooseMeatLayer* s = screen<ChooseMeatLayer>(h);
           return s && s->getCurPage() == 1 && g_iBreadIndex == 1;
         }},
        {"06-fry-meat",
         [this] {
           fryMeatLayer* s = screen<fryMeatLayer>(h);
           return s && s->getMeatCount() == 2 && g_iMeatIndex == 1;
         }},
        {"07-decorate",
         [this] {
           DecorationLayer* s = screen<DecorationLayer>(h);
           return s && s->getDecLayer()->getChildrenCount() == 2 && s->getCup() && g_iBgIndex == 3;
         }},
        {"08-eat",
         [eat] {
           EatLayer* s = eat();
           auto* upper = s ? dynamic_cast<MyScribbleTouchNode*>(
                                 s->getScribbleLayer()->getChildByTag(EatLayer::kTagScribble))
                           : nullptr;
           return upper && upper->getTotalPixels() > 20000;  // a sandwich on the plate
         }},
        {"09-eat-again",
         [eat] {
           EatLayer* s = eat();
           return s && s->isEatFinished() && s->isDrinkFinished() &&
                  s->getBtnLayer()->getChildByTag(EatLayer::kTagEatAgain);
         }},
        {"10-favourite", [this, eat] { return eat() && h.find<Dialog>(); }},
        {"10b-kept",
         [this, eat] {
           return eat() && h.find<Dialog>() && pngsIn(h.storage() + "plattery/fav/") == 1;
         }},
        {"11-home", [this] { return screen<HomeLayer>(h) && g_iBreadIndex == -1; }},
        {"12-favourites",
         [favourites] {
           FavoriteLayer* s = favourites();
           return s && s->getThumbPaths().size() == 1;
         }},
        {"12b-viewer", [favourites] { return favourites() && favourites()->getViewer(); }},
        {"13-delete", [this, favourites] { return favourites() && h.find<Dialog>(); }},
        {"14-deleted",
         [this, favourites] {
           FavoriteLayer* s = favourites();
           return s && s->getThumbPaths().empty() && !s->isBrowsing() &&
                  pngsIn(h.storage() + "plattery/fav/") == 0;
         }},
    };
  }

  game_test::RestoreDesign restore_;  // outlives the harness
  game_test::ForgetMusic forgetMusic_;
  testing_support::LogCanary canary_;
  Harness h{Size(640, 960), shell::makeApplication, GetParam()};
  std::string shots = Harness::makeTempDir("road-shots");
};

TEST_P(ScriptRoad, EveryScreenshotShowsItsStepAndTheRoadEndsInAnEmptyGallery) {
  desktop::Script script = desktop::loadScript(PLATTERY_SOURCE_DIR "/scripts/road.script");
  ASSERT_EQ(script.error, "");
  std::map<std::string, std::function<bool()>> checks = expected();
  std::vector<std::string> taken;
  // One command at a time, so that each shot can be checked as it is taken.
  for (const desktop::ScriptCommand& c : script.commands) {
    desktop::Script one;
    one.commands.push_back(c);
    ASSERT_TRUE(desktop::runScript(one, h.driver(), shots)) << "line " << c.line;
    if (c.verb != "shot") continue;
    taken.push_back(c.word);
    auto check = checks.find(c.word);
    if (check != checks.end()) {
      EXPECT_TRUE(check->second()) << c.word << " (line " << c.line << ")";
    }
  }
  for (const auto& check : checks)
    EXPECT_NE(std::find(taken.begin(), taken.end(), check.first), taken.end())
        << "the script no longer takes " << check.first;
  for (const std::string& name : taken) {
    Image shot;
    ASSERT_TRUE(shot.initWithImageFile(shots + name + ".png")) << name;
    EXPECT_EQ(shot.getWidth(), 640) << name;
    EXPECT_EQ(shot.getHeight(), 960) << name;
  }
  FileUtils* files = FileUtils::getInstance();
  EXPECT_TRUE(files->isFileExist(h.storage() + "plattery.png"));
  EXPECT_TRUE(files->isFileExist(h.storage() + "plattery_h.png"));
}

INSTANTIATE_TEST_SUITE_P(Storage, ScriptRoad,
                         ::testing::Values(Harness::StorageArg::Absolute,
                                           Harness::StorageArg::Relative),
                         [](const ::testing::TestParamInfo<Harness::StorageArg>& i) {
                           return i.param == Harness::StorageArg::Absolute ? "Absolute"
                                                                           : "Relative";
                         });

}  // namespace
