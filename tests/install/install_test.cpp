// The desktop game as a family installs it: `cmake --install` into a scratch
// root (DESTDIR), the menu entry and the software centre's metadata checked
// by their validators, the installed program started headless from another
// folder to the home screen with nothing missing in its log, and removed
// again by the install manifest; then the Debian package of the same build,
// lint clean, unpacked into a scratch root and played the same way.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "LogCanary.h"

namespace fs = std::filesystem;
using testing_support::Harness;
using testing_support::LogCanary;

namespace {

// The loading screen's 5.3 s and the fade to the home screen, as the road plays them.
const char* const kToHome = "wait 8.45\nshot home\n";

std::string shellQuoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Ran {
  int status = -1;
  std::string log;
};

// Runs a shell command with its output into a log beside it.
Ran run(const std::string& command, const std::string& log) {
  Ran r;
  r.status = std::system((command + " > " + shellQuoted(log) + " 2>&1").c_str());
  r.log = readFile(log);
  return r;
}

std::string alarmsIn(const std::string& log) {
  std::string out;
  std::stringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    if (LogCanary::isAlarm(line)) out += line + "\n";
  return out;
}

struct Played {
  Ran ran;
  std::string shot;  // the home screen's picture, as bytes
};

// Starts `program` headless from the folder `cwd` (a fresh one beside it) with
// only the environment given, no content folder chosen for it.
Played play(const std::string& program, const std::string& cwd, const std::string& env) {
  fs::create_directories(cwd);
  std::ofstream(cwd + "/home.script") << kToHome;
  std::string command = "cd " + shellQuoted(cwd) +
                        " && env -u PLATTERY_RESOURCES -u XDG_DATA_HOME -u XDG_DATA_DIRS"
                        " SDL_AUDIODRIVER=dummy PLATTERY_SEED=1 HOME=" +
                        shellQuoted(cwd + "/home") + " " + env + " " + shellQuoted(program) +
                        " --headless --script home.script --shots shots --storage storage";
  Played p;
  p.ran = run(command, cwd + "/log.txt");
  p.shot = readFile(cwd + "/shots/home.png");
  return p;
}

class InstalledGame : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = Harness::makeTempDir("plattery-install");
    dest_ = scratch_ + "dest";
    install_ = run("DESTDIR=" + shellQuoted(dest_) + " " + shellQuoted(CMAKE_COMMAND) +
                       " --install " + shellQuoted(PLATTERY_BUILD_DIR) + " --prefix /usr",
                   scratch_ + "install.txt");
    manifest_ = readFile(std::string(PLATTERY_BUILD_DIR) + "/install_manifest.txt");
    reference_ = play(PLATTERY_BINARY, scratch_ + "reference", "");
  }
  static void TearDownTestSuite() { fs::remove_all(scratch_); }

  void SetUp() override {
    ASSERT_EQ(install_.status, 0) << install_.log;
    ASSERT_EQ(reference_.ran.status, 0) << reference_.ran.log;
    ASSERT_FALSE(reference_.shot.empty()) << "the build tree's game took no picture of home";
  }

  static std::string usr(const std::string& path) { return dest_ + "/usr/" + path; }

  // Checks a run reached the home screen with nothing missing: the same
  // picture as the build tree's game shows at that moment.
  static void expectHome(const Played& p) {
    EXPECT_EQ(p.ran.status, 0) << p.ran.log;
    EXPECT_EQ(alarmsIn(p.ran.log), "") << p.ran.log;
    EXPECT_TRUE(p.shot == reference_.shot) << "the home screen differs from the build tree's";
  }

  static std::string scratch_, dest_, manifest_;
  static Ran install_;
  static Played reference_;
};
std::string InstalledGame::scratch_, InstalledGame::dest_, InstalledGame::manifest_;
Ran InstalledGame::install_;
Played InstalledGame::reference_;

