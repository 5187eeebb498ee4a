// The grown-ups' gate and panel through the real input path: taps on the
// keypad and the switches, the settings file, a restart of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "GrownUpsGate.h"
#include "GrownUpsPanel.h"
#include "Harness.h"
#include "HomeLayer.h"
#include "SceneManager.h"
#include "SoundPlayer.h"
#include "StringFormat.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/TextureCache.h"
#include "support/AudioCalls.h"
#include "support/GameTestSupport.h"
#include "support/StderrCapture.h"
#include "utils/ToolSprite.h"

using namespace engine;
using game_test::answerGate;
using game_test::findIn;
using game_test::tapCentre;
using testing_support::Harness;

namespace {

class GrownUps : public ::testing::Test {
 protected:
  // The gate's waits belong to a run of the game; each test is a new run.
  void SetUp() override { GrownUpsGate::forgetLockout(); }
  void TearDown() override {
    GrownUpsGate::forgetLockout();
    // The sound player lives for the process: later tests get sound back.
    SoundPlayer::getInstance()->setMusicOn(true);
    SoundPlayer::getInstance()->setSoundOn(true);
    SoundPlayer::getInstance()->setVoiceOn(true);
  }
  // A fresh game on the home screen, settings read as at a start.
  void boot(const std::string& storage = "") {
    h = std::make_unique<Harness>(Size(640, 960), [storage] {
      if (!storage.empty()) {
        FileUtils::getInstance()->setWritablePath(storage);
        UserDefault::reset();
      }
      SoundPlayer::getInstance()->initVolume();
      return game_test::makeGame();
    });
    ASSERT_TRUE(h->booted());
    home = game_test::bootToHome(*h);
    ASSERT_TRUE(home);
  }
  Node* homeButton(int tag) { return home->getChildByTag(tag); }
  GrownUpsPanel* openPanel() {
    tapCentre(*h, homeButton(HomeLayer::kGrownUpsTag));
    if (!answerGate(*h)) return nullptr;
    return findIn<GrownUpsPanel>(h->runningScene());
  }
  int played(const std::string& name) { return game_test::effectsPlayed(h->audio(), name); }

  std::unique_ptr<Harness> h;
  HomeLayer* home = nullptr;
};

}  // namespace

TEST_F(GrownUps, EveryGateAsksANewQuestionAndAWrongAnswerDoesNothing) {
  boot();
  std::set<std::vector<int>> questions;
  for (int i = 0; i < 5; ++i) {
    tapCentre(*h, homeButton(HomeLayer::kGrownUpsTag));
    GrownUpsGate* gate = findIn<GrownUpsGate>(h->runningScene());
    ASSERT_TRUE(gate);
    ASSERT_EQ(gate->getQuestion().size(), 3u);
    questions.insert(gate->getQuestion());
    // Two digits show in the slots; a wrong third asks something else.
    const std::vector<int> asked = gate->getQuestion();
    ASSERT_TRUE(answerGate(*h, false));
    EXPECT_EQ(findIn<GrownUpsGate>(h->runningScene()), gate);
    EXPECT_TRUE(gate->getEntered().empty());
    EXPECT_FALSE(findIn<GrownUpsPanel>(h->runningScene()));
    questions.insert(gate->getQuestion());
    tapCentre(*h, gate->getBackButton());
    EXPECT_FALSE(findIn<GrownUpsGate>(h->runningScene())) << "the child's way out";
    EXPECT_FALSE(findIn<GrownUpsPanel>(h->runningScene()));
    h->wait(GrownUpsGate::lockoutLeft());  // every second wrong answer closes the keypad
  }
  EXPECT_GE(questions.size(), 8u) << "a new question each time";
}

