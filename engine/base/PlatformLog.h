// The platform log: the channel the operating system itself collects.
//
// On Android this is the system log (logcat); on the desktop, where there is
// no such service, each call becomes one line "P/tag: message" on standard
// error, P being the priority's letter (V, D, I, W, E, F). A line is written
// with a single call so that lines from different threads never interleave.
//
// This layer uses only the C library, so the JNI bridge (a shared library of
// its own) and the desktop platform code can both log through it.
#pragma once

namespace engine {

// Same numbering as Android's log priorities, so the values pass straight through.
enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6, Fatal = 7 };

void platformLog(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The letter that stands for a priority in a log line ('?' for an unknown value).
char logPriorityLetter(LogPriority priority);

}  // namespace engine