TEST_F(InstalledGame, PutsEachPartWhereTheDesktopLooksAndPassesItsValidators) {
  std::vector<std::string> parts = {"bin/plattery",
                                    "share/plattery/images/loading/loading.plist",
                                    "share/plattery/fonts/OFL.txt",
                                    "share/applications/org.plattery.Plattery.desktop",
                                    "share/metainfo/org.plattery.Plattery.metainfo.xml",
                                    "share/man/man6/plattery.6"};
  for (int side : {48, 64, 128, 256, 512})
    parts.push_back("share/icons/hicolor/" + std::to_string(side) + "x" + std::to_string(side) +
                    "/apps/plattery.png");
  for (const std::string& part : parts) EXPECT_TRUE(fs::is_regular_file(usr(part))) << part;
  struct stat st {};
  ASSERT_EQ(stat(usr("bin/plattery").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXOTH) << "the program is not executable by everyone";

  Ran desktop = run("desktop-file-validate " +
                        shellQuoted(usr("share/applications/org.plattery.Plattery.desktop")),
                    scratch_ + "desktop.txt");
  EXPECT_EQ(desktop.status, 0) << desktop.log;
  EXPECT_EQ(desktop.log, "");
  Ran meta = run("appstreamcli validate --no-net " +
                     shellQuoted(usr("share/metainfo/org.plattery.Plattery.metainfo.xml")),
                 scratch_ + "meta.txt");
  EXPECT_EQ(meta.status, 0) << meta.log;
  EXPECT_EQ(meta.log.find("@"), std::string::npos) << "an unfilled placeholder:\n" << meta.log;
}

TEST_F(InstalledGame, StartsFromAnotherFolderToTheHomeScreenWithNothingMissing) {
  expectHome(play(usr("bin/plattery"), scratch_ + "elsewhere", ""));
}

TEST_F(InstalledGame, ProgramMovedOutOfItsPrefixFindsTheContentThroughTheXdgDataDirs) {
  std::string bin = scratch_ + "moved/bin/";
  fs::create_directories(bin);
  fs::copy_file(usr("bin/plattery"), bin + "plattery", fs::copy_options::overwrite_existing);
  std::string share = dest_ + "/usr/share";
  struct Case {
    const char* name;
    std::string env;
    bool finds;
  } cases[] = {
      {"data dirs, after a relative entry",
       "XDG_DATA_DIRS=" + shellQuoted("share:/nowhere:" + share), true},
      {"the user's data home", "XDG_DATA_HOME=" + shellQuoted(share), true},
      {"neither", "XDG_DATA_DIRS=/nowhere", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Played p = play(bin + "plattery", scratch_ + "moved/" + c.name, c.env);
    if (c.finds) {
      expectHome(p);
    } else {
      // Not the source tree's content in silence: the log says what is missing.
      EXPECT_NE(p.ran.log.find("content not found in " + scratch_ + "moved/share/plattery/"),
                std::string::npos)
          << p.ran.log;
      EXPECT_NE(alarmsIn(p.ran.log), "");
    }
  }
}

TEST_F(InstalledGame, RemovingWhatTheManifestListsLeavesNothingBehind) {
  std::stringstream lines(manifest_);
  int removed = 0;
  for (std::string path; std::getline(lines, path);) {
    // The manifest names the files as the prefix sees them, without DESTDIR.
    ASSERT_EQ(path.rfind("/usr/", 0), 0u) << "installed outside the prefix: " << path;
    EXPECT_TRUE(fs::remove(dest_ + path)) << path;
    ++removed;
  }
  EXPECT_GT(removed, 0);
  for (const auto& e : fs::recursive_directory_iterator(dest_))
    EXPECT_FALSE(e.is_regular_file() || e.is_symlink()) << "left behind: " << e.path();
}

TEST_F(InstalledGame, DebianPackageIsLintCleanAndPlaysFromTheRootItIsUnpackedIn) {
  std::string out = scratch_ + "package";
  Ran pack = run("PLATTERY_MAINTAINER='Plattery tests <tests@plattery.example.org>' " +
                     shellQuoted(std::string(PLATTERY_SOURCE_DIR) + "/scripts/package") +
                     " --build " + shellQuoted(PLATTERY_BUILD_DIR) + " --out " + shellQuoted(out),
                 scratch_ + "package.txt");
  ASSERT_EQ(pack.status, 0) << pack.log;  // lintian --fail-on error runs inside
  std::string deb = pack.log.substr(pack.log.find_last_of('\n', pack.log.size() - 2) + 1);
  deb = deb.substr(0, deb.find('\n'));
  ASSERT_TRUE(fs::is_regular_file(deb)) << pack.log;
  std::string unpacked = scratch_ + "package-root";
  Ran unpack =
      run("dpkg-deb -x " + shellQuoted(deb) + " " + shellQuoted(unpacked), scratch_ + "x.txt");
  ASSERT_EQ(unpack.status, 0) << unpack.log;
  expectHome(play(unpacked + "/usr/games/plattery", scratch_ + "from-package", ""));
}

}  // namespace
