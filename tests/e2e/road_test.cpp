// The road of one sandwich (roads/sandwich.script, the file the demo, the
// browser's road and the performance report play) made, eaten, kept and
// thrown away through the real game: the desktop's start-up, the script
// runner's taps, drags, holds and jerks through the engine's input path,
// real content, real files in the harness's storage and the recording sound
// system listening. The one road plays on the 2:3 frame, a tall phone, a
// tablet and a landscape frame: the buttons that keep to an edge of the
// screen move with it, and the script names them from that edge.
//
// At every `mark` of the road the step just played is checked: what the
// screen shows, what it leaves in the play state and on disk, and what it
// played since the last mark. At every screenshot the running screen must
// be the one the shot is named for, so that a script whose taps have
// drifted fails here instead of quietly filming the wrong thing. At the
// `share` mark the test takes the eat screen's album and e-mail through the
// grown-ups' gate, whose questions are drawn at random. On the 2:3 frame
// the road runs with the storage directory given as an absolute and as a
// relative path, as `--storage` may be typed; any log line that tells of
// content not found or not loaded, a failed assertion or a GL error fails
// it, and so does a debugging line a player would find in the log.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "ChooseBreadLayer.h"
#include "ChooseMeatLayer.h"
#include "CutBreadLayer.h"
#include "DecorationLayer.h"
#include "Dialog.h"
#include "EatLayer.h"
#include "FavoriteLayer.h"
#include "FavoriteStorageWorker.h"
#include "FlipLesson.h"
#include "GameData.h"
#include "Guest.h"
#include "HomeLayer.h"
#include "LoadingLayer.h"
#include "SoundPlayer.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Device.h"
#include "engine/platform/Image.h"
#include "engine/ui/MenuItemSprite.h"
#include "fryMeatLayer.h"
#include "platform/desktop/Script.h"
#include "platform/shell/AppFactory.h"
#include "support/AudioCalls.h"
#include "support/GameTestSupport.h"
#include "support/LogCanary.h"
#include "utils/FillMaterialModel.h"
#include "utils/KDGridView.h"
#include "utils/Scribble/ScribbleNode.h"
#include "utils/ToolSprite.h"

using namespace engine;
using desktop::HookSays;
using desktop::ScriptCommand;
using game_test::findIn;
using game_test::screen;
using testing_support::Harness;

namespace {

constexpr int kWhiteBread = 1;     // the second page of breads
constexpr int kChickenBreast = 1;  // the second page of meats

std::vector<std::string> filesIn(const std::string& dir, const std::string& ending) {
  std::vector<std::string> out;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (game_test::endsWith(name, ending) && name.size() > ending.size()) out.push_back(name);
    }
    closedir(d);
  }
  std::sort(out.begin(), out.end());
  return out;
}
std::vector<std::string> pngsIn(const std::string& dir) { return filesIn(dir, ".png"); }

// A node's centre in the 640 × 960 layout area.
Vec2 centreOf(Node* node) {
  const Size& s = node->getContentSize();
  return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)) - g_oOffset;
}

struct Shape {
  const char* name;
  Size frame;
  Harness::StorageArg storage;
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

class Road : public ::testing::TestWithParam<Shape> {
 protected:
  using Checks = std::map<std::string, std::function<void()>>;

  void SetUp() override {
    ASSERT_TRUE(h.booted());
    ASSERT_FALSE(shots.empty());
  }
  void TearDown() override {
    EXPECT_TRUE(canary_.alarms().empty()) << canary_.report();
    EXPECT_TRUE(canary_.noise().empty()) << "debugging lines in the log:\n"
                                         << canary_.noiseReport();
    Harness::removeTree(shots);
    resetPlayState();
    Device::setAccelerometerEnabled(false);
    FlipLesson::forget();
  }

