// Demo scripts: what parses, and the line and reason for what does not.
#include "platform/desktop/Script.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Harness.h"
#include "engine/director/Director.h"

using desktop::parseScript;
using engine::Rect;

// Comment and blank lines yield no command, so the sixteen-odd lines of text leave thirteen
// entries, in the order they were written.
TEST(ScriptTest, GoodScriptParsesEveryCommand) {
  auto s = parseScript(
      "# demo\nwait 1.5\ntap 320 480\ndrag 100 200 300 400 0.5\npress 1 2\nmove 3 4\n"
      "release\nkey back\nshake\nshot 01-home\n\nbackground\nforeground\nmark eaten\nquit\n");
  ASSERT_EQ(s.error, "");
  // This check ends the test on a mismatch, because the lines below index into the list.
  ASSERT_EQ(s.commands.size(), 13u);
  EXPECT_EQ(s.commands[2].verb, "drag");
  EXPECT_EQ(s.commands[2].numbers, (std::vector<float>{100, 200, 300, 400, 0.5f}));
  EXPECT_EQ(s.commands[2].line, 4);
  EXPECT_EQ(s.commands[8].word, "01-home");
  EXPECT_EQ(s.commands[11].verb, "mark");
  EXPECT_EQ(s.commands[11].word, "eaten");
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
      {"mark\n", "line 1: 'mark' takes 0 number(s) and a name"},
      {"mark a/b\n", "line 1: mark name may hold letters, digits, '_' and '-' only"},
      {"wait -1\n", "line 1: wait needs a time of 0 or more"},
      {"drag 1 2 3 4 0\n", "line 1: drag needs a time above 0"},
      {"wait nan\n", "line 1: 'nan' is not a number"},
      {"wait 1\nwait inf\n", "line 2: 'inf' is not a number"},
      {"wait -infinity\n", "line 1: '-infinity' is not a number"},
      {"wait 1e39\n", "line 1: '1e39' is not a number"},  // past the largest float
      {"tap NaN 480\n", "line 1: 'NaN' is not a number"},
      {"wait 1\n# long\nwait 1e30\n", "line 3: wait time 1e+30 s is longer than a day"},
      {"wait 86400.5\n", "line 1: wait time 86400.5 s is longer than a day"},
      {"drag 1 2 3 4 1e9\n", "line 1: drag time 1e+09 s is longer than a day"},
      // What came from the file is shown escaped, never sent to the terminal.
      {"\x1b[2J\n", "line 1: unknown command '\\x1B[2J'"},
      {"tap 1 \x9b"
       "31m\n",
       "line 1: '\\x9B31m' is not a number"},
      {"key b\xc3\xa4"
       "ck\n",
       "line 1: unknown key 'b\xc3\xa4"
       "ck' (only 'back')"},
      // Places kept to an edge: x from left or right, y from bottom or top.
      {"tap top-80 480\n", "line 1: 'top-80' cannot be an x (x is from left or right)"},
      {"drag 1 2 3 right-5 1\n", "line 1: 'right-5' cannot be a y (y is from bottom or top)"},
      {"tap right 480\n",
       "line 1: 'right' is not a place (an edge and a distance, like right-60 or top-80)"},
      {"tap right60 480\n",
       "line 1: 'right60' is not a place (an edge and a distance, like right-60 or top-80)"},
      {"tap 320 top--5\n",
       "line 1: 'top--5' is not a place (an edge and a distance, like right-60 or top-80)"},
      {"tap left+inf 480\n",
       "line 1: 'left+inf' is not a place (an edge and a distance, like right-60 or top-80)"},
      {"tap left+5x 480\n",
       "line 1: 'left+5x' is not a place (an edge and a distance, like right-60 or top-80)"},
      {"wait top-1\n", "line 1: 'top-1' is not a number (only a place keeps to an edge)"},
      {"drag 1 2 3 4 left+1\n", "line 1: 'left+1' is not a number (only a place keeps to an edge)"},
  };
  for (const Case& c : cases) {
    auto s = parseScript(c.text);
    EXPECT_EQ(s.error, c.error) << c.text;
    // A script with an error gives no commands at all, even when good lines come before the bad
    // one, as with the wait ahead of the unknown jump.
    EXPECT_TRUE(s.commands.empty());
  }
}

