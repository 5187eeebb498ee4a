// The fry meat screen played through the real input path: taps, drags and
// device readings go in the way the platform sends them, on the headless GL
// view, with the recording sound system listening.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "AdapterScreen.h"
#include "AppDelegate.h"
#include "BaseLayer.h"
#include "DecorationLayer.h"
#include "Dialog.h"
#include "FlipLesson.h"
#include "GameData.h"
#include "HomeLayer.h"
#include "SceneManager.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/director/Director.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/MenuItemSprite.h"
#include "fryMeatLayer.h"
#include "platform/shell/Input.h"
#include "support/GameTestSupport.h"
#include "support/Harness.h"
#include "support/gl_context.h"

using namespace engine;

namespace {

// Where the screen puts things, in layout units.
const Vec2 kBottle(320, 774);
const Vec2 kKnob(428, 167.5f);
const Vec2 kRawPiece(328, 790);  // on its plate, after the slide in
const Vec2 kPan(320, 460);
const Vec2 kPieceInPan(310, 490);
const Vec2 kPlateDown(fryMeatLayer::kPlateDownX, fryMeatLayer::kPlateDownY);
// The fingertip of the tap hint: the chicken breast's lower right edge in
// the pan (450 x 198 at 0.85 around (310, 490)), 70 and 40 inside.
const Vec2 kTapOnPiece(310 + 450 * 0.85f / 2 - 70, 490 - 198 * 0.85f / 2 + 40);

class FryMeatTest : public ::testing::Test {
 protected:
  explicit FryMeatTest(Size frame = Size(640, 960), int meat = 1) : harness_(frame), meat_(meat) {}

  void SetUp() override {
    ASSERT_TRUE(harness_.booted());
    FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
    AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
    sound_ = &harness_.audio();
    g_iMeatIndex = meat_;  // chicken breast unless a test chooses another
    SceneManager::getInstance()->enterFryMeatScene();
    harness_.step();
    layer_ = harness_.find<fryMeatLayer>();
    ASSERT_NE(layer_, nullptr);
  }

  void TearDown() override {
    Director::getInstance()->reset();
    Director::getInstance()->setDesignResolutionSize(640, 960, ResolutionPolicy::SHOW_ALL);
    g_oOffset = Vec2::ZERO;
    g_iMeatIndex = -1;
  }

  void tap(Vec2 p) { harness_.tap(p.x, p.y); }
  void drag(Vec2 from, Vec2 to) { harness_.drag(from.x, from.y, to.x, to.y, 0.5f); }
  void wait(float s) { harness_.wait(s); }
  void reading(double y) {
    shell::input::acceleration(0, y, -1);
    harness_.step();
  }