  // The screen of type T, also while it fades away.
  template <typename T>
  T* shown() {
    if (auto* fade = dynamic_cast<TransitionScene*>(h.runningScene()))
      return findIn<T>(fade->getOutScene());
    return screen<T>(h);
  }
  Dialog* dialog() { return h.find<Dialog>(); }
  void tapNode(Node* node) {
    ASSERT_TRUE(node);
    Vec2 p = centreOf(node);
    h.tap(p.x, p.y);
  }
  // Answers the open dialog and lets it shrink away.
  void answer(bool yes) {
    Dialog* d = dialog();
    ASSERT_TRUE(d);
    tapNode(yes ? d->getPositiveItem() : d->getNegativeItem());
    h.wait(0.6f);
  }
  // Effects of this bare file name started since the last mark (loops
  // among them; only loops when asked).
  int played(const std::string& file, bool loopsOnly = false) {
    int n = 0;
    const std::vector<AudioCall>& calls = h.audio().calls();
    for (size_t i = mark_; i < calls.size(); ++i)
      n += calls[i].name == "playEffect" && (!loopsOnly || calls[i].args[1] == "true") &&
           game_test::endsWith(calls[i].args[0], "/" + file);
    return n;
  }
  std::string storage(const std::string& name) const { return h.storage() + name; }
  EatLayer* eat() { return screen<EatLayer>(h); }
  FavoriteLayer* favourites() { return screen<FavoriteLayer>(h); }

  Checks markChecks();
  Checks frySteps();
  Checks decorationSteps();
  Checks eatSteps();
  Checks shotChecks();
  void share();
  HookSays check(const Checks& checks, const ScriptCommand& c);

  game_test::RestoreDesign restore_;  // outlives the harness
  game_test::ForgetMusic forgetMusic_;
  testing_support::LogCanary canary_;  // hears the harness's boot
  Harness h{GetParam().frame, shell::makeApplication, GetParam().storage};
  std::string shots = Harness::makeTempDir("road-shots");
  size_t mark_ = 0;  // where played() counts from
  int pieces_ = 0;   // pieces of meat in the pan so far
  Vec2 cupAt_;       // where the cup stood when the sandwich was handed on
};

Road::Checks Road::markChecks() {
  Checks c = {
      {"loading",
       [this] {
         EXPECT_TRUE(screen<LoadingLayer>(h)) << "the loading screen obeyed a touch";
         EXPECT_EQ(played("loading.mp3"), 1);
         EXPECT_EQ(played("tapcloud.mp3"), 1) << "the touch was not answered";
       }},
      {"home",
       [this] {
         EXPECT_TRUE(screen<HomeLayer>(h));
         EXPECT_EQ(game_test::musicStarted(h.audio(), "background.mp3"), 1);
       }},
      {"bread-pages",
       [this] {
         ChooseBreadLayer* s = screen<ChooseBreadLayer>(h);
         ASSERT_TRUE(s);
         EXPECT_EQ(s->getCurPage(), 0) << "the pages have not run back to the first";
         EXPECT_EQ(played("play.mp3"), 1) << "home's play started once";
       }},
      {"choose-bread",
       [this] {
         ChooseBreadLayer* s = screen<ChooseBreadLayer>(h);
         ASSERT_TRUE(s);
         EXPECT_EQ(s->getCurPage(), 1);
       }},
      {"cut-bread",
       [this] {
         CutBreadLayer* s = screen<CutBreadLayer>(h);
         ASSERT_TRUE(s);
         EXPECT_EQ(g_iBreadIndex, kWhiteBread);
         EXPECT_EQ(s->getBreadIndex(), kWhiteBread);
         EXPECT_EQ(s->getLockScreenLayer(), nullptr) << "the knife has not arrived";
         EXPECT_EQ(played("select.mp3"), 1);
         EXPECT_EQ(played("pass.mp3"), 1);
       }},
      {"bread-cut",
       [this] {
         CutBreadLayer* s = shown<CutBreadLayer>();
         ASSERT_TRUE(s);
         EXPECT_EQ(s->getCutCount(), 1);
         EXPECT_EQ(s->getCutLine(), nullptr);
         EXPECT_EQ(played("pass.mp3"), 1);
       }},
      {"choose-meat",
       [this] {
         ChooseMeatLayer* s = screen<ChooseMeatLayer>(h);
         ASSERT_TRUE(s);
         EXPECT_EQ(s->getCurPage(), 1);
       }},
  };
  for (Checks more : {frySteps(), decorationSteps(), eatSteps()})
    c.insert(more.begin(), more.end());
  c["share"] = [this] {
    EXPECT_FALSE(dialog()) << "the kept notice is still up";
    share();
  };
  c["back-home"] = [this] {
    EXPECT_TRUE(screen<HomeLayer>(h));
    EXPECT_EQ(g_iBreadIndex, -1);
    EXPECT_EQ(g_iMeatIndex, -1);
    EXPECT_EQ(g_iBgIndex, -1);
    EXPECT_EQ(g_iCupType, -1);
    EXPECT_EQ(g_iJuiceIndex, -1);
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
    EXPECT_EQ(game_test::musicStarted(h.audio(), "background.mp3"), 1) << "the music played on";
  };
  c["favourites"] = [this] {
    FavoriteLayer* s = favourites();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getThumbPaths().size(), 1u);
    EXPECT_EQ(s->getGridView()->getMenuItemsVector().size(), 1u);
  };
  c["editing"] = [this] {
    FavoriteLayer* s = favourites();
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->isBrowsing());
    EXPECT_EQ(s->getViewer(), nullptr) << "the viewer was closed";
  };
  c["deleted"] = [this] {
    FavoriteLayer* s = favourites();
    ASSERT_TRUE(s);
    EXPECT_EQ(played("delete.mp3"), 1);
    EXPECT_TRUE(s->getThumbPaths().empty());
    EXPECT_TRUE(s->getGridView()->getMenuItemsVector().empty());
    EXPECT_TRUE(pngsIn(storage("plattery/fav/")).empty());
    EXPECT_TRUE(pngsIn(storage("plattery/fav/thumbnail/")).empty());
    EXPECT_FALSE(s->isBrowsing());
  };
  return c;
}

