// FileUtility on real directories in a fresh temporary tree.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "utils/FileUtility.h"

namespace {

namespace fs = std::filesystem;

class FileUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique ending over the six X, so the pattern has to be a writable array,
    // not a string literal.
    char pattern[] = "/tmp/plattery-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string path(const std::string& relative) const { return root_ + "/" + relative; }
  void makeFile(const std::string& relative, const std::string& content = "x") const {
    fs::create_directories(fs::path(path(relative)).parent_path());
    std::ofstream(path(relative)) << content;
  }
  void makeDir(const std::string& relative) const { fs::create_directories(path(relative)); }
  // lstat looks at the entry itself: a symbolic link counts as present even when its target is
  // gone, which std::filesystem::exists would deny.
  bool exists(const std::string& relative) const {
    struct stat st;
    return lstat(path(relative).c_str(), &st) == 0;
  }

  std::string root_;
};

TEST_F(FileUtilityTest, CreateDirectory) {
  makeDir("existing");
  makeFile("file");
  struct Case {
    const char* relative;
    bool expected;
  };
  // An existing directory is a success, a file in its place is not. Only one level is made, so
  // missing/child fails for want of its parent.
  for (const Case& c : {Case{"new", true}, Case{"existing", true}, Case{"file", false},
                        Case{"file/below", false}, Case{"missing/child", false}}) {
    EXPECT_EQ(FileUtility::createDirectory(path(c.relative)), c.expected) << c.relative;
  }
  EXPECT_TRUE(FileUtility::is_dir(path("new")));
  EXPECT_TRUE(FileUtility::is_file(path("file")));
}

TEST_F(FileUtilityTest, CreateDirectoryIsPrivateOnTheDesktopAndLeavesTheMaskAlone) {
  struct Case {
    mode_t mask;
    mode_t expected;
  };
  // 0700 for the owner only; a stricter mask still takes away from it.
  for (const Case& c : {Case{022, 0700}, Case{0, 0700}, Case{0277, 0500}}) {
    // With mode 0777 the mask 022 would give 0755, so 0700 shows that createDirectory asks for
    // less. Mask 0277 also takes the owner's write bit: 0700 & ~0277 = 0500.
    const mode_t before = umask(c.mask);
    const std::string dir = path("private-" + std::to_string(c.mask));
    EXPECT_TRUE(FileUtility::createDirectory(dir));
    // umask can only be read by setting it: this one call puts the old mask back and returns the
    // one in force, which shows whether createDirectory changed it.
    EXPECT_EQ(umask(before), c.mask) << "the mask is the process's own";
    struct stat st;
    ASSERT_EQ(stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.expected) << std::oct << c.mask;
    chmod(dir.c_str(), 0700);
  }
}

// Counts the calls and fails the one asked for.
struct FailingCalls : FileUtility::SystemCalls {
  std::string failing;  // "open", "write", "fsync", "close", "rename"
  std::vector<std::string> log;
  // Logs the call first, then answers 0 to let it through or -1 to refuse it, so a refused step
  // shows in the log as well.
  int fail(const std::string& name) {
    log.push_back(name);
    if (name != failing) return 0;
    errno = name == "write" ? EFBIG : EIO;
    return -1;
  }
  int open(const std::string& p, int f, mode_t m) override {
    return fail("open") ? -1 : SystemCalls::open(p, f, m);
  }
  ssize_t write(int fd, const void* d, size_t n) override {
    return fail("write") ? -1 : SystemCalls::write(fd, d, n);
  }
  int fsync(int fd) override { return fail("fsync") ? -1 : SystemCalls::fsync(fd); }
  int close(int fd) override {
    // The descriptor is closed for real even when a failure is reported, or each such round would
    // leak one.
    int r = SystemCalls::close(fd);
    return fail("close") ? -1 : r;
  }
  int rename(const std::string& a, const std::string& b) override {
    return fail("rename") ? -1 : SystemCalls::rename(a, b);
  }
};

