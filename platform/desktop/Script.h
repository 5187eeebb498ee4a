// Scripts for headless demos: one command per line, times in game seconds,
// coordinates in the 640 × 960 layout area; '#' starts a comment.
//
//   wait S | tap X Y | drag X1 Y1 X2 Y2 S | press X Y | move X Y | release
//   key back | shake | shot NAME | background | foreground | quit | mark NAME
//
// A coordinate of a place may instead be measured from an edge of the
// visible area, as the screen adapter places the buttons that keep to an
// edge: `left+N` or `right-N` for an x, `bottom+N` or `top-N` for a y, in
// layout units (`tap right-70 top-70`). Such a place holds on every frame
// shape; a plain point holds only where the layout area is the whole screen.
//
// Numbers are finite; times are at most a day (86400 s). `mark NAME` does
// nothing when played: it names a point of the road (a screen come to rest,
// a step done) where a test checks the game or a report measures it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace shell {
class GameDriver;
}

namespace desktop {

// What a number is measured from: a place's coordinate may keep to an edge.
enum class Edge : unsigned char { None, Left, Right, Bottom, Top };

struct ScriptCommand {
  std::string verb;
  std::vector<float> numbers;  // from an edge: the signed distance (right-60 is -60)
  std::vector<Edge> edges;     // one a number; Edge::None for a plain one
  std::string word;            // shot, mark or key name
  int line = 0;
};

struct Script {
  std::vector<ScriptCommand> commands;
  std::string error;  // "line N: what is wrong"; empty when the script is good
};

Script parseScript(const std::string& text);
Script loadScript(const std::string& path);  // refuses a folder or an unreadable file

// The command with every coordinate measured from an edge turned into a
// point of the layout area on this screen (GameDriver::screenInLayout).
ScriptCommand placedOn(const ScriptCommand& command, const engine::Rect& screen);

// "line N: ..." for the first point farther than a tenth of the screen past
// its edges, or "" when every point is within reach. `screen` is the visible
// area in layout coordinates (GameDriver::screenInLayout).
std::string checkPlaces(const Script& script, const engine::Rect& screen);

// A hook sees each command before it is played and says what happens to it:
// the runner plays it, the hook has played (or skipped) it, or the script
// stops here.
enum class HookSays { Play, Played, Stop };
using ScriptHook = std::function<HookSays(const ScriptCommand&)>;

// How a script run ended: played to its end (or to `quit`); a screenshot
// could not be written or the hook stopped it; a stop signal (SIGTERM,
// SIGINT) cut it short, during or before one of its commands.
enum class ScriptEnd { Finished, Failed, Stopped };

// Plays the script, each command placed on the running frame's screen
// before the hook sees it; shots go to shotsDir/NAME.png.
ScriptEnd runScript(const Script& script, shell::GameDriver& driver, const std::string& shotsDir,
                    const ScriptHook& hook = nullptr);

// Text from outside (a script's line, an argument) for an error line:
// control characters, backslashes and bytes that are not UTF-8 become
// "\xNN" (tab, line feed and carriage return "\t", "\n", "\r"), so
// that nothing reaches the terminal as a command.
std::string printable(const std::string& text);

}  // namespace desktop
