/*
 * Plays touches into a SpriteButton on a WidgetStage and checks its tint, its scale and the clicks
 * it reports. The fixture's button appends the sender to clicks, so a test reads both how many
 * clicks came and from whom. A second listener counts in behind the touches that get past the
 * button. Each test gets a fresh fixture, so both records start empty, and the tests that loop
 * over cases reset what they compare.
 */
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "support/WidgetStage.h"
#include "utils/SpriteButton.h"

using engine::Color3B;
using engine::Vec2;

namespace {

// The tint expected while a grey-effect button is held; white is the untinted state it must return
// to.
const Color3B kGrey(166, 166, 166);
const Color3B kWhite(255, 255, 255);

class SpriteButtonTest : public ::testing::Test {
 protected:
  // A 60 × 40 button centred on (200, 300).
  SpriteButton* addButton(bool swallow, bool grey) {
    std::string file = stage.pictures.make("btn.png", 60, 40);
    // The callback writes into this fixture, so the button may be tapped only while the fixture
    // lives.
    SpriteButton* b = SpriteButton::create(
        file, [this](engine::Ref* sender) { clicks.push_back(sender); }, swallow, grey);
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros need a function returning
    // void.
    EXPECT_NE(b, nullptr);
    b->setPosition(Vec2(200, 300));
    stage.layer->addChild(b);
    return b;
  }
  // A listener behind everything that counts the touches reaching it.
  void listenBehind() {
    auto* l = engine::EventListenerTouchOneByOne::create();
    // Only beginnings are counted: with no move or end handler, one touch adds at most 1 however
    // far it travels.
    l->onTouchBegan = [this](engine::Touch*, engine::Event*) {
      ++behind;
      return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 1);
  }
  WidgetStage stage;
  std::vector<engine::Ref*> clicks;
  int behind = 0;
};

TEST_F(SpriteButtonTest, TapGreysWhilePressedAndCallsBackWithTheButton) {
  SpriteButton* b = addButton(true, true);
  stage.press(Vec2(210, 310));
  EXPECT_EQ(b->getColor(), kGrey);
  // The two effects exclude each other: a button made with grey on is tinted and keeps its scale.
  EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
  stage.release(Vec2(210, 310));
  EXPECT_EQ(b->getColor(), kWhite);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], b);
}

TEST_F(SpriteButtonTest, GrowEffectAndSlideOffLiftGivesNoClick) {
  SpriteButton* b = addButton(true, false);
  stage.press(Vec2(200, 300));
  EXPECT_FLOAT_EQ(b->getScale(), 1.1f);
  // 100 to the right of the centre, past both the picture's half width of 30 and the finger area's
  // 45, so the effect must end before the lift.
  stage.move(Vec2(300, 300));
  EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
  stage.release(Vec2(300, 300));
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(b->getColor(), kWhite);
}

