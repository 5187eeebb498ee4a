// Scroll views: dragging, deceleration, bounce, animated offsets, the
// delegate, hand-driven touches, and clipping on screen.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Harness.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/Image.h"
#include "engine/ui/ScrollView.h"
#include "platform/shell/Input.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::Harness;

namespace {

// Drives a vertical scroll view with synthetic touches and stepped frames, then reads back its
// offset. The fixture starts the view at its top with the recorder as delegate, so a test can
// clear the record, act, and compare what was reported with what the view holds. drag() spaces its
// moves one frame apart, so distance per frame sets the release speed. The drawing test at the end
// boots its own Harness instead and checks clipping by pixel colour.
struct Recorder : ScrollViewDelegate {
  void scrollViewDidScroll(ScrollView* view) override {
    offsets.push_back(view->getContentOffset());
  }
  std::vector<Vec2> offsets;
};

}  // namespace

class ScrollViewTest : public EngineFixture {
 protected:
  // A vertical 200 × 300 view at (100, 100) over a 200 × 900 container,
  // showing its top: offsets rest in y ∈ [−600, 0].
  void SetUp() override {
    EngineFixture::SetUp();
    view_ = ScrollView::create(Size(200, 300));
    view_->setDirection(ScrollView::Direction::VERTICAL);
    view_->setContentSize(Size(200, 900));
    view_->setPosition(100, 100);
    // The y axis points up, so the top shows at the lowest offset, 300 − 900 = −600. Attaching the
    // delegate afterwards keeps this starting placement out of the record.
    view_->setContentOffset(Vec2(0, -600));
    view_->setDelegate(&recorder_);
    addToScene(view_);
  }
  // Finger from a to b over `frames` frames, lifted one frame after the last move.
  void drag(Vec2 a, Vec2 b, int frames, bool lift = true) {
    // For y 200 to 300 in 10 frames the moves land on 210, 220 and so on up to 300. Point a must
    // lie inside the view, or the view will not claim the touch.
    shell::input::touchBegan(a);
    for (int i = 1; i <= frames; ++i) {
      step();
      shell::input::touchMoved(a + (b - a) * (float(i) / frames));
    }
    step();
    if (lift) shell::input::touchEnded(b);
  }
  float offsetY() const { return view_->getContentOffset().y; }

  ScrollView* view_ = nullptr;
  Recorder recorder_;
};

// On each axis the lowest rest offset is view size minus content size. Content of 500 × 100 gives
// x 200 − 500 = −300 and y 300 − 100 = 200. Being shorter than the view, it has one resting y, so
// minimum and maximum are both 200.
TEST_F(ScrollViewTest, RestRangeKeepsShortContentAtTheTopLeft) {
  struct Case {
    Size content;
    Vec2 min, max;
  };
  const Case cases[] = {
      {Size(200, 900), Vec2(0, -600), Vec2(0, 0)},
      {Size(500, 100), Vec2(-300, 200), Vec2(0, 200)},
  };
  for (const Case& c : cases) {
    view_->setContentSize(c.content);
    EXPECT_EQ(view_->minContainerOffset(), c.min);
    EXPECT_EQ(view_->maxContainerOffset(), c.max);
    EXPECT_EQ(view_->getContainer()->getContentSize(), c.content);
  }
}

TEST_F(ScrollViewTest, TheFingerMovesTheContentAlongItsDirectionOnly) {
  recorder_.offsets.clear();
  drag(Vec2(200, 200), Vec2(260, 300), 10, false);  // 60 sideways, 100 up
  EXPECT_TRUE(view_->isDragging());
  EXPECT_TRUE(view_->isTouchMoved());
  EXPECT_NEAR(offsetY(), -500, 1e-3);
  EXPECT_EQ(view_->getContentOffset().x, 0);
  ASSERT_EQ(recorder_.offsets.size(), 10u);
  EXPECT_EQ(recorder_.offsets.back(), view_->getContentOffset());
  shell::input::touchEnded(Vec2(260, 300));
  EXPECT_FALSE(view_->isDragging());
}

