/*
 * Formats a message into one string and hands it to a replaceable sink, or to stderr with a
 * newline when the sink is empty.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> s;
  return s;
}
}  // namespace

void setLogSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // This pass only measures the text; it works on a copy because vsnprintf uses up the list it
  // reads.
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line(n > 0 ? n : 0, '\0');
  if (n > 0) std::vsnprintf(line.data(), n + 1, format, args);
  va_end(args);
  if (sink()) {
    sink()(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

}  // namespace engine
