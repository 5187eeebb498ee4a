// Page views: swipes, flicks, taps and scrollToPage, each ending in one
// page-turning event when the pages come to rest; subclass hooks; clipping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "engine/director/Director.h"
#include "engine/platform/Image.h"
#include "engine/ui/PageView.h"
#include "platform/shell/Input.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::Harness;

namespace {

// Records its handler calls before running the page view's own.
class HookedPageView : public PageView {
 public:
  static HookedPageView* create() { return createAutoreleased<HookedPageView>(); }
  bool onTouchBegan(Touch* t, Event* e) override {
    // Noted before the base handler runs, so the order of entries shows whether "turning" came
    // before or after the touch handler was entered.
    calls.push_back("began");
    return PageView::onTouchBegan(t, e);
  }
  void onTouchEnded(Touch* t, Event* e) override {
    calls.push_back("ended");
    PageView::onTouchEnded(t, e);
  }
  std::vector<std::string> calls;
};

}  // namespace

// The listener writes to two lists: turns_ holds the page that was current when each event came,
// and the view's own calls list shows where the event falls among the touch handlers.
class PageViewTest : public EngineFixture {
 protected:
  // Four 300 × 200 pages in a view at (100, 100).
  void SetUp() override {
    // Runs first, because addToScene below needs the scene the base fixture sets up.
    EngineFixture::SetUp();
    view_ = HookedPageView::create();
    view_->setContentSize(Size(300, 200));
    view_->setPosition(100, 100);
    for (int i = 0; i < 4; ++i) {
      Node* page = Node::create();
      page->setContentSize(Size(300, 200));
      view_->addPage(page);
    }
    view_->addEventListener([this](Ref* sender, PageView::EventType type) {
      EXPECT_EQ(sender, view_);
      EXPECT_EQ(type, PageView::EventType::TURNING);
      turns_.push_back(view_->getCurrentPageIndex());
      view_->calls.push_back("turning");
    });
    addToScene(view_);
  }
  // Finger from a to b over `frames` frames; `rest` still frames before lifting.
  void swipe(Vec2 a, Vec2 b, int frames, int rest = 1) {
    shell::input::touchBegan(a);
    for (int i = 1; i <= frames; ++i) {
      // A frame passes before each move, so the finger has a speed: -40 over 3 frames is about 13
      // units a frame, over 20 frames only 2.
      step();
      // At i == frames the factor is 1, so the last move lands on b, where the finger then rests
      // and lifts.
      shell::input::touchMoved(a + (b - a) * (float(i) / frames));
    }
    step(rest);
    shell::input::touchEnded(b);
  }
  // World x of a page's left edge.
  float pageX(int i) const { return view_->getPage(i)->convertToWorldSpace(Vec2::ZERO).x; }

  HookedPageView* view_ = nullptr;
  std::vector<int> turns_;
};