// Pour the oil, light the stove, three pieces into the pan, each flipped
// three times, onto the plate; the stove off.
Road::Checks Road::frySteps() {
  return {
      {"fry-meat",
       [this] {
         fryMeatLayer* s = screen<fryMeatLayer>(h);
         ASSERT_TRUE(s);
         EXPECT_EQ(g_iMeatIndex, kChickenBreast);
         EXPECT_EQ(s->getLockScreenLayer(), nullptr) << "pan and bottle have not arrived";
         EXPECT_EQ(played("select.mp3"), 1);
         EXPECT_EQ(played("pass.mp3"), 1);
       }},
      {"fire-on",
       [this] {
         fryMeatLayer* s = screen<fryMeatLayer>(h);
         ASSERT_TRUE(s);
         EXPECT_TRUE(s->isFireOn());
         EXPECT_EQ(played("pour_oil.mp3", true), 1);
         EXPECT_EQ(played("open_fire.mp3"), 1);
         EXPECT_EQ(played("fire.mp3", true), 1);
       }},
      {"in-pan",
       [this] {
         fryMeatLayer* s = screen<fryMeatLayer>(h);
         ASSERT_TRUE(s);
         EXPECT_EQ(s->getMeatCount(), ++pieces_);
         EXPECT_TRUE(s->getBubbles()) << "piece " << pieces_ << " is not in the pan";
         EXPECT_EQ(played("fry_meat.mp3", true), 1);
         EXPECT_EQ(s->getLesson() != nullptr, pieces_ == 1) << "the flip lesson, piece " << pieces_;
       }},
      {"lesson-closed",
       [this] {
         fryMeatLayer* s = screen<fryMeatLayer>(h);
         ASSERT_TRUE(s);
         EXPECT_EQ(s->getFryFrame(), 1) << "the tap the lesson shows did not flip the piece";
         EXPECT_EQ(s->getLesson(), nullptr);
         EXPECT_FALSE(findIn<FlipLesson>(s)) << "the lesson's card is still shown";
       }},
      {"fried",
       [this] {
         fryMeatLayer* s = screen<fryMeatLayer>(h);
         ASSERT_TRUE(s);
         EXPECT_EQ(s->getMeatCount(), pieces_);
         EXPECT_EQ(s->getFryFrame(), 3) << "piece " << pieces_;
         EXPECT_TRUE(s->isFried()) << "piece " << pieces_;
         EXPECT_EQ(played("finish.mp3"), 1);
       }},
      {"fire-off",
       [this] {
         fryMeatLayer* s = shown<fryMeatLayer>();
         ASSERT_TRUE(s);
         EXPECT_EQ(pieces_, 3);
         EXPECT_FALSE(s->getBubbles());
         EXPECT_EQ(played("open_fire.mp3"), 1);
         EXPECT_EQ(played("pass.mp3"), 1);
       }},
  };
}

