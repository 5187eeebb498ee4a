/*
 * Strokes a knife picture with simulated touches and checks where it goes and which delegate calls
 * come out. A test presses, moves and releases through the stage, then compares the knife's
 * position, its vertical window and the recorded calls. A step is reduced to its part along the
 * line, the knife may drift sideways by its distance from the end point divided by a rate, and a
 * cut comes once it is farther from the end point's x than the set length. A stroke reports either
 * a cut or an end, not both. Position and window carry over between strokes, so loops over cases
 * set them again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "support/WidgetStage.h"
#include "utils/KnifeSprite.h"

using engine::Size;
using engine::Vec2;

namespace {

// Keeps the calls in order, so that comparing the whole list also proves what was not called. No
// expected list holds "move", so these strokes must not report one.
class Recorder : public KnifeSpriteDelegate {
 public:
  std::vector<std::string> calls;
  void touchDown() override { calls.push_back("down"); }
  void touchMove() override { calls.push_back("move"); }
  void cut() override { calls.push_back("cut"); }
  void touchEnd() override { calls.push_back("end"); }
};
using Calls = std::vector<std::string>;

// A 60 × 200 knife centred on (300, 500), sawing down a vertical line from
// (300, 540) to (300, 380); by default it never drifts and never cuts.
class KnifeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    knife = KnifeSprite::create(stage.pictures.make("knife.png", 60, 200));
    ASSERT_NE(knife, nullptr);
    knife->setDelegate(&rec);
    knife->setPosition(Vec2(300, 500));
    knife->setOriginalPoint(Vec2(300, 540));
    knife->setEndVec(Vec2(300, 380));
    // Taken from the getters because the setters add the layout offset; in the difference it
    // cancels out. Here the line is (0, -160), 160 long.
    knife->setLine(knife->getEndVec() - knife->getOriginalPoint());
    knife->setResLength(1000);
    stage.layer->addChild(knife);
  }
  WidgetStage stage;
  Recorder rec;
  KnifeSprite* knife = nullptr;
};

TEST_F(KnifeTest, FollowsOnlyAlongTheLine) {
  stage.press(Vec2(300, 500));
  stage.move(Vec2(320, 470));  // sideways part dropped
  EXPECT_EQ(knife->getPosition(), Vec2(300, 470));
  stage.move(Vec2(320, 490));
  EXPECT_EQ(knife->getPosition(), Vec2(300, 490));
  stage.release(Vec2(320, 490));
  EXPECT_EQ(rec.calls, (Calls{"down", "end"}));
  EXPECT_FLOAT_EQ(knife->getPosYMin(), 370);  // rate 1.0: the window stays
  EXPECT_FLOAT_EQ(knife->getPosYMax(), 550);
}

TEST_F(KnifeTest, StrokeThatLeavesThePictureStopsFollowing) {
  stage.press(Vec2(300, 500));
  stage.move(Vec2(350, 480));  // off the knife (x 270..330)
  EXPECT_EQ(knife->getPosition(), Vec2(300, 500));
  // The step is 480 to 470, so the knife goes from 500 to 490. Measured from the press it would
  // have ended at 470.
  stage.move(Vec2(310, 470));  // back on: the step since the last event counts
  EXPECT_EQ(knife->getPosition(), Vec2(300, 490));
}

struct DriftCase {
  // The sign gives the side: negative drifts left, positive right. 1.0 stands for no drift, and
  // then the window stays as well.
  float rateX;
  float x;  // after one step of 20 down: d = 100 from the end point
  float windowShift;
};

TEST_F(KnifeTest, DriftFollowsTheRates) {
  const DriftCase cases[] = {
      {1.0f, 300, 0}, {-80, 300 - 100 / 80.0f, 5}, {600, 300 + 100 / 600.0f, 5}};
  for (const DriftCase& c : cases) {
    knife->setPosition(Vec2(300, 500));
    // The case before may have shifted the window, so it is set afresh, the upper bound first.
    knife->setPosYMaxAndMin(550, 370);
    // The second rate moves the window: at distance 100 it shifts by 100 / 20 = 5, both bounds
    // upwards.
    knife->setPosRate(c.rateX, 20);
    stage.press(Vec2(300, 500));
    stage.move(Vec2(300, 480));
    stage.release(Vec2(300, 480));
    EXPECT_FLOAT_EQ(knife->getPositionX(), c.x) << "rate " << c.rateX;
    EXPECT_FLOAT_EQ(knife->getPositionY(), 480) << "rate " << c.rateX;
    EXPECT_FLOAT_EQ(knife->getPosYMin(), 370 + c.windowShift) << "rate " << c.rateX;
    EXPECT_FLOAT_EQ(knife->getPosYMax(), 550 + c.windowShift) << "rate " << c.rateX;
  }
}

TEST_F(KnifeTest, OneCutPerStrokeAndNoTouchEndAfterIt) {
  knife->setPosRate(-80, 20);
  knife->setResLength(1);
  stage.press(Vec2(300, 500));
  stage.move(Vec2(300, 490));  // d = 110: x 298.625, 1.375 from the end point's x
  EXPECT_EQ(rec.calls, (Calls{"down", "cut"}));
  EXPECT_FALSE(knife->getFlag());
  Vec2 afterCut = knife->getPosition();
  stage.move(Vec2(300, 470));
  stage.move(Vec2(300, 450));
  EXPECT_EQ(knife->getPosition(), afterCut);
  stage.release(Vec2(300, 450));
  EXPECT_EQ(rec.calls, (Calls{"down", "cut"}));
  EXPECT_TRUE(knife->getFlag());

  // The screen switches the knife off at a cut; a new touch waits for it.
  knife->setSpriteEnabled(false);
  // This press must leave no "down", so the list below gains one entry from the later press. That
  // press does not cut although the knife is still 1.375 off, because no move follows it.
  stage.press(afterCut);
  stage.release(afterCut);
  knife->setSpriteEnabled(true);
  stage.press(afterCut);
  EXPECT_EQ(rec.calls, (Calls{"down", "cut", "down"}));
  stage.release(afterCut);
}

// The knife is 10 right of the end point's x; sawing drifts it by the rate.
TEST_F(KnifeTest, OnlyTheSideTheDriftPushesToCuts) {
  struct Case {
    // With -80 the knife drifts about 1.4 left, to some 308.6. That is still more than 5 from 300
    // but on the right, where a leftward rate does not cut. The other two rates leave it at 310 or
    // just beyond, and it cuts.
    float rateX;
    bool cuts;
  } cases[] = {{-80, false}, {600, true}, {1.0f, true}};
  for (const Case& c : cases) {
    rec.calls.clear();
    knife->setPosition(Vec2(310, 500));
    knife->setPosRate(c.rateX, 0);
    knife->setResLength(5);
    stage.press(Vec2(310, 500));
    stage.move(Vec2(310, 490));
    stage.release(Vec2(310, 490));
    EXPECT_EQ(rec.calls, c.cuts ? (Calls{"down", "cut"}) : (Calls{"down", "end"})) << c.rateX;
  }
}

struct IgnoredCase {
  const char* what;
  float max, min, length;
  float stepY;
};

TEST_F(KnifeTest, MovesOutOfBoundsAreIgnoredButTheCutTestStillRuns) {
  const IgnoredCase cases[] = {
      {"above the window", 505, 370, 0, +10},
      {"below the window", 550, 495, 0, -10},
      {"beyond the length", 550, 370, -60, -10},  // d 110 > 160 - 60
  };
  for (const IgnoredCase& c : cases) {
    rec.calls.clear();
    knife->setPosition(Vec2(300, 500));
    knife->setPosYMaxAndMin(c.max, c.min);
    knife->setLength(c.length);
    knife->setResLength(1000);
    stage.press(Vec2(300, 500));
    stage.move(Vec2(300, 500 + c.stepY));
    EXPECT_EQ(knife->getPosition(), Vec2(300, 500)) << c.what;
    // Already off the end point's x: the ignored event still reports the cut.
    knife->setPositionX(310);
    knife->setResLength(5);
    // The step since the last event is again 10, so the move is refused as before: 510 is above
    // 505, and 490 is below 495.
    stage.move(Vec2(300, 500 + 2 * c.stepY));
    EXPECT_EQ(knife->getPosition(), Vec2(310, 500)) << c.what;
    stage.release(Vec2(300, 500 + 2 * c.stepY));
    EXPECT_EQ(rec.calls, (Calls{"down", "cut"})) << c.what;
  }
}

TEST_F(KnifeTest, ReleaseRestoresTheRotationAndTouchesPassThrough) {
  knife->setRotation(15);
  knife->setSprtieRotate(-5);
  int below = 0;
  auto* l = engine::EventListenerTouchOneByOne::create();
  // The comma expression counts the touch and then returns true to claim it. A count of 1 means
  // that the press reached this listener although the knife had taken it too.
  l->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++below, true; };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 1);
  stage.press(Vec2(300, 500));
  stage.release(Vec2(300, 500));
  EXPECT_FLOAT_EQ(knife->getRotation(), -5);
  EXPECT_EQ(below, 1);
  EXPECT_EQ(rec.calls, (Calls{"down", "end"}));
}

TEST_F(KnifeTest, RotatedKnifeIsHitInItsOwnSpace) {
  knife->setRotation(90);  // now 200 wide, 60 tall
  // The first release applies this rotation, so it has to be 90 as well, or the second press would
  // meet a knife turned another way.
  knife->setSprtieRotate(90);
  stage.press(Vec2(380, 500));
  stage.release(Vec2(380, 500));
  // Turned, the knife covers y 470 to 530 and this press misses. Upright it would cover 400 to 600
  // and be hit.
  stage.press(Vec2(300, 580));
  stage.release(Vec2(300, 580));
  EXPECT_EQ(rec.calls, (Calls{"down", "end"}));
}

TEST_F(KnifeTest, ClearedKnifeKeepsAFinitePosition) {
  knife->clearData();
  // Between a cut and its release the flag is false and moves do nothing. Setting it true lets the
  // stroke reach the position arithmetic.
  knife->setFlag(true);
  stage.press(Vec2(300, 500));
  stage.move(Vec2(300, 480));
  stage.release(Vec2(300, 480));
  EXPECT_TRUE(std::isfinite(knife->getPositionX()));
  EXPECT_TRUE(std::isfinite(knife->getPositionY()));
  // The first vector is projected onto the second: (3 * 2 + 4 * 0) / (2 * 2) = 1.5, and 1.5 * (2,
  // 0) = (3, 0).
  EXPECT_EQ(knife->getShadow(Vec2(3, 4), Vec2(2, 0)), Vec2(3, 0));
}

TEST(KnifeOffset, LayoutSettersAddTheOffset) {
  // On the fixture's default stage the window reads back just as it was set, so a missing offset
  // would not show there; this test uses a taller one.
  WidgetStage stage(Size(1080, 1920));
  KnifeSprite* knife = KnifeSprite::create(stage.pictures.make("knife.png", 60, 200));
  ASSERT_NE(knife, nullptr);
  knife->setOriginalPoint(Vec2(10, 20));
  knife->setEndVec(Vec2(30, 40));
  knife->setPosYMaxAndMin(550, 370);
  EXPECT_EQ(knife->getOriginalPoint(), Vec2(10, 20) + g_oOffset);
  EXPECT_EQ(knife->getEndVec(), Vec2(30, 40) + g_oOffset);
  EXPECT_FLOAT_EQ(knife->getPosYMax(), 550 + g_oOffset.y);
  EXPECT_FLOAT_EQ(knife->getPosYMin(), 370 + g_oOffset.y);
  EXPECT_EQ(KnifeSprite::create(stage.pictures.dir() + "none.png"), nullptr);
}

}  // namespace