  // Layout position of a node's anchor.
  static Vec2 layoutPos(Node* n) {
    return n->getParent()->convertToWorldSpace(n->getPosition()) - g_oOffset;
  }
  static Vec2 layoutCentre(Node* n) {
    Size s = n->getContentSize();
    return n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)) - g_oOffset;
  }
  bool locked() const { return layer_->getLockScreenLayer() != nullptr; }
  bool shows(const char* picture) const {
    Texture2D* t = TextureCache::getInstance()->addImage(picture);
    return t && layer_->getMeat() && layer_->getMeat()->getTexture() == t;
  }

  // Names of the looping effects that were started and not stopped since.
  std::set<std::string> loopsPlaying() const {
    std::vector<std::pair<unsigned, std::string>> loops;
    unsigned id = 0;
    for (const AudioCall& c : sound_->calls()) {
      if (c.name == "playEffect") {
        ++id;  // the recorder counts ids from 1
        if (c.args[1] == "true") loops.push_back({id, c.args[0]});
      } else if (c.name == "stopEffect") {
        unsigned stopped = unsigned(std::stoul(c.args[0]));
        loops.erase(std::remove_if(loops.begin(), loops.end(),
                                   [&](const auto& l) { return l.first == stopped; }),
                    loops.end());
      } else if (c.name == "stopAllEffects") {
        loops.clear();
      }
    }
    std::set<std::string> names;
    for (const auto& l : loops) names.insert(l.second.substr(l.second.rfind('/') + 1));
    return names;
  }
  int played(const std::string& name) const {
    int n = 0;
    for (const AudioCall& c : sound_->calls())
      n += c.name == "playEffect" && c.args[0].size() >= name.size() &&
           c.args[0].compare(c.args[0].size() - name.size(), name.size(), name) == 0;
    return n;
  }

  // The road, step by step; each ends when the screen waits for the player.
  void bottleArrives() { wait(2.5f); }
  void pourOil() {
    tap(kBottle);
    wait(2.6f);
  }
  void lightStove() {
    tap(kKnob);
    wait(2.9f);
  }
  void toStove() {
    bottleArrives();
    pourOil();
    lightStove();
  }
  void intoPan() {
    drag(kRawPiece, kPan);
    wait(0.4f);
  }
  void flipByTap() {
    tap(kPieceInPan);
    wait(1.9f);
  }
  void plateArrives() { wait(1.5f); }
  void ontoPlate() {
    drag(kPieceInPan, kPlateDown);
    wait(1.6f);
  }
  // A piece from its arrival on the plate to its departure.
  void fryPiece() {
    intoPan();
    for (int i = 0; i < 3; ++i) flipByTap();
    plateArrives();
    ontoPlate();
    wait(1.5f);  // the next plate, if any, slides in
  }

  // The whole screen's work up to the last piece's drop on its plate.
  void threePiecesFriedTheLastDraggedOntoItsPlate() {
    toStove();
    fryPiece();
    fryPiece();
    intoPan();
    for (int i = 0; i < 3; ++i) flipByTap();
    plateArrives();
    drag(kPieceInPan, kPlateDown);
  }

  // Times (s from now) at which the node comes into sight, over `seconds`.
  std::vector<float> sightings(const std::function<Node*()>& node, float seconds) {
    std::vector<float> times;
    bool seen = false;
    int frames = int(seconds * 60 + 0.5f);
    for (int i = 1; i <= frames; ++i) {
      harness_.step();
      Node* n = node();
      bool now = n && n->isVisible() && n->getOpacity() > 0;
      if (now && !seen) times.push_back(i / 60.0f);
      seen = now;
    }
    return times;
  }

  testing_support::Harness harness_;
  int meat_;
  RecordingBackend* sound_ = nullptr;
  fryMeatLayer* layer_ = nullptr;
};

TEST_F(FryMeatTest, NothingReactsWhileTheBottleAndPanArrive) {
  wait(1.0f);
  EXPECT_TRUE(locked());
  tap(Vec2(320 + 300, 774));  // where the bottle is passing
  tap(kKnob);
  wait(1.5f);
  EXPECT_FALSE(locked());
  EXPECT_EQ(played("pour_oil.mp3"), 0);
  EXPECT_EQ(played("open_fire.mp3"), 0);
  EXPECT_FALSE(layer_->getNextBtnVisible());
}

TEST_F(FryMeatTest, TouchingTheBottlePoursAndOnlyThenEnablesTheKnob) {
  bottleArrives();
  tap(kKnob);  // not yet: the knob waits for the oil
  EXPECT_EQ(played("open_fire.mp3"), 0);
  tap(kBottle);
  wait(1.0f);  // moved over the pan and tipped
  EXPECT_EQ(loopsPlaying(), std::set<std::string>{"pour_oil.mp3"});
  tap(kKnob);  // still pouring
  EXPECT_EQ(played("open_fire.mp3"), 0);
  wait(1.6f);
  EXPECT_TRUE(loopsPlaying().empty());
  EXPECT_EQ(played("pour_oil.mp3"), 1);
  tap(kBottle);  // the bottle has gone: no second pour
  wait(1.0f);
  EXPECT_EQ(played("pour_oil.mp3"), 1);
  tap(kKnob);
  EXPECT_EQ(played("open_fire.mp3"), 1);
}

TEST_F(FryMeatTest, FirstKnobReleaseLightsTheStoveAndBringsPieceOne) {
  bottleArrives();
  pourOil();
  tap(kKnob);
  wait(0.3f);
  tap(kKnob);  // disabled while it turns
  EXPECT_EQ(played("open_fire.mp3"), 1);
  wait(2.6f);
  EXPECT_TRUE(layer_->isFireOn());
  EXPECT_TRUE(layer_->getFlame()->isVisible());
  EXPECT_FLOAT_EQ(layer_->getFlame()->getScale(), 1.0f);
  EXPECT_EQ(loopsPlaying(), std::set<std::string>{"fire.mp3"});
  ASSERT_NE(layer_->getMeat(), nullptr);
  EXPECT_EQ(layer_->getMeatCount(), 1);
  EXPECT_TRUE(shows("fryMeat/chicken_breast.png"));
  Vec2 at = layoutPos(layer_->getMeat());
  EXPECT_NEAR(at.x, kRawPiece.x, 0.5f);
  EXPECT_NEAR(at.y, kRawPiece.y, 0.5f);
  EXPECT_FALSE(locked());
}