// A wrong answer is seen and heard: the answer slots shake and come to rest
// where they were, and a soft sound plays unless the sounds are switched off.
TEST_F(GrownUps, AWrongAnswerShakesTheSlotsWithASoundTheSwitchHolds) {
  boot();
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn ? "sound on" : "sound off");
    SoundPlayer::getInstance()->setSoundOn(soundOn);
    tapCentre(*h, homeButton(HomeLayer::kGrownUpsTag));
    GrownUpsGate* gate = findIn<GrownUpsGate>(h->runningScene());
    ASSERT_TRUE(gate);
    std::vector<float> rest;
    for (Sprite* slot : gate->getSlots()) rest.push_back(slot->getPositionX());
    ASSERT_EQ(rest.size(), 3u);
    h->audio().clear();
    ASSERT_TRUE(answerGate(*h, false));
    float widest = 0;
    for (int frame = 0; frame < 30; ++frame, h->step())
      for (size_t i = 0; i < rest.size(); ++i)
        widest = std::max(widest, std::abs(gate->getSlots()[i]->getPositionX() - rest[i]));
    EXPECT_GE(widest, 8.0f) << "the slots shake";
    for (size_t i = 0; i < rest.size(); ++i)
      EXPECT_FLOAT_EQ(gate->getSlots()[i]->getPositionX(), rest[i]) << "and come to rest";
    EXPECT_EQ(played("wrong.mp3"), soundOn ? 1 : 0);
    EXPECT_EQ(findIn<GrownUpsGate>(h->runningScene()), gate) << "the gate stays";
    tapCentre(*h, gate->getBackButton());
  }
}

TEST_F(GrownUps, TheGateTakesEveryTouchWhileItIsUp) {
  boot();
  tapCentre(*h, homeButton(HomeLayer::kGrownUpsTag));
  ASSERT_TRUE(findIn<GrownUpsGate>(h->runningScene()));
  tapCentre(*h, homeButton(HomeLayer::kPlayTag));
  // Gives a screen change time to happen, so that finding the same home layer afterwards means
  // something.
  h->wait(1.2f);
  EXPECT_EQ(played("play.mp3"), 0);
  EXPECT_EQ(game_test::screen<HomeLayer>(*h), home);
}

TEST_F(GrownUps, SwitchesActAtOnceAndHoldAfterARestart) {
  const std::string storage = Harness::makeTempDir("plattery-grownups");
  boot(storage);
  GrownUpsPanel* panel = openPanel();
  ASSERT_TRUE(panel);
  h->audio().clear();
  tapCentre(*h, panel->getSwitch(GrownUpsPanel::kTagMusic));
  EXPECT_FALSE(SoundPlayer::getInstance()->isMusicOn());
  EXPECT_EQ(game_test::callsNamed(h->audio(), "stopMusic").size(), 1u) << "the music stops at once";
  tapCentre(*h, panel->getSwitch(GrownUpsPanel::kTagSound));
  EXPECT_FALSE(SoundPlayer::getInstance()->isSoundOn());
  const size_t before = h->audio().calls().size();
  tapCentre(*h, panel->getCloseButton());
  EXPECT_FALSE(findIn<GrownUpsPanel>(h->runningScene()));
  EXPECT_EQ(played("all_button_sound.mp3"), 0) << "no effect plays any more";
  EXPECT_EQ(h->audio().calls().size(), before);

  // A restart: the same storage, the settings read afresh; nothing plays.
  h.reset();
  SoundPlayer::getInstance()->playBackGroundMusic("no-music-yet");  // as in a new process
  boot(storage);
  EXPECT_FALSE(SoundPlayer::getInstance()->isMusicOn());
  EXPECT_FALSE(SoundPlayer::getInstance()->isSoundOn());
  tapCentre(*h, homeButton(HomeLayer::kFavTag));
  h->wait(1.2f);
  // Only the voices speak: they have their own switch.
  for (const AudioCall& call : h->audio().calls())
    EXPECT_TRUE(
        call.name != "playMusic" &&
        (call.name != "playEffect" || call.args[0].find("/sounds/voice/") != std::string::npos))
        << call.toString();

  // On again: the home screen's music starts where it was asked for.
  SceneManager::getInstance()->enterHomeScene();
  h->wait(1.2f + game_test::kLogoLandsSeconds);
  home = game_test::screen<HomeLayer>(*h);
  ASSERT_TRUE(home);
  panel = openPanel();
  ASSERT_TRUE(panel);
  h->audio().clear();
  tapCentre(*h, panel->getSwitch(GrownUpsPanel::kTagMusic));
  tapCentre(*h, panel->getSwitch(GrownUpsPanel::kTagSound));
  EXPECT_EQ(game_test::callsNamed(h->audio(), "playMusic").size(), 1u);
  EXPECT_EQ(played("all_button_sound.mp3"), 1) << "the switch is heard once sound is on";
  EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("game_music_on", false));
  EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("game_sound_on", false));
  EXPECT_FLOAT_EQ(UserDefault::getInstance()->getFloatForKey("game_music", 0.5f), 0.5f)
      << "the volumes' keys are the volumes' own";
  h.reset();
  Harness::removeTree(storage);
}

