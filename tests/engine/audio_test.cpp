// The audio facade over the recording backend (what is asked) and over
// SDL_mixer on SDL's dummy audio driver (real decoding of real files).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioEngine;

// A mono 16-bit sine tone.
void writeWav(const std::string& path, float seconds) {
  // Samples are the rate times the length, cut to a whole number: 0.05 s gives 1102 samples, so
  // 2204 data bytes and a RIFF size of 2240.
  const uint32_t rate = 22050;
  const uint32_t samples = static_cast<uint32_t>(rate * seconds);
  std::ofstream out(path, std::ios::binary);
  // Both writers copy the value's bytes in host order, which matches WAV's little-endian fields on
  // a little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The RIFF size leaves out its own eight leading bytes: 36 bytes of remaining header plus two
  // bytes per sample.
  u32(36 + samples * 2);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(samples * 2);
  for (uint32_t i = 0; i < samples; ++i) {
    // The value goes through int16_t first because half the wave is negative, and converting a
    // negative double straight to an unsigned type is undefined.
    u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.06))));
  }
}

// Gives each test its own folder of sounds as the only search path and collects log lines. The
// audio engine and file utilities are singletons that outlive a test, so whatever is changed here
// has to be put back.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already set in the environment; dummy is only the
    // default.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // mkdtemp writes the final name into this array, so it must be a writable buffer and not a
    // pointer to a literal.
    char pattern[] = "/tmp/plattery-audio-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directories(root_ + "/sounds");
    writeWav(root_ + "/sounds/tone.wav", 3.0f);
    writeWav(root_ + "/sounds/blip.wav", 0.05f);
    std::ofstream(root_ + "/sounds/broken.mp3") << "this is not a sound";
    files_ = engine::FileUtils::getInstance();
    previousPaths_ = files_->getSearchPaths();
    files_->setSearchPaths({root_ + "/sounds"});
    // The sink captures this fixture, so it must be detached before the fixture is destroyed.
    engine::setLogSink([this](const std::string& line) { log_.push_back(line); });
  }
  void TearDown() override {
    AudioEngine::getInstance()->end();
    AudioEngine::getInstance()->setBackgroundMusicVolume(1.0f);
    AudioEngine::getInstance()->setEffectsVolume(1.0f);
    engine::setLogSink(nullptr);
    files_->setSearchPaths(previousPaths_);
    fs::remove_all(root_);
  }

  // Installs a recording backend and returns a borrowed pointer, since the engine takes ownership;
  // it must not be used after another backend is installed. Installing already sends the music
  // volume, so the record is cleared to start each test from nothing.
  engine::RecordingBackend* record() {
    auto backend = std::make_unique<engine::RecordingBackend>();
    engine::RecordingBackend* raw = backend.get();
    AudioEngine::getInstance()->setBackend(std::move(backend));
    raw->clear();
    return raw;
  }

  engine::SdlMixerBackend* mixer() {
    auto backend = std::make_unique<engine::SdlMixerBackend>();
    engine::SdlMixerBackend* raw = backend.get();
    AudioEngine::getInstance()->setBackend(std::move(backend));
    return raw;
  }

  std::string full(const std::string& name) const { return root_ + "/sounds/" + name; }
  // Counts matching lines, not occurrences: a line holding the text twice adds one.
  int logLinesWith(const std::string& text) const {
    int n = 0;
    for (const std::string& line : log_) n += line.find(text) != std::string::npos;
    return n;
  }

  std::string root_;
  engine::FileUtils* files_ = nullptr;
  std::vector<std::string> previousPaths_;
  std::vector<std::string> log_;
};

