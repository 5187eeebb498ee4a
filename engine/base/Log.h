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

// Tests capture log lines; pass an empty function to restore stderr.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