TEST_F(GrownUps, TheVoiceSwitchSilencesEveryPromptAndHoldsAfterARestart) {
  const std::string storage = Harness::makeTempDir("plattery-grownups-voice");
  boot(storage);
  EXPECT_TRUE(SoundPlayer::getInstance()->isVoiceOn()) << "on by default";
  GrownUpsPanel* panel = openPanel();
  ASSERT_TRUE(panel);
  ASSERT_TRUE(panel->getSwitch(GrownUpsPanel::kTagVoice));
  tapCentre(*h, panel->getSwitch(GrownUpsPanel::kTagVoice));
  EXPECT_FALSE(SoundPlayer::getInstance()->isVoiceOn());
  EXPECT_GT(played("all_button_sound.mp3"), 0) << "effects are not voices: the tap is heard";
  tapCentre(*h, panel->getCloseButton());

  h.reset();
  boot(storage);
  EXPECT_FALSE(SoundPlayer::getInstance()->isVoiceOn());
  h->audio().clear();
  tapCentre(*h, homeButton(HomeLayer::kFavTag));  // the favourites title and its empty note
  h->wait(1.2f);
  for (const AudioCall& call : h->audio().calls())
    EXPECT_FALSE(call.name == "playEffect" &&
                 call.args[0].find("/sounds/voice/") != std::string::npos)
        << call.toString();
  EXPECT_GT(played("all_button_sound.mp3"), 0) << "the effects still play";
  h.reset();
  Harness::removeTree(storage);
}

