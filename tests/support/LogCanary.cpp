/*
 * Installs a log sink that keeps the lines isAlarm() matches and echoes every line to standard
 * error. The sink holds a pointer to the canary, so the destructor has to remove it before the
 * object is gone.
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
    // These are compared with a lowercased line, so a new entry must be all lowercase or it will
    // never match.
    std::vector<std::string> out = {
        "not found",           "cannot open font", "could not be read", "could not be loaded",
        "could not be opened", "assert failed",    "assertion failed",  "gl error"};
    // Adds nine more phrases, from "cannot read" to "can't decode".
    for (const char* verb : {"cannot ", "could not ", "can't "})
      for (const char* what : {"read", "load", "decode"}) out.push_back(std::string(verb) + what);
    return out;
  }();
  std::string lower = line;
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const std::string& alarm : alarms)
    if (lower.find(alarm) != std::string::npos) return true;
  return false;
}

LogCanary::LogCanary() {
  engine::setLogSink([this](const std::string& line) {
    if (isAlarm(line)) alarms_.push_back(line);
    std::fprintf(stderr, "%s\n", line.c_str());
  });
}

LogCanary::~LogCanary() { engine::setLogSink(nullptr); }

std::string LogCanary::report() const {
  std::string out;
  for (const std::string& line : alarms_) out += line + "\n";
  return out;
}

}  // namespace testing_support