TEST_F(AudioTest, FacadeResolvesNamesAndForwardsEveryRequest) {
  engine::RecordingBackend* rec = record();
  AudioEngine* audio = AudioEngine::getInstance();
  const std::string tone = full("tone.wav");
  const std::string blip = full("blip.wav");

  audio->playBackgroundMusic("tone.wav");
  audio->playBackgroundMusic("tone.wav", false);
  audio->setBackgroundMusicVolume(0.25f);
  audio->pauseBackgroundMusic();
  audio->resumeBackgroundMusic();
  audio->stopBackgroundMusic(true);
  // Leaves no entry of its own in the expected list: the effects volume reaches the backend only
  // multiplied into the gain of later effects.
  audio->setEffectsVolume(0.5f);
  const unsigned first = audio->playEffect("blip.wav");
  // The gain 0.5 times the effects volume 0.5 arrives as 0.25, while pitch and pan pass through
  // unchanged.
  const unsigned second = audio->playEffect("blip.wav", true, 1.5f, -0.25f, 0.5f);
  audio->pauseEffect(second);
  audio->resumeEffect(second);
  audio->stopEffect(second);
  audio->pauseAllEffects();
  audio->resumeAllEffects();
  audio->stopAllEffects();
  audio->preloadEffect("tone.wav");
  audio->unloadEffect("tone.wav");

  EXPECT_NE(first, second);
  const std::vector<std::string> expected = {
      "playMusic(" + tone + ", true)",
      "playMusic(" + tone + ", false)",
      "setMusicVolume(0.25)",
      "pauseMusic()",
      "resumeMusic()",
      "stopMusic(true)",
      "playEffect(" + blip + ", false, 1, 0, 0.5)",
      "playEffect(" + blip + ", true, 1.5, -0.25, 0.25)",
      "pauseEffect(" + std::to_string(second) + ")",
      "resumeEffect(" + std::to_string(second) + ")",
      "stopEffect(" + std::to_string(second) + ")",
      "pauseAllEffects()",
      "resumeAllEffects()",
      "stopAllEffects()",
      "preloadEffect(" + tone + ")",
      "unloadEffect(" + tone + ")",
  };
  // Compares the whole list, so an extra, missing or reordered request fails too.
  EXPECT_EQ(rec->callStrings(), expected);
}

TEST_F(AudioTest, OutOfRangeValuesAreClamped) {
  engine::RecordingBackend* rec = record();
  AudioEngine* audio = AudioEngine::getInstance();
  audio->setBackgroundMusicVolume(3.0f);
  EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
  audio->setEffectsVolume(-1.0f);
  EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
  audio->setEffectsVolume(0.8f);
  // The pan 7 becomes 1. The gain 2 is limited to 1 before the volume is applied, giving 0.8;
  // limiting only the product, 1.6, would give 1.
  audio->playEffect("blip.wav", false, 1.0f, 7.0f, 2.0f);
  EXPECT_EQ(rec->callStrings(),
            (std::vector<std::string>{"setMusicVolume(1)",
                                      "playEffect(" + full("blip.wav") + ", false, 1, 1, 0.8)"}));
}

TEST_F(AudioTest, AMissingFileIsLoggedAndNothingIsAsked) {
  engine::RecordingBackend* rec = record();
  EXPECT_EQ(AudioEngine::getInstance()->playEffect("nothing.mp3"), 0u);
  AudioEngine::getInstance()->playBackgroundMusic("nothing.mp3");
  EXPECT_EQ(rec->callStrings(), std::vector<std::string>{});
  EXPECT_EQ(logLinesWith("nothing.mp3"), 2);
}

TEST_F(AudioTest, ANewBackendGetsTheMusicVolume) {
  AudioEngine::getInstance()->setBackgroundMusicVolume(0.5f);
  // Built by hand because record() clears the very call this test looks for.
  auto backend = std::make_unique<engine::RecordingBackend>();
  engine::RecordingBackend* rec = backend.get();
  AudioEngine::getInstance()->setBackend(std::move(backend));
  EXPECT_EQ(rec->callStrings(), std::vector<std::string>{"setMusicVolume(0.5)"});
}

// The music file: a generated MP3 of the game when there is one, else the tone.
std::string musicFile() {
  const fs::path sounds = fs::path(PLATTERY_SOURCE_DIR) / "resources" / "sounds";
  if (fs::is_directory(sounds)) {
    // Directory order is unspecified, so the file picked can differ between machines; the check on
    // playing prints its name.
    for (const auto& entry : fs::directory_iterator(sounds)) {
      if (entry.path().extension() == ".mp3") return entry.path().string();
    }
  }
  return "tone.wav";
}

