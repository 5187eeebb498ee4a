// Start-ups side by side never meet llvmpipe's fence race: a rasterizer
// thread still broadcasting on a fence's condition while the game's thread
// destroys the fence (a use after free, and the likely cause of a rare crash
// at start-up on a loaded machine). The preloaded watch
// (preload/fence_watch.c) widens that window and ends a start with status 86
// when it happens; while llvmpipe drew on its own threads, a third to a half
// of the starts on a loaded machine met it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/platform/FileUtils.h"

using testing_support::Harness;

namespace {

constexpr int kStarts = 12;

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts the game headless to the home screen with the watch preloaded and
// the environment the game would get from a shell (no driver settings).
pid_t startWatched(const std::string& dir, const std::string& script) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  unsetenv("LP_NUM_THREADS");
  setenv("LD_PRELOAD", PLATTERY_FENCE_WATCH, 1);
  if (!freopen((dir + "err.txt").c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout))
    _exit(126);
  const std::string shots = dir + "shots", storage = dir + "storage";
  execl(PLATTERY_BINARY, PLATTERY_BINARY, "--headless", "--frame", "640x960", "--script",
        script.c_str(), "--shots", shots.c_str(), "--storage", storage.c_str(),
        static_cast<char*>(nullptr));
  _exit(127);
}

std::string describe(int status) {
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "exit status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

TEST(LlvmpipeFences, NoneDestroyedWhileARasterizerSignalsThem) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's runtime must be loaded first; the watch cannot be preloaded";
#endif
  std::string root = Harness::makeTempDir("plattery-startup");
  std::string script = root + "home.script";
  std::ofstream(script) << "wait 7\nshot home\n";
  std::vector<pid_t> pids;
  for (int i = 0; i < kStarts; ++i) {
    std::string dir = root + std::to_string(i) + "/";
    ASSERT_TRUE(engine::FileUtils::createDirectories(dir));
    pids.push_back(startWatched(dir, script));
    ASSERT_GT(pids.back(), 0);
  }
  for (int i = 0; i < kStarts; ++i) {
    int status = 0;
    ASSERT_EQ(waitpid(pids[i], &status, 0), pids[i]);
    std::string dir = root + std::to_string(i) + "/";
    std::string err = readAll(dir + "err.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "start " << i << " ended with " << describe(status) << ":\n"
        << err;
    // The watch was there to see it.
    EXPECT_NE(err.find("fence watch: "), std::string::npos) << err;
    EXPECT_NE(readAll(dir + "shots/home.png"), "") << "start " << i;
  }
  Harness::removeTree(root);
}
