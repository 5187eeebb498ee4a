// The voices of the prompts' table (Prompts.cpp): each text is read by
// Debian's festival with the HTS voice cmu_us_slt_arctic_hts, the clearest
// offline English voice measured here; sox makes the delivery a little slower
// and warmer, and it is levelled and encoded like every effect.
//
// festival and sox are run as programs on files in a private temporary
// folder. Both are deterministic for the same input: festival's HTS engine
// draws no random numbers, and sox runs in its repeatable mode (-R) without
// dither (-D), writing floats.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Jobs.h"
#include "Mp3.h"
#include "Prompts.h"
#include "Synth.h"

namespace content {

extern const double kMusicRms;  // Music.cpp

namespace {

namespace fs = std::filesystem;

// Room for the boost first; then warmer (more body, a softer top), slower by
// a tenth, and a little air before and after so nothing is cut at either end.
// (Lowering the pitch as well made the words harder to make out.)
const char* const kShape =
    "gain -6 highpass 70 bass +3 180 treble -2 5000 tempo -s 0.9 pad 0.05 0.2 rate -v 44100";

// As loud as the music's loudest, so it is heard over the ducked music. Only
// a plain gain: a limiter (as the effects have) blurs the consonants. Peaks
// stay under 0.7 of full scale.
constexpr double kVoiceDb = 0, kVoicePeak = 0.7;

void level(Buffer& b) {
  double k = kMusicRms * std::pow(10.0, kVoiceDb / 20) / loudnessOf(b);
  float peak = 0;
  for (float x : b) peak = std::max(peak, std::fabs(x));
  k = std::min(k, kVoicePeak / peak);
  for (float& x : b) x = float(x * k);
}

bool run(const std::string& command) {
  if (std::system(command.c_str()) == 0) return true;
  std::fprintf(stderr, "content: failed: %s\n", command.c_str());
  return false;
}

bool readFloats(const std::string& path, Buffer& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  out.resize(bytes.size() / sizeof(float));
  std::copy(bytes.data(), bytes.data() + out.size() * sizeof(float),
            reinterpret_cast<char*>(out.data()));
  return !out.empty();
}

Buffer speak(const std::string& text, const fs::path& dir, bool& ok) {
  const std::string words = (dir / "words.txt").string(), raw = (dir / "raw.wav").string(),
                    shaped = (dir / "shaped.f32").string();
  std::ofstream(words) << text << "\n";
  Buffer b;
  ok = run("text2wave -eval '(voice_cmu_us_slt_arctic_hts)' -o '" + raw + "' '" + words +
           "' >/dev/null 2>&1") &&
       run("sox -R -D -q '" + raw + "' -t f32 -c 1 '" + shaped + "' " + kShape) &&
       readFloats(shaped, b);
  return b;
}

bool makeVoice(const Output& out, const Prompt& p) {
  if (!*p.text) {
    std::fprintf(stderr, "content: no words for %s in Strings.cpp\n", p.picture);
    return false;
  }
  std::string tmpl = (fs::temp_directory_path() / "plattery-voice-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) {
    std::fprintf(stderr, "content: no temporary folder for %s\n", p.name);
    return false;
  }
  bool ok = false;
  Buffer b = speak(p.text, tmpl, ok);
  std::error_code ec;
  fs::remove_all(tmpl, ec);
  if (!ok) return false;
  level(b);
  const std::string path = voiceFile(p.name);
  return writeMp3(out.file(path), b, 64);
}

}  // namespace

void addVoiceJobs(Jobs& jobs) {
  for (const Prompt& p : prompts())
    jobs.add({voiceFile(p.name), "", [&p](const Output& out) { return makeVoice(out, p); }});
}

}  // namespace content
