// The desktop game in a real window under a virtual X server, at a phone's
// frame size, driven by synthetic mouse and key events from outside.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Harness.h"
#include "XSession.h"

namespace {
void sleepFor(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}
}  // namespace

TEST(RealWindow, GameOpensItsWindowAndShowsTheLoadingScreen) {
  XSession x;
  ASSERT_TRUE(x.startServer(1400, 2400)) << "Xvfb did not start";
  std::string storage = testing_support::Harness::makeTempDir("plattery-window");
  ASSERT_TRUE(x.startProgram(PLATTERY_BINARY, {"--frame", "1080x1920", "--storage", storage},
                             "Plattery", 30))
      << "no window appeared";
  EXPECT_EQ(x.windowWidth(), 1080);
  EXPECT_EQ(x.windowHeight(), 1920);
  sleepFor(1.0);
  engine::Color4B corner = x.pixel(5, 5);
  EXPECT_EQ(corner.a, 255);
  // The loading screen's orange fills the window up to its corners.
  EXPECT_NEAR(corner.r, 255, 8);
  EXPECT_NEAR(corner.g, 125, 8);
  EXPECT_NEAR(corner.b, 1, 8);
  EXPECT_TRUE(x.programRunning());
  x.stopProgram();
  testing_support::Harness::removeTree(storage);
}
