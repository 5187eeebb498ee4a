// The sound player against a recording sound system: music is never
// restarted for the same name, volumes come from the stored settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundPlayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/AudioCalls.h"
#include "support/Harness.h"

using engine::FileUtils;
using engine::UserDefault;
using game_test::callsNamed;
using testing_support::Harness;

namespace {

// Drives the process-wide sound player and checks the calls that reach a recording audio system,
// as strings with their arguments and in order. Tests clear the recording, act on the player, then
// compare all calls or those of one name. Because the player outlives a test, set-up and tear-down
// bring its volumes, voice switch and music name to known values. Settings tests also go through
// the stored defaults, dropping the loaded copy so that values come from the file.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::getInstance()->setSearchPaths({"sounds"});
    sounds = FileUtils::getInstance()->getResourceRoot() + "sounds/";
    // A missing file plays nothing, so without this check an absent sound would look like a fault
    // in the player.
    ASSERT_TRUE(FileUtils::isRegularFile(sounds + "background.mp3"));
    ASSERT_TRUE(FileUtils::isRegularFile(sounds + "pass.mp3"));
    // The player lives for the whole process: start from a known state.
    player()->setSoundV(1);
    player()->setMusicV(1);
    // The player ignores a request for the music name it already has. A name that no test plays
    // makes the first real request count as a change, whichever test ran before.
    player()->playBackGroundMusic("no-music-yet");
    // Comes last so that the calls made by the set-up itself stay out of the recording.
    harness.audio().clear();
  }
  void TearDown() override {
    // Ends a voice a test left speaking, and with it the lowered music volume, before the volumes
    // are put back.
    player()->stopVoice();
    player()->setVoiceOn(true);
    player()->setMusicV(1);
    player()->setSoundV(1);
    FileUtils::getInstance()->setSearchPaths({});
  }
  static SoundPlayer* player() { return SoundPlayer::getInstance(); }

  std::vector<std::string> calls() { return harness.audio().callStrings(); }
  // For checks on one kind of call, where the other calls around it do not matter.
  std::vector<std::string> named(const std::string& name) {
    return callsNamed(harness.audio(), name);
  }
  void clear() { harness.audio().clear(); }

  Harness harness;  // fresh storage directory and settings, recording audio
  // The full path prefix the player is expected to hand to the audio system for a bare file name.
  std::string sounds;
};

TEST_F(SoundTest, SameMusicIsNotRestartedEvenAfterPauseOrStop) {
  player()->playBackGroundMusic("background.mp3");
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "stopMusic(false)",
                         "setMusicVolume(1)",
                         "playMusic(" + sounds + "background.mp3, true)",
                     }));
  clear();
  player()->playBackGroundMusic("background.mp3");
  player()->pauseBackGroundMusic();
  player()->playBackGroundMusic("background.mp3");
  player()->stopBackGroundMusic();
  player()->playBackGroundMusic("background.mp3");
  // The three repeated requests add no calls. The name is remembered through pause and stop, so
  // asking for the same music does not resume it either.
  EXPECT_EQ(calls(), (std::vector<std::string>{"pauseMusic()", "stopMusic(false)"}));

  clear();
  player()->playBackGroundMusic("eat.mp3");  // another file switches at once
  EXPECT_EQ(named("playMusic"),
            (std::vector<std::string>{"playMusic(" + sounds + "eat.mp3, true)"}));
}

TEST_F(SoundTest, StoredVolumesScaleMusicAndEffects) {
  UserDefault::getInstance()->setFloatForKey("game_music", 0.5f);
  UserDefault::getInstance()->setFloatForKey("game_sound", 0.25f);
  // Must reach the file before the reset below, which drops the values held in memory.
  ASSERT_TRUE(UserDefault::getInstance()->flush());
  UserDefault::reset();  // read back from the file, as a new run would
  player()->initVolume();
  EXPECT_FLOAT_EQ(player()->getMusicV(), 0.5f);
  EXPECT_FLOAT_EQ(player()->getSoundV(), 0.25f);

  player()->playBackGroundMusic("background.mp3");
  EXPECT_EQ(named("setMusicVolume"), (std::vector<std::string>{"setMusicVolume(0.5)"}));
  player()->playEffect("pass.mp3");
  // The stored effect volume travels as the last argument of the play call, while music has a
  // volume call of its own.
  EXPECT_EQ(named("playEffect"),
            (std::vector<std::string>{"playEffect(" + sounds + "pass.mp3, false, 1, 0, 0.25)"}));
}

// The harness starts with fresh settings, so neither volume key exists and both fall back to 1.
TEST_F(SoundTest, AbsentSettingsGiveFullVolume) {
  UserDefault::reset();
  player()->initVolume();
  EXPECT_FLOAT_EQ(player()->getMusicV(), 1.0f);
  EXPECT_FLOAT_EQ(player()->getSoundV(), 1.0f);
}

TEST_F(SoundTest, FlushVolumeWritesBothKeys) {
  player()->setSoundV(0.3f);
  player()->setMusicV(0.7f);
  player()->flushVolume();
  UserDefault::reset();
  // The default of 9 is no volume the test sets, so a key that was not written would show up as 9.
  EXPECT_FLOAT_EQ(UserDefault::getInstance()->getFloatForKey("game_sound", 9), 0.3f);
  EXPECT_FLOAT_EQ(UserDefault::getInstance()->getFloatForKey("game_music", 9), 0.7f);
}

