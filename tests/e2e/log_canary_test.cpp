// The canary the road and the monkey fail on: which log lines it hears.
#include <gtest/gtest.h>

#include "LogCanary.h"
#include "engine/base/Log.h"

using testing_support::LogCanary;

// Checks the filter on single lines first, then a live canary fed through the engine's own log,
// which must keep the alarms and drop the rest.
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

TEST(LogCanary, LetsOrdinaryLinesPass) {
  // The plattery.png line shares its prefix and file with an alarm in the test above, so neither
  // of those alone may raise one.
  for (const char* line : {
           "Director: 720x1280 frame, design 640x1137",
           "FavoriteStorage: kept plattery_1766634000123.png",
           "Image: writing st/plattery.png",
           "SceneManager: home",
       })
    EXPECT_FALSE(LogCanary::isAlarm(line)) << line;
}

TEST(LogCanary, CollectsAlarmsFromTheEngineLogInOrder) {
  LogCanary canary;
  engine::log("Sprite: picture not found: %s", "a.png");
  engine::log("SceneManager: home");
  engine::log("Assert failed: %s", "b");
  ASSERT_EQ(canary.alarms().size(), 2u);
  // Alarms come back in logging order, each ended by a newline; the harmless line between them
  // leaves no trace.
  EXPECT_EQ(canary.report(), "Sprite: picture not found: a.png\nAssert failed: b\n");
}
