// The canary the road and the monkey fail on: which log lines it hears.
#include <gtest/gtest.h>

#include "LogCanary.h"
#include "engine/base/Log.h"

using testing_support::LogCanary;

// The samples differ in wording and in source, so the test pins a family of failure texts, not one
// prefix. EXPECT lets the loop run on, and the streamed line names the sample that slipped
// through.
TEST(LogCanary, HearsTheLinesAPlayerWouldPayFor) {
  for (const char* line : {
           "Sprite: picture not found: cup1020213856.png",
           "Image: cannot decode resources/home_bg.jpg: empty",
           "Image: cannot read st/plattery.png",
           "SoundPlayer: could not load note_swish.mp3",
           "Font: cannot open font Comfortaa",
           "Sheet: loading.plist could not be read",
           "Assert failed: brush is null",
           "ASSERTION FAILED in Director",
           "GL error 0x0502 after drawElements",
       })
    EXPECT_TRUE(LogCanary::isAlarm(line)) << line;
}

// "Image: writing" must pass although "Image: cannot read" is an alarm, so the module's prefix
// alone cannot decide.
TEST(LogCanary, LetsOrdinaryLinesPass) {
  for (const char* line : {
           "Director: 720x1280 frame, design 640x1137",
           "FavoriteStorage: kept plattery_1766634000123.png",
           "Image: writing st/plattery.png",
           "SceneManager: home",
       })
    EXPECT_FALSE(LogCanary::isAlarm(line)) << line;
}

TEST(LogCanary, CollectsAlarmsFromTheEngineLogInOrder) {
  // Built before the first log call, so it is in place for all three lines below.
  LogCanary canary;
  engine::log("Sprite: picture not found: %s", "a.png");
  engine::log("SceneManager: home");
  engine::log("Assert failed: %s", "b");
  ASSERT_EQ(canary.alarms().size(), 2u);
  // The report holds the formatted text, with "%s" filled in, and ends each alarm with a newline;
  // the home line between the two leaves no trace.
  EXPECT_EQ(canary.report(), "Sprite: picture not found: a.png\nAssert failed: b\n");
}

TEST(LogCanary, TellsDebuggingNoiseFromLinesABugReportNeeds) {
  struct Case {
    const char* line;
    bool noise;
  };
  // Numbers alone do not make a line noise: "distance:3.000000" is, the AdapterScreen line with
  // its sizes is not.
  for (const Case& c : {
           Case{"m_oOrginOffset.x==========0.000000", true},
           Case{"delta.x========-12.500000", true},
           Case{"~ToolSprite", true},
           Case{"excute menu click!", true},
           Case{"nodeX = 88.000000, nodeY = 60.000000", true},
           Case{"distance:3.000000", true},
           Case{"=====================================", true},
           Case{"big success", true},
           Case{"onBack -> 0", true},
           Case{"SceneManager: a screen change is under way; eat is not shown", false},
           Case{"Node::addChild: child is null", false},
           Case{"I/plattery: e-mail written to /tmp/p/Plattery/1.eml", false},
           Case{"AdapterScreen: frame 640x960, design 640x960, layout offset 0,0", false},
           Case{"Script: line 3: cannot write screenshot /x/a.png", false},
       })
    EXPECT_EQ(LogCanary::isNoise(c.line), c.noise) << c.line;
}

TEST(LogCanary, CollectsNoiseApartFromAlarms) {
  LogCanary canary;
  engine::log("col:%d", 3);
  engine::log("SceneManager: home");
  // Noise and alarm are two separate answers: "col:3" is the first, "SceneManager: home" is
  // neither and must appear in no list.
  EXPECT_EQ(canary.noiseReport(), "col:3\n");
  EXPECT_TRUE(canary.alarms().empty());
}
