// Demo scripts: what parses, and the line and reason for what does not.
#include <gtest/gtest.h>

#include "Script.h"

using desktop::parseScript;

TEST(ScriptTest, GoodScriptParsesEveryCommand) {
  auto s = parseScript(
      "# demo\nwait 1.5\ntap 320 480\ndrag 100 200 300 400 0.5\npress 1 2\nmove 3 4\n"
      "release\nkey back\nshake\nshot 01-home\n\nbackground\nforeground\nquit\n");
  ASSERT_EQ(s.error, "");
  ASSERT_EQ(s.commands.size(), 12u);
  EXPECT_EQ(s.commands[2].verb, "drag");
  EXPECT_EQ(s.commands[2].numbers, (std::vector<float>{100, 200, 300, 400, 0.5f}));
  EXPECT_EQ(s.commands[2].line, 4);
  EXPECT_EQ(s.commands[8].word, "01-home");
}

TEST(ScriptTest, BadLinesAreNamedWithTheirNumberAndReason) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"wait 1\njump 3\n", "line 2: unknown command 'jump'"},
      {"tap 320\n", "line 1: 'tap' takes 2 number(s)"},
      {"wait 1\n\ntap 1 x\n", "line 3: 'x' is not a number"},
      {"key home\n", "line 1: unknown key 'home' (only 'back')"},
      {"shot ../../etc/x\n", "line 1: shot name may hold letters, digits, '_' and '-' only"},
      {"wait -1\n", "line 1: wait needs a time of 0 or more"},
      {"drag 1 2 3 4 0\n", "line 1: drag needs a time above 0"},
  };
  for (const Case& c : cases) {
    auto s = parseScript(c.text);
    EXPECT_EQ(s.error, c.error) << c.text;
    EXPECT_TRUE(s.commands.empty());
  }
}
