// The one way the game builds names from patterns ("cup%d.png", "%s/on.png").
// printf-style, checked by the compiler against its arguments: a pattern and
// arguments that disagree do not build (the game builds with -Werror=format).
#pragma once
#include <string>

// The whole formatted text, however long.
std::string stringFormat(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
