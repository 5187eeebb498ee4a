// Search paths, the resource root, absolute paths; settings on disk.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SystemCalls.h"
#include "engine/platform/UserDefault.h"

using namespace engine;
using testing_support::Harness;

namespace {
// The path must contain a slash, since everything before the last one is created as the folder.
// The stream is a temporary, so it is flushed and closed by the end of the statement and the next
// read sees the whole text.
void write(const std::string& path, const std::string& text) {
  FileUtils::createDirectories(path.substr(0, path.find_last_of('/')));
  std::ofstream(path) << text;
}

// FileUtils and UserDefault are shared by the whole process, so each test works in its own
// temporary root and the fixture puts the earlier root, search paths and writable path back
// afterwards.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests append names to this directly, as in root_ + "store", so it has to end with a
    // slash.
    root_ = Harness::makeTempDir("plattery-files");
    FileUtils* f = FileUtils::getInstance();
    savedRoot_ = f->getResourceRoot();
    savedPaths_ = f->getSearchPaths();
    savedWritable_ = f->getWritablePath();
    f->setResourceRoot(root_);
  }
  void TearDown() override {
    FileUtils* f = FileUtils::getInstance();
    f->setResourceRoot(savedRoot_);
    f->setSearchPaths(savedPaths_);
    f->setWritablePath(savedWritable_);
    // Drops the instance holding this test's settings, so that the next test cannot read them from
    // memory.
    UserDefault::reset();
    // A sink may capture a test's local variables by reference, so none may outlive the test.
    setLogSink(nullptr);
    Harness::removeTree(root_);
  }
  std::string root_, savedRoot_, savedWritable_;
  std::vector<std::string> savedPaths_;
};
}  // namespace

TEST_F(FilesTest, BareNamesFollowTheSearchPathsInOrderThenTheRoot) {
  write(root_ + "images/ui/a.png", "ui");
  write(root_ + "images/a.png", "images");
  write(root_ + "images/fryMeat/pork.png", "meat");
  write(root_ + "only_root.png", "root");
  FileUtils* f = FileUtils::getInstance();
  // a.png lies in both folders, so swapping the order of the list must swap the answer.
  f->setSearchPaths({"images/ui", "images"});
  EXPECT_EQ(f->fullPathForFilename("a.png"), root_ + "images/ui/a.png");
  f->setSearchPaths({"images", "images/ui"});
  EXPECT_EQ(f->fullPathForFilename("a.png"), root_ + "images/a.png");
  EXPECT_EQ(f->fullPathForFilename("fryMeat/pork.png"), root_ + "images/fryMeat/pork.png");
  // Neither search path holds this file; only the fallback to the root finds it.
  EXPECT_EQ(f->fullPathForFilename("only_root.png"), root_ + "only_root.png");
  EXPECT_EQ(f->fullPathForFilename("missing.png"), "");
  EXPECT_EQ(f->fullPathForFilename("images"), "");  // a folder is not a file
}

TEST_F(FilesTest, AbsolutePathsAreUsedAsTheyAre) {
  write(root_ + "abs/x.txt", "x");
  FileUtils* f = FileUtils::getInstance();
  // The file is not under this search path, so a hit below can come only from the absolute path
  // itself.
  f->setSearchPaths({"images"});
  EXPECT_EQ(f->fullPathForFilename(root_ + "abs/x.txt"), root_ + "abs/x.txt");
  EXPECT_EQ(f->fullPathForFilename(root_ + "abs/none.txt"), "");
  EXPECT_EQ(f->getStringFromFile(root_ + "abs/x.txt"), "x");
}

TEST_F(FilesTest, WritablePathEndsWithASlashAndExists) {
  FileUtils* f = FileUtils::getInstance();
  // Given without a slash and before the folder exists; both must be there afterwards.
  f->setWritablePath(root_ + "store");
  EXPECT_EQ(f->getWritablePath(), root_ + "store/");
  EXPECT_TRUE(FileUtils::isDirectoryExist(root_ + "store"));
}

TEST_F(FilesTest, ARelativeWritablePathIsTakenUnderTheCurrentDirectoryOnce) {
  char cwd[4096];
  ASSERT_TRUE(getcwd(cwd, sizeof cwd));
  ASSERT_EQ(chdir(root_.c_str()), 0);
  FileUtils* f = FileUtils::getInstance();
  f->setWritablePath("st");
  // Read once inside root_ and again after leaving it. Resolving "st" afresh on each read would
  // make the second answer a folder under the old directory.
  std::string writable = f->getWritablePath();
  // The working directory belongs to the whole process, so it is put back before the checks.
  ASSERT_EQ(chdir(cwd), 0);
  EXPECT_EQ(writable, root_ + "st/");
  EXPECT_TRUE(FileUtils::isDirectoryExist(root_ + "st"));
  EXPECT_EQ(f->getWritablePath(), root_ + "st/") << "a later change of directory moves nothing";
}