// Two wrong answers close the keypad behind a sleeping hourglass, longer each
// time; nothing typed counts meanwhile, and leaving the gate does not end the
// wait. The right answer makes the next wait the shortest again.
TEST_F(GrownUps, TwoWrongAnswersCloseTheKeypadForLongerEachTime) {
  boot();
  const float kEarly = 0.25f;  // seconds before a wait is over
  auto gate = [&] { return findIn<GrownUpsGate>(h->runningScene()); };
  auto keypadShown = [&](GrownUpsGate* g) {
    for (int d = 0; d < 10; ++d)
      if (!g->getKey(d) || !g->getKey(d)->isVisible()) return false;
    return true;
  };
  tapCentre(*h, homeButton(HomeLayer::kGrownUpsTag));
  struct Wait {
    float seconds;
    bool reopen;  // leave the gate half-way through and open it again
  };
  for (const Wait& w : {Wait{10, false}, Wait{30, true}, Wait{60, false}, Wait{60, true}}) {
    SCOPED_TRACE(w.seconds);
    ASSERT_TRUE(gate());
    ASSERT_TRUE(answerGate(*h, false));
    EXPECT_FALSE(gate()->isLockedOut()) << "one wrong answer asks again";
    EXPECT_TRUE(keypadShown(gate()));
    const std::vector<int> asked = gate()->getQuestion();
    h->audio().clear();
    ASSERT_TRUE(answerGate(*h, false));
    EXPECT_TRUE(gate()->isLockedOut());
    EXPECT_FALSE(keypadShown(gate()));
    EXPECT_NEAR(GrownUpsGate::lockoutLeft(), w.seconds, 0.05f);
    EXPECT_EQ(played("wrong.mp3"), 1) << "the answer's soft sound, and no alarm after it";

    h->wait(w.seconds / 2);
    // Taps where the keys were type nothing, the right digits included.
    for (int digit : asked) tapCentre(*h, gate()->getKey(digit));
    EXPECT_TRUE(gate()->getEntered().empty());
    if (w.reopen) {
      tapCentre(*h, gate()->getBackButton());
      EXPECT_FALSE(gate());
      tapCentre(*h, homeButton(HomeLayer::kGrownUpsTag));
      ASSERT_TRUE(gate());
      EXPECT_TRUE(gate()->isLockedOut()) << "a new gate keeps the wait";
    }
    // Taps take game time too: the rest of the wait is what is left now.
    EXPECT_GT(GrownUpsGate::lockoutLeft(), w.seconds / 2 - 1);
    h->wait(GrownUpsGate::lockoutLeft() - kEarly);
    EXPECT_TRUE(gate()->isLockedOut());
    EXPECT_EQ(played("wrong.mp3"), 1);
    h->wait(kEarly + 0.05f);
    EXPECT_FALSE(gate()->isLockedOut());
    EXPECT_TRUE(keypadShown(gate()));
  }
  ASSERT_TRUE(answerGate(*h, true));
  ASSERT_TRUE(findIn<GrownUpsPanel>(h->runningScene())) << "the right answer still opens";
  tapCentre(*h, findIn<GrownUpsPanel>(h->runningScene())->getCloseButton());
  tapCentre(*h, homeButton(HomeLayer::kGrownUpsTag));
  ASSERT_TRUE(answerGate(*h, false));
  ASSERT_TRUE(answerGate(*h, false));
  EXPECT_NEAR(GrownUpsGate::lockoutLeft(), 10, 0.05f) << "the waits begin again";
}

// The sand runs down while the keypad is closed: the picture shows the wait.
TEST_F(GrownUps, TheHourglassFillsAsTheWaitGoesBy) {
  boot();
  tapCentre(*h, homeButton(HomeLayer::kGrownUpsTag));
  GrownUpsGate* gate = findIn<GrownUpsGate>(h->runningScene());
  ASSERT_TRUE(gate);
  ASSERT_TRUE(answerGate(*h, false));
  ASSERT_TRUE(answerGate(*h, false));
  engine::TextureCache* cache = engine::TextureCache::getInstance();
  auto sand = [&](const char* picture) -> Sprite* {
    for (Sprite* s : game_test::findAllIn<Sprite>(gate))
      if (s->getTexture() == cache->addImage(picture)) return s;
    return nullptr;
  };
  ASSERT_TRUE(sand("grownups_wait.png"));
  Sprite* bottom = sand("grownups_sand.png");
  Sprite* top = sand("grownups_sand_top.png");
  ASSERT_TRUE(bottom && top);
  EXPECT_NEAR(bottom->getScaleY(), 0, 0.02f);
  h->wait(5);
  h->screenshot("gate-lockout");
  EXPECT_NEAR(bottom->getScaleY(), 0.5f, 0.02f);
  EXPECT_NEAR(top->getScaleY(), 0.5f, 0.02f);
  h->wait(5.1f);
  EXPECT_FALSE(sand("grownups_wait.png")) << "gone with the wait";
}