// A background, three fillings of which one is deleted and two are moved,
// turned and scaled, a drink moved beside the sandwich; the next button
// hands the sandwich to the eat screen through two pictures.
Road::Checks Road::decorationSteps() {
  return {
      {"slice-pulled",
       [this] {
         DecorationLayer* s = screen<DecorationLayer>(h);
         ASSERT_TRUE(s);
         EXPECT_EQ(g_iBgIndex, 3);
         EXPECT_TRUE(s->getBar()->isVisible()) << "the bar stays open";
         ASSERT_EQ(s->getDecLayer()->getChildrenCount(), 1u);
         auto* slice = dynamic_cast<FillMaterialModel*>(s->getDecLayer()->getChildren()[0]);
         ASSERT_TRUE(slice);
         EXPECT_TRUE(slice->isTipsShown()) << "its frame and close button";
         EXPECT_EQ(played("decoration.mp3"), 1);
       }},
      {"fillings",
       [this] {
         DecorationLayer* s = screen<DecorationLayer>(h);
         ASSERT_TRUE(s);
         EXPECT_EQ(played("delete.mp3"), 1) << "the slice of meat's close button";
         EXPECT_EQ(played("decoration.mp3"), 2);
         ASSERT_EQ(s->getDecLayer()->getChildrenCount(), 2u);
         auto* cheese = dynamic_cast<FillMaterialModel*>(s->getDecLayer()->getChildren()[0]);
         auto* lettuce = dynamic_cast<FillMaterialModel*>(s->getDecLayer()->getChildren()[1]);
         ASSERT_TRUE(cheese && lettuce);
         EXPECT_NEAR(cheese->getScale(), 0.9f, 0.02f);
         EXPECT_NEAR(cheese->getRotation(), 10, 1);
         EXPECT_NEAR(centreOf(cheese).x, 380, 1);
         EXPECT_NEAR(lettuce->getScale(), 0.75f, 0.02f);
         EXPECT_NEAR(lettuce->getRotation(), -20, 1);
         EXPECT_NEAR(centreOf(lettuce).x, 220, 1);
       }},
      {"decorated",
       [this] {
         DecorationLayer* s = screen<DecorationLayer>(h);
         ASSERT_TRUE(s);
         ASSERT_TRUE(s->getCup());
         EXPECT_EQ(g_iCupType, 0);
         EXPECT_EQ(g_iJuiceIndex, 0);
         for (Node* n : s->getDecLayer()->getChildren())
           EXPECT_FALSE(dynamic_cast<FillMaterialModel*>(n)->isTipsShown()) << "a frame is left";
         cupAt_ = s->getCup()->getPosition();
       }},
      {"handed-off",
       [this] {
         EXPECT_EQ(played("next.mp3"), 1);
         EXPECT_EQ(played("pass.mp3"), 1);
         Size visible = Director::getInstance()->getVisibleSize();
         for (const char* name : {"plattery.png", "plattery_h.png"}) {
           Image picture;
           ASSERT_TRUE(picture.initWithImageFile(storage(name))) << name;
           EXPECT_EQ(picture.getWidth(), int(visible.width)) << name;
           EXPECT_EQ(picture.getHeight(), int(visible.height)) << name;
         }
         EXPECT_EQ(g_fDrinkX, cupAt_.x);
         EXPECT_EQ(g_fDrinkY, cupAt_.y);
       }},
  };
}

