// The desktop game takes its language from its environment: the home
// screen it draws headless shows the Play button in German under a German
// locale or a German LANGUAGE list, and in English under the untranslated
// C locale even when LANGUAGE asks for German.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "Harness.h"
#include "engine/platform/Image.h"

using testing_support::Harness;

namespace {

struct Env {
  const char *language, *lcAll, *lang;
};

// The home screen as the headless game draws it under `env`.
engine::Image homeUnder(const Env& env, const std::string& dir, const std::string& name) {
  const std::string script = dir + name + ".script", shots = dir + name;
  std::ofstream(script) << "wait 3.6\nshot home\n";
  pid_t pid = fork();
  if (pid == 0) {
    for (auto [key, value] : {std::pair{"LANGUAGE", env.language}, std::pair{"LC_ALL", env.lcAll},
                              std::pair{"LANG", env.lang}})
      value ? setenv(key, value, 1) : unsetenv(key);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string storage = dir + name + "-storage";
    execl(PLATTERY_BINARY, PLATTERY_BINARY, "--headless", "--frame", "640x960", "--script",
          script.c_str(), "--shots", shots.c_str(), "--storage", storage.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  engine::Image shot;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;
  EXPECT_TRUE(shot.initWithImageFile(shots + "/home.png")) << name;
  return shot;
}

// Whether the two shots match over the Play button (320, 155 in the layout).
bool samePlayButton(const engine::Image& a, const engine::Image& b) {
  if (a.getWidth() != 640 || b.getWidth() != 640 || a.getHeight() != b.getHeight()) return false;
  for (int y = 960 - 205; y < 960 - 105; ++y) {
    const size_t at = (size_t(y) * 640 + 200) * 4;
    if (std::memcmp(a.getData() + at, b.getData() + at, 240 * 4) != 0) return false;
  }
  return true;
}

TEST(DesktopLanguage, TheHeadlessGameDrawsTheLanguageOfItsEnvironment) {
  const std::string dir = Harness::makeTempDir("desktop-language");
  const engine::Image english = homeUnder({"de", nullptr, "C.UTF-8"}, dir, "c-locale");
  const engine::Image byLocale = homeUnder({nullptr, nullptr, "de_DE.UTF-8"}, dir, "lang");
  const engine::Image byList = homeUnder({"de:fr", "en_GB.UTF-8", "fr_FR.UTF-8"}, dir, "list");
  const engine::Image plain = homeUnder({nullptr, nullptr, nullptr}, dir, "unset");
  EXPECT_FALSE(samePlayButton(english, byLocale)) << "German under de_DE";
  EXPECT_TRUE(samePlayButton(byLocale, byList)) << "German from LANGUAGE's list";
  EXPECT_TRUE(samePlayButton(english, plain)) << "English without a locale";
  Harness::removeTree(dir);
}

}  // namespace
