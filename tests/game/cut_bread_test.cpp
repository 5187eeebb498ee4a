// The cut bread screen through the real game: AppDelegate's start-up, real
// content, touches through the input path, the recording sound system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AdapterScreen.h"
#include "ChooseMeatLayer.h"
#include "CutBreadLayer.h"
#include "Dialog.h"
#include "GameData.h"
#include "HomeLayer.h"
#include "LockScreenLayer.h"
#include "SceneManager.h"
#include "engine/director/Director.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/MenuItemSprite.h"
#include "support/AudioCalls.h"
#include "support/GameTestSupport.h"
#include "support/Sawing.h"
#include "utils/KnifeSprite.h"

using engine::Director;
using engine::Size;
using engine::Vec2;
using game_test::effectsPlayed;
using game_test::SawResult;

namespace {

constexpr float kKnifeArrives = 0.5f + 0.9f;  // after the screen starts running
constexpr int kCinnamonKnifeZ = 100;
// The upright knife saws down and up its line in short strokes; each of
// its cuts takes about nine.
constexpr int kCinnamonStrokes = 12;
constexpr float kCinnamonStroke = 60;

class CutBreadTest : public ::testing::Test {
 protected:
  void TearDown() override { resetPlayState(); }

  // Boots the game, leaves the loading screen and fades to the cut bread
  // screen for `bread`; returns when the fade is over.
  void open(int bread, Size frame = Size(640, 960)) {
    h.reset();  // one harness at a time
    h = std::make_unique<testing_support::Harness>(frame, game_test::makeGame);
    ASSERT_TRUE(h->booted());
    h->step(1);
    Director::getInstance()->replaceScene(engine::Scene::create());
    h->step(1);
    g_iBreadIndex = bread;
    SceneManager::getInstance()->enterCutBreadScene();
    h->wait(game_test::kFadeSeconds + 2.0f / 60);
    layer = game_test::screen<CutBreadLayer>(*h);
    ASSERT_TRUE(layer);
    knife = layer->getKnife();
    ASSERT_TRUE(knife);
    started = game_test::kFadeSeconds + 2.0f / 60;
  }

  void waitUntil(float secondsAfterStart) {
    if (secondsAfterStart > started) h->wait(secondsAfterStart - started);
    started = std::max(started, secondsAfterStart);
  }

  Vec2 toLayout(const Vec2& design) const { return design - g_oOffset; }
  Vec2 handle() const { return toLayout(game_test::knifeHandle(layer)); }

  SawResult saw(int strokes, float length = 120, float step = 10, bool pressFirst = true) {
    return game_test::sawFromHandle(*h, layer, strokes, length, step, pressFirst);
  }

  bool shows(engine::Sprite* sprite, const std::string& file) const {
    return sprite && sprite->getTexture() == engine::TextureCache::getInstance()->addImage(file);
  }