// Eat the sandwich, drink the cup empty, eat again, keep it as a favourite.
Road::Checks Road::eatSteps() {
  return {
      {"eat",
       [this] {
         EatLayer* s = eat();
         ASSERT_TRUE(s);
         ASSERT_EQ(s->getScribbleLayer()->getChildrenCount(), 2u);
         EXPECT_TRUE(s->getDrinkBtn());
       }},
      {"bitten",
       [this] {
         EatLayer* s = eat();
         ASSERT_TRUE(s);
         EXPECT_GT(played("eat.mp3"), 10);
         EXPECT_FALSE(s->isDrinkFinished());
         EXPECT_FALSE(s->getBtnLayer()->getChildByTag(EatLayer::kTagEatAgain))
             << "the drink is still full";
       }},
      {"half-drunk",
       [this] {
         EatLayer* s = eat();
         ASSERT_TRUE(s);
         EXPECT_FALSE(s->isDrinkFinished()) << "two seconds of the four drank it all";
         EXPECT_EQ(played("drink.mp3", true), 1);
       }},
      {"drunk",
       [this] {
         EatLayer* s = eat();
         ASSERT_TRUE(s);
         EXPECT_TRUE(s->isDrinkFinished());
         EXPECT_EQ(played("drink.mp3", true), 1) << "the second hold";
         EXPECT_FALSE(s->isEatFinished()) << "the cup hid a part of the sandwich";
         EXPECT_FALSE(s->getBtnLayer()->getChildByTag(EatLayer::kTagEatAgain))
             << "the sandwich is not eaten yet";
       }},
      {"eating-again",
       [this] {
         EatLayer* s = eat();
         ASSERT_TRUE(s);
         EXPECT_FALSE(s->isEatFinished());
         EXPECT_FALSE(s->isDrinkFinished());
         EXPECT_EQ(s->getScribbleLayer()->getChildrenCount(), 2u);
         EXPECT_FALSE(s->getBtnLayer()->getChildByTag(EatLayer::kTagEatAgain));
       }},
      {"kept",
       [this] {
         ASSERT_TRUE(eat());
         EXPECT_TRUE(dialog()) << "the kept notice";
         std::vector<std::string> pictures = pngsIn(storage("plattery/fav/"));
         ASSERT_EQ(pictures.size(), 1u);
         EXPECT_EQ(pngsIn(storage("plattery/fav/thumbnail/")), pictures);
         Image kept;
         ASSERT_TRUE(kept.initWithImageFile(storage("plattery/fav/" + pictures[0])));
         EXPECT_EQ(kept.getWidth(), 640);
         EXPECT_EQ(kept.getHeight(), 960);
       }},
  };
}

// The album keeps a copy and says so; an e-mail is written with the picture.
void Road::share() {
  EatLayer* s = eat();
  ASSERT_TRUE(s);
  tapNode(s->getBtnLayer()->getChildByTag(EatLayer::kTagAlbum));
  ASSERT_TRUE(game_test::answerGate(h)) << "the grown-ups' gate before the album";
  ASSERT_TRUE(dialog()) << "the saved notice";
  ASSERT_TRUE(dialog()->getContentLabel());
  EXPECT_NE(dialog()->getContentLabel()->getString().find("Plattery"), std::string::npos);
  answer(false);
  EXPECT_EQ(filesIn(storage("Pictures/Plattery/"), ".jpg").size(), 1u);
  tapNode(s->getBtnLayer()->getChildByTag(EatLayer::kTagEmail));
  ASSERT_TRUE(game_test::answerGate(h)) << "the grown-ups' gate before the e-mail";
  FavoriteStorageWorker::getInstance()->finishAll();  // it tried the mail program
  h.wait(0.2f);
  ASSERT_TRUE(dialog()) << "the e-mail notice";
  answer(false);
  EXPECT_EQ(filesIn(storage("Pictures/Plattery/"), ".eml").size(), 1u);
  Image attached;
  ASSERT_TRUE(attached.initWithImageFile(storage("Pictures/Plattery/Plattery.png")));
  EXPECT_EQ(attached.getWidth(), int(Director::getInstance()->getVisibleSize().width));
  EXPECT_GE(played("all_button_sound.mp3"), 3);  // album, its notice, e-mail, the keypads
}