TEST_F(SoundTest, MusicVolumeAppliesAtOnceEffectVolumeFromTheNextEffect) {
  player()->playBackGroundMusic("background.mp3");
  unsigned id = player()->playEffectLoop("fire.mp3");
  clear();
  player()->setMusicV(0.4f);
  player()->setSoundV(0.5f);
  // Setting the effect volume makes no call, so the loop already running keeps the volume it
  // started with. The new 0.5 first appears in the next play call.
  EXPECT_EQ(calls(), (std::vector<std::string>{"setMusicVolume(0.4)"}));
  player()->playEffect("pass.mp3");
  player()->stopEffectLoop(id);
  player()->stopAllEffect();
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "setMusicVolume(0.4)",
                         "playEffect(" + sounds + "pass.mp3, false, 1, 0, 0.5)",
                         "stopEffect(" + std::to_string(id) + ")",
                         "stopAllEffects()",
                     }));
}

TEST_F(SoundTest, LoopingEffectRepeatsAndMissingFilesPlayNothing) {
  unsigned id = player()->playEffectLoop("fire.mp3");
  EXPECT_NE(id, 0u);
  EXPECT_EQ(named("playEffect"),
            (std::vector<std::string>{"playEffect(" + sounds + "fire.mp3, true, 1, 0, 1)"}));
  clear();
  // An id of 0 means nothing was started, and no call is made for the missing file.
  EXPECT_EQ(player()->playEffect("no-such-sound.mp3"), 0u);
  EXPECT_TRUE(named("playEffect").empty());
}

}  // namespace

// A voice lowers the music to 0.3 of its set volume: 0.5 becomes 0.15 and 0.8 becomes 0.24.
// Switching voices off stops the one speaking, drops the queue and restores the full music volume.
TEST_F(SoundTest, VoicesDuckTheMusicAndTheVoiceSwitchCutsThemShort) {
  player()->setMusicV(0.5f);
  clear();
  const unsigned first = player()->playVoice("pass.mp3");
  ASSERT_NE(first, 0u);
  EXPECT_EQ(player()->queueVoice("eat.mp3"), first) << "waits for the one speaking";
  EXPECT_EQ(named("setMusicVolume"), (std::vector<std::string>{"setMusicVolume(0.15)"}));
  player()->setMusicV(0.8f);  // a new volume while ducked stays ducked
  EXPECT_EQ(named("setMusicVolume").back(), "setMusicVolume(0.24)");
  // The volumes are the voices' own: the effects' volume does not scale them.
  player()->setSoundV(0.25f);
  player()->setVoiceOn(false);
  EXPECT_FALSE(player()->isVoiceSpeaking());
  EXPECT_EQ(named("stopEffect"),
            (std::vector<std::string>{"stopEffect(" + std::to_string(first) + ")"}));
  EXPECT_EQ(named("setMusicVolume").back(), "setMusicVolume(0.8)") << "the music comes back";
  // Gives a queued voice frames in which it could start, so that the count of 0 means something.
  harness.step(3);
  EXPECT_EQ(game_test::effectsPlayed(harness.audio(), "eat.mp3"), 0) << "the queue went with it";
  EXPECT_EQ(player()->playVoice("pass.mp3"), 0u);
  // The default is true, so reading false shows that the switch was stored.
  EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("game_voice_on", true)) << "stored";

  player()->setVoiceOn(true);
  clear();
  player()->playVoice("pass.mp3");
  // The effect volume is still 0.25 here, yet the voice plays at 1.
  EXPECT_EQ(named("playEffect"),
            (std::vector<std::string>{"playEffect(" + sounds + "pass.mp3, false, 1, 0, 1)"}));
}

// The sizzle plays for a long while and would bury the music's tune under
// its hiss, or the music would cover it: the music dips under it, further
// under a voice, and comes back however the sizzle ends.
TEST_F(SoundTest, TheSizzleDucksTheMusicUntilItStops) {
  ASSERT_TRUE(FileUtils::isRegularFile(sounds + "fry_meat.mp3"));
  player()->setMusicV(0.8f);
  clear();
  EXPECT_NE(player()->playEffectLoop("fire.mp3"), 0u);
  EXPECT_TRUE(named("setMusicVolume").empty()) << "other loops leave the music alone";
  const unsigned sizzle = player()->playEffectLoop("fry_meat.mp3");
  ASSERT_NE(sizzle, 0u);
  EXPECT_EQ(named("setMusicVolume"), (std::vector<std::string>{"setMusicVolume(0.4)"}));
  player()->playVoice("pass.mp3");
  // The sizzle halves the music, 0.8 to 0.4. The voice's 0.3 applies to the set volume and not on
  // top of that half: 0.8 * 0.3 = 0.24, where both together would give 0.12.
  EXPECT_EQ(named("setMusicVolume").back(), "setMusicVolume(0.24)") << "a voice ducks further";
  player()->stopVoice();
  EXPECT_EQ(named("setMusicVolume").back(), "setMusicVolume(0.4)") << "still under the sizzle";
  // The loop's id is what ties this stop to the sizzle, so the music returns to its set volume.
  player()->stopEffectLoop(sizzle);
  EXPECT_EQ(named("setMusicVolume").back(), "setMusicVolume(0.8)");

  // Stopping every effect (a screen leaving) or switching sound off ends it too.
  for (bool switchOff : {false, true}) {
    player()->playEffectLoop("fry_meat.mp3");
    EXPECT_EQ(named("setMusicVolume").back(), "setMusicVolume(0.4)");
    if (switchOff)
      player()->setSoundOn(false);
    else
      player()->stopAllEffect();
    EXPECT_EQ(named("setMusicVolume").back(), "setMusicVolume(0.8)") << switchOff;
  }
  // The tear-down does not switch sound back on, so it is done here for the tests that follow on
  // the same player.
  player()->setSoundOn(true);
  clear();
  player()->stopEffectLoop(sizzle);  // an old id once more changes nothing
  EXPECT_TRUE(named("setMusicVolume").empty());
}