TEST_F(PageViewTest, PagesSitSideBySideOnePageWidthApart) {
  EXPECT_EQ(view_->getCurrentPageIndex(), 0);
  EXPECT_EQ(view_->getPageCount(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pageX(i), 100 + 300 * i);
}

TEST_F(PageViewTest, SwipesTurnWhenFarOrFastEnoughAndAlwaysRaiseTurningAtRest) {
  struct Case {
    const char* name;
    float dx;
    int frames, rest;
    int expected;
  };
  // The cases share one view, so each starts on the page where the one before ended, and their
  // order matters. From page 0, 200 of 300 units is past half and turns to 1; the quick 40 turns
  // to 2, the slow 40 stays there, and the quick one back gives 1. From page 1, 400 units reach 1
  // + 400 / 300 = 2.33, nearest to 2.
  const Case cases[] = {
      {"dragged two thirds", -200, 20, 10, 1},
      {"flicked a little", -40, 3, 1, 2},
      {"pushed slowly", -40, 20, 10, 2},
      {"flicked back", 40, 3, 1, 1},
      {"dragged past the next page", -400, 20, 10, 2},  // the nearest page
  };
  for (const Case& c : cases) {
    turns_.clear();
    swipe(Vec2(250, 200), Vec2(250 + c.dx, 200), c.frames, c.rest);
    EXPECT_TRUE(turns_.empty()) << c.name << ": nothing until the pages rest";
    // Half a second, longer than the 0.3 s a page takes to settle at most.
    step(30);
    EXPECT_EQ(turns_, std::vector<int>{c.expected}) << c.name;
    EXPECT_EQ(pageX(c.expected), 100) << c.name;
    EXPECT_FALSE(view_->isScrolling()) << c.name;
  }
}

TEST_F(PageViewTest, AReleaseWithoutMovingRaisesTurningOnTheSamePage) {
  view_->setCurrentPageIndex(2);
  // Setting the page raises an event of its own on the next frame; it is let through and cleared
  // before the touch under test.
  step();
  turns_.clear();
  shell::input::touchBegan(Vec2(250, 200));
  step(5);
  shell::input::touchEnded(Vec2(250, 200));
  EXPECT_TRUE(turns_.empty()) << "raised from the frame update, not inside the handler";
  step();
  EXPECT_EQ(turns_, std::vector<int>{2});
  EXPECT_EQ(view_->calls.back(), "turning");
  // The event comes a frame after the handler, so "ended" must be the entry just before "turning".
  EXPECT_EQ(view_->calls[view_->calls.size() - 2], "ended") << "the subclass hears the end first";
}

TEST_F(PageViewTest, ScrollToPageAnimatesThenRaisesTurningOnce) {
  view_->scrollToPage(3);
  EXPECT_EQ(view_->getCurrentPageIndex(), 3) << "the target counts as current at once";
  EXPECT_TRUE(turns_.empty());
  step();
  EXPECT_GT(pageX(3), 100) << "animated, not a jump";
  // With the step above this makes 19 frames, one more than 0.3 s at 60 a second.
  step(18);  // 0.3 s at most
  EXPECT_EQ(turns_, std::vector<int>{3});
  EXPECT_EQ(pageX(3), 100);

  turns_.clear();
  view_->scrollToPage(3);  // already there
  step();
  // Scrolling to the page already on show still raises one event, so a caller waiting for it is
  // not left hanging.
  EXPECT_EQ(turns_, std::vector<int>{3});

  turns_.clear();
  view_->scrollToPage(1);
  step(2);
  view_->scrollToPage(0);  // interrupts: only the move that ends is reported
  step(30);
  // Page 1 was dropped before the row came to rest there, so it does not appear in the list.
  EXPECT_EQ(turns_, std::vector<int>{0});

  turns_.clear();
  view_->setCurrentPageIndex(9);  // a jump, clamped to the last page
  // The row is in place at once, without a step; only the event waits for the next frame.
  EXPECT_EQ(pageX(3), 100);
  step();
  EXPECT_EQ(turns_, std::vector<int>{3});
}

TEST_F(PageViewTest, PastTheFirstPageTheRowFollowsAtHalfSpeedAndSettlesBack) {
  shell::input::touchBegan(Vec2(150, 200));
  step();
  shell::input::touchMoved(Vec2(250, 200));
  // The finger moved 100 to the right and the row followed by half of that, from 100 to 150.
  EXPECT_EQ(pageX(0), 150);
  step(10);
  shell::input::touchEnded(Vec2(250, 200));
  step(30);
  EXPECT_EQ(turns_, std::vector<int>{0});
  EXPECT_EQ(pageX(0), 100);
}

TEST_F(PageViewTest, TouchOffIgnoresTouchesAndACallbackMaySwitchItOff) {
  // Takes the place of the fixture's listener; if both were kept, the first turn would be recorded
  // twice.
  view_->addEventListener([this](Ref*, PageView::EventType) {
    turns_.push_back(view_->getCurrentPageIndex());
    view_->setTouchEnabled(false);
  });
  swipe(Vec2(250, 200), Vec2(50, 200), 20, 10);
  step(30);
  EXPECT_EQ(turns_, std::vector<int>{1});
  EXPECT_FALSE(view_->isTouchEnabled());
  swipe(Vec2(250, 200), Vec2(50, 200), 20, 10);
  step(30);
  EXPECT_EQ(turns_, std::vector<int>{1}) << "touch is off";
  EXPECT_EQ(view_->getCurrentPageIndex(), 1);

  view_->setTouchEnabled(true);
  swipe(Vec2(250, 200), Vec2(50, 200), 20, 10);
  step(30);
  EXPECT_EQ(turns_, (std::vector<int>{1, 2}));
}

TEST_F(PageViewTest, SwitchingTouchOffMidSwipeSettlesTheRow) {
  shell::input::touchBegan(Vec2(250, 200));
  step();
  shell::input::touchMoved(Vec2(200, 200));
  // Switching touch off counts as the end of the swipe. The row is 50 of 300 units along, less
  // than half, so it goes back to page 0 and still raises its event without waiting for the finger
  // to lift.
  view_->setTouchEnabled(false);
  step(30);
  EXPECT_EQ(turns_, std::vector<int>{0});
  EXPECT_EQ(pageX(0), 100);
  shell::input::touchEnded(Vec2(200, 200));
}

TEST_F(PageViewTest, InsertingBeforeTheCurrentPageKeepsItOnShow) {
  view_->setCurrentPageIndex(1);
  // Lets the jump raise its event now; this is the single 1 the last check expects.
  step();
  Node* shown = view_->getPage(1);
  Node* extra = Node::create();
  view_->insertPage(extra, 0);
  // The page on show moved from place 1 to 2, and the index moves with it, so pageX(2) is still
  // 100 and nothing shifts on screen.
  EXPECT_EQ(view_->getCurrentPageIndex(), 2);
  EXPECT_EQ(view_->getPage(2), shown);
  EXPECT_EQ(pageX(2), 100);
  view_->insertPage(extra, 0);  // already in the view: refused
  EXPECT_EQ(view_->getPageCount(), 5u);

  view_->removeAllPages();
  // An empty view has no current page, and -1 says so.
  EXPECT_EQ(view_->getCurrentPageIndex(), -1);
  EXPECT_EQ(view_->getPage(0), nullptr);
  view_->scrollToPage(1);  // nothing to scroll to
  step(30);
  EXPECT_EQ(turns_, std::vector<int>{1}) << "only the jump was reported";
}

TEST(PageViewDrawing, ClippingHidesTheNeighbouringPages) {
  Harness h(Size(640, 960));
  ASSERT_TRUE(h.booted());
  Director::getInstance()->setDesignResolutionSize(640, 960, ResolutionPolicy::SHOW_ALL);
  Scene* scene = Scene::create();
  PageView* view = PageView::create();
  view->setContentSize(Size(200, 200));
  view->setPosition(100, 100);
  view->addPage(LayerColor::create(Color4B(255, 0, 0, 255), 200, 200));
  view->addPage(LayerColor::create(Color4B(0, 255, 0, 255), 200, 200));
  scene->addChild(view);
  Director::getInstance()->runWithScene(scene);
  h.step();

  // Takes y from the bottom, as the design does, and turns it into a row from the top: y 150 is
  // row 809.
  auto at = [&h](int x, int y) { return h.pixelAt(h.capture(), x, 960 - 1 - y); };
  EXPECT_EQ(at(150, 150), Color4B(255, 0, 0, 255));
  // The view covers x 100..300 and the second page 300..500, so x 350 is on that page but outside
  // the view.
  EXPECT_EQ(at(350, 150), Color4B(0, 0, 0, 255)) << "the second page lies outside the view";
  view->setClippingEnabled(false);
  // No step is needed after the switch, as each call to at takes a new capture.
  EXPECT_EQ(at(350, 150), Color4B(0, 255, 0, 255));
}