TEST_F(FileUtilityTest, DurableWritesFlushBeforeTheyReportAndLeaveNothingWhenAStepFails) {
  FailingCalls calls;
  FileUtility::setSystemCalls(&calls);
  ASSERT_TRUE(FileUtility::writeFileDurably(path("a.tmp"), "picture"));
  ASSERT_TRUE(FileUtility::renameDurably(path("a.tmp"), path("a.png")));
  // The first four calls are the write, the last four the rename. renameDurably opens and flushes
  // the directory, because a name is stored in the directory and not in the file.
  EXPECT_EQ(calls.log, (std::vector<std::string>{"open", "write", "fsync", "close", "rename",
                                                 "open", "fsync", "close"}))
      << "the file, then its new name in the directory, reach the disk";
  std::ifstream in(path("a.png"));
  std::string text;
  in >> text;
  EXPECT_EQ(text, "picture");

  // unlink is not replaced here, so the half-made file can be removed after the failure. When open
  // is refused, the file never comes into being.
  for (const char* step : {"open", "write", "fsync", "close"}) {
    calls.failing = step;
    EXPECT_FALSE(FileUtility::writeFileDurably(path("b.tmp"), "picture")) << step;
    EXPECT_FALSE(exists("b.tmp")) << step;
  }
  calls.failing = "rename";
  makeFile("c.tmp");
  EXPECT_FALSE(FileUtility::renameDurably(path("c.tmp"), path("c.png")));
  EXPECT_FALSE(exists("c.png"));
  FileUtility::setSystemCalls(nullptr);
}

TEST_F(FileUtilityTest, RemoveDirEmptiesNestedDirectoriesAndKeepsTheTop) {
  makeFile("top/a.png");
  makeFile("top/sub/b.png");
  makeFile("top/sub/deeper/c.png");
  makeDir("top/sub/empty");
  makeDir("top/thumbnail");

  EXPECT_TRUE(FileUtility::removeDir(path("top")));
  EXPECT_TRUE(FileUtility::is_dir(path("top")));
  EXPECT_TRUE(fs::is_empty(path("top")));
}

TEST_F(FileUtilityTest, RemoveDirNeverFollowsSymbolicLinks) {
  makeFile("outside/keep.png");
  makeFile("top/a.png");
  makeDir("top/sub");
  // Links to a directory at two depths and, below, one to a file. Following any of them would put
  // outside/keep.png at risk.
  ASSERT_EQ(symlink(path("outside").c_str(), path("top/linked").c_str()), 0);
  ASSERT_EQ(symlink(path("outside").c_str(), path("top/sub/linked").c_str()), 0);
  ASSERT_EQ(symlink(path("outside/keep.png").c_str(), path("top/file-link").c_str()), 0);

  // The link inside sub stays, so sub cannot go: reported, the rest removed.
  EXPECT_FALSE(FileUtility::removeDir(path("top")));
  EXPECT_TRUE(exists("outside/keep.png"));
  EXPECT_TRUE(exists("top/linked"));
  EXPECT_TRUE(exists("top/file-link"));
  EXPECT_TRUE(exists("top/sub/linked"));
  EXPECT_FALSE(exists("top/a.png"));

  // A link given directly is neither a file nor a directory: left alone.
  EXPECT_TRUE(FileUtility::removeDir(path("top/linked")));
  EXPECT_TRUE(exists("top/linked"));
  EXPECT_TRUE(exists("outside/keep.png"));
}

TEST_F(FileUtilityTest, RemoveDirOnAFileDeletesItAndOnNothingDoesNothing) {
  makeFile("one.png");
  EXPECT_TRUE(FileUtility::removeDir(path("one.png")));
  EXPECT_FALSE(exists("one.png"));
  EXPECT_TRUE(FileUtility::removeDir(path("never-was")));
}

