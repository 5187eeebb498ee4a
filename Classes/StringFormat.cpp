/*
 * Formats on the stack first, then again into the string when the text reaches 128 characters.
 */
#include "StringFormat.h"

#include <cstdarg>
#include <cstdio>

std::string stringFormat(const char* pattern, ...) {
  va_list args;
  va_start(args, pattern);
  va_list again;
  // The first vsnprintf uses up args.
  va_copy(again, args);
  char small[128];
  int n = std::vsnprintf(small, sizeof small, pattern, args);
  va_end(args);
  std::string out;
  if (n >= 0 && size_t(n) < sizeof small) {
    out.assign(small, size_t(n));
  } else if (n > 0) {
    out.resize(size_t(n));
    std::vsnprintf(&out[0], size_t(n) + 1, pattern, again);
  }
  va_end(again);
  return out;
}
