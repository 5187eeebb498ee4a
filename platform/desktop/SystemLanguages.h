// The desktop's preferred languages, read as gettext reads them: the list
// in LANGUAGE (colon separated), then the locale of LC_ALL, else LANG. A
// "C" or "POSIX" locale (or none) means untranslated, so LANGUAGE is then
// ignored too.
#pragma once
#include <string>
#include <vector>

namespace desktop {

// Null or empty values count as unset.
std::vector<std::string> languagesFromEnvironment(const char* language, const char* lcAll,
                                                  const char* lang);
// The same from this process's environment.
std::vector<std::string> systemLanguages();

}  // namespace desktop