TEST_F(FryMeatTest, RawPieceDroppedOutsideTheFlameGoesBackToItsPlate) {
  toStove();
  drag(kRawPiece, Vec2(100, 760));  // beside the flame's box
  wait(0.4f);
  Vec2 at = layoutPos(layer_->getMeat());
  EXPECT_NEAR(at.x, kRawPiece.x, 0.5f);
  EXPECT_NEAR(at.y, kRawPiece.y, 0.5f);
  EXPECT_FLOAT_EQ(layer_->getMeat()->getScale(), 0.8f);
  EXPECT_TRUE(shows("fryMeat/chicken_breast.png"));
  EXPECT_EQ(played("fry_meat.mp3"), 0);
  intoPan();  // and it still goes in afterwards
  EXPECT_TRUE(shows("chicken_breast_0.png"));
  EXPECT_EQ(loopsPlaying(), (std::set<std::string>{"fire.mp3", "fry_meat.mp3"}));
  EXPECT_NE(layer_->getBubbles(), nullptr);
}

// The oil lives once poured, and round a frying piece it boils smoothly: in
// a band of it no two frames in a row are the same (two pictures swapped
// every 0.16 s would hold for ten, a flat disc for ever).
TEST_F(FryMeatTest, OilAndItsBubblesMoveEveryFrame) {
  // Below the piece, inside the pan (frame pixels, top left).
  auto heldFrames = [&] {
    auto same = [&](const Image& a, const Image& b) {
      for (int y = 960 - 400; y < 960 - 340; y += 2)
        for (int x = 130; x < 490; x += 2)
          if (!gltest::near(harness_.pixelAt(a, x, y), harness_.pixelAt(b, x, y), 0)) return false;
      return true;
    };
    Image before = harness_.capture();
    int held = 0;
    for (int frame = 0; frame < 30; ++frame) {
      harness_.step();
      Image now = harness_.capture();
      held += same(before, now);
      before = std::move(now);
    }
    return held;
  };
  toStove();
  ASSERT_EQ(layer_->getBubbles(), nullptr);
  EXPECT_EQ(heldFrames(), 0) << "the oil alone";
  intoPan();
  ASSERT_NE(layer_->getBubbles(), nullptr);
  Sprite* oil = layer_->getOilInPan();
  oil->pause();
  for (Node* child : oil->getChildren()) child->pause();
  EXPECT_EQ(heldFrames(), 0) << "the bubbles alone";
}

// The lesson takes no touch: the tap on the piece or the jerk it shows
// flips the piece and closes it. It shows until the first flip of the run,
// then on no piece and no other sandwich.
struct LessonCase {
  const char* name;
  bool jerk;
};
void PrintTo(const LessonCase& c, std::ostream* os) { *os << c.name; }

class FryMeatLesson : public FryMeatTest, public ::testing::WithParamInterface<LessonCase> {
 protected:
  void TearDown() override {
    FlipLesson::forget();
    FryMeatTest::TearDown();
  }
};

TEST_P(FryMeatLesson, TheMoveItShowsFlipsThePieceAndClosesItForTheRun) {
  toStove();
  intoPan();
  ASSERT_NE(layer_->getLesson(), nullptr);
  EXPECT_EQ(harness_.find<Dialog>(), nullptr) << "a card that takes the touches";
  EXPECT_TRUE(layer_->canFlip());
  EXPECT_TRUE(Device::isAccelerometerEnabled());
  if (GetParam().jerk)
    harness_.shake();
  else
    tap(kPieceInPan);
  wait(0.4f);
  EXPECT_EQ(layer_->getLesson(), nullptr);
  EXPECT_EQ(harness_.find<FlipLesson>(), nullptr) << "the card is still drawn";
  EXPECT_TRUE(FlipLesson::learned());
  wait(0.8f);
  EXPECT_EQ(layer_->getFryFrame(), 1);
  EXPECT_TRUE(layer_->canFlip()) << "the next flip is armed";
  for (int i = 0; i < 2; ++i) flipByTap();
  plateArrives();
  ontoPlate();
  wait(1.5f);
  intoPan();  // the second piece fries without a lesson
  EXPECT_EQ(harness_.find<FlipLesson>(), nullptr);
  EXPECT_TRUE(layer_->canFlip());

  // Another sandwich in the same run: no lesson either.
  SceneManager::getInstance()->enterFryMeatScene();
  wait(1.1f);
  layer_ = game_test::screen<fryMeatLayer>(harness_);
  ASSERT_NE(layer_, nullptr);
  toStove();
  intoPan();
  EXPECT_EQ(harness_.find<FlipLesson>(), nullptr);
  EXPECT_TRUE(layer_->canFlip());
}