  std::unique_ptr<testing_support::Harness> h;
  CutBreadLayer* layer = nullptr;
  KnifeSprite* knife = nullptr;
  float started = 0;
};

struct OneCutCase {
  int bread;
  Vec2 knifeRest;  // layout units
  Vec2 pieceRest;
  float pieceTurn;  // degrees, clockwise positive
  Vec2 pieceMove;
};

// Each knife comes 800 to the left of where it starts, except that its
// handle stays whole on the screen: at 640 wide it rests at 572 at most.
const OneCutCase kOneCut[] = {
    {0, {572, 470}, {250, 500}, -11, {-65, 60}}, {1, {572, 470}, {250, 500}, -11, {-65, 60}},
    {2, {572, 470}, {250, 500}, -11, {-65, 60}}, {3, {572, 470}, {253, 546}, -11, {-65, 60}},
    {5, {572, 500}, {220, 530}, -13, {-65, 40}}, {6, {572, 470}, {250, 500}, -11, {-65, 60}},
    {7, {572, 470}, {250, 500}, -11, {-65, 60}}, {8, {572, 470}, {250, 500}, -11, {-65, 60}},
};

class OneCutBread : public CutBreadTest, public ::testing::WithParamInterface<OneCutCase> {};

TEST_P(OneCutBread, SawingCutsOnceWhenTheKnifeIsFarEnoughThenChooseMeatFollows) {
  const OneCutCase& c = GetParam();
  open(c.bread);
  waitUntil(kKnifeArrives + 0.1f);
  ASSERT_EQ(layer->getLockScreenLayer(), nullptr) << "the lock goes when the knife has arrived";
  EXPECT_NEAR(toLayout(knife->getPosition()).x, c.knifeRest.x, 0.01);
  EXPECT_NEAR(toLayout(knife->getPosition()).y, c.knifeRest.y, 0.01);
  ASSERT_TRUE(layer->getCutLine());
  h->audio().clear();

  // Left and right from the handle along the dotted line: the knife goes
  // with the finger and sawing carries it into the loaf, 300 past its rest.
  const float restX = c.knifeRest.x + g_oOffset.x;
  SawResult r = saw(6);
  ASSERT_GE(r.cutInStroke, 1) << "no cut after six strokes; the knife got to x "
                              << r.xBefore.back() - g_oOffset.x;
  EXPECT_GT(r.movesFollowed, r.moves / 2) << "the knife stays under the finger";
  for (float x : r.xBefore) ASSERT_GE(x, restX - 300.0f);
  EXPECT_LT(r.xAtCut, restX - 300.0f);
  EXPECT_FALSE(knife->isSpriteEnabled());
  EXPECT_EQ(layer->getCutLine(), nullptr);
  EXPECT_EQ(effectsPlayed(h->audio(), "pass.mp3"), 1);
  EXPECT_TRUE(game_test::findIn<engine::ParticleSystem>(layer));

  // The rest of the stroke does nothing more.
  Vec2 finger = handle();
  for (int i = 1; i <= 10; ++i) h->move(finger.x - 10 * i, finger.y);
  h->release();
  EXPECT_EQ(layer->getCutCount(), 1);
  EXPECT_EQ(effectsPlayed(h->audio(), "pass.mp3"), 1);

  engine::Sprite* piece = layer->getBreadPiece();
  Vec2 pieceBefore = toLayout(piece->getPosition());
  EXPECT_NEAR(pieceBefore.x, c.pieceRest.x, 0.01);
  EXPECT_NEAR(pieceBefore.y, c.pieceRest.y, 0.01);
  h->wait(0.4f);
  h->screenshot(std::string("cut_") + bread_prefix[c.bread]);
  EXPECT_NEAR(piece->getRotation(), c.pieceTurn, 0.01);
  EXPECT_NEAR(piece->getPositionX() - g_oOffset.x, c.pieceRest.x + c.pieceMove.x, 0.01);
  EXPECT_NEAR(piece->getPositionY() - g_oOffset.y, c.pieceRest.y + c.pieceMove.y, 0.01);

  h->wait(0.45f);
  EXPECT_NEAR(knife->getPositionX(), r.xAtCut + 800, 0.01) << "the knife leaves to the right";
  EXPECT_EQ(g_iBreadIndex, c.bread);
  h->wait(game_test::kFadeSeconds + 0.1f);
  EXPECT_TRUE(game_test::screen<ChooseMeatLayer>(*h));
}

INSTANTIATE_TEST_SUITE_P(EightBreads, OneCutBread, ::testing::ValuesIn(kOneCut),
                         [](const ::testing::TestParamInfo<OneCutCase>& info) {
                           return std::string(bread_prefix[info.param.bread]);
                         });

// Back pressed just after the cut, answered while the knife glides off: the
// screen waits for the answer; "yes" ends at home, "no" goes on to the meat.
TEST_F(CutBreadTest, TheBackQuestionAnsweredAsTheKnifeLeavesIsHeard) {
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    open(1);
    waitUntil(kKnifeArrives + 0.1f);
    ASSERT_GE(saw(6).cutInStroke, 1);
    h->release();
    h->keyBack();
    Dialog* question = game_test::findIn<Dialog>(layer);
    ASSERT_TRUE(question);
    // Yes as late as it can come (its dialog closes after the knife has
    // gone); no long after.
    h->wait(yes ? 0.6f : 2.5f);
    ASSERT_EQ(game_test::screen<CutBreadLayer>(*h), layer);
    ASSERT_FALSE(game_test::inTransition(*h));
    engine::Node* answer = yes ? static_cast<engine::Node*>(question->getPositiveItem())
                               : static_cast<engine::Node*>(question->getNegativeItem());
    Vec2 at = answer->convertToWorldSpace(
                  Vec2(answer->getContentSize().width / 2, answer->getContentSize().height / 2)) -
              g_oOffset;
    h->tap(at.x, at.y);
    h->wait(0.5f + game_test::kFadeSeconds + 0.2f);
    h->wait(2.0f);  // long after the screen's own change would have come
    EXPECT_EQ(game_test::screen<HomeLayer>(*h) != nullptr, yes);
    EXPECT_EQ(game_test::screen<ChooseMeatLayer>(*h) != nullptr, !yes);
    EXPECT_EQ(g_iBreadIndex, yes ? -1 : 1);
  }
}

