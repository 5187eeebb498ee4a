// Debug log: one line per call to standard error, printf-style.
//
// - log() is for what a player or a bug report needs: something missing or
//   refused, a fallback taken, where a file went.
// - logDebug() is for a developer following the game frame by frame (touch
//   deltas, layout values, objects going away). It is off unless asked for:
//   PLATTERY_LOG=debug in the environment, or setDebugLog(true).
// - Safe from any thread: a line is handed to the sink (or written) whole,
//   one line at a time, and the sink is never called from two threads at
//   once. A sink must not log itself (a line it logs goes to stderr).
#pragma once
#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

void setDebugLog(bool on);
bool isDebugLog();

// Log and return, for a call the engine refuses (a null argument, a state
// that does not allow it): one line that names the function, what was
// wrong, and where ("Director::pushScene: scene is null (Director.cpp:131)"),
// then the return, with a value the caller can use where there is one. The
// condition is the refusal's, not the success's.
#define ENGINE_RETURN_IF(condition, ...)                                          \
  do {                                                                            \
    if (condition) {                                                              \
      ::engine::logRefusal(__PRETTY_FUNCTION__, __FILE__, __LINE__, __VA_ARGS__); \
      return;                                                                     \
    }                                                                             \
  } while (0)
#define ENGINE_RETURN_VALUE_IF(condition, value, ...)                             \
  do {                                                                            \
    if (condition) {                                                              \
      ::engine::logRefusal(__PRETTY_FUNCTION__, __FILE__, __LINE__, __VA_ARGS__); \
      return value;                                                               \
    }                                                                             \
  } while (0)
#define ENGINE_RETURN_IF_NULL(pointer) ENGINE_RETURN_IF(!(pointer), "%s is null", #pointer)
#define ENGINE_RETURN_VALUE_IF_NULL(pointer, value) \
  ENGINE_RETURN_VALUE_IF(!(pointer), value, "%s is null", #pointer)

// The line of the macros above: "Class::function: message (File.cpp:line)".
void logRefusal(const char* function, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// "Class::function" (or "function") of a compiler's full function name.
std::string speakerOf(const char* prettyFunction);

// Tests capture log lines; pass an empty function to restore stderr. The
// sink belongs to the current context (engine/base/Context.h).
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
