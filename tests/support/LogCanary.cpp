#include "LogCanary.h"

#include <cstdio>
#include <regex>

#include "engine/base/Log.h"

namespace testing_support {

bool LogCanary::isAlarm(const std::string& line) {
  static const std::regex alarm(
      "not found"
      "|(cannot|could not|can't) (read|load|decode)"
      "|cannot open font"
      "|could not be (read|loaded|opened)"
      "|assert(ion)? failed"
      "|GL error",
      std::regex::icase | std::regex::optimize);
  return std::regex_search(line, alarm);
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