// Well-formed UTF-8 passes unchanged, while control bytes become escapes. The backslash is escaped
// as well, so a sequence typed in the input cannot be mistaken for an escape made here.
TEST(ScriptTest, PrintableEscapesControlsAndBytesThatAreNotUtf8) {
  struct Case {
    // Strings with a stored length are needed here: the case with a zero byte has five characters,
    // and a plain C string would end at the third.
    std::string in, out;
  };
  // Malformed sequences are escaped byte by byte, so the three bytes of the surrogate give three
  // separate escapes.
  for (const Case& c : {
           Case{"plain text 1.5", "plain text 1.5"},
           Case{"K\xc3\xa4se \xf0\x9f\xa5\xaa", "K\xc3\xa4se \xf0\x9f\xa5\xaa"},  // UTF-8 stays
           Case{"a\tb\nc\rd", "a\\tb\\nc\\rd"},
           Case{"\x1b]0;title\x07", "\\x1B]0;title\\x07"},
           Case{std::string("nul\0x", 5), "nul\\x00x"},
           Case{"back\\slash\x7f", "back\\x5Cslash\\x7F"},
           Case{"\xc3", "\\xC3"},                    // cut short
           Case{"\xc0\xaf", "\\xC0\\xAF"},           // overlong '/'
           Case{"\xed\xa0\x80", "\\xED\\xA0\\x80"},  // a surrogate
           Case{"\xff\xfe", "\\xFF\\xFE"},
       })
    EXPECT_EQ(desktop::printable(c.in), c.out) << c.out;
}

// Each coordinate is measured from its own edge, or is a plain point.
TEST(ScriptTest, PlacesFromAnEdgeAreReadOnTheScreen) {
  using desktop::Edge;
  // Parsing needs no screen: it stores the signed distance and the edge, and placedOn later turns
  // them into points. One parsed script can thus be placed on several screens.
  auto s = parseScript("tap right-70 top-70\ndrag left+10.5 bottom+0 320 top+.5 0.5\n");
  ASSERT_EQ(s.error, "");
  // There is one edge for each number, the drag's duration included, which has none and so stays
  // as written.
  EXPECT_EQ(s.commands[1].edges,
            (std::vector<Edge>{Edge::Left, Edge::Bottom, Edge::None, Edge::Top, Edge::None}));
  // The rectangles are given as x, y, width and height, so the tall one spans y from -213 to 1173
  // and the tablet x from -40 to 680.
  const Rect tall(0, -213, 640, 1386), tablet(-40, 0, 720, 960);
  // The right edge gives 640 - 70 = 570, and the top gives -213 + 1386 - 70 = 1103.
  EXPECT_EQ(desktop::placedOn(s.commands[0], tall).numbers, (std::vector<float>{570, 1103}));
  // An origin left of zero shifts the right edge: -40 + 720 - 70 = 610.
  EXPECT_EQ(desktop::placedOn(s.commands[0], tablet).numbers, (std::vector<float>{610, 890}));
  // The bottom edge plus 0 is -213, and the top plus 0.5 is 1173.5; 320 and the duration 0.5 have
  // no edge and are untouched.
  EXPECT_EQ(desktop::placedOn(s.commands[1], tall).numbers,
            (std::vector<float>{10.5f, -213, 320, 1173.5f, 0.5f}));
}

// The limit itself is allowed: 86400 seconds is 24 times 3600, for waits and drags alike. A wait
// may also be 0, which a drag may not.
TEST(ScriptTest, ADayIsTheLongestTime) {
  auto s = parseScript("wait 86400\ndrag 1 2 3 4 86400\nwait 0\n");
  EXPECT_EQ(s.error, "");
  EXPECT_EQ(s.commands.size(), 3u);
}

