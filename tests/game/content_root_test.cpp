// Where the desktop program looks for its content, on folders made for each
// case: the install prefix first, the source tree only for a program in its
// build tree, then the XDG data folders that really hold content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Harness.h"
#include "platform/desktop/ContentRoot.h"

namespace fs = std::filesystem;
using testing_support::Harness;

namespace {

std::string withContent(const std::string& dir) {
  fs::create_directories(dir + "images/loading");
  std::ofstream(dir + "images/loading/loading.plist") << "<plist/>";
  return dir;
}

TEST(ContentRoot, PicksThePrefixThenTheBuildTreesSourceThenXdgFoldersWithContent) {
  std::string t = Harness::makeTempDir("plattery-content-root");
  std::string prefix = withContent(t + "prefix/share/plattery/");
  std::string source = withContent(t + "source/resources/");
  std::string installed = withContent(t + "usr/share/plattery/");
  // The user's data home holds favourites under plattery/, but no content.
  fs::create_directories(t + "home/.local/share/plattery/plattery/fav");
  struct Case {
    const char* name;
    std::string exe, dataHome, dataDirs, want;
  } cases[] = {
      {"installed under a prefix", t + "prefix/bin/plattery", "", t + "usr/share", prefix},
      {"in its build tree, beside an installed copy", t + "build/plattery", "", t + "usr/share",
       source},
      {"moved away, through the data dirs", t + "moved/plattery", "", t + "usr/share", installed},
      {"moved away, data home without content", t + "moved/plattery", "", "/nowhere", ""},
      {"moved away, through the data home", t + "moved/plattery", t + "usr/share", "/nowhere",
       installed},
  };
  for (const Case& c : cases) {
    desktop::ContentPlaces p;
    p.executable = c.exe;
    p.buildTree = t + "build/";
    p.sourceRoot = source;
    p.xdgDataHome = c.dataHome;
    p.home = t + "home";
    p.xdgDataDirs = c.dataDirs;
    EXPECT_EQ(desktop::findContentRoot(p), c.want) << c.name;
  }
  fs::remove_all(t);
}

}  // namespace
