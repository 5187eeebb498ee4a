// The performance report: plays the sandwich's road through the real game
// headless and prints one table of what it costs, each figure beside its
// reference from the same run and its goal (see Table.cpp for the goals).
//
//   plattery_report [--smoke] [--frame WxH] [--cores N]
//
// The road's places fit a frame of the layout area's shape (2:3); on
// another one it stops at the first screen it misses, and the report says so.
// --smoke runs everything once, briefly, and prints the same table; the
// exit status is 1 when any row could not be measured (never for a time).
// --cores N pins the report and all it starts to its first N allowed cores:
// the small machine, measured as the game runs there. llvmpipe's threads
// stay as the game sets them (none, unless LP_NUM_THREADS is set outside).
// The other modes are the report's own child processes:
//   --bare-first-frame   SDL's offscreen GL view and one cleared frame
//   --memory-roads N     N roads in one process, memory after each and
//                        each road's own peak
//   --window-road        one road in a real window (DISPLAY), every frame
#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Children.h"
#include "Clock.h"
#include "Measurements.h"
#include "Motion.h"
#include "Road.h"
#include "SdlReference.h"
#include "Table.h"
#include "TempDir.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"
#include "platform/shell/AppFactory.h"
#include "platform/shell/GameDriver.h"
#include "platform/shell/SdlView.h"

namespace {

// A phone of the road's shape (2:3, the layout area's, where the road's
// places hold), 1920 pixels tall: a fifth more pixels than a 1080 x 1920
// one. The smoke run takes the layout area itself, a quarter of them.
const char* const kFrame = "1280x1920";
const char* const kSmokeFrame = "640x960";

struct Options {
  bool smoke = false, bare = false, windowRoad = false;
  int memoryRoads = 0, cores = 0;
  std::string frame;
  bool ok = true;
};

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool value = i + 1 < argc;
    if (a == "--smoke")
      o.smoke = true;
    else if (a == "--bare-first-frame")
      o.bare = true;
    else if (a == "--window-road")
      o.windowRoad = true;
    else if (a == "--memory-roads" && value)
      o.memoryRoads = std::atoi(argv[++i]);
    else if (a == "--frame" && value)
      o.frame = argv[++i];
    else if (a == "--cores" && value)
      o.cores = std::atoi(argv[++i]);
    else
      o.ok = false;
  }
  if (o.frame.empty()) o.frame = o.smoke ? kSmokeFrame : kFrame;
  int w = 0, h = 0;
  if (std::sscanf(o.frame.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64) o.ok = false;
  if (o.cores < 0) o.ok = false;
  return o;
}

// Before any GL: the children inherit the mask and the environment. The
// cores named, e.g. "0,1"; empty when pinning failed.
std::string pinToCores(int n) {
  cpu_set_t allowed, pinned;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return "";
  CPU_ZERO(&pinned);
  std::string names;
  for (int c = 0, taken = 0; c < CPU_SETSIZE && taken < n; ++c) {
    if (!CPU_ISSET(c, &allowed)) continue;
    CPU_SET(c, &pinned);
    names += (taken++ ? "," : "") + std::to_string(c);
  }
  if (CPU_COUNT(&pinned) != n || sched_setaffinity(0, sizeof pinned, &pinned) != 0) return "";
  return names;
}

engine::Size frameSize(const Options& o) {
  int w = 0, h = 0;
  std::sscanf(o.frame.c_str(), "%dx%d", &w, &h);
  return engine::Size(float(w), float(h));
}

perf::Measurements::Settings settingsFor(bool smoke) {
  perf::Measurements::Settings s;
  if (smoke) {
    s.restFrames = 5;
    s.drawFrames = 3;
    s.repeats = 1;
  }
  return s;
}

// As `plattery --headless` starts: offscreen video, silent audio; or in a
// window of the frame's own size.
bool boot(shell::GameDriver& driver, const Options& o, const std::string& storage,
          bool headless = true) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (headless) shell::useOffscreenVideo();
  shell::BootOptions b;
  b.frame = frameSize(o);
  b.headless = headless;
  b.windowScale = headless ? 0 : 1;
  b.storage = storage;
  return driver.boot(b, shell::makeApplication);
}

void shutdown(shell::GameDriver& driver) {
  driver.shutdown();
  engine::AudioEngine::getInstance()->end();
  shell::shutdownPlatform();
}

int bareFirstFrame(const Options& o) {
  shell::useOffscreenVideo();
  shell::SdlView* view = shell::SdlView::create("bare", frameSize(o), true);
  engine::Renderer* r = engine::Renderer::getInstance();
  if (!view || !r->init()) return 1;
  r->beginFrame();
  r->clear(engine::Color4F(0, 0, 0, 1));
  r->flush();
  view->swapBuffers();
  std::printf("hwm %ld\n", perf::peakKb());
  shell::shutdownPlatform();
  return 0;
}

int memoryRoads(const Options& o, const std::string& scratch) {
  engine::setLogSink([](const std::string&) {});
  shell::GameDriver driver;
  if (!boot(driver, o, scratch + "storage/")) return 1;
  std::printf("boot %ld %ld\n", perf::residentKb(), perf::peakKb());
  perf::Road road(driver);
  perf::Measurements m(driver, settingsFor(true), nullptr);
  for (int i = 1; i <= o.memoryRoads; ++i) {
    // Each road after the first gets a peak of its own.
    if (i > 1 && !perf::resetPeak()) {
      std::fprintf(stderr, "memory road %d: the peak cannot be reset\n", i);
      shutdown(driver);
      return 1;
    }
    if (!road.play(m.hooks())) {
      std::fprintf(stderr, "memory road %d: %s\n", i, road.failure().c_str());
      shutdown(driver);
      return 1;
    }
    std::printf("road %d %ld %ld\n", i, perf::residentKb(), perf::peakKb());
    std::fflush(stdout);
  }
  shutdown(driver);
  return 0;
}