// The platform's news announcement is asked for by a grown-up in the panel,
// never by the game on its own: not at start-up, not on any home screen.
TEST_F(GrownUps, TheNewsIsAskedForOnlyFromThePanel) {
  const std::string kNews = "I/plattery: news";
  auto err = std::make_unique<StderrCapture>();
  boot();
  SceneManager::getInstance()->enterHomeScene();
  h->wait(game_test::kFadeSeconds + game_test::kLogoLandsSeconds);
  home = game_test::screen<HomeLayer>(*h);
  ASSERT_TRUE(home);
  EXPECT_TRUE(err->linesStartingWith(kNews).empty()) << "not at start-up, not on a home screen";
  err = std::make_unique<StderrCapture>();
  GrownUpsPanel* panel = openPanel();
  ASSERT_TRUE(panel);
  tapCentre(*h, panel->getSwitch(GrownUpsPanel::kTagNextPage));
  ASSERT_EQ(panel->getPage(), GrownUpsPanel::kPageChoices);
  h->screenshot("panel-choices");
  EXPECT_TRUE(err->linesStartingWith(kNews).empty()) << "the gate and the panel ask nothing";
  err = std::make_unique<StderrCapture>();
  tapCentre(*h, panel->getSwitch(GrownUpsPanel::kTagNews));
  EXPECT_EQ(err->linesStartingWith(kNews).size(), 1u);
  tapCentre(*h, panel->getSwitch(GrownUpsPanel::kTagPrivacy));
  h->screenshot("panel-privacy");
}

// Each choice button steps through its values, shows the one chosen and
// keeps it in the settings the kitchen and the language read, through a
// restart; a value no button writes reads as the first choice.
TEST_F(GrownUps, TheChoicesStepThroughTheirValuesAndHoldAfterARestart) {
  const std::string storage = Harness::makeTempDir("plattery-grownups-choices");
  boot(storage);
  GrownUpsPanel* panel = openPanel();
  ASSERT_TRUE(panel);
  tapCentre(*h, panel->getSwitch(GrownUpsPanel::kTagNextPage));
  // Both are made afresh with each run of the game.
  auto shows = [&](int tag, const std::string& picture) {
    Sprite* value = panel->getChoiceValue(tag);
    return value && value->getTexture() == TextureCache::getInstance()->addImage(picture);
  };
  auto settings = [] { return UserDefault::getInstance(); };
  EXPECT_TRUE(shows(GrownUpsPanel::kTagKitchen, "grownups_kitchen_0.png")) << "meat at first";
  for (int kitchen : {1, 2, 0, 1}) {
    tapCentre(*h, panel->getSwitch(GrownUpsPanel::kTagKitchen));
    EXPECT_EQ(settings()->getIntegerForKey("game_kitchen", -1), kitchen);
    EXPECT_TRUE(
        shows(GrownUpsPanel::kTagKitchen, stringFormat("grownups_kitchen_%d.png", kitchen)));
  }
  EXPECT_TRUE(shows(GrownUpsPanel::kTagLanguage, "grownups_lang_system.png"));
  for (const char* code : {"en", "es", "fr", "de", "pt", "it", "", "en", "es"}) {
    tapCentre(*h, panel->getSwitch(GrownUpsPanel::kTagLanguage));
    EXPECT_EQ(settings()->getStringForKey("game_language", "?"), code);
    const std::string name = *code ? code : "system";
    EXPECT_TRUE(shows(GrownUpsPanel::kTagLanguage, "grownups_lang_" + name + ".png")) << name;
  }
  tapCentre(*h, panel->getCloseButton());

  h.reset();
  boot(storage);
  panel = openPanel();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(shows(GrownUpsPanel::kTagKitchen, "grownups_kitchen_1.png"));
  EXPECT_TRUE(shows(GrownUpsPanel::kTagLanguage, "grownups_lang_es.png"));
  tapCentre(*h, panel->getCloseButton());

  // A hand-edited file: unknown values show and step on from the first.
  UserDefault::getInstance()->setIntegerForKey("game_kitchen", 7);
  UserDefault::getInstance()->setStringForKey("game_language", "xx");
  panel = openPanel();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(shows(GrownUpsPanel::kTagKitchen, "grownups_kitchen_0.png"));
  EXPECT_TRUE(shows(GrownUpsPanel::kTagLanguage, "grownups_lang_system.png"));
  tapCentre(*h, panel->getSwitch(GrownUpsPanel::kTagNextPage));
  tapCentre(*h, panel->getSwitch(GrownUpsPanel::kTagKitchen));
  EXPECT_EQ(settings()->getIntegerForKey("game_kitchen", -1), 1);
  h.reset();
  Harness::removeTree(storage);
}
