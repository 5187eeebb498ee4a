// Scripts for headless demos: one command per line, times in game seconds,
// coordinates in the 640 × 960 layout area; '#' starts a comment.
//
//   wait S | tap X Y | drag X1 Y1 X2 Y2 S | press X Y | move X Y | release
//   key back | shake | shot NAME | background | foreground | quit
//
// Numbers are finite; times are at most a day (86400 s).
#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace shell {
class GameDriver;
}

namespace desktop {

struct ScriptCommand {
  std::string verb;
  std::vector<float> numbers;
  std::string word;  // shot name or key name
  int line = 0;
};

struct Script {
  std::vector<ScriptCommand> commands;
  std::string error;  // "line N: what is wrong"; empty when the script is good
};

Script parseScript(const std::string& text);
Script loadScript(const std::string& path);  // refuses a folder or an unreadable file

// "line N: ..." for the first point farther than a tenth of the screen past
// its edges, or "" when every point is within reach. `screen` is the visible
// area in layout coordinates (GameDriver::screenInLayout).
std::string checkPlaces(const Script& script, const engine::Rect& screen);

// Plays the script; shots go to shotsDir/NAME.png. Returns false when a
// screenshot cannot be written.
bool runScript(const Script& script, shell::GameDriver& driver, const std::string& shotsDir);

}  // namespace desktop