// The hooks that measure at rest and the hitches, with the frames they
// spend left out of those in motion.
perf::Road::Hooks pausing(perf::Road::Hooks h, perf::MotionWatch& motion) {
  perf::Road::Hooks out;
  out.atRest = [h, &motion](const std::string& screen) {
    motion.setPaused(true);
    h.atRest(screen);
    motion.setPaused(false);
  };
  out.handOff = [h, &motion](const std::function<void()>& release) {
    motion.setPaused(true);
    h.handOff(release);
    motion.setPaused(false);
  };
  out.atEat = [h, &motion](EatLayer* eat) {
    motion.setPaused(true);
    h.atEat(eat);
    motion.setPaused(false);
  };
  return out;
}

int windowRoad(const Options& o, const std::string& scratch) {
  engine::setLogSink([](const std::string&) {});
  shell::GameDriver driver;
  if (!boot(driver, o, scratch + "storage/", false)) return 1;
  int status = 0;
  {
    perf::MotionWatch motion(driver);
    perf::Road road(driver);
    perf::Road::Hooks hooks;
    hooks.atRest = [](const std::string&) {};
    hooks.handOff = [](const std::function<void()>& release) { release(); };
    hooks.atEat = [](EatLayer*) {};
    if (!road.play(hooks)) {
      std::fprintf(stderr, "window road: %s\n", road.failure().c_str());
      status = 1;
    }
    for (const auto& kind : motion.samples.byKind)
      for (double ms : kind.second) std::printf("frame %.3f %s\n", ms, kind.first.c_str());
    for (double ms : motion.samples.screenChanges) std::printf("change %.3f\n", ms);
  }
  shutdown(driver);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  Options o = parse(argc, argv);
  if (!o.ok) {
    std::fprintf(stderr, "usage: plattery_report [--smoke] [--frame WxH] [--cores N]\n");
    return 2;
  }
  std::string pinned;
  if (o.cores > 0) {
    pinned = pinToCores(o.cores);
    if (pinned.empty()) {
      std::fprintf(stderr, "plattery_report: cannot pin to %d cores\n", o.cores);
      return 2;
    }
  }
  if (o.bare) return bareFirstFrame(o);
  perf::TempDir scratch("plattery-report");
  if (o.memoryRoads > 0) return memoryRoads(o, scratch.path());
  if (o.windowRoad) return windowRoad(o, scratch.path());

  const int roads = o.smoke ? 1 : 2, memoryRoads = o.smoke ? 2 : 10, starts = o.smoke ? 1 : 5;
  std::fprintf(stderr, "perf-report: start-up, %d run(s)\n", starts);
  perf::StartupFigures startup = perf::measureStartup(starts, o.frame, scratch.path());
  std::fprintf(stderr, "perf-report: memory, %d road(s) in one process\n", memoryRoads);
  perf::MemoryFigures memory = perf::measureMemory(memoryRoads, o.frame, o.smoke, scratch.path());

  std::fprintf(stderr, "perf-report: one road in a real window\n");
  perf::MotionSamples window = perf::measureWindowMotion(o.frame, scratch.path());

  perf::ReportInput in;
  in.startup = &startup;
  in.memory = &memory;
  in.windowMotion = &window;
  in.everyFrameInBudget = frameSize(o).height <= 960;
  std::string lastLog;
  engine::setLogSink([&lastLog](const std::string& line) { lastLog = line; });
  shell::GameDriver driver;
  perf::SdlReference sdl;
  if (!boot(driver, o, scratch.path() + "storage/")) {
    in.problem = "the game did not boot: " + lastLog;
  } else if (!sdl.open(int(frameSize(o).width), int(frameSize(o).height))) {
    in.problem = sdl.error();
  }
  perf::Measurements m(driver, settingsFor(o.smoke), &sdl);
  in.roads = &m;
  perf::Road road(driver);
  perf::MotionWatch motion(driver);
  in.motion = &motion.samples;
  for (int i = 1; in.problem.empty() && i <= roads; ++i) {
    std::fprintf(stderr, "perf-report: road %d of %d\n", i, roads);
    if (!road.play(pausing(m.hooks(), motion))) in.problem = road.failure();
    in.roadsPlayed = i;
  }
  std::vector<perf::Row> rows = perf::buildRows(in);
  sdl.close();
  shutdown(driver);
  const char* threads = getenv("LP_NUM_THREADS");
  std::string title =
      std::string(o.smoke ? "Smoke run of the performance report" : "Performance report") +
      ": headless on Mesa's llvmpipe (" +
      (threads ? std::string(threads) + " threads" : std::string("all cores")) +
      (pinned.empty() ? "" : ", pinned to cores " + pinned) + "), frame " + o.frame + "; " +
      std::to_string(in.roadsPlayed) + " road(s) measured, " + std::to_string(memoryRoads) +
      " for memory, " + std::to_string(starts) + " start-up(s) of each kind";
  perf::printTable(title, rows);
  for (const perf::Row& r : rows)
    if (!r.measured) return 1;
  return 0;
}
