/*
 * Drives a ToolSprite with simulated touches and checks which callbacks reach its delegate, in
 * which order, and where the sprite ends up. The fixture puts a 100 × 80 picture on the stage's
 * layer and gives it a Recorder, which turns callbacks into words so that a whole gesture can be
 * compared with one list. The tests set the sprite's options first, then press, move and release,
 * and wait where a glide has to finish. The last test builds its own stage at a phone's size to
 * check coordinates shifted by g_oOffset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "support/WidgetStage.h"
#include "utils/ToolSprite.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// Writes every callback as a word, rectangles with their index.
class Recorder : public ToolSpriteDelegate {
 public:
  // Kept in order of arrival and added to until a test clears it, so comparing the whole list also
  // catches callbacks that are extra or out of order.
  std::vector<std::string> calls;
  void onTouchCancel(ToolSprite*, engine::Touch*) override { calls.push_back("cancel"); }
  void onTouchDown(ToolSprite*, engine::Touch*) override { calls.push_back("down"); }
  void onTouchMove(ToolSprite*, engine::Touch*) override { calls.push_back("move"); }
  void onTouchUp(ToolSprite*, engine::Touch*) override { calls.push_back("up"); }
  void onTouchMoveInRect(ToolSprite*, engine::Touch*, const Rect&, int i) override {
    calls.push_back("moveIn" + std::to_string(i));
  }
  void onTouchMoveOutRect(ToolSprite*, engine::Touch*) override { calls.push_back("moveOut"); }
  void onTouchUpInRect(ToolSprite*, engine::Touch*, const Rect&, int i) override {
    calls.push_back("upIn" + std::to_string(i));
  }
  void onTouchUpOutRect(ToolSprite*, engine::Touch*) override { calls.push_back("upOut"); }
  void onMoveBackCallback(ToolSprite*) override { calls.push_back("back"); }
};

using Calls = std::vector<std::string>;

class ToolSpriteTest : public ::testing::Test {
 protected:
  // A 100 × 80 picture centred on (300, 500) of the layer.
  ToolSprite* addSprite(Vec2 at = Vec2(300, 500), bool withDelegate = true) {
    std::string file = stage.pictures.make("tool.png", 100, 80);
    ToolSprite* s = ToolSprite::create(file);
    EXPECT_NE(s, nullptr);
    if (withDelegate) s->setDelegate(&rec);
    s->setPosition(at);
    stage.layer->addChild(s);
    return s;
  }
  WidgetStage stage;
  Recorder rec;
};

// A sprite that is not draggable reports "cancel" before "down"; the draggable ones below start
// with "down" alone.
TEST_F(ToolSpriteTest, TapOnButtonReportsCancelDownUpAndRestoresItsLook) {
  ToolSprite* s = addSprite();
  s->setScaleBtn(true);
  s->setShadeBtn(true);
  s->setColor(engine::Color3B(200, 101, 255));
  stage.press(Vec2(300, 500));
  EXPECT_EQ(rec.calls, (Calls{"cancel", "down"}));
  EXPECT_FLOAT_EQ(s->getScale(), 1.1f);
  // Shading halves each channel in whole numbers: 200, 101, 255 become 100, 50, 127.
  EXPECT_EQ(s->getColor(), engine::Color3B(100, 50, 127));
  stage.move(Vec2(340, 500));  // not draggable: stays put, no move reports
  EXPECT_EQ(s->getPosition(), Vec2(300, 500));
  stage.release(Vec2(340, 500));
  EXPECT_EQ(rec.calls, (Calls{"cancel", "down", "up"}));
  EXPECT_FLOAT_EQ(s->getScale(), 1.0f);
  // The release doubles the halved values instead of recalling the old colour, so odd channels
  // come back one lower: 101 → 50 → 100 and 255 → 127 → 254.
  EXPECT_EQ(s->getColor(), engine::Color3B(200, 100, 254));
}

TEST_F(ToolSpriteTest, DragReportsEveryMoveAndTheVerdictAfterUpThenGlidesBack) {
  ToolSprite* s = addSprite();
  s->setDrag(true);
  s->setNeedDragBack(true);
  // Covers x 380..440 and y 480..540, so the first move at x 340 misses it and the next two hit
  // it.
  s->addRect(Rect(380, 480, 60, 60));
  stage.press(Vec2(300, 500));
  stage.move(Vec2(340, 500));  // outside the target
  stage.move(Vec2(400, 500));  // judge point 400,500: inside
  stage.move(Vec2(403, 502));  // a small step: no onTouchMove
  EXPECT_EQ(s->getPosition(), Vec2(403, 502));
  stage.release(Vec2(403, 502));
  // A large step gives two words, "move" and then the verdict on the targets. The last step, 3
  // points across and 2 up, gives the verdict only. On release "up" comes before "upIn0".
  EXPECT_EQ(rec.calls,
            (Calls{"down", "move", "moveOut", "move", "moveIn0", "moveIn0", "up", "upIn0"}));
  EXPECT_TRUE(s->isDragBack());
  EXPECT_TRUE(s->isEventCancelled());

  // While gliding, touches are ignored.
  stage.press(Vec2(403, 502));
  stage.release(Vec2(403, 502));
  stage.wait(0.25f);
  EXPECT_EQ(s->getPosition(), Vec2(300, 500));
  EXPECT_EQ(rec.calls.back(), "back");
  // The eight calls from the drag plus "back"; a tenth would mean that the touch during the glide
  // got through.
  EXPECT_EQ(rec.calls.size(), 9u);
  EXPECT_FALSE(s->isEventCancelled());
}

TEST_F(ToolSpriteTest, ReleaseOutsideTargetsSaysSoAndStaysWithoutDragBack) {
  ToolSprite* s = addSprite();
  s->setDrag(true);
  s->addRect(Rect(0, 0, 10, 10));
  stage.press(Vec2(300, 500));
  stage.move(Vec2(250, 450));
  stage.release(Vec2(250, 450));
  // Long enough for a glide to have finished (the drag test above allows 0.25 s), so an unwanted
  // one would show in the position.
  stage.wait(0.5f);
  EXPECT_EQ(rec.calls, (Calls{"down", "move", "moveOut", "up", "upOut"}));
  EXPECT_EQ(s->getPosition(), Vec2(250, 450));
}

TEST_F(ToolSpriteTest, SlowDragOfFivePointsPerEventMovesWithoutMoveReports) {
  ToolSprite* s = addSprite();
  s->setDrag(true);
  stage.press(Vec2(300, 500));
  // Steps are measured from the previous event and not from the press: the four add up to 20
  // points on each axis, yet no single one is large enough for "move". The position and the target
  // verdict still follow every event.
  for (int i = 1; i <= 4; ++i) stage.move(Vec2(300 + 5.0f * i, 500 - 5.0f * i));
  EXPECT_EQ(s->getPosition(), Vec2(320, 480));
  EXPECT_EQ(rec.calls, (Calls{"down", "moveOut", "moveOut", "moveOut", "moveOut"}));
}

struct AxisCase {
  eDirection direction;
  Vec2 step;  // one move event from the home position (300, 500)
  bool accepted;
};

TEST_F(ToolSpriteTest, LimitedDirectionsKeepTheirBounds) {
  // The bounds count from the home position. Sideways, 59.5 passes and 60 is refused in both
  // directions; upright, −80 and 200 still pass while −81 and 201 are refused. A refused step
  // leaves the sprite at home instead of at the bound, and movement on the other axis is dropped,
  // as the 7 and the 9 show.
  const AxisCase cases[] = {
      {eDirectionHorizontal, Vec2(60, 0), false},   {eDirectionHorizontal, Vec2(-60, 0), false},
      {eDirectionHorizontal, Vec2(59.5f, 7), true}, {eDirectionVertical, Vec2(0, -80), true},
      {eDirectionVertical, Vec2(0, 200), true},     {eDirectionVertical, Vec2(0, 201), false},
      {eDirectionVertical, Vec2(0, -81), false},    {eDirectionVertical, Vec2(9, 50), true},
  };
  for (const AxisCase& c : cases) {
    // A fresh sprite for each case, so that every step starts from home; it is removed at the end
    // of the round so that it cannot take the next press.
    ToolSprite* s = addSprite();
    s->setDrag(true);
    s->setLimitDirection(c.direction);
    stage.press(Vec2(300, 500));
    stage.move(Vec2(300, 500) + c.step);
    Vec2 expected(300, 500);
    if (c.accepted && c.direction == eDirectionHorizontal) expected.x += c.step.x;
    if (c.accepted && c.direction == eDirectionVertical) expected.y += c.step.y;
    EXPECT_EQ(s->getPosition(), expected)
        << "direction " << c.direction << " step " << c.step.x << "," << c.step.y;
    stage.release(Vec2(300, 500) + c.step);
    s->removeFromParent();
  }
  // Limited modes never report target rectangles while moving.
  for (const std::string& call : rec.calls) EXPECT_NE(call.rfind("moveOut", 0), 0u) << call;
}

TEST_F(ToolSpriteTest, WithoutDelegateTouchesFallThrough) {
  ToolSprite* s = addSprite(Vec2(300, 500), false);
  s->setDrag(true);
  int below = 0;
  auto* l = engine::EventListenerTouchOneByOne::create();
  // Counts the touches that the sprite did not claim. The lambda refers to a local variable, so
  // the listener has to be removed from the shared dispatcher before the test returns.
  l->onTouchBegan = [&](engine::Touch*, engine::Event*) {
    ++below;
    return true;
  };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 1);
  stage.press(Vec2(300, 500));
  stage.move(Vec2(350, 500));
  stage.release(Vec2(350, 500));
  EXPECT_EQ(below, 1);
  EXPECT_EQ(s->getPosition(), Vec2(300, 500));
  engine::Director::getInstance()->getEventDispatcher()->removeEventListener(l);
}

TEST_F(ToolSpriteTest, HitTestIgnoresScaleAndVisibility) {
  ToolSprite* s = addSprite();
  s->setScale(1.1f);
  // At scale 1.1 the right edge is drawn at 300 + 55 = 355, but touches are tested against the
  // unscaled edge at 350, so 353 misses.
  stage.press(Vec2(353, 500));  // inside the grown picture, outside the 100-wide one
  stage.release(Vec2(353, 500));
  EXPECT_TRUE(rec.calls.empty());
  // Right and top edges belong to the picture: 300 + 50 and 500 + 40.
  stage.press(Vec2(350, 540));  // the corner counts
  stage.release(Vec2(350, 540));
  EXPECT_EQ(rec.calls, (Calls{"cancel", "down", "up"}));
  rec.calls.clear();
  // Once hidden, the sprite reports nothing, even for a touch on its centre.
  s->setVisible(false);
  stage.press(Vec2(300, 500));
  stage.release(Vec2(300, 500));
  EXPECT_TRUE(rec.calls.empty());
}

TEST_F(ToolSpriteTest, DisabledOrNotAllowedSpriteClaimsNothing) {
  ToolSprite* s = addSprite();
  s->setSpriteEnabled(false);
  stage.press(Vec2(300, 500));
  stage.release(Vec2(300, 500));
  s->setSpriteEnabled(true);
  // Enabled again but not allowed to be touched: either switch alone is enough to keep the sprite
  // silent.
  s->setAllowTouch(false);
  stage.press(Vec2(300, 500));
  stage.release(Vec2(300, 500));
  EXPECT_TRUE(rec.calls.empty());
}

TEST_F(ToolSpriteTest, OverlappingTargetsFirstAddedWins) {
  ToolSprite* s = addSprite();
  s->setDrag(true);
  s->addRect(Rect(350, 450, 100, 100));
  s->addRect(Rect(380, 480, 40, 40));
  stage.press(Vec2(300, 500));
  stage.move(Vec2(400, 500));
  stage.release(Vec2(400, 500));
  // (400, 500) lies in both rectangles, and the search stops at the first one in the order of
  // adding, not at the smaller one.
  EXPECT_EQ(s->isInRect(Vec2(400, 500)), 0);
  EXPECT_EQ(rec.calls.back(), "upIn0");
  // Indices start from 0 again after clearing, so swapping the order of adding swaps which
  // rectangle is reported.
  s->clearRect();
  s->addRect(Rect(380, 480, 40, 40));
  s->addRect(Rect(350, 450, 100, 100));
  EXPECT_EQ(s->isInRect(Vec2(400, 500)), 0);
  EXPECT_EQ(s->isInRect(Vec2(440, 540)), 1);
  // −1 stands for a point in no rectangle; 460 lies beyond the right edge of the larger one, at
  // 450.
  EXPECT_EQ(s->isInRect(Vec2(460, 540)), -1);
}

TEST_F(ToolSpriteTest, MoveRectPinsOnlyTheAxisThatLeavesIt) {
  ToolSprite* s = addSprite();
  s->setDrag(true);
  s->setMoveRect(Rect(200, 400, 200, 200));  // x 200..400, y 400..600
  stage.press(Vec2(300, 500));
  stage.move(Vec2(380, 530));
  EXPECT_EQ(s->getPosition(), Vec2(380, 530));
  stage.move(Vec2(430, 540));  // next (430, 540): x leaves, y would stay inside
  // x is pinned to the edge at 400, and y keeps 530 for this event although 540 would fit.
  EXPECT_EQ(s->getPosition(), Vec2(400, 530));
  // The step from the last touch, (−10, −240), is added to the sprite's place (400, 530) and not
  // to the finger's, which gives (390, 290). y is pinned to 400, and this time x does not move.
  stage.move(Vec2(420, 300));  // next (390, 290): y leaves below
  EXPECT_EQ(s->getPosition(), Vec2(400, 400));
  stage.release(Vec2(420, 300));
  // No rectangle callbacks for the pinned events.
  EXPECT_EQ(rec.calls, (Calls{"down", "move", "moveOut", "move", "move", "up", "upOut"}));
}

TEST_F(ToolSpriteTest, GlideBackWithoutDelegateDoesNotCrash) {
  ToolSprite* s = addSprite(Vec2(300, 500), false);
  // Moving the sprite once it is on the stage does not change its home, so the glide still ends at
  // (300, 500).
  s->setPosition(Vec2(100, 100));
  s->setDragBack(true);
  s->moveBack();
  EXPECT_TRUE(s->isEventCancelled());
  stage.wait(0.3f);
  EXPECT_EQ(s->getPosition(), Vec2(300, 500));
  EXPECT_FALSE(s->isEventCancelled());
}

TEST_F(ToolSpriteTest, MoveBackNeedsDragBack) {
  ToolSprite* s = addSprite();
  s->setPosition(Vec2(100, 100));
  // Without setDragBack(true) the call does nothing: no glide and no "back".
  s->moveBack();
  stage.wait(0.3f);
  EXPECT_EQ(s->getPosition(), Vec2(100, 100));
  EXPECT_TRUE(rec.calls.empty());
}

TEST_F(ToolSpriteTest, ReenteringTheStageKeepsOneListener) {
  ToolSprite* s = addSprite();
  // A swallowed touch would stop at the first listener and hide a second one. Without swallowing,
  // a doubled listener would show up as doubled words.
  s->setSwallowTouch(false);
  // Keeps the sprite alive while it has no parent; the extra reference is given back once the
  // layer holds it again.
  s->retain();
  s->removeFromParentAndCleanup(false);
  stage.layer->addChild(s);
  s->release();
  stage.press(Vec2(300, 500));
  stage.release(Vec2(300, 500));
  EXPECT_EQ(rec.calls, (Calls{"cancel", "down", "up"}));
}

TEST_F(ToolSpriteTest, RemovedInOnTouchUpIsSafe) {
  struct Remover : Recorder {
    void onTouchUp(ToolSprite* s, engine::Touch* t) override {
      Recorder::onTouchUp(s, t);
      s->removeFromParent();
    }
  } remover;
  ToolSprite* s = addSprite(Vec2(300, 500), false);
  s->setDrag(true);
  s->setDelegate(&remover);
  stage.press(Vec2(300, 500));
  stage.release(Vec2(300, 500));
  stage.step();
  // "upOut" still arrives after the delegate has taken the sprite off the layer, so the sprite
  // must outlive the rest of its own touch handling.
  EXPECT_EQ(remover.calls, (Calls{"down", "up", "upOut"}));
  EXPECT_EQ(stage.layer->getChildrenCount(), 0u);
}

TEST_F(ToolSpriteTest, MissingPictureGivesNull) {
  EXPECT_EQ(ToolSprite::create(stage.pictures.dir() + "nothing.png"), nullptr);
}

// On a phone the layout area sits 88.9 points up the design area: judge
// points, targets and move rectangles are in layout coordinates.
TEST(ToolSpriteOffset, RectanglesAndJudgePointUseLayoutCoordinates) {
  WidgetStage stage(Size(1080, 1920));
  ASSERT_NEAR(g_oOffset.y, 88.89f, 0.01f);
  Recorder rec;
  std::string file = stage.pictures.make("tool.png", 100, 80);
  ToolSprite* s = ToolSprite::create(file);
  s->setDelegate(&rec);
  s->setDrag(true);
  s->setPosition(Vec2(300, 500) + g_oOffset);
  stage.layer->addChild(s);
  EXPECT_NEAR(s->getJudgePosition().y, 500, 1e-3);

  engine::Sprite* plate = engine::Sprite::create(file);
  plate->setPosition(Vec2(500, 200) + g_oOffset);
  stage.layer->addChild(plate);
  s->addRectByNode(plate);
  Rect r = s->getRects().at(0);
  EXPECT_NEAR(r.origin.x, 450, 1e-3);
  EXPECT_NEAR(r.origin.y, 160, 1e-3);
  EXPECT_NEAR(r.size.height, 80, 1e-3);

  s->setMoveRectByNode(plate, 0, 0, 10, 0);
  // The node's width plus the extra: 100 + 10. The height also takes in the offset at both ends:
  // 80 + 2 × 88.89 ≈ 257.8.
  EXPECT_NEAR(s->getMoveRect().size.width, 110, 1e-3);
  EXPECT_NEAR(s->getMoveRect().size.height, 80 + 2 * g_oOffset.y, 1e-3);
  // A zero rectangle means no limit, so the drag at the end can reach the plate.
  s->setMoveRect(Rect::ZERO);

  // Response point at the picture's left edge: the judge point moves with it.
  s->setResponsePoint(Vec2(0, 0.5f));
  EXPECT_NEAR(s->getJudgePosition().x, 250, 1e-3);
  s->setResponsePoint(Vec2(0.5f, 0.5f));

  // These are layout coordinates. In design coordinates the picture begins at 588.9 − 40 = 548.9,
  // so a y of 500 would miss it.
  stage.harness.press(300, 500);
  stage.harness.move(500, 200);
  stage.harness.release();
  EXPECT_EQ(rec.calls.back(), "upIn0");
}

}  // namespace
