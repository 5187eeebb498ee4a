/*
 * Builds a language preference list from three environment values; the rule takes them as
 * arguments, and only a thin wrapper reads the process's own.
 */
#include "platform/desktop/SystemLanguages.h"

#include <cstdlib>
#include <sstream>

namespace desktop {

std::vector<std::string> languagesFromEnvironment(const char* language, const char* lcAll,
                                                  const char* lang) {
  const std::string locale = lcAll && *lcAll ? lcAll : (lang && *lang ? lang : "");
  // Cut only for the test below: "C.UTF-8" counts as "C" and gives an empty list, while
  // "de_DE.UTF-8" is added whole, after the LANGUAGE entries.
  const std::string bare = locale.substr(0, locale.find_first_of(".@"));
  if (bare.empty() || bare == "C" || bare == "POSIX") return {};
  std::vector<std::string> out;
  std::stringstream list(language ? language : "");
  for (std::string item; std::getline(list, item, ':');)
    if (!item.empty()) out.push_back(item);
  out.push_back(locale);
  return out;
}

std::vector<std::string> systemLanguages() {
  return languagesFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                  std::getenv("LANG"));
}

}  // namespace desktop
