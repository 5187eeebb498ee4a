/*
 * Writes one tagged message with a priority: to the system log on Android, elsewhere to stderr as
 * a line such as "W/tag: message".
 */
#include "engine/base/PlatformLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {

char logPriorityLetter(LogPriority priority) {
  switch (priority) {
    case LogPriority::Verbose:
      return 'V';
    case LogPriority::Debug:
      return 'D';
    case LogPriority::Info:
      return 'I';
    case LogPriority::Warn:
      return 'W';
    case LogPriority::Error:
      return 'E';
    case LogPriority::Fatal:
      return 'F';
  }
  // Reached only by a number cast to LogPriority that matches none of the cases.
  return '?';
}

void platformLog(LogPriority priority, const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
#ifdef __ANDROID__
  // The number is passed on as it is, so the enumerators must have the values of Android's own
  // priorities.
  __android_log_vprint(static_cast<int>(priority), tag, format, args);
#else
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string message(n > 0 ? n : 0, '\0');
  if (n > 0) std::vsnprintf(message.data(), message.size() + 1, format, args);
  std::string line;
  line.reserve(message.size() + 32);
  line += logPriorityLetter(priority);
  line += '/';
  // Appending a null pointer to a string is undefined, so a null tag becomes empty.
  line += tag ? tag : "";
  line += ": ";
  line += message;
  line += '\n';
  // The line is built whole and written in one call, which keeps its pieces together when several
  // threads log.
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
#endif
  va_end(args);
}

}  // namespace engine