INSTANTIATE_TEST_SUITE_P(Moves, FryMeatLesson,
                         ::testing::Values(LessonCase{"TapOnThePiece", false},
                                           LessonCase{"Jerk", true}),
                         [](const ::testing::TestParamInfo<LessonCase>& i) {
                           return i.param.name;
                         });

// The node's box in layout units.
Rect layoutBox(Node* n) {
  const Size& sz = n->getContentSize();
  Vec2 a = n->convertToWorldSpace(Vec2(0, 0)) - g_oOffset;
  Vec2 b = n->convertToWorldSpace(Vec2(sz.width, sz.height)) - g_oOffset;
  return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

Sprite* childShowing(Node* parent, const char* picture) {
  Texture2D* t = TextureCache::getInstance()->addImage(picture);
  for (Node* c : parent->getChildren())
    if (auto* s = dynamic_cast<Sprite*>(c); s && s->getTexture() == t) return s;
  return nullptr;
}

TEST_F(FryMeatTest, FlipLessonPlaysBothMovesBesideTheCardAndLeavesThePieceInSight) {
  toStove();
  intoPan();
  FlipLesson* lesson = layer_->getLesson();
  ASSERT_NE(lesson, nullptr);
  Rect piece = layoutBox(layer_->getMeat());
  ASSERT_TRUE(lesson->getCard() && lesson->getDevice() && lesson->getHand());
  EXPECT_FALSE(layoutBox(lesson->getCard()).intersectsRect(piece)) << "the card covers the piece";
  Sprite* device = lesson->getDevice();
  Sprite* hand = lesson->getHand();
  EXPECT_FALSE(layoutBox(device).intersectsRect(piece));
  Rect handBox = layoutBox(hand);
  EXPECT_FALSE(piece.containsPoint(Vec2(handBox.getMidX(), handBox.getMidY())))
      << "the hand lies over the piece";
  EXPECT_TRUE(piece.containsPoint(layoutPos(hand) + Vec2(-8, 8))) << "its tap lands on the piece";
  // Both move, and keep moving while the child watches.
  float turned = 0, pressed = 0;
  Vec2 handAt = hand->getPosition();
  for (int i = 0; i < 6 * 60; ++i, harness_.step()) {
    if (i < 5 * 60) continue;
    turned = std::max(turned, std::fabs(device->getRotation()));
    pressed = std::max(pressed, (hand->getPosition() - handAt).length());
  }
  EXPECT_GT(turned, 10);
  EXPECT_GT(pressed, 8);
  EXPECT_FALSE(layer_->getHandTip()->isVisible()) << "a second hint over the lesson";
}

TEST_F(FryMeatTest, SteamRisesBehindTheTossedPieceAndGoesWithTheFire) {
  toStove();
  for (int n = 1; n <= 3; ++n) fryPiece();
  Sprite* steam = childShowing(layer_, "heat.png");
  ASSERT_TRUE(steam);
  EXPECT_LT(steam->getLocalZOrder(), 4) << "a piece in the pan is drawn in front of the steam";
  wait(1.2f);
  tap(kKnob);
  wait(1.5f);
  EXPECT_EQ(childShowing(layer_, "heat.png"), nullptr);
}

TEST_F(FryMeatTest, WithoutAChosenMeatTheFirstRowIsFried) {
  g_iMeatIndex = -1;  // the screen reached without the choose meat screen
  toStove();
  EXPECT_TRUE(shows("fryMeat/pork.png"));
  intoPan();
  EXPECT_TRUE(shows("pork_0.png"));
}

// On a tall phone the layout sits 88.9 units up in the design area: every
// place and move target of the screen must carry the offset.
class FryMeatOnTallPhone : public FryMeatTest {
 protected:
  FryMeatOnTallPhone() : FryMeatTest(Size(1080, 1920)) {}
};

TEST_F(FryMeatOnTallPhone, FirstPieceTravelsThroughTheLayoutPlaces) {
  ASSERT_NEAR(g_oOffset.y, 88.89f, 0.01f);
  toStove();
  intoPan();
  Vec2 at = layoutPos(layer_->getMeat());
  EXPECT_NEAR(at.x, kPieceInPan.x, 0.5f);
  EXPECT_NEAR(at.y, kPieceInPan.y, 0.5f);
  for (int i = 0; i < 3; ++i) flipByTap();
  EXPECT_TRUE(layer_->isFried());
  plateArrives();
  ontoPlate();
  wait(1.5f);
  EXPECT_EQ(layer_->getMeatCount(), 2);
  at = layoutPos(layer_->getMeat());
  EXPECT_NEAR(at.x, kRawPiece.x, 0.5f);
  EXPECT_NEAR(at.y, kRawPiece.y, 0.5f);
}

// A flip needs a fall of more than 0.3 g in y between two readings; the
// first reading after arming has nothing to fall from.
struct ReadingCase {
  const char* name;
  std::vector<double> y;
  bool flips;
};
void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }

