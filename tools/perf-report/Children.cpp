/*
 * Runs child processes one at a time and turns what they leave behind into figures. runChild
 * starts a program, waits for it and returns its output with its start time; the measure functions
 * parse that output line by line, or set the start time against the stamp a child writes at its
 * first frame. All runChild calls share two output files, so they must not overlap. The scratch
 * argument is a bare prefix, joined to file names without a slash. Failures go into the problem
 * text, beside any samples already taken.
 */
#include "Children.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "Clock.h"

extern char** environ;

namespace perf {

namespace {

// The colon must follow the field directly, so a longer name with the same beginning does not
// match. atol skips the blanks and stops at the unit: "VmHWM:   5120 kB" gives 5120.
long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  size_t n = std::strlen(field);
  while (std::getline(in, line))
    if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
      return std::atol(line.c_str() + n + 1);
  return -1;
}

std::string selfPath() {
  char buf[4096];
  // readlink writes no terminating zero, so the string is built from the returned length; a
  // failure gives an empty path.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Trailing newlines and spaces go first, or text ending in a newline would give an empty last
// line: "a\nb\n" gives "b".
std::string lastLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  size_t cut = text.rfind('\n');
  return cut == std::string::npos ? text : text.substr(cut + 1);
}

struct ChildRun {
  bool ok = false;  // started and exited with status 0
  long long startedNs = 0;
  std::string out;  // standard output
  std::string why;
};

// Runs argv with stdout and stderr in scratch files and the extra
// environment entries; waits for it.
ChildRun runChild(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                  const std::string& scratch) {
  ChildRun run;
  std::vector<std::string> env(extraEnv);
  for (char** e = environ; *e; ++e) {
    bool replaced = false;
    // Compares up to and including the '=', so "DISPLAY=:95" replaces "DISPLAY=:0" but leaves a
    // longer name alone. Each extra entry must therefore contain a '='.
    for (const std::string& x : extraEnv)
      replaced = replaced || std::strncmp(*e, x.c_str(), x.find('=') + 1) == 0;
    if (!replaced) env.push_back(*e);
  }
  // These arrays only point into the strings of argv and env, so neither may change from here
  // until the child has started.
  std::vector<char*> cargv, cenv;
  for (const std::string& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : env) cenv.push_back(const_cast<char*>(e.c_str()));
  cargv.push_back(nullptr);
  cenv.push_back(nullptr);
  std::string outPath = scratch + "child.out", errPath = scratch + "child.err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t pid = 0;
  // Taken before the spawn, so that creating the process counts towards the start-up time.
  run.startedNs = monotonicNs();
  // Does not search PATH: argv[0] has to be a path to the program.
  int err = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    run.why = std::string("cannot start ") + argv[0] + ": " + std::strerror(err);
    return run;
  }
  int status = 0;
  // A signal can interrupt the wait while the child still runs; only then is it repeated.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.out = readFile(outPath);
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!run.ok) {
    // This is the raw wait status, not the exit code: on Linux, exit code 1 shows as 256. A name
    // without a slash is kept whole, as npos + 1 is 0.
    run.why = argv[0].substr(argv[0].rfind('/') + 1) + " failed (status " + std::to_string(status) +
              "), its last words: " + lastLine(readFile(errPath));
  }
  return run;
}

// Milliseconds from the start of the child to its first presented frame.
double firstFrameMs(const ChildRun& run, const std::string& stampFile, std::string& problem) {
  // A missing or empty stamp file reads as 0, which is never later than the start and so counts as
  // no frame.
  long long presented = std::atoll(readFile(stampFile).c_str());
  if (!run.ok || presented <= run.startedNs) {
    // Keeps the first problem only; later runs do not overwrite it.
    if (problem.empty()) problem = run.ok ? "no frame with a picture was presented" : run.why;
    return -1;
  }
  return double(presented - run.startedNs) * 1e-6;
}

// A virtual X server on a free display, the screen `w` x `h`; its display
// number, or -1. stop() ends it.
struct XServer {
  pid_t pid = -1;
  int display = -1;
  bool start(int w, int h) {
    struct stat st;
    // The first number tried depends on the process id, so reports running side by side tend to
    // begin apart: process 1234 begins at 90 + 34 = 124.
    for (int n = 90 + int(getpid() % 100); n < 400 && display < 0; ++n) {
      std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
      if (stat(socket.c_str(), &st) == 0 || stat(lock.c_str(), &st) == 0) continue;
      std::string name = ":" + std::to_string(n),
                  screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
      const char* argv[] = {"Xvfb",         name.c_str(), "-screen", "0",
                            screen.c_str(), "-nolisten",  "tcp",     nullptr};
      // Found through PATH. If it cannot be started at all, another display number would not help,
      // so the search ends.
      if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return false;
      // The socket's appearance is the sign that the server is up; it gets 200 waits of 50 ms,
      // about ten seconds, before the next number is tried.
      for (int i = 0; i < 200; ++i) {
        if (stat(socket.c_str(), &st) == 0) {
          display = n;
          return true;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) break;  // lost the display to another
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      stop();
    }
    return false;
  }
  void stop() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      // Waits for the end, so that no zombie process is left.
      waitpid(pid, nullptr, 0);
    }
    pid = -1;
  }
  ~XServer() { stop(); }
};

}  // namespace