TEST_F(ScrollViewTest, AFlingDeceleratesOvershootsTheEndAndBouncesBackInside) {
  view_->setContentOffset(Vec2(0, -300));
  // At 30 points per frame the finger brings the offset from −300 to about −120. The end at 0 is
  // therefore passed by the glide, not by the drag.
  drag(Vec2(200, 150), Vec2(200, 330), 6);  // 1800 units per second upwards
  float atRelease = offsetY();
  recorder_.offsets.clear();
  float highest = atRelease;
  int frames = 0;
  for (; frames < 120 && view_->isScrolling(); ++frames) {
    step();
    highest = std::max(highest, offsetY());
  }
  EXPECT_GT(frames, 5) << "it glides on after the release";
  EXPECT_FALSE(view_->isScrolling()) << "at rest within two seconds";
  EXPECT_GT(highest, 0) << "the fling carries it past the end";
  EXPECT_EQ(offsetY(), 0) << "and it springs back exactly to the end";
  ASSERT_GT(recorder_.offsets.size(), 5u);
  EXPECT_EQ(recorder_.offsets.back(), view_->getContentOffset());
}

TEST_F(ScrollViewTest, AGentleFlingComesToRestInsideTheRange) {
  view_->setContentOffset(Vec2(0, -450));
  // 5 points per frame bring the offset to about −420. The glide must add more than 5 to that and
  // still stop short of 0.
  drag(Vec2(200, 150), Vec2(200, 180), 6);  // 300 units per second
  float atRelease = offsetY();
  for (int i = 0; i < 120 && view_->isScrolling(); ++i) step();
  EXPECT_FALSE(view_->isScrolling());
  EXPECT_GT(offsetY(), atRelease + 5);
  EXPECT_LT(offsetY(), 0);
}

TEST_F(ScrollViewTest, DraggedPastTheEndItFollowsAtHalfSpeedAndBouncesBack) {
  // The view already rests at −600, so all 100 points count as overshoot and move it by half: −600
  // − 50 = −650.
  drag(Vec2(200, 300), Vec2(200, 200), 10, false);  // content pulled down past its top
  EXPECT_NEAR(offsetY(), -650, 1e-3);
  step(12);  // the finger rests, so the release has no speed
  shell::input::touchEnded(Vec2(200, 200));
  recorder_.offsets.clear();
  step(30);
  EXPECT_EQ(offsetY(), -600);
  EXPECT_FALSE(view_->isScrolling());
  EXPECT_GT(recorder_.offsets.size(), 3u) << "the bounce is animated and reported";

  // With bouncing off, the offset is −600 at the moment of release and stays there, although the
  // finger was moving at 10 points per frame.
  view_->setBounceable(false);
  drag(Vec2(200, 300), Vec2(200, 200), 10);
  EXPECT_EQ(offsetY(), -600);
  step(30);
  EXPECT_EQ(offsetY(), -600);
}

TEST_F(ScrollViewTest, OffsetsSetDirectlyOrOverADuration) {
  recorder_.offsets.clear();
  view_->setContentOffset(Vec2(0, -100));
  EXPECT_EQ(recorder_.offsets, std::vector<Vec2>{Vec2(0, -100)});
  view_->setContentOffset(Vec2(0, -100));
  EXPECT_EQ(recorder_.offsets.size(), 1u) << "no change, no news";

  recorder_.offsets.clear();
  // Half a second is 30 frames, so 15 of them cover half of the 300 points: −100 − 150 = −250.
  // There is one report per frame, and the last step lands exactly on the target.
  view_->setContentOffsetInDuration(Vec2(0, -400), 0.5f);
  step(15);
  EXPECT_NEAR(offsetY(), -250, 1e-2) << "linear: half way at half time";
  step(15);
  EXPECT_EQ(offsetY(), -400);
  EXPECT_FALSE(view_->isScrolling());
  EXPECT_EQ(recorder_.offsets.size(), 30u);

  view_->setContentOffsetInDuration(Vec2(0, 0), 0.5f);
  step(5);
  view_->stopAnimatedContentOffset();
  float stopped = offsetY();
  step(30);
  EXPECT_EQ(offsetY(), stopped);
}

