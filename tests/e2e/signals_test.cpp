// The desktop binary and process signals: a headless run ends cleanly on
// SIGTERM and Ctrl-C, and a file-size limit fails a write instead of
// killing the game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "Harness.h"

using testing_support::Harness;

namespace {

struct GameProcess {
  pid_t pid = -1;
  std::string dir;
};

// Starts the game headless on a script ("" for none, and then no --shots
// either), with stderr into dir/err.txt.
GameProcess start(const std::string& script, rlim_t fileLimit = RLIM_INFINITY) {
  GameProcess run;
  run.dir = Harness::makeTempDir("plattery-signals");
  const bool scripted = !script.empty();
  if (scripted) std::ofstream(run.dir + "play.script") << script;
  run.pid = fork();
  if (run.pid == 0) {
    if (fileLimit != RLIM_INFINITY) {
      rlimit limit{fileLimit, fileLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    freopen((run.dir + "err.txt").c_str(), "w", stderr);
    freopen("/dev/null", "w", stdout);
    const std::string script = run.dir + "play.script", shots = run.dir + "shots",
                      storage = run.dir + "storage";
    if (!scripted)
      execl(PLATTERY_BINARY, PLATTERY_BINARY, "--headless", "--storage", storage.c_str(),
            static_cast<char*>(nullptr));
    else
      execl(PLATTERY_BINARY, PLATTERY_BINARY, "--headless", "--script", script.c_str(), "--shots",
            shots.c_str(), "--storage", storage.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return run;
}

// The exit status, or -1 when the game is still running after `seconds`.
int waitFor(const GameProcess& run, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    int status = 0;
    if (waitpid(run.pid, &status, WNOHANG) == run.pid) return status;
    if (std::chrono::steady_clock::now() > until) {
      kill(run.pid, SIGKILL);
      waitpid(run.pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Waits until the game itself catches `signal` (its handler is installed
// first thing in main; on a loaded machine the exec alone can outlast a
// fixed wait). Until the exec the child is a copy of this test process, and
// its handlers are this process's (the harness's SDL catches SIGTERM): a
// signal seen caught then may reach the game before its own handler is in.
bool waitUntilCaught(pid_t pid, int signal, double seconds) {
  const std::string proc = "/proc/" + std::to_string(pid);
  std::error_code error;
  const std::filesystem::path game = std::filesystem::canonical(PLATTERY_BINARY, error);
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    // The game's own handlers only: the status is read once it runs the game.
    if (std::filesystem::read_symlink(proc + "/exe", error) != game || error) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    std::ifstream status(proc + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("SigCgt:", 0) != 0) continue;
      unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
      if (mask & (1ull << (signal - 1))) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class StopSignal : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(StopSignal, AScriptCutShortEndsCleanlyAndAtOnceAndSaysSoInItsStatus) {
  // Once while the game starts, once well into the loading screen.
  for (int delayMs : {300, 3000}) {
    GameProcess run = start("wait 600\n");  // ten minutes of game time
    ASSERT_GT(run.pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    ASSERT_TRUE(waitUntilCaught(run.pid, GetParam(), 20)) << "never caught the signal";
    ASSERT_EQ(kill(run.pid, GetParam()), 0);
    int status = waitFor(run, 20);
    ASSERT_NE(status, -1) << "still running after the signal (" << delayMs << " ms)";
    EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal itself, without shutting down";
    EXPECT_EQ(WEXITSTATUS(status), 128 + GetParam()) << "the script did not finish";
    EXPECT_NE(
        readAll(run.dir + "err.txt")
            .find("stopped by signal " + std::to_string(GetParam()) + " before the script ended"),
        std::string::npos)
        << delayMs << " ms";
    Harness::removeTree(run.dir);
  }
}

TEST_P(StopSignal, ARunWithoutAScriptStoppedIsStillAGoodEnd) {
  GameProcess run = start("");
  ASSERT_GT(run.pid, 0);
  ASSERT_TRUE(waitUntilCaught(run.pid, GetParam(), 20)) << "never caught the signal";
  ASSERT_EQ(kill(run.pid, GetParam()), 0);
  int status = waitFor(run, 20);
  ASSERT_NE(status, -1) << "still running after the signal";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "nothing was asked of it but to show the game";
  Harness::removeTree(run.dir);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

TEST(Headless, WithoutAScriptOrShotsItShowsItsFirstSecondsAndEndsWell) {
  GameProcess run = start("");
  ASSERT_GT(run.pid, 0);
  int status = waitFor(run, 120);
  ASSERT_NE(status, -1);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << readAll(run.dir + "err.txt");
  Harness::removeTree(run.dir);
}

TEST(Headless, AFinishedScriptEndsWithZeroAndABadLineIsShownEscaped) {
  GameProcess good = start("wait 0.5\n");
  ASSERT_GT(good.pid, 0);
  int status = waitFor(good, 120);
  ASSERT_TRUE(status != -1 && WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  Harness::removeTree(good.dir);

  GameProcess bad = start("wait 1\n\x1b]0;owned\x07 1 2\n");
  ASSERT_GT(bad.pid, 0);
  status = waitFor(bad, 60);
  ASSERT_TRUE(status != -1 && WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  const std::string err = readAll(bad.dir + "err.txt");
  EXPECT_NE(err.find("line 2: unknown command '\\x1B]0;owned\\x07'"), std::string::npos) << err;
  EXPECT_EQ(err.find('\x1b'), std::string::npos) << "a raw escape reached the terminal";
  Harness::removeTree(bad.dir);
}

TEST(FileSizeLimit, AWriteBeyondItFailsAndTheGameGoesOn) {
  // A screenshot of the loading screen is far larger than 8 KB.
  GameProcess run = start("wait 3\nshot first\nwait 1\n", 8 * 1024);
  ASSERT_GT(run.pid, 0);
  int status = waitFor(run, 60);
  ASSERT_NE(status, -1);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal "
                                 << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 1) << "the failed screenshot is reported";
  const std::string err = readAll(run.dir + "err.txt");
  EXPECT_NE(err.find("cannot write screenshot"), std::string::npos) << err;
  EXPECT_NE(err.find("writing " + run.dir + "shots/first.png failed"), std::string::npos) << err;
  Harness::removeTree(run.dir);
}