TEST_F(FilesTest, SettingsSurviveAFlushAndARestart) {
  FileUtils::getInstance()->setWritablePath(root_ + "s1");
  // The reset comes after the change of path, so that the next getInstance() starts from the
  // settings in s1.
  UserDefault::reset();
  UserDefault* u = UserDefault::getInstance();
  EXPECT_FLOAT_EQ(u->getFloatForKey("game_music", 1.0f), 1.0f);
  u->setFloatForKey("game_music", 0.5f);
  u->setIntegerForKey("count", -7);
  u->setBoolForKey("on", true);
  // Key and value hold characters that XML reserves, so both must be escaped on writing and
  // restored on reading.
  u->setStringForKey("name <&> \"x\"", "value <&>");
  ASSERT_TRUE(u->flush());
  // Without this the reads below would be answered from memory and prove nothing about the file.
  UserDefault::reset();
  u = UserDefault::getInstance();
  EXPECT_FLOAT_EQ(u->getFloatForKey("game_music", 1.0f), 0.5f);
  EXPECT_EQ(u->getIntegerForKey("count"), -7);
  EXPECT_TRUE(u->getBoolForKey("on"));
  EXPECT_EQ(u->getStringForKey("name <&> \"x\""), "value <&>");
}

TEST_F(FilesTest, UnflushedSettingsAreNotOnDisk) {
  FileUtils::getInstance()->setWritablePath(root_ + "s2");
  UserDefault::reset();
  UserDefault::getInstance()->setFloatForKey("game_sound", 0.25f);
  // Discards the 0.25 without writing it, so the read below falls back to its default of 1.0.
  UserDefault::reset();
  EXPECT_FLOAT_EQ(UserDefault::getInstance()->getFloatForKey("game_sound", 1.0f), 1.0f);
}

TEST_F(FilesTest, CorruptSettingsFileGivesDefaultsAndALogLine) {
  FileUtils::getInstance()->setWritablePath(root_ + "s3");
  // The text breaks off inside the closing tag, after a complete 0.3. Getting 1.0 below shows that
  // nothing is salvaged from a broken file.
  write(root_ + "s3/UserDefault.xml", "<userDefaultRoot><entry key=\"game_sound\">0.3</ent");
  std::vector<std::string> lines;
  // Set before the reset and the read, so that the line logged on loading is caught.
  setLogSink([&](const std::string& l) { lines.push_back(l); });
  UserDefault::reset();
  EXPECT_FLOAT_EQ(UserDefault::getInstance()->getFloatForKey("game_sound", 1.0f), 1.0f);
  setLogSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("corrupt"), std::string::npos);
}

namespace {
// Returns the permission bits alone. A path that cannot be read gives 0, which matches neither
// 0700 nor 0600, so a missing file fails the checks.
unsigned modeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0u;
}
}  // namespace