TEST_F(SpriteButtonTest, SlideOffAndBackStillClicksWithoutTheEffect) {
  SpriteButton* b = addButton(true, true);
  stage.press(Vec2(200, 300));
  stage.move(Vec2(300, 300));
  stage.move(Vec2(205, 295));
  EXPECT_EQ(b->getColor(), kWhite);  // not shown again
  stage.release(Vec2(205, 295));
  // What decides the click is where the finger lifts, not whether it stayed on the button all the
  // way.
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(SpriteButtonTest, TouchStartingOutsideIsNeverTaken) {
  SpriteButton* b = addButton(true, true);
  listenBehind();
  stage.press(Vec2(100, 300));
  stage.move(Vec2(200, 300));
  EXPECT_EQ(b->getColor(), kWhite);
  stage.release(Vec2(200, 300));
  EXPECT_TRUE(clicks.empty());
  // Though the button swallows, a touch beginning 100 left of its centre isn't its own and reaches
  // the listener; sliding onto the button later changes nothing.
  EXPECT_EQ(behind, 1);
}

TEST_F(SpriteButtonTest, SwallowDecidesWhetherATakenTouchGoesOn) {
  struct Case {
    bool swallow;
    Vec2 at;
    int behind;
  } cases[] = {
      {true, Vec2(200, 300), 0},
      {true, Vec2(260, 300), 1},  // outside: goes on
      {false, Vec2(200, 300), 1},
  };
  // Added once for all cases; adding it inside the loop would count each later touch several
  // times.
  listenBehind();
  for (const Case& c : cases) {
    SpriteButton* b = addButton(c.swallow, false);
    behind = 0;
    stage.press(c.at);
    stage.release(c.at);
    EXPECT_EQ(behind, c.behind) << "swallow " << c.swallow << " x " << c.at.x;
    // Without this the next case would press on two buttons at the same place, and the older one
    // could swallow the touch.
    b->removeFromParent();
  }
}

TEST_F(SpriteButtonTest, CancelOverTheButtonCountsAsATap) {
  addButton(true, true);
  stage.press(Vec2(200, 300));
  stage.cancel(Vec2(200, 300));
  EXPECT_EQ(clicks.size(), 1u);
}

// The picture in the button's own space (its scale counts), grown to a
// finger's size on the screen where it is smaller; a press ends at the
// scale it began at.
TEST_F(SpriteButtonTest, HitTestFollowsScaleAndGrowsToAFingerAndAPressKeepsTheScale) {
  SpriteButton* b = addButton(true, false);
  // The touch area reaches 45 from the centre, or half the scaled picture if that is more. At
  // scale 2 the width gives 120 / 2 = 60, so x = 259 hits and 262 misses; at 0.5 it gives only 15,
  // so 45 holds and 244 hits while 246 misses.
  struct Case {
    float scale;
    Vec2 at;
    bool hit;
  } cases[] = {
      {1.0f, Vec2(229, 300), true},  // inside the 60 wide picture
      {1.0f, Vec2(200, 344), true},  // 40 tall, taken 45 up
      {1.0f, Vec2(200, 346), false},
      {2.0f, Vec2(259, 300), true},  // 120 × 80 on the screen
      {2.0f, Vec2(262, 300), false},
      {0.5f, Vec2(244, 300), true},  // 30 × 20 on the screen, taken in 90 × 90
      {0.5f, Vec2(246, 300), false},
  };
  for (const Case& c : cases) {
    b->setScale(c.scale);
    clicks.clear();
    stage.press(c.at);
    // The growth multiplies the scale the press began at: 2.0 becomes 2.2, not 1.1.
    EXPECT_FLOAT_EQ(b->getScale(), c.hit ? c.scale * 1.1f : c.scale) << c.scale << " " << c.at.x;
    stage.release(c.at);
    EXPECT_FLOAT_EQ(b->getScale(), c.scale) << c.scale << " " << c.at.x;
    EXPECT_EQ(clicks.size(), c.hit ? 1u : 0u) << c.scale << " " << c.at.x << "," << c.at.y;
  }
}

TEST_F(SpriteButtonTest, CallbackMayRemoveTheButton) {
  std::string file = stage.pictures.make("btn.png", 60, 40);
  // The sender removes itself in the middle of its own touch handling, so the button has to last
  // until that handler is done.
  SpriteButton* b = SpriteButton::create(
      file, [](engine::Ref* sender) { static_cast<engine::Node*>(sender)->removeFromParent(); },
      true, true);
  b->setPosition(Vec2(200, 300));
  stage.layer->addChild(b);
  stage.press(Vec2(200, 300));
  stage.release(Vec2(200, 300));
  // One more frame runs after the removal, so a leftover use of the button would show up here.
  stage.step();
  EXPECT_EQ(stage.layer->getChildrenCount(), 0u);
}

TEST_F(SpriteButtonTest, WithoutCallbackOrPicture) {
  std::string file = stage.pictures.make("btn.png", 60, 40);
  // A null callback is allowed: the press and release run as usual and simply report to nobody.
  SpriteButton* b = SpriteButton::create(file, nullptr, true, true);
  ASSERT_NE(b, nullptr);
  b->setPosition(Vec2(200, 300));
  stage.layer->addChild(b);
  stage.press(Vec2(200, 300));
  stage.release(Vec2(200, 300));
  EXPECT_EQ(b->getColor(), kWhite);
  // A picture that can't be found makes create return null instead of an empty button.
  EXPECT_EQ(SpriteButton::create(stage.pictures.dir() + "none.png", nullptr, true, true), nullptr);
}

}  // namespace