// Most of the way there the knife takes the finger (by the time the fade
// is over), comes to rest at once, and the stroke begun then saws.
TEST_F(CutBreadTest, AStrokeBegunWhileTheKnifeSettlesCounts) {
  open(0);
  waitUntil(1.1f);
  ASSERT_GT(std::fabs(toLayout(knife->getPosition()).x - 572), 1) << "still settling";
  EXPECT_FALSE(layer->getLockScreenLayer());
  Vec2 finger = handle();
  h->press(finger.x, finger.y);
  EXPECT_NEAR(toLayout(knife->getPosition()).x, 572, 0.01) << "at rest at the touch";
  SawResult r = saw(6, 120, 10, false);
  h->release();
  EXPECT_GT(r.movesFollowed, 10);
  EXPECT_GE(r.cutInStroke, 1) << "the stroke begun while it settled cuts";
}

// Pushed right the knife stops with its handle whole on the screen, and the
// hint's hand by it stays on the screen too; also on a wider frame.
TEST_F(CutBreadTest, PushedRightTheKnifeKeepsItsHandleAndItsHintOnTheScreen) {
  for (Size frame : {Size(640, 960), Size(1536, 2048)}) {
    game_test::RestoreDesign restore;
    open(0, frame);
    waitUntil(kKnifeArrives + 0.1f);
    Director* d = Director::getInstance();
    float right = d->getVisibleOrigin().x + d->getVisibleSize().width;
    Vec2 finger = handle();
    h->press(finger.x, finger.y);
    for (int i = 1; i <= 30; ++i) h->move(finger.x + 10 * i, finger.y);
    h->release();
    // The handle ends 64 right of the knife's position, its outline 3 more.
    EXPECT_LE(knife->getPositionX() + 67, right) << frame.width;
    EXPECT_GT(knife->getPositionX() + 67, right - 10) << frame.width << ": pushed to the edge";
    h->wait(5.5f);
    engine::Sprite* hand = layer->getHandTip();
    ASSERT_TRUE(hand && hand->isVisible()) << frame.width;
    for (int i = 0; i < 90; ++i, h->step(1)) {
      engine::Rect box = hand->getBoundingBox();
      ASSERT_LE(box.getMaxX(), right + 0.5f) << frame.width << " frame " << i;
      ASSERT_GE(box.getMinX(), d->getVisibleOrigin().x - 0.5f) << frame.width << " frame " << i;
    }
  }
}

TEST_F(CutBreadTest, KnifeRefusesTouchesAfterTheLastCut) {
  open(1, Size(1080, 1920));  // and with a layout offset
  waitUntil(kKnifeArrives + 0.1f);
  SawResult r = saw(6);
  ASSERT_GE(r.cutInStroke, 1);
  h->release();
  h->step(1);
  // A new stroke on the leaving knife: it slides off untouched.
  SawResult again = saw(1, 30, 6);
  h->release();
  EXPECT_EQ(again.moves, 10);
  EXPECT_EQ(again.movesFollowed, 0);
  EXPECT_FALSE(knife->isSpriteEnabled());
  h->wait(0.8f);
  EXPECT_NEAR(knife->getPositionX(), r.xAtCut + 800, 0.01);
  EXPECT_EQ(layer->getCutCount(), 1);
}

