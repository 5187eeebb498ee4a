/*
 * Turns script text into commands and plays them on the game driver. Each line is checked against
 * a table of verbs, and its tokens become numbers with an edge beside each. Distances from an edge
 * stay relative until placedOn resolves them: checkPlaces does so to test the points against a
 * screen, and runScript again just before each command. runScript indexes the numbers without
 * counting them, so it relies on commands that passed parseScript.
 */
#include "platform/desktop/Script.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "platform/shell/GameDriver.h"
#include "platform/shell/Signals.h"

namespace desktop {
namespace {
// A day of game time is five million frames; anything longer is a typo.
constexpr float kLongestTime = 86400;
// Points may lie this share of the screen past its edges (a drag that slides
// off the glass); farther out no finger can reach.
constexpr float kEdgeReach = 0.1f;

// What must follow a verb: exactly `numbers` numeric tokens, after a name if `word` is set. A drag
// has 5: two points and a time.
struct Shape {
  int numbers;
  bool word;
};
// A verb missing here is refused by parseLine; one added here also needs a branch in runScript, or
// it plays as nothing.
const std::map<std::string, Shape>& grammar() {
  static const std::map<std::string, Shape> g = {
      {"wait", {1, false}},  {"tap", {2, false}},        {"drag", {5, false}},
      {"press", {2, false}}, {"move", {2, false}},       {"release", {0, false}},
      {"key", {0, true}},    {"shake", {0, false}},      {"shot", {0, true}},
      {"quit", {0, false}},  {"background", {0, false}}, {"foreground", {0, false}},
      {"mark", {0, true}},
  };
  return g;
}

// Length of the well-formed UTF-8 sequence of two or more bytes at `i`, or
// 1 (an ASCII byte, or a byte that starts no such sequence).
size_t utf8Length(const std::string& s, size_t i) {
  const unsigned char lead = static_cast<unsigned char>(s[i]);
  // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 and up would pass U+10FFFF, so they
  // count as single bytes.
  size_t n = lead >= 0xC2 && lead <= 0xDF   ? 2
             : lead >= 0xE0 && lead <= 0xEF ? 3
             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                            : 1;
  // A sequence cut off by the end of the text counts as one byte, which also keeps the reads below
  // inside the string.
  if (n == 1 || i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  const unsigned char second = static_cast<unsigned char>(s[i + 1]);
  // No overlong forms, no surrogates, nothing past U+10FFFF.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
    return 1;
  return n;
}

// The coordinates of a place that may be measured from an edge: x, y pairs.
int placeCoordinates(const std::string& verb) {
  // Counted from the front: a drag's first 4 numbers are its points, so the fifth, its time,
  // cannot be given from an edge.
  if (verb == "tap" || verb == "press" || verb == "move") return 2;
  return verb == "drag" ? 4 : 0;
}

struct EdgeName {
  const char* name;
  Edge edge;
};
constexpr EdgeName kEdges[] = {
    {"left", Edge::Left}, {"right", Edge::Right}, {"bottom", Edge::Bottom}, {"top", Edge::Top}};

// strtof stops at the first character it cannot use, so "12x" is refused for what is left over.
// "nan", "inf" and an overflow such as "1e99" do parse, and fail only the finite test.
bool readFinite(const std::string& text, float& value) {
  char* end = nullptr;
  value = std::strtof(text.c_str(), &end);
  return end != text.c_str() && !*end && std::isfinite(value);
}

// "+N" or "-N" after an edge's name: the signed distance from it.
bool readDistance(const std::string& text, float& value) {
  // The sign is required: "right60" and a bare "right" are both refused.
  if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return false;
  if (!isdigit(static_cast<unsigned char>(text[1])) && text[1] != '.') return false;
  return readFinite(text, value);
}

// A number, or for coordinate `index` of a place an edge and a distance.
std::string readNumber(const std::string& token, int index, int places, float& value, Edge& edge) {
  edge = Edge::None;
  const std::string shown = "'" + printable(token) + "'";
  for (const EdgeName& e : kEdges) {
    size_t length = std::strlen(e.name);
    if (token.compare(0, length, e.name) != 0) continue;
    if (index >= places) return shown + " is not a number (only a place keeps to an edge)";
    // Coordinates alternate x, y, so even indexes are x: in "tap right-70 top-80", right has index
    // 0 and top index 1.
    bool isX = index % 2 == 0, sideways = e.edge == Edge::Left || e.edge == Edge::Right;
    if (isX && !sideways) return shown + " cannot be an x (x is from left or right)";
    if (!isX && sideways) return shown + " cannot be a y (y is from bottom or top)";
    if (!readDistance(token.substr(length), value))
      return shown + " is not a place (an edge and a distance, like right-60 or top-80)";
    edge = e.edge;
    return "";
  }
  return readFinite(token, value) ? "" : shown + " is not a number";
}

// The distance carries its own sign, so adding works for every edge: with a right edge at 640,
// right-60 gives 640 + -60 = 580.
float fromEdge(Edge edge, float distance, const engine::Rect& screen) {
  switch (edge) {
    case Edge::Left:
      return screen.getMinX() + distance;
    case Edge::Right:
      return screen.getMaxX() + distance;
    case Edge::Bottom:
      return screen.getMinY() + distance;
    case Edge::Top:
      return screen.getMaxY() + distance;
    case Edge::None:
      break;
  }
  return distance;
}

std::string formatNumber(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(v));
  return text;
}

// A shot's name becomes part of a path in runScript; refusing '/' and '.' keeps it a plain file
// name inside the shots folder.
std::string checkWord(const ScriptCommand& c) {
  if (c.verb == "key" && c.word != "back")
    return "unknown key '" + printable(c.word) + "' (only 'back')";
  if (c.verb == "shot" || c.verb == "mark") {
    for (char ch : c.word)
      if (!(isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-'))
        return c.verb + " name may hold letters, digits, '_' and '-' only";
  }
  return "";
}

// The time is the last number of both verbs. Call this only after the count is checked, since
// back() on an empty vector is undefined.
std::string checkTime(const ScriptCommand& c) {
  if (c.verb != "wait" && c.verb != "drag") return "";
  float t = c.numbers.back();
  if (c.verb == "wait" && t < 0) return "wait needs a time of 0 or more";
  if (c.verb == "drag" && t <= 0) return "drag needs a time above 0";
  if (t > kLongestTime) return c.verb + " time " + formatNumber(t) + " s is longer than a day";
  return "";
}

// Returns "" or the error. A blank or comment-only line also returns "", but leaves the verb
// empty, by which parseScript knows to skip it.
std::string parseLine(const std::string& raw, int number, ScriptCommand& out) {
  std::istringstream in(raw.substr(0, raw.find('#')));
  if (!(in >> out.verb)) return "";
  out.line = number;
  auto it = grammar().find(out.verb);
  if (it == grammar().end()) return "unknown command '" + printable(out.verb) + "'";
  std::string token;
  while (in >> token) {
    // Only the first token can be the name; a later one must be a number, so "shot a b" fails at
    // b.
    if (it->second.word && out.word.empty()) {
      out.word = token;
      continue;
    }
    float v = 0;
    Edge edge = Edge::None;
    std::string error =
        readNumber(token, int(out.numbers.size()), placeCoordinates(out.verb), v, edge);
    if (!error.empty()) return error;
    out.numbers.push_back(v);
    out.edges.push_back(edge);
  }
  // Catches too few and too many alike: "tap 5" has 1 number and "tap 1 2 3" has 3, where 2 are
  // needed.
  if (int(out.numbers.size()) != it->second.numbers || (it->second.word && out.word.empty()))
    return "'" + out.verb + "' takes " + std::to_string(it->second.numbers) + " number(s)" +
           (it->second.word ? " and a name" : "");
  std::string time = checkTime(out);
  return time.empty() ? checkWord(out) : time;
}
}  // namespace

Script parseScript(const std::string& text) {
  Script script;
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  while (std::getline(lines, raw)) {
    ++number;
    ScriptCommand c;
    std::string error = parseLine(raw, number, c);
    if (!error.empty()) {
      script.error = "line " + std::to_string(number) + ": " + error;
      // The lines before the bad one are dropped too, so a script with an error holds no commands.
      script.commands.clear();
      return script;
    }
    if (!c.verb.empty()) script.commands.push_back(c);
  }
  return script;
}

Script loadScript(const std::string& path) {
  std::ifstream in;
  // On Linux a folder can be opened as a stream and then yields no text, which would pass for an
  // empty script.
  if (engine::FileUtils::isRegularFile(path)) in.open(path);
  if (!in.is_open()) {
    Script s;
    s.error = engine::FileUtils::isDirectoryExist(path) ? "is a folder, not a script"
                                                        : "cannot read the script";
    return s;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parseScript(text.str());
}

// Works on a copy, so the parsed script keeps its edges and can be placed again on another screen.
// Resetting each edge to None keeps a second call on the result from adding the offset twice.
ScriptCommand placedOn(const ScriptCommand& command, const engine::Rect& screen) {
  ScriptCommand placed = command;
  for (size_t i = 0; i < placed.edges.size() && i < placed.numbers.size(); ++i) {
    placed.numbers[i] = fromEdge(placed.edges[i], placed.numbers[i], screen);
    placed.edges[i] = Edge::None;
  }
  return placed;
}

std::string checkPlaces(const Script& script, const engine::Rect& screen) {
  float reachX = screen.size.width * kEdgeReach, reachY = screen.size.height * kEdgeReach;
  // Grown on both sides: a 640 × 960 screen at the origin accepts x from -64 to 704 and y from -96
  // to 1056.
  engine::Rect reach(screen.getMinX() - reachX, screen.getMinY() - reachY,
                     screen.size.width + 2 * reachX, screen.size.height + 2 * reachY);
  for (const ScriptCommand& written : script.commands) {
    const ScriptCommand c = placedOn(written, screen);
    const std::vector<float>& n = c.numbers;
    bool places = c.verb == "tap" || c.verb == "press" || c.verb == "move" || c.verb == "drag";
    // Steps through x, y pairs; a drag is tested at 0 and 2, and its time at index 4 has no
    // partner and is left out.
    for (size_t i = 0; places && i + 1 < n.size(); i += 2) {
      if (reach.containsPoint(engine::Vec2(n[i], n[i + 1]))) continue;
      return "line " + std::to_string(c.line) + ": " + c.verb + " at " + formatNumber(n[i]) + " " +
             formatNumber(n[i + 1]) + " is far outside the screen (" +
             formatNumber(screen.getMinX()) + " to " + formatNumber(screen.getMaxX()) + " by " +
             formatNumber(screen.getMinY()) + " to " + formatNumber(screen.getMaxY()) + ")";
    }
  }
  return "";
}

ScriptEnd runScript(const Script& script, shell::GameDriver& d, const std::string& shotsDir,
                    const ScriptHook& hook) {
  // Turns false at the first failed shot and stays so: the remaining commands are still played,
  // but the run then ends as Failed, even after a stop signal or `quit`.
  bool ok = true;
  for (const ScriptCommand& written : script.commands) {
    // A command the signal came during did not finish: waits stop at once.
    if (shell::stopRequested()) return ok ? ScriptEnd::Stopped : ScriptEnd::Failed;
    // Places kept to an edge are read on the running frame's screen.
    const ScriptCommand c = placedOn(written, d.screenInLayout());
    HookSays says = hook ? hook(c) : HookSays::Play;
    if (says == HookSays::Stop) return ScriptEnd::Failed;
    if (says == HookSays::Played) continue;
    const std::vector<float>& n = c.numbers;
    if (c.verb == "mark")
      continue;
    else if (c.verb == "wait")
      d.wait(n[0]);
    else if (c.verb == "tap")
      d.tap(n[0], n[1]);
    else if (c.verb == "drag")
      d.drag(n[0], n[1], n[2], n[3], n[4]);
    else if (c.verb == "press")
      d.press(n[0], n[1]);
    else if (c.verb == "move")
      d.move(n[0], n[1]);
    else if (c.verb == "release")
      d.release();
    else if (c.verb == "key")
      d.keyBack();
    else if (c.verb == "shake")
      d.shake();
    else if (c.verb == "background")
      d.background();
    else if (c.verb == "foreground")
      d.foreground();
    else if (c.verb == "quit")
      return ok ? ScriptEnd::Finished : ScriptEnd::Failed;
    else if (c.verb == "shot") {
      std::string path = shotsDir + "/" + c.word + ".png";
      // With no shots folder the path would start at the root directory, so the shot fails before
      // anything is written.
      if (shotsDir.empty() || !d.screenshot(path)) {
        engine::log("Script: line %d: cannot write screenshot %s", c.line, path.c_str());
        ok = false;
      } else {
        std::printf("screenshot %s\n", path.c_str());
      }
    }
    if (shell::stopRequested()) return ok ? ScriptEnd::Stopped : ScriptEnd::Failed;
  }
  return ok ? ScriptEnd::Finished : ScriptEnd::Failed;
}

std::string printable(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n = utf8Length(text, i);
    // A backslash is escaped as well, so a literal "\n" in the input cannot be mistaken for an
    // escaped line feed.
    if (n > 1 || (c >= 0x20 && c < 0x7f && c != '\\')) {
      out.append(text, i, n);
      i += n;
      continue;
    }
    char escaped[8];
    if (c == '\t' || c == '\n' || c == '\r')
      std::snprintf(escaped, sizeof escaped, "\\%c", c == '\t' ? 't' : c == '\n' ? 'n' : 'r');
    else
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
    out += escaped;
    // Only one byte is passed, so what follows a broken sequence is judged afresh: 0xE2 before 'A'
    // gives "\xE2A".
    ++i;
  }
  return out;
}

}  // namespace desktop
