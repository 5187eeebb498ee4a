// Written prompts speak: through the real game and input path, a title's
// voice plays when the title lands and again when it is tapped, the music
// ducks under it and comes back, the voice switch silences it.
#include <gtest/gtest.h>

#include <memory>

#include "ChoosePageLayer.h"
#include "SceneManager.h"
#include "SoundPlayer.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "support/AudioCalls.h"
#include "support/GameTestSupport.h"

using namespace engine;
using testing_support::Harness;

namespace {

constexpr float kTitleX = 320, kTitleY = 710;  // where the choose-bread title lands
constexpr float kTitleLandsAfter = 1.7f + 0.35f;
const char* const kVoice = "voice/text_2.mp3";

class VoiceTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SoundPlayer* player = SoundPlayer::getInstance();
    player->stopVoice();
    player->setVoiceOn(true);
    player->setMusicOn(true);
    player->setSoundOn(true);
  }
  // The choose-bread screen, entered from an empty scene; the clock stands at
  // the start of its fade.
  void openChooseBread() {
    h.reset();  // one harness at a time
    h = std::make_unique<Harness>(Size(640, 960), game_test::makeGame);
    ASSERT_TRUE(h->booted());
    h->step(1);
    Director::getInstance()->replaceScene(Scene::create());
    h->step(1);
    SceneManager::getInstance()->enterChooseBreadScene();
    h->step(1);
  }
  int voices() { return game_test::effectsPlayed(h->audio(), kVoice); }
  std::vector<std::string> volumes() { return game_test::callsNamed(h->audio(), "setMusicVolume"); }

  std::unique_ptr<Harness> h;
};

TEST_F(VoiceTest, TitleSpeaksWhenItLandsAndWhenTappedWhileTheMusicDucks) {
  openChooseBread();
  h->wait(kTitleLandsAfter - 0.1f);
  EXPECT_EQ(voices(), 0) << "not before the title is in place";
  h->audio().clear();
  h->wait(0.2f);
  ASSERT_EQ(voices(), 1);
  EXPECT_EQ(volumes(), (std::vector<std::string>{"setMusicVolume(0.3)"})) << "ducked";

  h->wait(1.0f);
  EXPECT_EQ(volumes().size(), 1u) << "stays ducked while the voice speaks";
  h->audio().finishAllEffects();
  h->step(1);
  EXPECT_EQ(volumes().back(), "setMusicVolume(1)") << "the music comes back";

  h->audio().clear();
  h->tap(kTitleX, kTitleY);
  EXPECT_EQ(voices(), 1) << "a tap on the ribbon says it again";
  h->tap(kTitleX, 300);  // not on the title
  EXPECT_EQ(voices(), 1);
  // A second tap while it speaks starts it afresh, once.
  h->tap(kTitleX, kTitleY);
  EXPECT_EQ(voices(), 2);
  EXPECT_EQ(game_test::callsNamed(h->audio(), "stopEffect").size(), 1u);
}

TEST_F(VoiceTest, VoiceSwitchSilencesVoicesAndTheEffectsSwitchDoesNot) {
  openChooseBread();  // the switch is set in this harness's own settings
  SoundPlayer::getInstance()->setVoiceOn(false);
  h->wait(kTitleLandsAfter + 0.5f);
  h->tap(kTitleX, kTitleY);
  EXPECT_EQ(voices(), 0);
  EXPECT_TRUE(volumes().empty() || volumes().back() == "setMusicVolume(1)") << "nothing ducks";

  // And the other way: effects off leaves the voices on.
  SoundPlayer::getInstance()->setVoiceOn(true);
  SoundPlayer::getInstance()->setSoundOn(false);
  openChooseBread();
  h->wait(kTitleLandsAfter + 0.1f);
  EXPECT_EQ(voices(), 1);
}

}  // namespace