TEST_F(CutBreadTest, CinnamonSwirlBreadShowsFiveStatesAndNeedsTwoCuts) {
  open(CutBreadLayer::kCinnamonSwirlBread);
  const std::string f = "cinnamon_swirl_bread/";
  // Whole: the loaf under two overlays.
  EXPECT_TRUE(shows(layer->getBreadMain(), f + "bread.png"));
  EXPECT_TRUE(shows(layer->getBreadPiece(), f + "bread_temp.png"));
  EXPECT_TRUE(shows(layer->getBreadExtra(), f + "bread_temp.png"));
  EXPECT_TRUE(shows(layer->getCutLine(), f + "line.png"));
  waitUntil(kKnifeArrives + 0.1f);
  h->screenshot("cut_cinnamon_1_whole");
  EXPECT_NEAR(toLayout(knife->getPosition()).x, 330, 0.01);
  EXPECT_EQ(knife->getLocalZOrder(), kCinnamonKnifeZ);

  // First touch.
  Vec2 finger = handle();
  h->press(finger.x, finger.y);
  EXPECT_TRUE(shows(layer->getBreadMain(), f + "bread_0.png"));
  EXPECT_TRUE(shows(layer->getBreadExtra(), f + "bread_2.png"));
  EXPECT_EQ(knife->getLocalZOrder(), 10);
  h->screenshot("cut_cinnamon_2_first_touch");
  h->release();

  // First cut: the right end comes off, a second line shows.
  h->audio().clear();
  SawResult first = saw(kCinnamonStrokes, kCinnamonStroke);
  h->release();
  ASSERT_GE(first.cutInStroke, 1);
  h->screenshot("cut_cinnamon_3_first_cut");
  for (float x : first.xBefore) ASSERT_LE(std::fabs(x - (310 + g_oOffset.x)), 45.0f);
  EXPECT_TRUE(shows(layer->getBreadExtra(), f + "bread_2_h.png"));
  ASSERT_TRUE(layer->getCutLine());
  EXPECT_TRUE(shows(layer->getCutLine(), f + "line_1.png"));
  EXPECT_EQ(effectsPlayed(h->audio(), "pass.mp3"), 0) << "the first cut is not the end";
  h->wait(0.3f + 2.0f / 60);
  EXPECT_TRUE(knife->isSpriteEnabled());
  EXPECT_NEAR(toLayout(knife->getPosition()).x, 241.5f, 0.01);
  EXPECT_EQ(knife->getLocalZOrder(), kCinnamonKnifeZ);
  EXPECT_TRUE(game_test::screen<CutBreadLayer>(*h));

  // Second touch.
  finger = handle();
  h->press(finger.x, finger.y);
  EXPECT_TRUE(shows(layer->getBreadMain(), f + "bread_h.png"));
  EXPECT_TRUE(shows(layer->getBreadPiece(), f + "bread_1.png"));
  EXPECT_EQ(layer->getBreadPiece()->getLocalZOrder(), 40);
  EXPECT_EQ(layer->getBreadExtra()->getLocalZOrder(), 20);
  h->screenshot("cut_cinnamon_4_second_touch");

  // Second cut: the slice stands alone and the screen moves on.
  SawResult second = saw(kCinnamonStrokes, kCinnamonStroke, 10, false);
  h->release();
  ASSERT_GE(second.cutInStroke, 1);
  h->step(20);
  h->screenshot("cut_cinnamon_5_second_cut");
  EXPECT_GT(std::fabs(second.xAtCut - (150 + g_oOffset.x)), 120.0f);
  EXPECT_TRUE(shows(layer->getBreadPiece(), f + "bread_1_h.png"));
  EXPECT_EQ(layer->getCutLine(), nullptr);
  EXPECT_EQ(effectsPlayed(h->audio(), "pass.mp3"), 1);
  EXPECT_EQ(layer->getCutCount(), 2);
  h->wait(0.8f + 0.2f - 20.0f / 60 + game_test::kFadeSeconds + 0.1f);
  EXPECT_TRUE(game_test::screen<ChooseMeatLayer>(*h));
}

TEST_F(CutBreadTest, HintShowsByTheKnifeAfterFiveIdleSeconds) {
  open(0);
  engine::Sprite* hand = layer->getHandTip();
  ASSERT_TRUE(hand);
  waitUntil(kKnifeArrives + 4.9f);
  EXPECT_FALSE(hand->isVisible() && hand->getOpacity() > 0);
  waitUntil(kKnifeArrives + 5.3f);
  EXPECT_TRUE(hand->isVisible());
  EXPECT_GT(hand->getOpacity(), 0);
  // On the handle, then sawing along the line: left of it and back.
  EXPECT_NEAR(hand->getPositionX(), game_test::knifeHandle(layer).x, 10);
  float minX = hand->getPositionX();
  for (int i = 0; i < 90; ++i, h->step(1)) minX = std::min(minX, hand->getPositionX());
  EXPECT_LT(minX, game_test::knifeHandle(layer).x - 100);
  EXPECT_EQ(hand->getPositionY(), game_test::knifeHandle(layer).y);

  // A touch on the knife before the hint starts the count again.
  open(0);
  hand = layer->getHandTip();
  waitUntil(5.0f);
  Vec2 finger = handle();
  h->press(finger.x, finger.y);
  h->release();
  EXPECT_FALSE(hand->isVisible());
  h->wait(4.8f);
  EXPECT_FALSE(hand->isVisible() && hand->getOpacity() > 0);
  h->wait(0.5f);
  EXPECT_TRUE(hand->isVisible());
  EXPECT_GT(hand->getOpacity(), 0);
}

// A touch while the hint plays hides it for good: the next hint comes five
// idle seconds after the touch, not five after the hidden one would have
// ended (2.85 s after it began).
TEST_F(CutBreadTest, ATouchDuringTheHintStartsTheCountFromTheTouch) {
  open(0);
  engine::Sprite* hand = layer->getHandTip();
  ASSERT_TRUE(hand);
  auto shown = [hand] { return hand->isVisible() && hand->getOpacity() > 0; };
  waitUntil(kKnifeArrives + 5.5f);
  ASSERT_TRUE(shown());
  Vec2 finger = handle();
  h->press(finger.x, finger.y);
  h->release();
  EXPECT_FALSE(hand->isVisible());
  int frames = 0;
  for (; !shown() && frames < 10 * 60; ++frames) h->step(1);
  EXPECT_NEAR(frames / 60.0f, 5.0f, 0.1f);
}

}  // namespace