// What each screenshot must show, by the shot's name.
Road::Checks Road::shotChecks() {
  auto is = [](bool shows) { EXPECT_TRUE(shows); };
  return {
      {"01-loading", [this, is] { is(screen<LoadingLayer>(h)); }},
      {"02-home", [this, is] { is(screen<HomeLayer>(h)); }},
      {"03-choose-bread", [this, is] { is(screen<ChooseBreadLayer>(h)); }},
      {"03b-bread-chosen", [this, is] { is(shown<ChooseBreadLayer>()); }},
      {"04-cut-bread", [this, is] { is(screen<CutBreadLayer>(h)); }},
      {"04b-bread-cut", [this, is] { is(shown<CutBreadLayer>()); }},
      {"05-choose-meat", [this, is] { is(screen<ChooseMeatLayer>(h)); }},
      {"06a-pouring", [this, is] { is(screen<fryMeatLayer>(h)); }},
      {"06b-flip-lesson",
       [this, is] { is(screen<fryMeatLayer>(h) && screen<fryMeatLayer>(h)->getLesson()); }},
      {"06-fry-meat", [this, is] { is(screen<fryMeatLayer>(h) && pieces_ == 2); }},
      {"07a-guest-cheers",
       [this, is] {
         auto* s = screen<DecorationLayer>(h);
         is(s && s->getGuest() && s->getGuest()->getPose() == "cheer");
       }},
      {"07-decorate", [this, is] { is(screen<DecorationLayer>(h)); }},
      {"08-eat",
       [this, is] {
         EatLayer* s = eat();
         auto* upper = s ? dynamic_cast<MyScribbleTouchNode*>(
                               s->getScribbleLayer()->getChildByTag(EatLayer::kTagScribble))
                         : nullptr;
         is(upper && upper->getTotalPixels() > 20000);  // a sandwich on the plate
       }},
      {"08a-eating",
       [this, is] {
         // The guest shares the last bite: it chews, then licks its lips.
         EatLayer* s = eat();
         std::string pose = s && s->getGuest() ? s->getGuest()->getPose() : "";
         is(pose == "lick" || pose == "chomp" || pose == "chew");
       }},
      {"08b-bitten", [this, is] { is(eat()); }},
      {"08c-drinking", [this, is] { is(eat()); }},
      {"09-eat-again",
       [this, is] {
         EatLayer* s = eat();
         is(s && s->isEatFinished() && s->isDrinkFinished() &&
            s->getBtnLayer()->getChildByTag(EatLayer::kTagEatAgain));
         std::string pose = s && s->getGuest() ? s->getGuest()->getPose() : "";
         is(pose == "cheer" || pose == "pat");  // the empty plate is cheered
       }},
      {"10-favourite", [this, is] { is(eat() && dialog()); }},
      {"10b-kept", [this, is] { is(eat() && dialog()); }},
      {"11-home", [this, is] { is(screen<HomeLayer>(h)); }},
      {"12-favourites", [this, is] { is(favourites()); }},
      {"12b-viewer",
       [this, is] {
         is(favourites() && favourites()->getViewer() && favourites()->getViewerPicture());
       }},
      {"13-delete", [this, is] { is(favourites() && dialog()); }},
      {"14-deleted", [this, is] { is(favourites() && favourites()->getThumbPaths().empty()); }},
  };
}

// Runs the check of a mark or a shot; the script stops at a fatal failure.
HookSays Road::check(const Checks& checks, const ScriptCommand& c) {
  auto found = checks.find(c.word);
  if (found == checks.end()) {
    ADD_FAILURE() << "line " << c.line << ": no check for " << c.verb << " " << c.word;
  } else {
    SCOPED_TRACE(c.verb + " " + c.word + " (line " + std::to_string(c.line) + ")");
    found->second();
  }
  if (c.verb == "mark") mark_ = h.audio().calls().size();
  if (HasFatalFailure()) return HookSays::Stop;
  return c.verb == "mark" ? HookSays::Played : HookSays::Play;
}

