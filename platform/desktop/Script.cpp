#include "Script.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "GameDriver.h"
#include "Signals.h"
#include "engine/base/Log.h"

namespace desktop {
namespace {
struct Shape {
  int numbers;
  bool word;
};
const std::map<std::string, Shape>& grammar() {
  static const std::map<std::string, Shape> g = {
      {"wait", {1, false}},  {"tap", {2, false}},     {"drag", {5, false}},
      {"press", {2, false}}, {"move", {2, false}},    {"release", {0, false}},
      {"key", {0, true}},    {"shake", {0, false}},   {"shot", {0, true}},
      {"quit", {0, false}},  {"background", {0, false}}, {"foreground", {0, false}},
  };
  return g;
}

std::string checkWord(const ScriptCommand& c) {
  if (c.verb == "key" && c.word != "back") return "unknown key '" + c.word + "' (only 'back')";
  if (c.verb == "shot") {
    for (char ch : c.word)
      if (!(isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-'))
        return "shot name may hold letters, digits, '_' and '-' only";
  }
  return "";
}

std::string parseLine(const std::string& raw, int number, ScriptCommand& out) {
  std::istringstream in(raw.substr(0, raw.find('#')));
  if (!(in >> out.verb)) return "";
  out.line = number;
  auto it = grammar().find(out.verb);
  if (it == grammar().end()) return "unknown command '" + out.verb + "'";
  std::string token;
  while (in >> token) {
    if (it->second.word && out.word.empty()) {
      out.word = token;
      continue;
    }
    char* end = nullptr;
    float v = std::strtof(token.c_str(), &end);
    if (end == token.c_str() || *end) return "'" + token + "' is not a number";
    out.numbers.push_back(v);
  }
  if (int(out.numbers.size()) != it->second.numbers || (it->second.word && out.word.empty()))
    return "'" + out.verb + "' takes " + std::to_string(it->second.numbers) + " number(s)" +
           (it->second.word ? " and a name" : "");
  if (out.verb == "wait" && out.numbers[0] < 0) return "wait needs a time of 0 or more";
  if (out.verb == "drag" && out.numbers[4] <= 0) return "drag needs a time above 0";
  return checkWord(out);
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
      script.commands.clear();
      return script;
    }
    if (!c.verb.empty()) script.commands.push_back(c);
  }
  return script;
}

Script loadScript(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Script s;
    s.error = "cannot read " + path;
    return s;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parseScript(text.str());
}

bool runScript(const Script& script, GameDriver& d, const std::string& shotsDir) {
  bool ok = true;
  for (const ScriptCommand& c : script.commands) {
    if (stopRequested()) break;
    const std::vector<float>& n = c.numbers;
    if (c.verb == "wait") d.wait(n[0]);
    else if (c.verb == "tap") d.tap(n[0], n[1]);
    else if (c.verb == "drag") d.drag(n[0], n[1], n[2], n[3], n[4]);
    else if (c.verb == "press") d.press(n[0], n[1]);
    else if (c.verb == "move") d.move(n[0], n[1]);
    else if (c.verb == "release") d.release();
    else if (c.verb == "key") d.keyBack();
    else if (c.verb == "shake") d.shake();
    else if (c.verb == "background") d.background();
    else if (c.verb == "foreground") d.foreground();
    else if (c.verb == "quit") break;
    else if (c.verb == "shot") {
      std::string path = shotsDir + "/" + c.word + ".png";
      if (shotsDir.empty() || !d.screenshot(path)) {
        engine::log("script line %d: cannot write screenshot %s", c.line, path.c_str());
        ok = false;
      } else {
        std::printf("screenshot %s\n", path.c_str());
      }
    }
  }
  return ok;
}

}  // namespace desktop