// Leaves `spare` descriptors that can be opened, no more: the way to make
// opening a directory fail that holds for root too (it reads every
// directory whatever its mode).
class DescriptorLimit {
 public:
  // The limit caps descriptor numbers, not how many are open, so the right number has to be found
  // first. With 0, 1 and 2 open and spare 1, the loop passes 3 as the first free one and stops at
  // 4; a limit of 4 leaves just 3 to open. With spare 0 it stops at 3 and nothing more can be
  // opened.
  explicit DescriptorLimit(int spare) {
    if (getrlimit(RLIMIT_NOFILE, &old_) != 0) return;
    int fd = 0;
    for (int found = 0;; ++fd) {
      // F_GETFD fails with EBADF only for a number that is not open; open ones are stepped over.
      if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
      if (found++ == spare) break;
    }
    // Only the soft limit is lowered. The hard one stays, so a process without privileges can
    // raise it back.
    rlimit low = old_;
    low.rlim_cur = rlim_t(fd);  // the free numbers below this one
    set_ = setrlimit(RLIMIT_NOFILE, &low) == 0;
  }
  ~DescriptorLimit() { restore(); }
  // May run twice, from the test and then from the destructor; set_ makes the second call do
  // nothing.
  void restore() {
    if (set_) setrlimit(RLIMIT_NOFILE, &old_);
    set_ = false;
  }
  bool set() const { return set_; }

 private:
  rlimit old_{};
  bool set_ = false;
};

TEST_F(FileUtilityTest, RemoveDirReportsADirectoryItCannotOpen) {
  makeFile("top/inner/inner.png");
  makeFile("top/b.png");
  // removeDir keeps the top directory open while it goes into inner, so the single spare
  // descriptor is used up by then.
  DescriptorLimit one(1);  // the top directory opens, the one inside it cannot
  ASSERT_TRUE(one.set());
  const bool top = FileUtility::removeDir(path("top"));
  // The limit is lifted before the checks, so that nothing they open runs short.
  one.restore();
  EXPECT_FALSE(top);
  EXPECT_FALSE(exists("top/b.png")) << "the rest is removed all the same";
  EXPECT_TRUE(exists("top/inner/inner.png"));

  DescriptorLimit none(0);
  ASSERT_TRUE(none.set());
  const bool inner = FileUtility::removeDir(path("top/inner"));
  none.restore();
  EXPECT_FALSE(inner);
  EXPECT_TRUE(exists("top/inner/inner.png"));
}

TEST_F(FileUtilityTest, IsDirAndIsFileLookAtThePathItself) {
  makeDir("dir");
  makeFile("file");
  ASSERT_EQ(symlink(path("dir").c_str(), path("dir-link").c_str()), 0);
  ASSERT_EQ(symlink(path("file").c_str(), path("file-link").c_str()), 0);
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  struct Case {
    const char* relative;
    bool dir, file;
  };
  for (const Case& c : {Case{"dir", true, false}, Case{"file", false, true},
                        Case{"dir-link", false, false}, Case{"file-link", false, false},
                        Case{"fifo", false, false}, Case{"missing", false, false}}) {
    EXPECT_EQ(FileUtility::is_dir(path(c.relative)), c.dir) << c.relative;
    EXPECT_EQ(FileUtility::is_file(path(c.relative)), c.file) << c.relative;
  }
}

TEST(FileUtility, GetFilePathPutsOneSlashBetween) {
  struct Case {
    const char* dir;
    const char* name;
    const char* expected;
  };
  for (const Case& c : {Case{"/data/plattery", "a.png", "/data/plattery/a.png"},
                        Case{"/data/plattery/", "a.png", "/data/plattery/a.png"},
                        Case{"relative", "thumbnail", "relative/thumbnail"}}) {
    EXPECT_EQ(FileUtility::get_file_path(c.dir, c.name), c.expected);
  }
  const std::string longDir(5000, 'd');  // longer than any fixed path buffer
  EXPECT_EQ(FileUtility::get_file_path(longDir, "x").size(), 5002u);
}

TEST_F(FileUtilityTest, StoragePathIsTheEnginesWritableDirectory) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string previous = files->getWritablePath();
  files->setWritablePath(path("storage"));
  // The path was set without a slash at its end; reading it back gives one, and the directory
  // exists by then.
  EXPECT_EQ(FileUtility::getStoragePath(), path("storage") + "/");
  EXPECT_TRUE(FileUtility::is_dir(path("storage")));
  // FileUtils is a singleton that outlives this test, so the old path goes back.
  files->setWritablePath(previous);
}

}  // namespace