TEST(ScriptTest, PointsFarOutsideTheScreenAreRefusedWithTheirLine) {
  // The margin is 64 across and 96 up, so x may run from -64 to 704 and y from -96 to 1056. That
  // is why -63 passes and -65 is refused.
  const Rect phone(0, 0, 640, 960);     // a tenth of it past each edge is within reach
  // Here the margin across is 72, giving -112 to 752: -110 passes, -113 does not, and right+73
  // lands on 753, just too far.
  const Rect tablet(-40, 0, 720, 960);  // wider than the layout area
  struct Case {
    const char* text;
    Rect screen;
    const char* error;
  } cases[] = {
      {"tap 320 480\ntap 0 960\ntap -63 -95\ntap 703 1055\n", phone, ""},
      {"drag 97 443 -6.5 427 0.4\n", phone, ""},
      {"wait 1\ntap 99999 99999\n", phone,
       "line 2: tap at 99999 99999 is far outside the screen (0 to 640 by 0 to 960)"},
      {"tap -65 480\n", phone,
       "line 1: tap at -65 480 is far outside the screen (0 to 640 by 0 to 960)"},
      {"drag 10 10 10 1100 1\n", phone,
       "line 1: drag at 10 1100 is far outside the screen (0 to 640 by 0 to 960)"},
      {"press 320 -200\n", phone,
       "line 1: press at 320 -200 is far outside the screen (0 to 640 by 0 to 960)"},
      {"press 1 1\nmove 2000 1\nrelease\n", phone,
       "line 2: move at 2000 1 is far outside the screen (0 to 640 by 0 to 960)"},
      {"tap -110 480\n", tablet, ""},
      {"tap -113 480\n", tablet,
       "line 1: tap at -113 480 is far outside the screen (-40 to 680 by 0 to 960)"},
      {"tap right+60 bottom-90\n", phone, ""},
      {"tap right+73 top-70\n", tablet,
       "line 1: tap at 753 890 is far outside the screen (-40 to 680 by 0 to 960)"},
  };
  for (const Case& c : cases) {
    auto s = parseScript(c.text);
    ASSERT_EQ(s.error, "") << c.text;
    // Places are checked after parsing because they depend on the screen. An empty result means
    // all points are within reach; otherwise the message names the first offending point, which
    // for a drag may be its end, with edges already worked out.
    EXPECT_EQ(desktop::checkPlaces(s, c.screen), c.error) << c.text;
  }
}

TEST(ScriptTest, AFolderOrAMissingFileIsNoScript) {
  std::string dir = testing_support::Harness::makeTempDir("plattery-script");
  EXPECT_EQ(desktop::loadScript(dir).error, "is a folder, not a script");
  EXPECT_EQ(desktop::loadScript(dir + "missing.script").error, "cannot read the script");
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the script is loaded.
  std::ofstream(dir + "good.script") << "wait 1\nquit\n";
  auto good = desktop::loadScript(dir + "good.script");
  EXPECT_EQ(good.error, "");
  EXPECT_EQ(good.commands.size(), 2u);
  testing_support::Harness::removeTree(dir);
}

// The hook sees every command in order, with the game time of the commands
// before it played: one it has played is not played again, and a stop ends
// the script there.
TEST(ScriptTest, AHookSeesEachCommandAndMayPlayOrStopIt) {
  testing_support::Harness h;
  ASSERT_TRUE(h.booted());
  engine::Director* director = engine::Director::getInstance();
  auto s = parseScript("wait 0.5\nmark rested\nwait 1\nwait 0.25\nmark done\nwait 2\n");
  ASSERT_EQ(s.error, "");
  // Frames are counted from here, as the director may have run some before the script starts.
  const unsigned start = director->getTotalFrames();
  std::vector<std::string> seen;
  std::vector<unsigned> framesAt;
  desktop::ScriptEnd end =
      desktop::runScript(s, h.driver(), "", [&](const desktop::ScriptCommand& c) {
        seen.push_back(c.verb + (c.word.empty() ? "" : " " + c.word));
        framesAt.push_back(director->getTotalFrames() - start);
        // The verb is tested first because a mark has no numbers to index. Only the one-second
        // wait is claimed as played, so it adds no frames.
        if (c.verb == "wait" && c.numbers[0] == 1) return desktop::HookSays::Played;
        return c.word == "done" ? desktop::HookSays::Stop : desktop::HookSays::Play;
      });
  EXPECT_EQ(end, desktop::ScriptEnd::Failed) << "a stopped script is not a played one";
  EXPECT_EQ(seen, (std::vector<std::string>{"wait", "mark rested", "wait", "wait", "mark done"}));
  // At 60 frames a second the first wait takes 30 frames and the quarter second 15, giving 45. The
  // mark and the claimed wait take none, so the count stays at 30 across them.
  EXPECT_EQ(framesAt, (std::vector<unsigned>{0, 30, 30, 30, 45}));
  EXPECT_EQ(director->getTotalFrames() - start, 45u) << "nothing after the stop is played";
  // Without a hook the same kind of command runs to the end and counts as finished, so the failure
  // above comes from the stop.
  EXPECT_EQ(desktop::runScript(parseScript("mark only\n"), h.driver(), ""),
            desktop::ScriptEnd::Finished);
}
