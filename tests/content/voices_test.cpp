// Every prompt's voice says its words: each is decoded by Debian's
// pocketsphinx and compared with the prompts' table, at most one word in four
// wrong. Prompts of two words or fewer are too short for the recogniser to
// judge; they are judged by measures (length, loudness) alone. The
// recogniser's own random numbers are seeded, so its words are the same on
// every run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../tools/content/Prompts.h"
#include "support/content/ContentData.h"

using namespace contenttest;
namespace fs = std::filesystem;

namespace {

void writeWav(const std::string& path, const std::vector<float>& s, int rate) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f << "RIFF";
  u32(uint32_t(36 + s.size() * 2));
  f << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(uint32_t(rate));
  u32(uint32_t(rate * 2));
  u16(2);
  u16(16);
  f << "data";
  u32(uint32_t(s.size() * 2));
  for (float x : s) u16(uint16_t(int16_t(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767))));
}

std::string run(const std::string& cmd) {
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
  }
  return out;
}

// Lower case, letters only; the recogniser spells the American way and
// hears "grown-ups" as two words.
std::vector<std::string> words(const std::string& text) {
  std::string clean;
  for (char c : text)
    clean += std::isalpha(static_cast<unsigned char>(c)) || c == '\'' ? char(std::tolower(c)) : ' ';
  std::vector<std::string> out;
  std::istringstream in(clean);
  for (std::string w; in >> w;) {
    if (w == "favourites") w = "favorites";
    out.push_back(w);
  }
  return out;
}

size_t wordErrors(const std::vector<std::string>& want, const std::vector<std::string>& got) {
  std::vector<size_t> row(got.size() + 1);
  for (size_t j = 0; j <= got.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= want.size(); ++i) {
    size_t diag = row[0];
    row[0] = i;
    for (size_t j = 1; j <= got.size(); ++j) {
      size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (want[i - 1] == got[j - 1] ? 0 : 1)});
      diag = up;
    }
  }
  return row[got.size()];
}

double loudestRms(const std::vector<float>& s, size_t window) {
  double best = 0;
  for (size_t at = 0; at + window <= s.size(); at += window / 4) {
    double sum = 0;
    for (size_t i = at; i < at + window; ++i) sum += double(s[i]) * s[i];
    best = std::max(best, std::sqrt(sum / double(window)));
  }
  return best;
}

TEST(ContentVoices, EveryPromptSaysItsWords) {
  if (run("command -v pocketsphinx_continuous").empty() || run("command -v sox").empty())
    GTEST_SKIP() << "pocketsphinx or sox is not installed (scripts/setup installs them)";
  const fs::path tmp =
      fs::temp_directory_path() / ("plattery-voices-" + std::to_string(::getpid()));
  fs::create_directories(tmp);
  for (const content::Prompt& p : content::prompts()) {
    const std::string file = content::voiceFile(p.name);
    const Decoded d = decodeMp3(resourceRoot() + file);
    ASSERT_TRUE(d.ok) << file;
    ASSERT_EQ(d.rate, 44100) << file;
    const std::vector<float>& s = d.samples;
    const double seconds = double(s.size()) / 44100;
    const double loud = loudestRms(s, 44100 / 5);
    const std::vector<std::string> want = words(p.text);
    // About a third of a second per word at this slow, clear pace.
    EXPECT_GT(seconds, 0.25 * double(want.size()) + 0.2) << file << " is too short for its words";
    EXPECT_LT(seconds, 0.6 * double(want.size()) + 1.2) << file << " is too long for its words";
    EXPECT_GT(loud, 0.06) << file << " is too quiet to hear over the ducked music";
    EXPECT_LT(loud, 0.25) << file << " is too loud";

    const std::string wav44 = (tmp / "in.wav").string(), wav16 = (tmp / "in16.wav").string();
    writeWav(wav44, s, 44100);
    run("sox -q '" + wav44 + "' -r 16000 '" + wav16 + "'");
    const std::vector<std::string> got = words(run("pocketsphinx_continuous -seed 1 -infile '" +
                                                   wav16 + "' -logfn /dev/null 2>/dev/null"));
    const size_t errors = wordErrors(want, got);
    std::string heard;
    for (const std::string& w : got) heard += (heard.empty() ? "" : " ") + w;
    const bool byMeasures = want.size() <= 2;
    std::printf("| `%s` | %s | %.2f s | %s |%s\n", file.substr(13).c_str(), p.text, seconds,
                heard.c_str(), byMeasures ? " judged by measures" : "");
    if (!byMeasures) {
      // One wrong word allowed in every four begun (a three-word title may miss one).
      EXPECT_LE(errors, (want.size() + 3) / 4)
          << file << ": \"" << p.text << "\" was heard as \"" << heard << "\"";
    }
  }
  fs::remove_all(tmp);
}

}  // namespace
