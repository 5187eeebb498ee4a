/*
 * Drives a fill item by simulated touches and checks what a finger can do with it: select, drag,
 * zoom, turn and delete. Each test starts with one new item on a stage whose pictures are plain
 * rectangles of known size, so the touch points follow from the frame's geometry. A press decides
 * who holds the touch, moves change the item and the release ends the hold, so they are sent in
 * that order. Scrolling and sound are switched on shared singletons and have to be put back after
 * a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GameData2.h"
#include "SoundPlayer.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/renderer/TextureCache.h"
#include "support/AudioCalls.h"
#include "support/WidgetStage.h"
#include "utils/FillMaterialModel.h"
#include "utils/SpriteButton.h"
#include "utils/TouchTarget.h"

using engine::Vec2;

namespace {

// An item centred on (320, 400): its frame covers x 80..560, y 174..626;
// the close button sits on (80, 626), the zoom handle on (560, 174).
class FillMaterialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& pics = stage.pictures;
    pics.make("dec_zoom_box.png", 480, 452, engine::Color4B(250, 200, 60, 255));
    // The clear picture has the frame's size, so hiding the frame by swapping textures leaves the
    // item's area, and with it the touch points, unchanged.
    pics.make("dec_zoom_box_clear.png", 480, 452, engine::Color4B(0, 0, 0, 0));
    pics.make("dec_btn_close.png", 50, 50, engine::Color4B(230, 40, 40, 255));
    pics.make("dec_btn_zoom.png", 60, 60, engine::Color4B(40, 120, 230, 255));
    pics.make("ham.png", 240, 226, engine::Color4B(240, 120, 140, 255));
    pics.write("delete.mp3", "ID3");
    item = addItem(Vec2(320, 400));
    GameData2::getInstance()->setScroll(false);
  }
  void TearDown() override { GameData2::getInstance()->setScroll(false); }

  FillMaterialModel* addItem(Vec2 at) {
    FillMaterialModel* m = FillMaterialModel::create("ham.png");
    EXPECT_NE(m, nullptr);
    m->setPosition(at);
    stage.layer->addChild(m);
    return m;
  }
  engine::Texture2D* texture(const char* name) {
    return engine::TextureCache::getInstance()->addImage(name);
  }
  void drag(Vec2 from, Vec2 to) {
    stage.press(from);
    stage.move(to);
    stage.release(to);
  }

  WidgetStage stage;
  FillMaterialModel* item = nullptr;
};

TEST_F(FillMaterialTest, BuildsFrameContentAndButtons) {
  EXPECT_EQ(item->getPicName(), "ham.png");
  ASSERT_EQ(item->getChildrenCount(), 3u);
  EXPECT_EQ(item->getChildren()[0], item->getContent());
  EXPECT_EQ(item->getChildren()[1], item->getCloseBtn());
  EXPECT_EQ(item->getChildren()[2], item->getZoomBtn());
  EXPECT_EQ(item->getContent()->getPosition(), Vec2(240, 226));
  // 1 / 0.5 - 0.05 = 1.95, which draws the 240 wide picture 468 wide, just inside the 480 of the
  // frame.
  EXPECT_FLOAT_EQ(item->getContent()->getScale(), 1 / 0.5f - 0.05f);
  EXPECT_EQ(item->getCloseBtn()->getPosition(), Vec2(0, 452));
  EXPECT_EQ(item->getZoomBtn()->getPosition(), Vec2(480, 0));
  EXPECT_EQ(FillMaterialModel::create("missing.png"), nullptr);
}

// Selected, the frame and its buttons stay however long the child waits; a
// touch elsewhere leaves the item, a touch on it selects it again.
TEST_F(FillMaterialTest, TipsStayWhileSelectedAndGoWithATouchElsewhere) {
  stage.wait(5.0f);
  EXPECT_TRUE(item->isTipsShown());
  EXPECT_TRUE(item->getCloseBtn()->isVisible());
  EXPECT_TRUE(item->getZoomBtn()->isVisible());

  stage.press(Vec2(620, 900));  // beside the item: nothing takes it
  stage.release(Vec2(620, 900));
  EXPECT_FALSE(item->isTipsShown());
  EXPECT_FALSE(item->getCloseBtn()->isVisible());
  EXPECT_FALSE(item->getZoomBtn()->isVisible());
  EXPECT_EQ(item->getTexture(), texture("dec_zoom_box_clear.png"));

  stage.press(Vec2(320, 400));
  EXPECT_TRUE(item->isTipsShown());
  EXPECT_TRUE(item->getCloseBtn()->isVisible());
  EXPECT_EQ(item->getTexture(), texture("dec_zoom_box.png"));
  stage.release(Vec2(320, 400));
  stage.wait(3.0f);
  EXPECT_TRUE(item->isTipsShown());

  // Choosing another item leaves the first.
  FillMaterialModel* other = addItem(Vec2(600, 800));
  // The first item reaches to x = 587 with its margin of 27, so this point at 600 belongs to the
  // second one alone.
  stage.press(Vec2(600, 800));
  stage.release(Vec2(600, 800));
  EXPECT_TRUE(other->isTipsShown());
  EXPECT_FALSE(item->isTipsShown());
}

// However small or large the item is made, its cross and handle show at
// their pictures' size on the screen and take touches in a finger's size.
TEST_F(FillMaterialTest, CrossAndHandleKeepOneSizeOnTheScreen) {
  for (float scale : {0.4f, 0.95f, 1.2f}) {
    item->setScale(scale);
    for (engine::Node* tip : {static_cast<engine::Node*>(item->getCloseBtn()),
                              static_cast<engine::Node*>(item->getZoomBtn())}) {
      // Measures 70 of the tip's own units on the screen. They come out as 70 only if the tip's
      // scale undoes the item's, 2.5 at an item scale of 0.4.
      engine::Vec2 a = tip->convertToWorldSpace(Vec2(0, 0));
      engine::Vec2 b = tip->convertToWorldSpace(Vec2(70, 0));
      EXPECT_NEAR(a.distance(b), 70, 0.01) << "scale " << scale;
    }
    engine::Rect handle = item->zoomArea();
    // zoomArea is in the item's own units, hence the factor: at scale 0.4 its sides have to be at
    // least 2.5 times kMinTouchSide.
    EXPECT_GE(handle.size.width * scale, kMinTouchSide) << "scale " << scale;
    EXPECT_GE(handle.size.height * scale, kMinTouchSide) << "scale " << scale;
    engine::Size cross = touchAreaSides(item->getCloseBtn()->getTouchArea());
    EXPECT_GE(std::min(cross.width, cross.height), kMinTouchSide) << "scale " << scale;
  }
  // At 0.4 a finger 40 units beside the handle's middle still turns it.
  item->setScale(0.4f);
  Vec2 handle = item->convertToWorldSpace(Vec2(480, 0));
  stage.press(handle + Vec2(40, 0));
  // The press alone leaves the mode at 0; only the first move shows that the handle was hit.
  EXPECT_EQ(item->getTouchMode(), 0);
  stage.move(handle + Vec2(140, -100));
  EXPECT_EQ(item->getTouchMode(), 2);
  stage.release(handle + Vec2(140, -100));
}

TEST_F(FillMaterialTest, GrabsUpTo27PointsOutsideTheFrameAndRaisesWhileHeld) {
  // The frame's 80..560 by 174..626 widened by 27 gives 53..587 by 147..653, so 52 and 654 lie
  // just outside.
  struct Case {
    Vec2 at;
    bool grabbed;
  } cases[] = {
      {Vec2(53, 400), true},  {Vec2(52, 400), false},  {Vec2(587, 300), true},
      {Vec2(320, 147), true}, {Vec2(320, 654), false},
  };
  for (const Case& c : cases) {
    stage.press(c.at);
    EXPECT_EQ(item->getLocalZOrder(), c.grabbed ? 50 : 0) << c.at.x << "," << c.at.y;
    stage.release(c.at);
    EXPECT_EQ(item->getLocalZOrder(), 0);
  }
}

TEST_F(FillMaterialTest, DragFollowsTheFingerAndPinsTheCentreToTheMoveRect) {
  // The item moves by the finger's path, not to the finger: (10, 15) added to (320, 400) gives
  // (330, 415).
  drag(Vec2(300, 380), Vec2(310, 395));
  EXPECT_EQ(item->getPosition(), Vec2(330, 415));
  // The path of 700 would lead to x = 1030. x is held at 800 while y still moves by 10, as each
  // axis is limited by itself.
  drag(Vec2(330, 415), Vec2(1030, 425));  // x beyond 800 only
  EXPECT_EQ(item->getPosition(), Vec2(800, 425));
  drag(Vec2(800, 425), Vec2(700, -175));  // y below 150 only
  EXPECT_EQ(item->getPosition(), Vec2(700, 150));
  item->setMoveRect(engine::Rect(0, 0, 1000, 1000));
  drag(Vec2(700, 150), Vec2(100, 900));
  EXPECT_EQ(item->getPosition(), Vec2(100, 900));
}

TEST_F(FillMaterialTest, ZoomHandleScalesAndTurnsAroundTheCentre) {
  const Vec2 centre(320, 400);
  stage.press(Vec2(560, 174));  // on the handle, 240 right and 226 down
  EXPECT_EQ(item->getTouchMode(), 0);
  // The same arm turned a quarter clockwise: same distance, rotation +90.
  stage.move(centre + Vec2(-226, -240));
  EXPECT_EQ(item->getTouchMode(), 2);
  // The arm is the root of 240 * 240 + 226 * 226, about 329.66. Divided by 329.363 it gives about
  // 1.0009, so the scale is not quite 1 although the distance did not change.
  EXPECT_NEAR(item->getScale(), std::sqrt(226.f * 226 + 240 * 240) / 329.363f, 1e-4);
  EXPECT_NEAR(item->getRotation(), 90, 1e-3);
  EXPECT_EQ(item->getPosition(), centre);
  // 3000 / 329.363 is about 9.1 and 10 / 329.363 about 0.03, so this move and the next run into
  // the limits 1.2 and 0.4.
  stage.move(centre + Vec2(-3000, 0));
  EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
  stage.move(centre + Vec2(0, 10));
  EXPECT_FLOAT_EQ(item->getScale(), 0.4f);
  stage.release(centre + Vec2(0, 10));
  EXPECT_EQ(item->getTouchMode(), 0);

  // The next turn starts from the rotation the item has.
  float before = item->getRotation();
  Vec2 start = item->convertToWorldSpace(Vec2(480, 0));
  stage.press(start);
  Vec2 arm = start - centre;
  stage.move(centre + Vec2(-arm.x, -arm.y));  // half a turn
  // Half a turn may come out as 180 or -180, or with full turns added; remainder brings it into
  // -180..180 and fabs drops the sign.
  EXPECT_NEAR(std::fabs(std::remainder(item->getRotation() - before, 360.f)), 180, 1e-2);
  stage.release(centre + Vec2(-arm.x, -arm.y));
}

TEST_F(FillMaterialTest, MovesAreIgnoredWhileAGridScrolls) {
  GameData2::getInstance()->setScroll(true);
  drag(Vec2(320, 400), Vec2(420, 450));
  // The first drag takes the item's body, this one its handle; neither moving nor turning may get
  // through.
  drag(Vec2(560, 174), Vec2(900, 0));
  EXPECT_EQ(item->getPosition(), Vec2(320, 400));
  EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
  EXPECT_FLOAT_EQ(item->getRotation(), 0.0f);
}

TEST_F(FillMaterialTest, CloseButtonDeletesWithASound) {
  stage.harness.audio().clear();
  stage.press(Vec2(80, 626));
  EXPECT_EQ(item->getLocalZOrder(), 0);  // the button took the touch
  stage.release(Vec2(80, 626));
  // The removal is checked after one more frame. item is not used from here on.
  stage.step();
  EXPECT_EQ(stage.layer->getChildrenCount(), 0u);
  ASSERT_EQ(stage.harness.audio().calls().size(), 1u);
  EXPECT_EQ(stage.harness.audio().callStrings()[0],
            "playEffect(" + stage.pictures.dir() + "delete.mp3, false, 1, 0, 1)");
}

TEST_F(FillMaterialTest, WithSoundSwitchedOffTheCloseButtonDeletesSilently) {
  SoundPlayer::getInstance()->setSoundOn(false);
  stage.harness.audio().clear();
  stage.press(Vec2(80, 626));
  stage.release(Vec2(80, 626));
  stage.step();
  SoundPlayer::getInstance()->setSoundOn(true);  // the player outlives this test
  EXPECT_EQ(stage.layer->getChildrenCount(), 0u);
  EXPECT_EQ(game_test::effectsPlayed(stage.harness.audio(), "delete.mp3"), 0);
}

TEST_F(FillMaterialTest, HiddenCloseButtonDoesNotDelete) {
  stage.press(Vec2(620, 900));
  stage.release(Vec2(620, 900));
  ASSERT_FALSE(item->isTipsShown());
  // The cross's place is a corner of the frame and so within the item's reach. This press only
  // brings the tips back; the release after it must not count as a tap on the cross.
  stage.press(Vec2(80, 626));
  EXPECT_EQ(item->getLocalZOrder(), 50);  // the item itself is grabbed
  EXPECT_TRUE(item->isTipsShown());
  stage.release(Vec2(80, 626));
  stage.step();
  EXPECT_EQ(stage.layer->getChildrenCount(), 1u);
}

TEST_F(FillMaterialTest, TopItemOfTwoGetsTheTouch) {
  // Both items have the same z-order until one is held, so the one added later lies on top and
  // gets the touch.
  FillMaterialModel* top = addItem(Vec2(340, 410));
  stage.press(Vec2(330, 405));
  EXPECT_EQ(top->getLocalZOrder(), 50);
  EXPECT_EQ(item->getLocalZOrder(), 0);
  stage.move(Vec2(340, 405));
  EXPECT_EQ(top->getPosition(), Vec2(350, 410));
  EXPECT_EQ(item->getPosition(), Vec2(320, 400));
  stage.release(Vec2(340, 405));
  EXPECT_EQ(top->getLocalZOrder(), 0);
}

TEST_F(FillMaterialTest, DisabledItemTakesNoTouch) {
  item->setTouchEnabled(false);
  drag(Vec2(320, 400), Vec2(360, 400));
  EXPECT_EQ(item->getPosition(), Vec2(320, 400));
}

}  // namespace
