// The road of a child who cannot read, played only by what the pictures
// show: on every screen the player waits until a hint appears (the pointing
// hand, or the flip lesson's hand and shaking device) and does what it
// shows, where it shows it. A hand that stays in place is a tap there; a
// hand that glides is a drag along its way; a hand that holds the cup is
// answered by taps, as a small child does. Nothing is read: no text button,
// no script of places. The home screen's play button and the dialogs' tick
// are pictures too, tapped where they are drawn.
//
// The first run makes two sandwiches: the lesson is closed by a tap on the
// piece on the first and does not come back on the second. A second run
// closes it by a jerk of the device. Each hint is photographed
// (hint-<screen>.png; $PLATTERY_TEST_SHOTS keeps them, the README shows them).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "BaseLayer.h"
#include "ChooseBreadLayer.h"
#include "ChooseMeatLayer.h"
#include "CutBreadLayer.h"
#include "DecorationLayer.h"
#include "Dialog.h"
#include "EatLayer.h"
#include "FlipLesson.h"
#include "GameData.h"
#include "HandTip.h"
#include "HomeLayer.h"
#include "engine/director/Director.h"
#include "engine/platform/Device.h"
#include "engine/ui/MenuItemSprite.h"
#include "fryMeatLayer.h"
#include "platform/shell/AppFactory.h"
#include "support/GameTestSupport.h"
#include "utils/KDGridView.h"
#include "utils/Scribble/ScribbleNode.h"
#include "utils/UnitScrollView.h"

using namespace engine;
using game_test::findIn;
using game_test::screen;
using testing_support::Harness;

namespace {

constexpr float kStep = 1.0f / 60;

// A node's point in the layout area: its anchor, or its centre.
Vec2 anchorOf(Node* n) { return n->getParent()->convertToWorldSpace(n->getPosition()) - g_oOffset; }
Vec2 centreOf(Node* n) {
  const Size& s = n->getContentSize();
  return n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)) - g_oOffset;
}
bool seen(Node* n) {
  for (Node* p = n; p; p = p->getParent())
    if (!p->isVisible()) return false;
  return n->getOpacity() > 200;
}

// What a hint showed: where its fingertip started, the farthest it went,
// and how long the player had been idle when it came.
struct Hint {
  Vec2 start, far;
  float idle = 0;
  bool glides() const { return start.distance(far) > 50; }
};

class PictureRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    FlipLesson::forget();  // a new run
    ASSERT_TRUE(h.booted());
  }
  void TearDown() override {
    resetPlayState();
    Device::setAccelerometerEnabled(false);
    FlipLesson::forget();
  }

  // One frame; the storage worker gets the time a device would give it.
  void tick() { h.wait(kStep); }
  // The screen layer running now (none during a fade).
  BaseLayer* current() { return screen<BaseLayer>(h); }
  Sprite* hand() {
    BaseLayer* s = current();
    if (auto* fry = dynamic_cast<fryMeatLayer*>(s); fry && fry->getLesson())
      return fry->getLesson()->getHand();
    auto* tip = dynamic_cast<HandTip*>(s);
    return tip ? tip->getHandTip() : nullptr;
  }

  // Waits, touching nothing, until a hand is seen; then watches it play.
  // False when none comes within `limit` s.
  bool waitForHint(Hint& hint, const char* shot = nullptr, float limit = 15) {
    float idle = 0;
    while (!(hand() && seen(hand()))) {
      if (idle > limit) return false;
      tick();
      idle += kStep;
    }
    hint = Hint{anchorOf(hand()), anchorOf(hand()), idle};
    if (shot) {
      h.wait(0.3f);  // faded in, mid-move
      EXPECT_TRUE(h.screenshot(std::string("hint-") + shot));
    }
    for (int i = 0; i < 180 && hand() && seen(hand()); ++i, tick()) {
      Vec2 at = anchorOf(hand());
      if (at.distance(hint.start) > hint.far.distance(hint.start)) hint.far = at;
    }
    return true;
  }
  // Does what the hint showed.
  void follow(const Hint& hint) {
    if (hint.glides())
      h.drag(hint.start.x, hint.start.y, hint.far.x, hint.far.y, 0.6f);
    else
      h.tap(hint.start.x, hint.start.y);
  }
  // Waits for a hint on a screen of type T, photographs it, follows it.
  template <typename T>
  Hint hintOn(const char* shot = nullptr) {
    Hint hint;
    EXPECT_TRUE(waitForScreen<T>());
    EXPECT_TRUE(waitForHint(hint, shot)) << "no hint came";
    follow(hint);
    return hint;
  }
  template <typename T>
  bool waitForScreen(float limit = 10) {
    for (float t = 0; t < limit; t += kStep, tick())
      if (dynamic_cast<T*>(current())) return true;
    return false;
  }

  void home() {
    ASSERT_TRUE(waitForScreen<HomeLayer>());
    h.wait(game_test::kLogoLandsSeconds);
    HomeLayer* s = screen<HomeLayer>(h);
    Vec2 play = centreOf(s->getChildByTag(HomeLayer::kPlayTag));  // the big play button
    h.tap(play.x, play.y);
  }
  void cut() {
    ASSERT_TRUE(waitForScreen<CutBreadLayer>());
    CutBreadLayer* s = screen<CutBreadLayer>(h);
    for (int stroke = 0; stroke < 6 && s->getCutCount() == 0; ++stroke) {
      Hint hint;
      ASSERT_TRUE(waitForHint(hint, stroke == 0 ? "cut-bread" : nullptr));
      ASSERT_TRUE(hint.glides()) << "the hand saws";
      h.drag(hint.start.x, hint.start.y, hint.far.x, hint.far.y, 0.6f);
      if (s->getCutCount() == 0) h.drag(hint.far.x, hint.far.y, hint.start.x, hint.start.y, 0.6f);
    }
    EXPECT_EQ(s->getCutCount(), 1);
  }
  // The fry screen to its end; `jerk` answers the lesson with the device.
  void fry(bool firstInRun, bool jerk) {
    hintOn<fryMeatLayer>(firstInRun ? "fry-bottle" : nullptr);  // the bottle
    hintOn<fryMeatLayer>();                                     // the knob
    for (int piece = 1; piece <= 3; ++piece) {
      Hint into = hintOn<fryMeatLayer>();
      EXPECT_TRUE(into.glides()) << "into the pan";
      fryMeatLayer* s = screen<fryMeatLayer>(h);
      ASSERT_TRUE(s);
      h.wait(0.4f);
      EXPECT_EQ(s->getLesson() != nullptr, firstInRun && piece == 1) << "piece " << piece;
      for (int flip = 0; flip < 3; ++flip) {
        Hint hint;
        bool lesson = s->getLesson() != nullptr;
        ASSERT_TRUE(waitForHint(hint, lesson ? "fry-lesson" : nullptr));
        if (lesson) {
          ASSERT_TRUE(s->getLesson()->getDevice()) << "the lesson shows a shaking device";
          EXPECT_LT(hint.idle, 0.1f) << "the lesson shows at once";
        }
        if (lesson && jerk) {
          h.shake();
        } else {
          follow(hint);
        }
        if (lesson) {
          h.wait(0.3f);
          EXPECT_EQ(s->getLesson(), nullptr) << "the lesson stays after its move";
          EXPECT_FALSE(findIn<FlipLesson>(s));
        }
        h.wait(1.2f);
        EXPECT_EQ(s->getFryFrame(), flip + 1) << "piece " << piece;
      }
      Hint plate = hintOn<fryMeatLayer>();
      EXPECT_TRUE(plate.glides()) << "onto the plate";
    }
    hintOn<fryMeatLayer>();  // the knob, off
  }
  void decorate() {
    Hint tab = hintOn<DecorationLayer>("decoration-tab");
    EXPECT_GE(tab.idle, 4.9f);
    EXPECT_LT(tab.idle, 5.5f);
    DecorationLayer* s = screen<DecorationLayer>(h);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->getBar()->isVisible()) << "the hand's tap opened no tab";
    hintOn<DecorationLayer>("decoration-item");
    EXPECT_TRUE(s->getDecLayer()->getChildrenCount() > 0 || s->getCup() || g_iBgIndex != -1)
        << "the hand's tap put nothing on the sandwich";
    // A drink too: the last tab shows a cup; the first cup on its bar.
    tapPicture(s->getTypeGrid()->getMenuItemsVector().back());
    tapPicture(s->getUnitView()->getMenuItemsVector().front());
    EXPECT_TRUE(s->getCup());
    hintOn<DecorationLayer>("decoration-next");
  }
  void tapPicture(Node* n) {
    ASSERT_TRUE(n);
    Vec2 at = centreOf(n);
    h.tap(at.x, at.y);
    h.wait(0.3f);
  }
  // Bites where the hand taps, then all over the sandwich; the cup by taps.
  void eat(bool photograph) {
    Hint bite = hintOn<EatLayer>(photograph ? "eat-bite" : nullptr);
    EXPECT_GE(bite.idle, 4.9f);
    EXPECT_LT(bite.idle, 5.5f);
    EatLayer* s = screen<EatLayer>(h);
    ASSERT_TRUE(s);
    for (float y = 250; y <= 700; y += 60)
      for (float x = 40; x <= 600; x += 60) h.tap(x, y);
    Hint cup;
    ASSERT_TRUE(waitForHint(cup, photograph ? "eat-cup" : nullptr));
    EXPECT_TRUE(s->isEatFinished()) << "the hand leaves the sandwich once it is eaten";
    ASSERT_TRUE(s->getDrinkBtn());
    int taps = 0;
    while (!s->isDrinkFinished() && taps < 20) {
      h.tap(cup.start.x, cup.start.y);
      h.wait(1.0f);
      ++taps;
    }
    EXPECT_TRUE(s->isDrinkFinished());
    EXPECT_LE(taps, 6) << "a few taps empty the cup";
    EXPECT_TRUE(s->getBtnLayer()->getChildByTag(EatLayer::kTagEatAgain));
  }
  // One sandwich by the pictures, from home to the empty plate.
  void sandwich(bool firstInRun, bool jerk = false) {
    home();
    hintOn<ChooseBreadLayer>(firstInRun ? "choose-bread" : nullptr);
    cut();
    hintOn<ChooseMeatLayer>(firstInRun ? "choose-meat" : nullptr);
    fry(firstInRun, jerk);
    decorate();
    eat(firstInRun);
  }

  game_test::RestoreDesign restore_;
  game_test::ForgetMusic forgetMusic_;
  Harness h{Size(640, 960), shell::makeApplication};
};

TEST_F(PictureRoad, TwoSandwichesByThePicturesTheLessonClosedByATapAndShownOnce) {
  sandwich(true);
  // Home by its picture, and the tick.
  EatLayer* s = screen<EatLayer>(h);
  ASSERT_TRUE(s);
  Vec2 house = centreOf(s->getBtnLayer()->getChildByTag(EatLayer::kTagHome));
  h.tap(house.x, house.y);
  h.wait(0.6f);
  Dialog* question = findIn<Dialog>(h.runningScene());
  ASSERT_TRUE(question);
  Vec2 tick = centreOf(question->getPositiveItem());
  h.tap(tick.x, tick.y);
  sandwich(false);
}

TEST_F(PictureRoad, InAnotherRunTheLessonClosesWithAJerk) {
  home();
  hintOn<ChooseBreadLayer>();
  cut();
  hintOn<ChooseMeatLayer>();
  fry(true, true);
  EXPECT_TRUE(waitForScreen<DecorationLayer>());
}

}  // namespace
