/*
 * Formats a printf-style call into one string, which emit() hands to the installed sink or to
 * standard error. One mutex guards both replacing the sink and writing through it.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine {
namespace {
struct Sink {
  std::mutex mutex;
  std::function<void(const std::string&)> write;
};
Sink& sink() {
  static Sink s;
  return s;
}
thread_local bool t_inSink = false;

std::atomic<bool>& debugOn() {
  static std::atomic<bool> on{[] {
    const char* level = std::getenv("PLATTERY_LOG");
    return level && std::strcmp(level, "debug") == 0;
  }()};
  return on;
}

std::string format(const char* fmt, va_list args) {
  va_list copy;
  // Measuring uses up a va_list, so the first pass gets a copy.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string line(n > 0 ? n : 0, '\0');
  // n leaves out the terminator: "%d" with 42 gives n = 2, so three bytes are allowed.
  if (n > 0) std::vsnprintf(line.data(), n + 1, fmt, args);
  return line;
}

void emit(const std::string& line) {
  // Tested before locking: this thread already holds the mutex, and taking it again would
  // deadlock.
  if (t_inSink) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return;
  }
  Sink& s = sink();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.write) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return;
  }
  t_inSink = true;
  s.write(line);
  t_inSink = false;
}
}  // namespace

void setLogSink(std::function<void(const std::string&)> write) {
  Sink& s = sink();
  // Waits for a line being written, so the old sink gets no calls after this returns.
  std::lock_guard<std::mutex> lock(s.mutex);
  s.write = std::move(write);
}

void setDebugLog(bool on) { debugOn() = on; }

bool isDebugLog() { return debugOn(); }

void log(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string line = format(fmt, args);
  va_end(args);
  emit(line);
}

void logDebug(const char* fmt, ...) {
  if (!debugOn()) return;
  va_list args;
  va_start(args, fmt);
  std::string line = format(fmt, args);
  va_end(args);
  emit(line);
}

}  // namespace engine