// The user's data directory for the game and the settings in it are the
// user's alone: made so, and made so again where an older run made them
// readable by others. A flush leaves no temporary file beside the settings.
TEST_F(FilesTest, TheDataDirectoryAndTheSettingsAreTheUsersAlone) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer from getenv. Afterwards the pointer only
  // tells whether the variable was set at all.
  const std::string savedHome = saved ? saved : "";
  ::setenv("XDG_DATA_HOME", (root_ + "data").c_str(), 1);
  FileUtils* f = FileUtils::getInstance();
  const std::string dir = root_ + "data/plattery/";
  // The order matters: the second pass loosens the modes of the folder and file that the first
  // pass created.
  for (bool older : {false, true}) {
    SCOPED_TRACE(older ? "left by an older run" : "new");
    if (older) {
      ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
      ASSERT_EQ(::chmod((dir + "UserDefault.xml").c_str(), 0644), 0);
    }
    f->setWritablePath("");  // the default again
    EXPECT_EQ(f->getWritablePath(), dir);
    // Checked before the flush, so the folder must already be private without any settings being
    // written.
    EXPECT_EQ(modeOf(dir), 0700u);
    UserDefault::reset();
    // The passes store different values, so the second cannot succeed by reading what the first
    // left behind.
    UserDefault::getInstance()->setFloatForKey("game_music", older ? 0.25f : 0.5f);
    ASSERT_TRUE(UserDefault::getInstance()->flush());
    EXPECT_EQ(modeOf(dir + "UserDefault.xml"), 0600u);
    EXPECT_FALSE(std::filesystem::exists(dir + "UserDefault.xml.tmp"));
    UserDefault::reset();
    EXPECT_FLOAT_EQ(UserDefault::getInstance()->getFloatForKey("game_music", 1.0f),
                    older ? 0.25f : 0.5f);
  }
  if (saved)
    ::setenv("XDG_DATA_HOME", savedHome.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

namespace {
// Records each step with its path; `failFsyncOf` makes the flush of that
// path fail, as on a disk that has gone away.
struct RecordingCalls : SystemCalls {
  std::vector<std::string> steps;
  std::map<int, std::string> paths;
  std::string failFsyncOf;
  // write and fsync receive only a descriptor, so its path is noted here. When a number is reused,
  // the later open replaces the old name.
  int open(const std::string& p, int f, mode_t m) override {
    int fd = SystemCalls::open(p, f, m);
    paths[fd] = p;
    return fd;
  }
  ssize_t write(int fd, const void* d, size_t n) override {
    steps.push_back("write " + paths[fd]);
    return SystemCalls::write(fd, d, n);
  }
  int fsync(int fd) override {
    // Recorded before the failure is decided, so a failed flush appears among the steps too.
    steps.push_back("fsync " + paths[fd]);
    if (paths[fd] == failFsyncOf) {
      errno = EIO;
      return -1;
    }
    return SystemCalls::fsync(fd);
  }
  int rename(const std::string& a, const std::string& b) override {
    steps.push_back("rename " + a + " " + b);
    return SystemCalls::rename(a, b);
  }
};
}  // namespace

// The settings reach the disk as favourites do: a temporary file flushed,
// then its name, then the directory; a flush that fails leaves the settings
// of before, whole.
TEST_F(FilesTest, SettingsAreFlushedBeforeTheirNameAndTheirDirectoryAfter) {
  // The trailing slash matters: the directory's fsync is recorded under the exact string passed to
  // open and compared with this one.
  const std::string dir = root_ + "s4/";
  FileUtils::getInstance()->setWritablePath(dir);
  UserDefault::reset();
  const std::string file = dir + "UserDefault.xml", tmp = file + ".tmp";
  RecordingCalls calls;
  SystemCalls::set(&calls);
  UserDefault::getInstance()->setFloatForKey("game_sound", 0.5f);
  const bool flushed = UserDefault::getInstance()->flush();
  // The recorder is a local object, so it is uninstalled before an ASSERT can leave the test.
  SystemCalls::set(nullptr);
  ASSERT_TRUE(flushed);
  // Flushing the data before the rename keeps the final name from pointing at unwritten contents;
  // flushing the directory afterwards makes the rename itself last.
  EXPECT_EQ(calls.steps, (std::vector<std::string>{"write " + tmp, "fsync " + tmp,
                                                   "rename " + tmp + " " + file, "fsync " + dir}));

  // The flush now fails before the rename, so the temporary file must be gone and the earlier 0.5
  // still be read, not 0.25.
  calls.failFsyncOf = tmp;
  SystemCalls::set(&calls);
  UserDefault::getInstance()->setFloatForKey("game_sound", 0.25f);
  const bool failed = !UserDefault::getInstance()->flush();
  SystemCalls::set(nullptr);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(std::filesystem::exists(tmp));
  UserDefault::reset();
  EXPECT_FLOAT_EQ(UserDefault::getInstance()->getFloatForKey("game_sound", 1.0f), 0.5f);
}

TEST_F(FilesTest, ABoolWrittenByHandReadsAsItSays) {
  struct Case {
    const char* stored;
    // The expected results with a default of true and of false. A recognised word gives the same
    // answer in both, while an unknown one such as "maybe" gives back the default: true, then
    // false.
    bool whenAbsentTrue, whenAbsentFalse;  // read with each default
  };
  const Case cases[] = {
      {"true", true, true},  {"TRUE", true, true},    {"1", true, true},   {"yes", true, true},
      {" On ", true, true},  {"false", false, false}, {"0", false, false}, {"No", false, false},
      {"off", false, false}, {"maybe", true, false},  {"", true, false},   {"2", true, false},
  };
  std::string file = "<userDefaultRoot>";
  // Entry i gets the key "k" plus i, so "maybe" is k9. The stored text goes in unescaped and so
  // must contain no markup.
  for (size_t i = 0; i < std::size(cases); ++i)
    file += "<entry key=\"k" + std::to_string(i) + "\">" + cases[i].stored + "</entry>";
  write(root_ + "s5/UserDefault.xml", file + "</userDefaultRoot>");
  FileUtils::getInstance()->setWritablePath(root_ + "s5");
  UserDefault::reset();
  UserDefault* u = UserDefault::getInstance();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string key = "k" + std::to_string(i);
    EXPECT_EQ(u->getBoolForKey(key, true), cases[i].whenAbsentTrue)
        << '"' << cases[i].stored << '"';
    EXPECT_EQ(u->getBoolForKey(key, false), cases[i].whenAbsentFalse)
        << '"' << cases[i].stored << '"';
  }
}
