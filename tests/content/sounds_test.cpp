// Every sound decodes; the loops join without a gap or a click; the music
// is long enough.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SdlMixerBackend.h"
#include "support/content/ContentData.h"

using namespace contenttest;

namespace {

double rms(const std::vector<float>& s, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(count));
}

TEST(ContentSounds, EverySoundDecodesAndIsShortAndSoft) {
  for (const Name& n : loadNames()) {
    if (!endsWith(n.path, ".mp3")) continue;
    Decoded d = decodeMp3(resourceRoot() + n.path);
    ASSERT_TRUE(d.ok) << n.path;
    EXPECT_EQ(d.rate, 44100) << n.path;
    EXPECT_EQ(d.channels, 1) << n.path;
    double seconds = double(d.samples.size()) / double(d.rate);
    EXPECT_GT(seconds, 0.05) << n.path;
    if (n.name != "background.mp3") {
      // A spoken sentence takes longer than an effect.
      EXPECT_LT(seconds, n.name.rfind("voice/", 0) == 0 ? 6.0 : 4.0) << n.path;
    }
    float peak = 0;
    for (float x : d.samples) peak = std::max(peak, std::fabs(x));
    EXPECT_GT(peak, 0.05f) << n.path << " is silent";
    EXPECT_LT(peak, 0.8f) << n.path << " is too loud for small ears";
  }
}

TEST(ContentSounds, LoopsJoinWithoutGapOrClick) {
  for (const char* name :
       {"fry_meat.mp3", "fire.mp3", "pour_oil.mp3", "drink.mp3", "background.mp3"}) {
    Decoded d = decodeMp3(resourceRoot() + "sounds/" + name);
    ASSERT_TRUE(d.ok) << name;
    const std::vector<float>& s = d.samples;
    size_t edge = size_t(d.rate / 50);  // 20 ms
    ASSERT_GT(s.size(), edge * 10) << name;
    // A gap (encoder delay or padding left in) would make an end silent.
    double whole = rms(s, 0, s.size());
    EXPECT_GT(rms(s, 0, edge), whole * 0.05) << name << ": silent start";
    EXPECT_GT(rms(s, s.size() - edge, edge), whole * 0.05) << name << ": silent end";
    // The step from the last sample to the first is no bigger than the
    // steps the sound makes anyway.
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000), steps.end());
    float typicalMax = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::fabs(s.front() - s.back()), typicalMax * 1.5f) << name << ": click at the seam";
  }
}

double decibels(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

// Loudness of an effect: the RMS of its loudest 200 ms (all of it if shorter),
// the part a listener hears as its level; the music's is the RMS of the whole.
double effectLoudness(const std::vector<float>& s, long rate) {
  size_t window = std::min(s.size(), size_t(rate / 5));
  double best = 0, sum = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    sum += double(s[i]) * s[i];
    if (i >= window) sum -= double(s[i - window]) * s[i - window];
    if (i + 1 >= window) best = std::max(best, sum);
  }
  return std::sqrt(std::max(best, 0.0) / double(window));
}

// No effect stands out from the music or drowns in it: the peak and the
// loudness of each lie within 6 dB of the music's loudness.
TEST(ContentSounds, EffectsSitWithin6dBOfTheMusicsLoudness) {
  Decoded music = decodeMp3(resourceRoot() + "sounds/background.mp3");
  ASSERT_TRUE(music.ok);
  double musicDb = decibels(rms(music.samples, 0, music.samples.size()));
  int effects = 0;
  for (const Name& n : loadNames()) {
    // Voices are spikier and speak over the ducked music (ContentVoices).
    if (!endsWith(n.path, ".mp3") || n.name == "background.mp3" || n.name.rfind("voice/", 0) == 0)
      continue;
    Decoded d = decodeMp3(resourceRoot() + n.path);
    ASSERT_TRUE(d.ok) << n.path;
    float peak = 0;
    for (float x : d.samples) peak = std::max(peak, std::fabs(x));
    double peakDb = decibels(peak), loudDb = decibels(effectLoudness(d.samples, d.rate));
    EXPECT_NEAR(peakDb, musicDb, 6.0) << n.path << ": peak against the music's loudness";
    EXPECT_NEAR(loudDb, musicDb, 6.0) << n.path << ": loudness against the music's";
    ++effects;
  }
  EXPECT_GT(effects, 0);
}

TEST(ContentSounds, MusicLoopIsAtLeastHalfAMinute) {
  Decoded d = decodeMp3(resourceRoot() + "sounds/background.mp3");
  ASSERT_TRUE(d.ok);
  EXPECT_GE(double(d.samples.size()) / double(d.rate), 30.0);
}

}  // namespace

namespace {

// The engine's own sound path (SDL_mixer, on the silent dummy device) loads
// and starts every file.
TEST(ContentSounds, EngineAudioPlaysEverySound) {
  engine::SdlMixerBackend audio;
  for (const Name& n : loadNames()) {
    if (!endsWith(n.path, ".mp3")) continue;
    std::string path = resourceRoot() + n.path;
    if (n.name == "background.mp3") {
      audio.playMusic(path, true);
      EXPECT_TRUE(audio.isMusicPlaying()) << n.path;
      audio.stopMusic(true);
    } else {
      unsigned id = audio.playEffect(path, false, 1.0f, 0.0f, 0.0f);
      EXPECT_NE(id, 0u) << n.path;
      audio.stopEffect(id);
    }
  }
  EXPECT_TRUE(audio.isOpen());
}

}  // namespace