class FryMeatReadings : public FryMeatTest, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(FryMeatReadings, FlipOnlyOnAFallOfMoreThanAThirdOfAG) {
  toStove();
  intoPan();
  ASSERT_TRUE(layer_->canFlip());
  for (double y : GetParam().y) reading(y);
  wait(1.9f);
  EXPECT_EQ(layer_->getFryFrame(), GetParam().flips ? 1 : 0);
  // Flipped or not, the piece waits for its next flip.
  EXPECT_TRUE(layer_->canFlip());
  EXPECT_TRUE(Device::isAccelerometerEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FryMeatReadings,
    ::testing::Values(ReadingCase{"FirstReadingAlone", {-0.9}, false},
                      ReadingCase{"FallFromRest", {0.0, -0.31}, true},
                      ReadingCase{"FallOfExactlyAThird", {0.0, -0.3}, false},
                      ReadingCase{"FallWhileUpright", {-1.0, -1.5}, true},
                      ReadingCase{"Rise", {-0.5, 0.0}, false},
                      ReadingCase{"SmallStepsAddUp", {0.2, 0.0, -0.2, -0.4}, false},
                      ReadingCase{"LastStepFalls", {-0.2, -0.1, -0.5}, true}),
    [](const ::testing::TestParamInfo<ReadingCase>& info) { return info.param.name; });

TEST_F(FryMeatTest, JerkOrTapFlipsAndFramesFollowTheFlips) {
  toStove();
  intoPan();
  EXPECT_TRUE(shows("chicken_breast_0.png"));
  harness_.shake();
  EXPECT_FALSE(layer_->canFlip());
  EXPECT_FALSE(Device::isAccelerometerEnabled());
  EXPECT_TRUE(locked());
  tap(kPieceInPan);  // locked while it flips: no second flip
  wait(1.9f);
  EXPECT_TRUE(shows("chicken_breast_1.png"));
  EXPECT_FALSE(locked());
  flipByTap();
  EXPECT_TRUE(shows("chicken_breast_2.png"));
  harness_.shake();
  wait(1.9f);
  EXPECT_TRUE(shows("chicken_breast_3.png"));
  EXPECT_EQ(layer_->getFryFrame(), 3);
  EXPECT_TRUE(layer_->isFried());
  EXPECT_FALSE(layer_->canFlip());
  EXPECT_EQ(played("finish.mp3"), 1);
  Vec2 at = layoutPos(layer_->getMeat());
  EXPECT_NEAR(at.x, kPieceInPan.x, 0.5f);
  EXPECT_NEAR(at.y, kPieceInPan.y, 0.5f);
  EXPECT_FLOAT_EQ(layer_->getMeat()->getScale(), 0.85f);
}

// Every meat lies in the pan at the size of its own frying pictures, before
// and after a flip: no piece is stretched or squeezed.
class FryEveryMeat : public FryMeatTest, public ::testing::WithParamInterface<int> {
 protected:
  FryEveryMeat() : FryMeatTest(Size(640, 960), GetParam()) {}
};

TEST_P(FryEveryMeat, APieceInThePanHasItsPicturesOwnSize) {
  toStove();
  intoPan();
  for (int flips = 0; flips < 2; ++flips) {
    if (flips) flipByTap();
    Sprite* piece = layer_->getMeat();
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(layer_->getFryFrame(), flips);
    ASSERT_NE(piece->getTexture(), nullptr);
    EXPECT_EQ(piece->getContentSize(), piece->getTexture()->getContentSize()) << flips;
  }
}

INSTANTIATE_TEST_SUITE_P(Meats, FryEveryMeat, ::testing::Range(0, kMeatCount));

TEST_F(FryMeatTest, FriedPieceDroppedOutsideThePlateGoesBackIntoThePanSizzling) {
  toStove();
  intoPan();
  for (int i = 0; i < 3; ++i) flipByTap();
  plateArrives();
  harness_.press(kPieceInPan.x, kPieceInPan.y);
  harness_.step();
  EXPECT_EQ(loopsPlaying(), std::set<std::string>{"fire.mp3"});
  EXPECT_FALSE(layer_->getBubbles()->isVisible());
  EXPECT_EQ(layer_->getMeat()->getLocalZOrder(), 40);
  harness_.move(200, 700);
  harness_.step();
  harness_.move(150, 760);
  harness_.step();
  harness_.release();
  wait(0.4f);
  Vec2 at = layoutPos(layer_->getMeat());
  EXPECT_NEAR(at.x, kPieceInPan.x, 0.5f);
  EXPECT_NEAR(at.y, kPieceInPan.y, 0.5f);
  EXPECT_EQ(loopsPlaying(), (std::set<std::string>{"fire.mp3", "fry_meat.mp3"}));
  EXPECT_TRUE(layer_->getBubbles()->isVisible());
  EXPECT_EQ(layer_->getMeat()->getLocalZOrder(), 4);
  EXPECT_FLOAT_EQ(layer_->getMeat()->getScale(), 0.85f);
  ontoPlate();  // the plate still takes it
  EXPECT_EQ(layer_->getBubbles(), nullptr);
  EXPECT_EQ(loopsPlaying(), std::set<std::string>{"fire.mp3"});
}

TEST_F(FryMeatTest, AfterThreePiecesTheKnobHintThenTheKnobEndsTheScreen) {
  threePiecesFriedTheLastDraggedOntoItsPlate();
  EXPECT_EQ(layer_->getMeatCount(), 3);
  int frames = 0;
  while (layer_->getSwitch()->isEventCancelled() && frames++ < 120) harness_.step();
  ASSERT_FALSE(layer_->getSwitch()->isEventCancelled());
  EXPECT_EQ(layer_->getMeatCount(), 3);  // no fourth piece
  std::vector<float> hand = sightings([this] { return layer_->getHandTip(); }, 1.5f);
  ASSERT_FALSE(hand.empty());
  EXPECT_NEAR(hand[0], 1.0f, 2.0f / 60);
  Vec2 at = layoutPos(layer_->getHandTip());
  EXPECT_NEAR(at.x, kKnob.x, 0.5f);
  EXPECT_NEAR(at.y, kKnob.y, 0.5f);

  tap(kKnob);
  EXPECT_FALSE(layer_->getHandTip()->isVisible());
  EXPECT_TRUE(loopsPlaying().empty());
  wait(1.0f);
  EXPECT_FLOAT_EQ(layer_->getFlame()->getScale(), 0.0f);  // the fire is out
  EXPECT_EQ(played("pass.mp3"), 1);
  EXPECT_EQ(harness_.runningScene(), layer_->getParent());  // 0.3 s after the fire is out
  wait(0.3f);
  EXPECT_TRUE(game_test::inTransition(harness_));
  wait(1.0f);
  EXPECT_NE(game_test::screen<DecorationLayer>(harness_), nullptr);
}

// Back pressed as the fire goes out, answered after the screen would have
// led on: "yes, go home" wins over the way to the decoration.
TEST_F(FryMeatTest, YesToTheBackQuestionWinsOverTheWayOn) {
  threePiecesFriedTheLastDraggedOntoItsPlate();
  wait(2.0f);
  tap(kKnob);
  wait(1.0f);  // the fire is out; the way on comes 0.3 s later
  ASSERT_EQ(played("pass.mp3"), 1);
  harness_.keyBack();
  Dialog* question = harness_.find<Dialog>();
  ASSERT_NE(question, nullptr);
  wait(2.0f);  // long past the 0.3 s to the decoration
  ASSERT_EQ(harness_.runningScene(), layer_->getParent());
  tap(layoutCentre(question->getPositiveItem()));
  wait(0.6f + 1.1f + 1.0f);
  EXPECT_NE(game_test::screen<HomeLayer>(harness_), nullptr);
  EXPECT_EQ(game_test::screen<DecorationLayer>(harness_), nullptr);
  EXPECT_EQ(g_iMeatIndex, -1);
}

TEST_F(FryMeatTest, LeavingMidFryStopsTheLoopsAndTheSensor) {
  toStove();
  intoPan();
  ASSERT_EQ(loopsPlaying(), (std::set<std::string>{"fire.mp3", "fry_meat.mp3"}));
  ASSERT_TRUE(Device::isAccelerometerEnabled());
  harness_.keyBack();
  Dialog* question = harness_.find<Dialog>();
  ASSERT_NE(question, nullptr);
  tap(layoutCentre(question->getPositiveItem()));  // yes: back to a new home screen
  wait(0.6f);
  EXPECT_TRUE(game_test::inTransition(harness_));
  wait(1.1f);
  EXPECT_NE(game_test::screen<HomeLayer>(harness_), nullptr);
  EXPECT_TRUE(loopsPlaying().empty());
  EXPECT_FALSE(Device::isAccelerometerEnabled());
}

// An ignored hint comes back 5 s after it ends, at the same place.
enum class HintStage { Bottle, Knob, RawPiece, Tap, Plate };

struct HintCase {
  const char* name;
  HintStage stage;
  float first;   // s after the stage is reached
  float period;  // the hint's own length + 5 s
  Vec2 where;    // the hand's anchor (top left of the finger)
};
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class FryMeatHints : public FryMeatTest, public ::testing::WithParamInterface<HintCase> {
 protected:
  void reach(HintStage stage) {
    if (stage == HintStage::Bottle) return;
    bottleArrives();
    if (stage == HintStage::Knob) {
      tap(kBottle);
      return;
    }
    pourOil();
    if (stage == HintStage::RawPiece) {
      tap(kKnob);
      return;
    }
    lightStove();
    intoPan();
    tap(kPieceInPan);  // the first flip closes the lesson
    if (stage == HintStage::Tap) return;
    wait(1.9f);
    flipByTap();
    tap(kPieceInPan);
  }
};

TEST_P(FryMeatHints, IgnoredHintRepeats) {
  const HintCase& c = GetParam();
  reach(c.stage);
  std::vector<float> seen;
  Vec2 firstAt;
  bool was = false;
  int frames = int((c.first + c.period + 0.5f) * 60);
  for (int i = 1; i <= frames; ++i) {
    harness_.step();
    Node* hand = layer_->getHandTip();
    bool now = hand && hand->isVisible() && hand->getOpacity() > 0;
    if (now && !was && seen.empty()) firstAt = layoutPos(hand);
    if (now && !was) seen.push_back(i / 60.0f);
    was = now;
  }
  ASSERT_EQ(seen.size(), 2u);
  const float tolerance = 3.0f / 60;
  EXPECT_NEAR(seen[0], c.first, tolerance);
  EXPECT_NEAR(seen[1] - seen[0], c.period, tolerance);
  EXPECT_NEAR(firstAt.x, c.where.x, 0.5f);
  EXPECT_NEAR(firstAt.y, c.where.y, 0.5f);
}

// first: the hint's counter start (4: 1 s, 3: 2 s, 0: 5 s) after the step
// that schedules it ends; the tap helper has already spent 3 frames.
INSTANTIATE_TEST_SUITE_P(
    Cases, FryMeatHints,
    ::testing::Values(
        HintCase{"TouchTheBottle", HintStage::Bottle, 1.2f + 1 - 1 / 60.f, 7.65f + 5, kBottle},
        HintCase{"TurnTheKnob", HintStage::Knob, 1.75f + 1 - 3 / 60.f, 7.05f + 5, kKnob},
        HintCase{"DragIntoThePan", HintStage::RawPiece, 1.2f + 2 - 1 / 60.f, 3.45f + 5,
                 Vec2(320, 780)},
        HintCase{"TapThePiece", HintStage::Tap, 1.0f + 5 - 3 / 60.f, 4.85f + 5, kTapOnPiece},
        HintCase{"DragOntoThePlate", HintStage::Plate, 1.0f + 0.7f + 1 - 3 / 60.f, 2.85f + 5,
                 kPan}),
    [](const ::testing::TestParamInfo<HintCase>& info) { return info.param.name; });

}  // namespace