// A grid takes the view's touches and forwards them itself.
TEST_F(ScrollViewTest, HandDrivenTouchesScrollOnceItsOwnListenerIsGone) {
  Director::getInstance()->getEventDispatcher()->removeEventListener(view_->getTouchListener());
  drag(Vec2(200, 200), Vec2(200, 300), 5);
  EXPECT_EQ(offsetY(), -600) << "its own listener no longer hears";

  auto* grid = EventListenerTouchOneByOne::create();
  // Returning the view's own answer lets the view decide whether the touch is claimed. A listener
  // that returns false here receives no moves and no end for that touch.
  grid->onTouchBegan = [&](Touch* t, Event* e) { return view_->onTouchBegan(t, e); };
  // Forwards only moves of 3 points or more, as the grid does.
  grid->onTouchMoved = [&](Touch* t, Event* e) {
    if (std::abs(t->getDelta().y) >= 3) view_->onTouchMoved(t, e);
  };
  grid->onTouchEnded = [&](Touch* t, Event* e) { view_->onTouchEnded(t, e); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      grid, addToScene(Node::create()));
  shell::input::touchBegan(Vec2(200, 200));
  shell::input::touchMoved(Vec2(200, 201));  // dropped by the grid
  shell::input::touchMoved(Vec2(200, 240));
  // The forwarded move has a delta of 39, yet the offset rises by the full 40. The view must
  // therefore measure from the last position it was handed, not from the touch's delta.
  EXPECT_EQ(offsetY(), -560) << "the dropped move still counts";
  step(10);
  shell::input::touchEnded(Vec2(200, 240));
  EXPECT_FALSE(view_->isDragging());
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrOnAHiddenViewAreNotClaimed) {
  int below = 0;
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&](Touch*, Event*) { return ++below, true; };
  // At z-order −1 this node lies under the view, so its listener hears a touch only when the view
  // lets it through.
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      l, addToScene(Node::create(), -1));
  shell::input::touchBegan(Vec2(50, 200));
  shell::input::touchEnded(Vec2(50, 200));
  view_->setVisible(false);
  shell::input::touchBegan(Vec2(200, 200));
  shell::input::touchEnded(Vec2(200, 200));
  EXPECT_EQ(below, 2);
  view_->setVisible(true);
  shell::input::touchBegan(Vec2(200, 200));
  shell::input::touchEnded(Vec2(200, 200));
  EXPECT_EQ(below, 2) << "a claimed touch is swallowed";
}

TEST(ScrollViewDrawing, ContentShowsOnlyInsideTheViewRectangle) {
  Harness h(Size(640, 960));
  ASSERT_TRUE(h.booted());
  Director::getInstance()->setDesignResolutionSize(640, 960, ResolutionPolicy::SHOW_ALL);
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
  ScrollView* view = ScrollView::create(Size(200, 200));
  view->setPosition(100, 100);
  view->setContentSize(Size(600, 600));
  view->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 600, 600));  // into the container
  // This puts the red layer at 0 to 600 on both axes. Each blue probe below lies within that
  // square, so it would read red without clipping.
  view->setContentOffset(Vec2(-100, -100));
  scene->addChild(view);
  Director::getInstance()->runWithScene(scene);
  h.step();

  const Color4B red(255, 0, 0, 255), blue(0, 0, 255, 255);
  // Scene y counts up from the bottom, picture rows count down from the top: y 101 is row 858.
  auto at = [&h](const Image& shot, int x, int y) { return h.pixelAt(shot, x, 960 - 1 - y); };
  Image shot = h.capture();
  EXPECT_EQ(at(shot, 101, 101), red);
  EXPECT_EQ(at(shot, 298, 298), red);
  EXPECT_EQ(at(shot, 50, 150), blue) << "left of the view";
  EXPECT_EQ(at(shot, 310, 150), blue) << "right of the view";
  EXPECT_EQ(at(shot, 150, 320), blue) << "above the view";
  EXPECT_EQ(at(shot, 150, 60), blue) << "below the view";

  view->setClippingToBounds(false);
  shot = h.capture();
  EXPECT_EQ(at(shot, 310, 150), red);
  EXPECT_EQ(at(shot, 50, 60), red);
}
