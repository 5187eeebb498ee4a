// Written prompts speak: through the real game and input path, a title's
// voice plays when the title lands and again when it is tapped, the music
// ducks under it and comes back, the voice switch silences it; and through
// SDL's disk audio driver the voice is really heard when the title appears.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include "ChoosePageLayer.h"
#include "Dialog.h"
#include "HomeLayer.h"
#include "SceneManager.h"
#include "SoundPlayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/audio/SdlMixerBackend.h"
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
    SoundPlayer::getInstance()->initVolume();  // this harness's fresh settings, as at a start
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
  openChooseBread();
  SoundPlayer::getInstance()->setSoundOn(false);
  EXPECT_TRUE(SoundPlayer::getInstance()->isVoiceOn());
  h->wait(kTitleLandsAfter + 0.1f);
  EXPECT_EQ(voices(), 1);
}

// Names of the voices started, in order ("voice/dialog_text_0.mp3", ...).
std::vector<std::string> voicesStarted(const RecordingBackend& audio) {
  std::vector<std::string> out;
  for (const AudioCall& c : audio.calls()) {
    const size_t at = c.args.empty() ? std::string::npos : c.args[0].find("/sounds/voice/");
    if (c.name == "playEffect" && at != std::string::npos) out.push_back(c.args[0].substr(at + 8));
  }
  return out;
}

TEST_F(VoiceTest, ADialogSaysItsTitleThenItsQuestion) {
  openChooseBread();
  h->wait(kTitleLandsAfter + 0.2f);
  h->audio().finishAllEffects();
  h->step(1);
  h->audio().clear();
  h->keyBack();  // "Go home?"
  h->step(1);
  EXPECT_EQ(voicesStarted(h->audio()), (std::vector<std::string>{"voice/dialog_text_0.mp3"}));
  h->wait(0.5f);
  EXPECT_EQ(voicesStarted(h->audio()).size(), 1u) << "the question waits for the title";
  h->audio().finishAllEffects();
  h->step(1);
  EXPECT_EQ(voicesStarted(h->audio()),
            (std::vector<std::string>{"voice/dialog_text_0.mp3", "voice/dialog_text_4.mp3"}));
  EXPECT_EQ(volumes(), (std::vector<std::string>{"setMusicVolume(0.3)", "setMusicVolume(0.3)"}))
      << "ducked throughout";
  h->audio().finishAllEffects();
  h->step(1);
  EXPECT_EQ(volumes().back(), "setMusicVolume(1)");

  // The box takes every touch, yet its words still speak when touched.
  h->wait(0.5f);
  Dialog* dialog = h->find<Dialog>();
  ASSERT_TRUE(dialog);
  h->audio().clear();
  game_test::tapCentre(*h, dialog->getContentSprite());
  game_test::tapCentre(*h, dialog->getTitle());
  EXPECT_EQ(voicesStarted(h->audio()),
            (std::vector<std::string>{"voice/dialog_text_4.mp3", "voice/dialog_text_0.mp3"}));
  EXPECT_EQ(h->find<Dialog>(), dialog) << "and the question stays open";
}

TEST_F(VoiceTest, TheGateSaysItsInstructionButNeverTheNumbers) {
  h = std::make_unique<Harness>(Size(640, 960), game_test::makeGame);
  ASSERT_TRUE(h->booted());
  SoundPlayer::getInstance()->initVolume();
  HomeLayer* home = game_test::bootToHome(*h);
  ASSERT_TRUE(home);
  h->audio().clear();
  game_test::tapCentre(*h, home->getChildByTag(HomeLayer::kGrownUpsTag));
  h->audio().finishAllEffects();
  h->step(1);
  EXPECT_EQ(voicesStarted(h->audio()),
            (std::vector<std::string>{"voice/grownups_title.mp3", "voice/grownups_ask.mp3"}));
  // Taps anywhere on the gate, its number words among them, say no number.
  for (float y = 600; y <= 760; y += 20)
    for (float x = 100; x <= 540; x += 40) h->tap(x, y);
  for (const std::string& v : voicesStarted(h->audio()))
    EXPECT_TRUE(v == "voice/grownups_title.mp3" || v == "voice/grownups_ask.mp3") << v;
}

// Samples (16-bit stereo) the disk driver has written.
std::vector<int16_t> recorded(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::vector<int16_t> s(bytes.size() / 2);
  std::copy(bytes.data(), bytes.data() + s.size() * 2, reinterpret_cast<char*>(s.data()));
  return s;
}

// Seconds of sound louder than a whisper, counted in 10 ms blocks.
double heardSeconds(const std::vector<int16_t>& s) {
  const size_t block = 441 * 2;
  int loud = 0;
  for (size_t at = 0; at + block <= s.size(); at += block) {
    double sum = 0;
    for (size_t i = at; i < at + block; ++i) sum += double(s[i]) * s[i];
    if (std::sqrt(sum / double(block)) > 300) ++loud;
  }
  return loud * 0.01;
}

TEST_F(VoiceTest, DiskRecordingHearsTheVoiceWhenTheTitleAppears) {
  const std::string dir = Harness::makeTempDir("plattery-voice-disk");
  const std::string out = dir + "out.raw";
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const std::string before = driver ? driver : "";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  openChooseBread();
  // Only the voice: music and effects off, so all that is heard is speech.
  SoundPlayer::getInstance()->setMusicOn(false);
  SoundPlayer::getInstance()->setSoundOn(false);
  AudioEngine::getInstance()->setBackend(std::make_unique<SdlMixerBackend>());
  auto* sdl = dynamic_cast<SdlMixerBackend*>(AudioEngine::getInstance()->getBackend());
  ASSERT_TRUE(sdl);
  h->wait(kTitleLandsAfter - 0.1f);
  EXPECT_FALSE(SoundPlayer::getInstance()->isVoiceSpeaking()) << "not before the title lands";
  h->wait(0.2f);
  ASSERT_TRUE(SoundPlayer::getInstance()->isVoiceSpeaking());
  ASSERT_TRUE(sdl->isOpen()) << "the disk driver did not open";
  // The audio thread writes in real time: step the game until the voice has
  // ended (bounded), as the game loop would.
  const auto start = std::chrono::steady_clock::now();
  while (SoundPlayer::getInstance()->isVoiceSpeaking() &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    h->step(1);
  }
  EXPECT_FALSE(SoundPlayer::getInstance()->isVoiceSpeaking()) << "the voice never ended";
  AudioEngine::getInstance()->end();  // closes the device and its file
  const std::vector<int16_t> samples = recorded(out);
  const double heard = heardSeconds(samples);
  // "Choose your bread" lasts 1.6 s with its pauses; most of it is speech.
  EXPECT_GT(heard, 0.8) << samples.size() / 2 << " frames recorded";
  EXPECT_LT(heard, 1.7);
  if (before.empty())
    unsetenv("SDL_AUDIODRIVER");
  else
    setenv("SDL_AUDIODRIVER", before.c_str(), 1);
  unsetenv("SDL_DISKAUDIOFILE");
  Harness::removeTree(dir);
}

}  // namespace
