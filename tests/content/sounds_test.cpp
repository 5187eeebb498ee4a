// Every sound decodes; the loops join without a gap or a click; the effects
// sit just above the music; the sizzle does not repeat; the music is long
// enough.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <set>
#include <sstream>

#include "../../tools/content/Loudness.h"
#include "engine/audio/SdlMixerBackend.h"
#include "support/content/ContentData.h"

using namespace contenttest;
using Buffer = std::vector<float>;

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
      // A spoken sentence takes longer than an effect; the sizzle plays for
      // a whole sandwich and must not repeat.
      const bool voice = n.name.rfind("voice/", 0) == 0;
      EXPECT_LT(seconds, voice ? 6.0 : n.name == "fry_meat.mp3" ? 30.0 : 4.0) << n.path;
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

Buffer sine(double seconds, long rate, double amplitude, double hz = 997) {
  Buffer b(size_t(seconds * double(rate)));
  for (size_t i = 0; i < b.size(); ++i)
    b[i] = float(amplitude * std::sin(2 * M_PI * hz * double(i) / double(rate)));
  return b;
}

Buffer joined(Buffer a, const Buffer& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The meter against what the loudness standard says of its reference tone:
// a full-scale sine near 1 kHz reads -3.01 LUFS at any rate, the gates drop
// what is far quieter or silent, and a short sound counts the silence after it.
TEST(ContentSounds, LoudnessMeterReadsTheReferenceTones) {
  const double dB20 = 0.1;  // -20 dBFS
  struct Case {
    const char* what;
    Buffer samples;
    long rate;
    double momentary, integrated;
  } cases[] = {
      {"full scale, 48 kHz", sine(5, 48000, 1.0), 48000, -3.01, -3.01},
      {"full scale, 44.1 kHz", sine(5, 44100, 1.0), 44100, -3.01, -3.01},
      {"-20 dBFS", sine(5, 44100, dB20), 44100, -23.01, -23.01},
      {"a quiet half under the relative gate",
       joined(sine(10, 44100, dB20), sine(10, 44100, dB20 / 31.6)), 44100, -23.01, -23.01},
      {"a half in silence", joined(sine(10, 44100, dB20), Buffer(441000, 0.0f)), 44100, -23.01,
       -23.01},
      {"100 ms then silence", sine(0.1, 44100, dB20), 44100, -23.01 - 6.02, -23.01 - 6.02},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(content::momentaryMax(c.samples, c.rate), c.momentary, 0.05) << c.what;
    // Blocks across the step from loud to quiet count a little of the quiet.
    EXPECT_NEAR(content::integratedLoudness(c.samples, c.rate), c.integrated, 0.1) << c.what;
  }
  EXPECT_LT(content::integratedLoudness(Buffer(44100, 0.0f), 44100), -70) << "silence";
}

bool isEffect(const Name& n) {
  // Voices speak over the ducked music (ContentVoices).
  return endsWith(n.path, ".mp3") && n.name != "background.mp3" && n.name.rfind("voice/", 0) != 0;
}

// Every effect is heard over the music, none shouts: the loudest 400 ms of
// each lies 2 to 4 dB above the music's integrated loudness, as the game
// mixes them (both at full volume). The table is written beside the test's
// pictures when PLATTERY_TEST_SHOTS names a directory.
TEST(ContentSounds, EffectsSitTwoToFourDecibelsAboveTheMusic) {
  Decoded music = decodeMp3(resourceRoot() + "sounds/background.mp3");
  ASSERT_TRUE(music.ok);
  const double musicLufs = content::integratedLoudness(music.samples, music.rate);
  std::ostringstream table;
  table << std::fixed << std::setprecision(1);
  table << "| Sound | Loudest 400 ms (LUFS) | Against the music |\n|---|---|---|\n";
  table << "| `background.mp3` | " << musicLufs << " integrated | |\n";
  std::set<std::string> seen;
  for (const Name& n : loadNames()) {
    if (!isEffect(n) || !seen.insert(n.path).second) continue;
    Decoded d = decodeMp3(resourceRoot() + n.path);
    ASSERT_TRUE(d.ok) << n.path;
    const double loud = content::momentaryMax(d.samples, d.rate), above = loud - musicLufs;
    EXPECT_GE(above, 2.0) << n.path << " sinks under the music";
    EXPECT_LE(above, 4.0) << n.path << " shouts over the music";
    table << "| `" << n.name << "` | " << loud << " | " << std::showpos << above << std::noshowpos
          << " dB |\n";
  }
  EXPECT_GT(seen.size(), 15u) << "the effects were found";
  if (const char* dir = std::getenv("PLATTERY_TEST_SHOTS"))
    std::ofstream(std::string(dir) + "/loudness.md") << table.str();
}

// How much a stretch of the sizzle's crackling is like the stretch `lag`
// later, the loop going round: 1 for a copy, near 0 for fresh crackles.
double likeness(const std::vector<double>& crackle, size_t lag) {
  const size_t n = crackle.size();
  double sum = 0, norm = 0;
  for (size_t i = 0; i < n; ++i) {
    sum += crackle[i] * crackle[(i + lag) % n];
    norm += crackle[i] * crackle[i];
  }
  return norm > 0 ? sum / norm : 0;
}

// The sizzle plays for a whole sandwich: its loop is long, and nothing in it
// comes round again that an ear could pick out (the crackles' pattern, in
// 10 ms steps with the slow swell taken out, is like no other stretch of it).
TEST(ContentSounds, SizzleLoopsTwentySecondsWithoutARepeat) {
  Decoded d = decodeMp3(resourceRoot() + "sounds/fry_meat.mp3");
  ASSERT_TRUE(d.ok);
  ASSERT_GE(double(d.samples.size()) / double(d.rate), 20.0);
  const size_t step = size_t(d.rate / 100);
  std::vector<double> energy;
  for (size_t at = 0; at + step <= d.samples.size(); at += step) {
    double e = 0;
    for (size_t i = at; i < at + step; ++i) e += double(d.samples[i]) * d.samples[i];
    energy.push_back(e);
  }
  std::vector<double> crackle(energy.size());
  const long half = 25;  // half a second either side
  for (long i = 0; i < long(energy.size()); ++i) {
    double mean = 0;
    for (long k = -half; k <= half; ++k)
      mean += energy[size_t((i + k + long(energy.size())) % long(energy.size()))];
    crackle[size_t(i)] = energy[size_t(i)] - mean / double(2 * half + 1);
  }
  double worst = 0;
  size_t worstLag = 0;
  for (size_t lag = 30; lag + 30 < crackle.size(); ++lag) {
    double l = likeness(crackle, lag);
    if (l > worst) worst = l, worstLag = lag;
  }
  EXPECT_LT(worst, 0.35) << "the crackling comes round again after " << worstLag * 10 << " ms";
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
