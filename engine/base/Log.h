// Debug log: one line per call to standard error, printf-style.
#pragma once
#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests capture log lines; pass an empty function to restore stderr.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
