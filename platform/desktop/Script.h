// Scripts for headless demos: one command per line, times in game seconds,
// coordinates in the 640 × 960 layout area; '#' starts a comment.
//
//   wait S | tap X Y | drag X1 Y1 X2 Y2 S | press X Y | move X Y | release
//   key back | shake | shot NAME | background | foreground | quit
#pragma once
#include <string>
#include <vector>

namespace desktop {

class GameDriver;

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
Script loadScript(const std::string& path);

// Plays the script; shots go to shotsDir/NAME.png. Returns false when a
// screenshot cannot be written.
bool runScript(const Script& script, GameDriver& driver, const std::string& shotsDir);

}  // namespace desktop
