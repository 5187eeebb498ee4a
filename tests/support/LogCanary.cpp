/*
 * Sorts engine log lines as they arrive with two independent text tests, so one line can land in
 * both lists or in neither. The constructor installs a log sink that fills the lists and echoes
 * the line to stderr, and the destructor removes it. The reports are joined from the lists on
 * request.
 */
#include "LogCanary.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "engine/base/Log.h"

namespace testing_support {

bool LogCanary::isAlarm(const std::string& line) {
  // Plain substrings, not a regex: GCC 12's sanitizer build warns falsely
  // inside <regex>, and the test command treats warnings as errors.
  static const std::vector<std::string> alarms = [] {
    std::vector<std::string> out = {
        "not found",           "cannot open font", "could not be read", "could not be loaded",
        "could not be opened", "assert failed",    "assertion failed",  "gl error"};
    // Adds nine pairs, such as "cannot read" and "can't decode". The passive "could not be read"
    // contains none of them, so it is listed above.
    for (const char* verb : {"cannot ", "could not ", "can't "})
      for (const char* what : {"read", "load", "decode"}) out.push_back(std::string(verb) + what);
    return out;
  }();
  // Only the line is lowered, so every alarm text must be lower case to match.
  std::string lower = line;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const std::string& alarm : alarms)
    if (lower.find(alarm) != std::string::npos) return true;
  return false;
}

bool LogCanary::isNoise(const std::string& line) {
  if (line.find("==") != std::string::npos) return true;
  // The speaker: letters, digits and "_:/.-" up to the first ": ".
  size_t colon = line.find(": ");
  if (colon == 0 || colon == std::string::npos || colon > 48) return true;
  // A space in the speaker makes the line noise: "P/tag: x" passes with its colon at 5, "loaded a:
  // x" fails at index 6.
  for (size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (!std::isalnum(c) && c != '_' && c != ':' && c != '/' && c != '.' && c != '-') return true;
  }
  return !std::isalpha(static_cast<unsigned char>(line[0]));
}

LogCanary::LogCanary() {
  engine::setLogSink([this](const std::string& line) {
    if (isAlarm(line)) alarms_.push_back(line);
    if (isNoise(line)) noise_.push_back(line);
    std::fprintf(stderr, "%s\n", line.c_str());
  });
}

// The sink holds this object's address, so it must be gone before the lists are.
LogCanary::~LogCanary() { engine::setLogSink(nullptr); }

namespace {
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}
}  // namespace

std::string LogCanary::report() const { return joined(alarms_); }

std::string LogCanary::noiseReport() const { return joined(noise_); }

}  // namespace testing_support
