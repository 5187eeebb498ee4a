// The desktop entry: a window, or headless with a script and screenshots.
//
//   plattery [--frame WxH] [--headless] [--script FILE] [--shots DIR] [--storage DIR]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Language.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "platform/desktop/ContentRoot.h"
#include "platform/desktop/Script.h"
#include "platform/desktop/SystemLanguages.h"
#include "platform/desktop/WindowLoop.h"
#include "platform/shell/AppFactory.h"
#include "platform/shell/GameDriver.h"
#include "platform/shell/SdlView.h"
#include "platform/shell/Signals.h"

namespace {
// Larger frames cost hundreds of megabytes of buffers and fit no device.
constexpr int kMinSide = 64, kMaxSide = 4096;
const char* const kUsage =
    "usage: plattery [--frame WxH] [--headless] [--script FILE] [--shots DIR] [--storage DIR]";

struct Options {
  shell::BootOptions boot;
  std::string script, shots;
  std::string error;  // the one line that refuses the arguments
};

// A side in whole pixels: digits only, no sign, no spaces.
bool parseSide(const std::string& text, int& out) {
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  out = std::atoi(text.c_str());
  return true;
}

std::string parseFrame(const std::string& value, engine::Size& out) {
  size_t x = value.find('x');
  int w = 0, h = 0;
  if (x == std::string::npos || !parseSide(value.substr(0, x), w) ||
      !parseSide(value.substr(x + 1), h))
    return "--frame '" + desktop::printable(value) + "' is not WIDTHxHEIGHT in pixels";
  if (w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide)
    return "--frame " + desktop::printable(value) + " is refused: each side from " +
           std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) + " pixels";
  out = engine::Size(float(w), float(h));
  return "";
}

Options parseArgs(int argc, char** argv) {
  Options o;
  o.boot.headless = false;
  // The default phone frame opens in a 480 × 720 window; a chosen frame fits the screen.
  o.boot.windowScale = 0.75f;
  for (int i = 1; i < argc && o.error.empty(); ++i) {
    std::string a = argv[i];
    bool takesValue = a == "--frame" || a == "--script" || a == "--shots" || a == "--storage";
    if (takesValue && (i + 1 >= argc || !*argv[i + 1])) {
      o.error = a + " needs a value (" + kUsage + ")";
      break;
    }
    if (a == "--headless")
      o.boot.headless = true;
    else if (a == "--frame") {
      o.error = parseFrame(argv[++i], o.boot.frame);
      o.boot.windowScale = 0;
    } else if (a == "--script")
      o.script = argv[++i];
    else if (a == "--shots")
      o.shots = argv[++i];
    else if (a == "--storage")
      o.boot.storage = argv[++i];
    else
      o.error = "unknown argument '" + desktop::printable(a) + "' (" + kUsage + ")";
  }
  return o;
}

int refuse(const std::string& what) {
  std::fprintf(stderr, "plattery: %s\n", what.c_str());
  return 2;
}

// PLATTERY_RESOURCES, when set, names the content folder itself. Without
// content the game looks where an install puts it, so every missing picture
// is logged instead of quietly coming from the source tree.
void findContent() {
  const char* chosen = std::getenv("PLATTERY_RESOURCES");
  if (chosen && *chosen) return;
  desktop::ContentPlaces places = desktop::contentPlacesOfThisProcess();
  std::string root = desktop::findContentRoot(places);
  if (root.empty()) {
    root = desktop::installedContentRoot(places);
    std::fprintf(stderr, "plattery: content not found in %s nor in the XDG data directories\n",
                 root.c_str());
  }
  engine::FileUtils::getInstance()->setResourceRoot(root);
}

// 0: everything asked for was done (a script played to its end, or no
// script: the first seconds shown, however short). A script cut short by a
// signal: 128 + the signal, as a shell reports it. 1: a screenshot failed.
int exitStatus(desktop::ScriptEnd end, bool ownScript) {
  if (end == desktop::ScriptEnd::Failed) return 1;
  if (end == desktop::ScriptEnd::Stopped && ownScript) return 128 + shell::stopSignal();
  return 0;
}

void shutdown(shell::GameDriver& driver) {
  driver.shutdown();
  engine::AudioEngine::getInstance()->end();
  shell::shutdownPlatform();
}
}  // namespace

int main(int argc, char** argv) {
  Options o = parseArgs(argc, argv);
  if (!o.error.empty()) return refuse(o.error);
  desktop::Script script;
  if (!o.script.empty()) {
    script = desktop::loadScript(o.script);
    if (!script.error.empty())
      return refuse("--script " + desktop::printable(o.script) + ": " + script.error);
  }
  findContent();
  shell::ignoreFileSizeSignal();
  if (o.boot.headless) {
    shell::useOffscreenVideo();
    shell::catchStopSignals();  // from the start: a signal during boot counts too
  }
  if (!o.shots.empty()) engine::FileUtils::createDirectories(o.shots);
  Language::setSystemLanguages(desktop::systemLanguages());
  shell::GameDriver driver;
  if (!driver.boot(o.boot, shell::makeApplication)) return 1;
  std::string offScreen = desktop::checkPlaces(script, driver.screenInLayout());
  if (!offScreen.empty()) {
    shutdown(driver);
    return refuse("--script " + desktop::printable(o.script) + ": " + offScreen);
  }
  if (o.boot.headless) {
    // Without a script the headless game just shows its first seconds (and
    // photographs them only where --shots says, never into the root folder).
    const bool ownScript = !script.commands.empty();
    if (!ownScript)
      script = desktop::parseScript(o.shots.empty() ? "wait 6\n" : "wait 6\nshot start\n");
    desktop::ScriptEnd end = desktop::runScript(script, driver, o.shots);
    if (shell::stopRequested())
      std::fprintf(
          stderr, "plattery: stopped by signal %d%s\n", shell::stopSignal(),
          end == desktop::ScriptEnd::Stopped && ownScript ? " before the script ended" : "");
    shutdown(driver);
    return exitStatus(end, ownScript);
  }
  int shotNumber = 0;
  desktop::WindowLoopHooks hooks;
  hooks.onScreenshotKey = [&] {
    std::string dir =
        o.shots.empty() ? engine::FileUtils::getInstance()->getWritablePath() : o.shots + "/";
    std::string path = dir + "screenshot-" + std::to_string(++shotNumber) + ".png";
    if (driver.screenshot(path)) std::printf("screenshot %s\n", path.c_str());
  };
  if (!script.commands.empty()) desktop::runScript(script, driver, o.shots);  // then the window
  desktop::runWindowLoop(driver.view(), driver.app(), hooks);
  shutdown(driver);
  return 0;
}
