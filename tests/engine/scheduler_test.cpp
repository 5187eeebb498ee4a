// Timers: interval, repeat, delay, once, unschedule from inside a callback.
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "support/EngineFixture.h"

using namespace engine;

// Puts timers on a node in the fixture's scene, steps whole frames and counts how often each
// callback fires. A second is 60 steps, so the expected counts follow from frame numbers.
class SchedulerTest : public EngineFixture {};

TEST_F(SchedulerTest, IntervalRepeatAndDelayFireOnTheirFrames) {
  Node* n = addToScene(Node::create());
  int everySecond = 0, limited = 0, once = 0;
  n->schedule([&](float) { ++everySecond; }, 1.0f, "tick");
  // Repeat 2 counts the firings after the first, so three in all.
  n->schedule([&](float) { ++limited; }, 0.5f, 2, 1.0f, "limited");  // at 1.0, 1.5, 2.0
  n->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
  step(59);
  EXPECT_EQ(everySecond, 0);
  EXPECT_EQ(once, 1);
  step(1);
  EXPECT_EQ(everySecond, 1);
  EXPECT_EQ(limited, 1);
  step(300);
  EXPECT_EQ(everySecond, 6);
  EXPECT_EQ(limited, 3);
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(n->isScheduled("once"));
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfAndScheduleAnother) {
  Node* n = addToScene(Node::create());
  int a = 0, b = 0;
  n->schedule(
      [&](float) {
        ++a;
        n->unschedule("a");
        n->schedule([&](float) { ++b; }, 0, "b");
      },
      0, "a");
  step(5);
  // Frame 1 runs "a", which swaps itself for "b"; "b" first fires on frame 2, so five steps give
  // it four calls.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 4);
}

TEST_F(SchedulerTest, TimersStopWhenTheNodeLeavesTheScene) {
  Node* n = addToScene(Node::create());
  // This reference keeps n alive while it has no parent; the release at the end balances it.
  n->retain();
  int ticks = 0;
  n->schedule([&](float) { ++ticks; }, 0, "t");
  step(3);
  n->removeFromParentAndCleanup(false);
  step(3);
  EXPECT_EQ(ticks, 3);
  scene()->addChild(n);
  step(2);
  EXPECT_EQ(ticks, 5);
  n->removeFromParent();  // with cleanup: gone for good
  scene()->addChild(n);
  step(2);
  EXPECT_EQ(ticks, 5);
  n->release();
}