MotionSamples measureWindowMotion(const std::string& frame, const std::string& scratch) {
  MotionSamples m;
  int w = 0, h = 0;
  std::sscanf(frame.c_str(), "%dx%d", &w, &h);
  // Lives until this function returns, so the server outlasts the child that draws on it.
  XServer x;
  if (!x.start(w + 64, h + 64)) {
    m.problem = "no virtual X server (Xvfb) could start";
    return m;
  }
  ChildRun run = runChild({selfPath(), "--window-road", "--frame", frame},
                          {"DISPLAY=:" + std::to_string(x.display)}, scratch);
  std::istringstream lines(run.out);
  std::string line;
  while (std::getline(lines, line)) {
    double ms = 0;
    int used = 0;
    // %n stores how many characters were read and is not counted in the result, hence 1. From
    // "frame 16.7 walk" it gives ms 16.7 and used 11, and the rest, "walk", is the kind.
    if (std::sscanf(line.c_str(), "frame %lf %n", &ms, &used) == 1 && used > 0)
      m.add(line.substr(size_t(used)), ms);
    else if (std::sscanf(line.c_str(), "change %lf", &ms) == 1)
      m.screenChanges.push_back(ms);
  }
  if (!run.ok) m.problem = run.why;
  return m;
}

long residentKb() { return statusKb("VmRSS"); }
long peakKb() { return statusKb("VmHWM"); }

bool resetPeak() {
  std::ofstream refs("/proc/self/clear_refs");
  refs << "5\n";
  // The write is buffered, so a refusal by the kernel shows in the stream's state only after the
  // flush.
  refs.flush();
  return bool(refs);
}

StartupFigures measureStartup(int runs, const std::string& frame, const std::string& scratch) {
  StartupFigures f;
  std::string stamp = scratch + "first-frame";
  std::string script = scratch + "quit.script";
  // On the loading screen until its picture is in (its animation runs 5.3 s).
  std::ofstream(script) << "wait 5\nquit\n";
  std::vector<std::string> env = {"LD_PRELOAD=" PERF_FIRST_FRAME_SHIM,
                                  "PLATTERY_FIRST_FRAME_FILE=" + stamp,
                                  // A sanitizer build wants its runtime first.
                                  "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
  for (int i = 0; i < runs; ++i) {
    std::remove(stamp.c_str());
    // Each run gets a storage path of its own, so it does not find what the run before has saved.
    std::string storage = scratch + "startup-" + std::to_string(i);
    std::vector<std::string> gameEnv(env);
    // For the game only: the bare process shows a cleared frame without a picture.
    gameEnv.push_back("PLATTERY_FIRST_FRAME_PICTURE=1");
    ChildRun game = runChild({PERF_PLATTERY_BINARY, "--headless", "--frame", frame, "--script",
                              script, "--storage", storage},
                             gameEnv, scratch);
    double ms = firstFrameMs(game, stamp, f.problem);
    // A failed run adds no sample, so gameMs and bareMs can be shorter than runs, and equal
    // indices need not belong to the same run.
    if (ms > 0) f.gameMs.push_back(ms);

    std::remove(stamp.c_str());
    ChildRun bare = runChild({selfPath(), "--bare-first-frame", "--frame", frame}, env, scratch);
    ms = firstFrameMs(bare, stamp, f.problem);
    if (ms > 0) f.bareMs.push_back(ms);
    long hwm = -1;
    if (std::sscanf(bare.out.c_str(), "hwm %ld", &hwm) == 1) f.bareHwmKb = hwm;
  }
  return f;
}

MemoryFigures measureMemory(int roads, const std::string& frame, bool smoke,
                            const std::string& scratch) {
  MemoryFigures f;
  std::vector<std::string> argv = {selfPath(), "--memory-roads", std::to_string(roads), "--frame",
                                   frame};
  if (smoke) argv.push_back("--smoke");
  ChildRun run = runChild(argv, {}, scratch);
  std::istringstream lines(run.out);
  std::string line;
  while (std::getline(lines, line)) {
    long rss = -1, hwm = -1;
    int road = 0;
    if (std::sscanf(line.c_str(), "boot %ld %ld", &rss, &hwm) == 2) f.bootRssKb = rss;
    // All three numbers must be there, so a line cut short adds nothing, and rssKb and hwmKb stay
    // equally long.
    if (std::sscanf(line.c_str(), "road %d %ld %ld", &road, &rss, &hwm) == 3) {
      f.rssKb.push_back(rss);
      f.hwmKb.push_back(hwm);
    }
  }
  // A failed child is reported by its own last words first; the count of roads is checked only
  // when it exited with 0.
  if (!run.ok)
    f.problem = run.why;
  else if (int(f.rssKb.size()) != roads)
    f.problem = "the memory roads did not all finish";
  return f;
}

}  // namespace perf