TEST_F(AudioTest, MixerPlaysPausesAndStopsMusic) {
  engine::SdlMixerBackend* sdl = mixer();
  AudioEngine* audio = AudioEngine::getInstance();
  EXPECT_FALSE(sdl->isOpen());  // opened on first use only
  audio->playBackgroundMusic(musicFile());
  ASSERT_TRUE(sdl->isOpen()) << (log_.empty() ? "" : log_.back());
  EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << musicFile();
  audio->pauseBackgroundMusic();
  // Paused music counts as not playing, whereas a paused effect still counts as playing.
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->resumeBackgroundMusic();
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->stopBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->playBackgroundMusic(musicFile());  // data kept: plays again
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->stopBackgroundMusic(true);
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioTest, MixerEffectIdsAddressOnlyTheirOwnEffect) {
  engine::SdlMixerBackend* sdl = mixer();
  AudioEngine* audio = AudioEngine::getInstance();
  // Looped, so it cannot end by itself between the checks.
  const unsigned loop = audio->playEffect("tone.wav", true);
  ASSERT_NE(loop, 0u);
  EXPECT_TRUE(sdl->isEffectPlaying(loop));
  audio->pauseEffect(loop);
  EXPECT_TRUE(sdl->isEffectPlaying(loop));  // paused, not gone
  audio->resumeEffect(loop);
  audio->stopEffect(loop);
  EXPECT_FALSE(sdl->isEffectPlaying(loop));

  // A finished effect's id must not stop the effect that took its channel.
  const unsigned blip = audio->playEffect("blip.wav");
  ASSERT_NE(blip, 0u);
  // The mixer plays in real time; a loaded machine may play it slowly.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The wait ends when the blip does or at the deadline; the assertion after it tells the two
  // apart.
  while (sdl->isEffectPlaying(blip) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_FALSE(sdl->isEffectPlaying(blip));
  // Looped again, so that only a wrongly aimed stop could have silenced it by the time it is
  // checked.
  const unsigned next = audio->playEffect("tone.wav", true);
  audio->stopEffect(blip);
  EXPECT_TRUE(sdl->isEffectPlaying(next));
  audio->unloadEffect("tone.wav");  // stops it before freeing its data
  EXPECT_FALSE(sdl->isEffectPlaying(next));
}

TEST_F(AudioTest, MixerRejectsABrokenFileWithALogLine) {
  mixer();
  AudioEngine* audio = AudioEngine::getInstance();
  // Unlike a missing name, this file exists and resolves, so the failure comes from the backend's
  // loading; the effect and the music log one line each.
  EXPECT_EQ(audio->playEffect("broken.mp3"), 0u);
  audio->playBackgroundMusic("broken.mp3");
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(logLinesWith("cannot load"), 2);
}

TEST_F(AudioTest, WithoutADeviceTheMixerLogsOnceAndStaysSilent) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // Copied because the setenv below may invalidate the pointer from getenv; afterwards previous
  // only tells whether the variable was set.
  const std::string saved = previous ? previous : "";
  // Must come before the first play, since the mixer opens its device only then.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::SdlMixerBackend* sdl = mixer();
  AudioEngine* audio = AudioEngine::getInstance();
  EXPECT_EQ(audio->playEffect("blip.wav"), 0u);
  audio->playBackgroundMusic("tone.wav");
  EXPECT_EQ(audio->playEffect("blip.wav", true), 0u);
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->stopAllEffects();
  EXPECT_FALSE(sdl->isOpen());
  // Three play requests were made, yet only one line may be logged.
  EXPECT_EQ(logLinesWith("sound stays off"), 1);
  // SetUp does not overwrite an existing value, so a bad driver name left here would silence the
  // mixer in later tests of this process. The checks above are EXPECTs, so a failed one still
  // reaches this point.
  if (previous)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
