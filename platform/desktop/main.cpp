// The desktop entry: a window, or headless with a script and screenshots.
//
//   plattery [--frame WxH] [--headless] [--script FILE] [--shots DIR] [--storage DIR]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AppFactory.h"
#include "GameDriver.h"
#include "Script.h"
#include "Signals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WindowLoop.h"

namespace {
struct Options {
  desktop::BootOptions boot;
  std::string script, shots;
  bool ok = true;
};

bool parseFrame(const char* s, engine::Size& out) {
  int w = 0, h = 0;
  char tail = 0;
  if (std::sscanf(s, "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192)
    return false;
  out = engine::Size(float(w), float(h));
  return true;
}

Options parseArgs(int argc, char** argv) {
  Options o;
  o.boot.headless = false;
  // The default phone frame opens in a 480 × 720 window; a chosen frame fits the screen.
  o.boot.windowScale = 0.75f;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool hasValue = i + 1 < argc;
    if (a == "--headless") o.boot.headless = true;
    else if (a == "--frame" && hasValue) {
      o.ok = parseFrame(argv[++i], o.boot.frame) && o.ok;
      o.boot.windowScale = 0;
    }
    else if (a == "--script" && hasValue) o.script = argv[++i];
    else if (a == "--shots" && hasValue) o.shots = argv[++i];
    else if (a == "--storage" && hasValue) o.boot.storage = argv[++i];
    else o.ok = false;
  }
  return o;
}

int usage() {
  std::fprintf(stderr,
               "usage: plattery [--frame WxH] [--headless] [--script FILE] [--shots DIR] "
               "[--storage DIR]\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  Options o = parseArgs(argc, argv);
  if (!o.ok) return usage();
  desktop::Script script;
  if (!o.script.empty()) {
    script = desktop::loadScript(o.script);
    if (!script.error.empty()) {
      std::fprintf(stderr, "plattery: %s: %s\n", o.script.c_str(), script.error.c_str());
      return 2;
    }
  }
  desktop::ignoreFileSizeSignal();
  if (o.boot.headless) {
    engine::useOffscreenVideo();
    desktop::catchStopSignals();  // from the start: a signal during boot counts too
  }
  if (!o.shots.empty()) engine::FileUtils::createDirectories(o.shots);
  desktop::GameDriver driver;
  if (!driver.boot(o.boot, desktop::makeApplication)) return 1;
  if (o.boot.headless) {
    // Without a script the headless game just shows its first seconds.
    if (script.commands.empty()) script = desktop::parseScript("wait 6\nshot start\n");
    bool ok = desktop::runScript(script, driver, o.shots);
    if (desktop::stopRequested())
      std::fprintf(stderr, "plattery: stopped by signal %d\n", desktop::stopSignal());
    driver.shutdown();
    engine::AudioEngine::getInstance()->end();
    engine::shutdownPlatform();
    return ok ? 0 : 1;
  }
  int shotNumber = 0;
  engine::WindowLoopHooks hooks;
  hooks.onScreenshotKey = [&] {
    std::string dir = o.shots.empty() ? engine::FileUtils::getInstance()->getWritablePath() : o.shots + "/";
    std::string path = dir + "screenshot-" + std::to_string(++shotNumber) + ".png";
    if (driver.screenshot(path)) std::printf("screenshot %s\n", path.c_str());
  };
  if (!script.commands.empty()) desktop::runScript(script, driver, o.shots);
  engine::runWindowLoop(driver.view(), driver.app(), hooks);
  driver.shutdown();
  engine::AudioEngine::getInstance()->end();
  engine::shutdownPlatform();
  return 0;
}