TEST_P(Road, OneSandwichFromTheLoadingScreenToTheFavouritesAndAway) {
  desktop::Script script = desktop::loadScript(PLATTERY_SOURCE_DIR "/roads/sandwich.script");
  ASSERT_EQ(script.error, "");
  const Checks marks = markChecks(), shotsShow = shotChecks();
  std::vector<std::string> taken, passed;
  desktop::ScriptEnd played =
      desktop::runScript(script, h.driver(), shots, [&](const ScriptCommand& c) {
        if (c.verb != "mark" && c.verb != "shot") return HookSays::Play;
        (c.verb == "shot" ? taken : passed).push_back(c.word);
        return check(c.verb == "shot" ? shotsShow : marks, c);
      });
  ASSERT_EQ(played, desktop::ScriptEnd::Finished);
  for (const auto& [checks, seen] : {std::make_pair(&marks, &passed), {&shotsShow, &taken}})
    for (const auto& one : *checks)
      EXPECT_NE(std::find(seen->begin(), seen->end(), one.first), seen->end())
          << "the road no longer passes " << one.first;
  for (const std::string& name : taken) {
    Image shot;
    ASSERT_TRUE(shot.initWithImageFile(shots + name + ".png")) << name;
    EXPECT_EQ(shot.getWidth(), int(GetParam().frame.width)) << name;
    EXPECT_EQ(shot.getHeight(), int(GetParam().frame.height)) << name;
  }
}

// With music, sound effects and voices switched off (the grown-ups'
// switches), the whole road asks the sound system for nothing it could hear.
TEST(SilentRoad, WithMusicSoundsAndVoicesSwitchedOffTheWholeRoadPlaysNothing) {
  game_test::RestoreDesign restore;
  game_test::ForgetMusic forgetMusic;
  Harness h(Size(640, 960), [] {
    SoundPlayer* player = SoundPlayer::getInstance();
    player->setMusicOn(false);
    player->setSoundOn(false);
    player->setVoiceOn(false);
    player->initVolume();  // read back from the settings, as at a start
    return shell::makeApplication();
  });
  ASSERT_TRUE(h.booted());
  const std::string shots = Harness::makeTempDir("silent-road-shots");
  desktop::Script script = desktop::loadScript(PLATTERY_SOURCE_DIR "/roads/sandwich.script");
  ASSERT_EQ(script.error, "");
  // The road deletes its slice with the cross before it adds two more.
  std::map<std::string, size_t> fillings;
  desktop::ScriptEnd played =
      desktop::runScript(script, h.driver(), shots, [&](const ScriptCommand& c) {
        if (c.verb == "mark" && (c.word == "slice-pulled" || c.word == "fillings"))
          if (DecorationLayer* dec = screen<DecorationLayer>(h))
            fillings[c.word] = game_test::findAllIn<FillMaterialModel>(dec).size();
        return HookSays::Play;
      });
  EXPECT_EQ(played, desktop::ScriptEnd::Finished);
  EXPECT_EQ(fillings, (std::map<std::string, size_t>{{"fillings", 2}, {"slice-pulled", 1}}))
      << "the road no longer deletes a filling";
  EXPECT_TRUE(screen<FavoriteLayer>(h) || screen<HomeLayer>(h)) << "the road did not finish";
  std::vector<std::string> heard = game_test::callsNamed(h.audio(), "playEffect");
  for (const std::string& music : game_test::callsNamed(h.audio(), "playMusic"))
    heard.push_back(music);
  EXPECT_EQ(heard, std::vector<std::string>{});
  SoundPlayer::getInstance()->setMusicOn(true);  // the player outlives this test
  SoundPlayer::getInstance()->setSoundOn(true);
  SoundPlayer::getInstance()->setVoiceOn(true);
  Harness::removeTree(shots);
  resetPlayState();
}

std::string shapeName(const ::testing::TestParamInfo<Shape>& i) { return i.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Storage, Road,
    ::testing::Values(Shape{"Absolute", Size(640, 960), Harness::StorageArg::Absolute},
                      Shape{"Relative", Size(640, 960), Harness::StorageArg::Relative}),
    shapeName);
// The sanitizer pass leaves these out: they draw more pixels, not other code.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Road,
    ::testing::Values(Shape{"TallPhone", Size(1080, 2340), Harness::StorageArg::Absolute},
                      Shape{"Tablet", Size(1536, 2048), Harness::StorageArg::Absolute},
                      Shape{"Landscape", Size(2048, 1536), Harness::StorageArg::Absolute}),
    shapeName);

}  // namespace
