#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/base/Context.h"

namespace engine {
namespace log_detail {
std::mutex& lock() {
  static std::mutex m;
  return m;
}
}  // namespace log_detail

namespace {
// Before any context is made, lines go to standard error.
std::function<void(const std::string&)>* currentSink() {
  Context* c = Context::currentOrNull();
  return c ? &c->logSink() : nullptr;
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
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string line(n > 0 ? n : 0, '\0');
  if (n > 0) std::vsnprintf(line.data(), n + 1, fmt, args);
  return line;
}

void emit(const std::string& line) {
  if (t_inSink) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return;
  }
  std::lock_guard<std::mutex> lock(log_detail::lock());
  std::function<void(const std::string&)>* sink = currentSink();
  if (!sink || !*sink) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return;
  }
  t_inSink = true;
  (*sink)(line);
  t_inSink = false;
}
}  // namespace

void setLogSink(std::function<void(const std::string&)> write) {
  Context* c = Context::current();
  std::lock_guard<std::mutex> lock(log_detail::lock());
  c->logSink() = std::move(write);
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

std::string speakerOf(const char* prettyFunction) {
  std::string name = prettyFunction ? prettyFunction : "";
  // "void engine::Node::addChild(engine::Node*, int)": what stands before
  // the parameters, after the return type, without the namespace.
  size_t open = name.find('(');
  if (open != std::string::npos) name.resize(open);
  size_t space = name.rfind(' ');
  if (space != std::string::npos) name.erase(0, space + 1);
  const std::string ns = "engine::";
  if (name.compare(0, ns.size(), ns) == 0) name.erase(0, ns.size());
  return name.empty() ? "engine" : name;
}

void logRefusal(const char* function, const char* file, int line, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string what = format(fmt, args);
  va_end(args);
  const char* slash = std::strrchr(file, '/');
  emit(speakerOf(function) + ": " + what + " (" + (slash ? slash + 1 : file) + ":" +
       std::to_string(line) + ")");
}

}  // namespace engine
