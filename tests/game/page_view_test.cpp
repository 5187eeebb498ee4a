/*
 * Feeds presses, moves and releases to a page view and checks which callbacks come, and in what
 * order. The delegate, the page-turn listener and, in one test, a touch listener all append words
 * to one shared list, so comparing that list checks the order across all of them. Turn events
 * arrive only after some time has passed, so the tests wait before they look for one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/WidgetStage.h"
#include "utils/MyPageView.h"

using engine::Size;
using engine::Vec2;

namespace {

class Recorder : public MyPageViewDelegate {
 public:
  // Points at the fixture's list and has to be set before the first touch, since the callbacks use
  // it unchecked; SetUp does this first.
  std::vector<std::string>* calls = nullptr;
  void isCancelTouch(bool moved) override { calls->push_back(moved ? "moved" : "still"); }
  void touchBegin() override { calls->push_back("begin"); }
  void touchEnd() override { calls->push_back("end"); }
};
using Calls = std::vector<std::string>;

// Three 400 × 300 pages in a view whose corner sits at (100, 200).
class PageViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rec.calls = &calls;
    view = MyPageView::create();
    ASSERT_NE(view, nullptr);
    view->setContentSize(Size(400, 300));
    view->setPosition(Vec2(100, 200));
    for (int i = 0; i < 3; ++i) {
      engine::Layer* page = engine::Layer::create();
      page->setContentSize(Size(400, 300));
      view->addPage(page);
    }
    view->addEventListener([this](engine::Ref*, engine::PageView::EventType) {
      calls.push_back("turn" + std::to_string(view->getCurrentPageIndex()));
    });
    view->setMyPageViewDelegate(&rec);
    stage.layer->addChild(view);
  }
  WidgetStage stage;
  Recorder rec;
  Calls calls;
  MyPageView* view = nullptr;
};

TEST_F(PageViewTest, TapInsideGivesBeginAndEndBeforeThePageViewActs) {
  view->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
    if (type == engine::Widget::TouchEventType::ENDED) calls.push_back("released");
  });
  // The view covers x 100 to 500 and y 200 to 500, so (300, 350) is its middle.
  stage.press(Vec2(300, 350));
  stage.release(Vec2(300, 350));
  EXPECT_EQ(calls, (Calls{"still", "begin", "end", "released"}));
  stage.wait(0.5f);
  // A tap turns no page, yet the settling view still reports one event, for page 0.
  EXPECT_EQ(calls, (Calls{"still", "begin", "end", "released", "turn0"}));
}

TEST_F(PageViewTest, AMoveOfTwoPointsCountsAndOf1Point9DoesNot) {
  struct Case {
    Vec2 step;
    const char* verdict;
  } cases[] = {
      {Vec2(2, 0), "moved"},  {Vec2(0, 2), "moved"},       {Vec2(-2, 0), "moved"},
      {Vec2(0, -2), "moved"}, {Vec2(1.9f, 1.9f), "still"}, {Vec2(-1.9f, 0), "still"},
      {Vec2(0, 0), "still"},
  };
  // Each axis is judged alone: (1.9, 1.9) is about 2.7 points long and still counts as "still".
  for (const Case& c : cases) {
    calls.clear();
    stage.press(Vec2(300, 350));
    stage.move(Vec2(300, 350) + c.step);
    stage.release(Vec2(300, 350) + c.step);
    EXPECT_EQ(calls, (Calls{"still", "begin", c.verdict, "end"})) << c.step.x << "," << c.step.y;
    // Lets this case's turn event arrive now, so that the clear at the top of the loop removes it.
    stage.wait(0.5f);
  }
}

TEST_F(PageViewTest, TouchStartingOutsideGivesOnlyStill) {
  // x = 50 lies left of the view's edge at 100; moving inside later does not start a begin and end
  // pair.
  stage.press(Vec2(50, 350));
  stage.move(Vec2(300, 350));
  stage.release(Vec2(300, 350));
  EXPECT_EQ(calls, (Calls{"still"}));
}

TEST_F(PageViewTest, SwipeThatRestsBeforeLiftingEndsStillAndEndComesBeforeTheTurn) {
  stage.press(Vec2(450, 350));
  for (int i = 1; i <= 10; ++i) stage.move(Vec2(450 - 30.0f * i, 350));  // a 300-point swipe
  // The verdict is measured from the previous event, not from the press, so this repeated point
  // gives "still" after a 300-point swipe.
  stage.move(Vec2(150, 350));                                            // rests one event
  stage.release(Vec2(150, 350));
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[calls.size() - 2], "still");
  EXPECT_EQ(calls.back(), "end");
  stage.wait(0.5f);
  EXPECT_EQ(calls.back(), "turn1");
  EXPECT_EQ(view->getCurrentPageIndex(), 1);
}

TEST_F(PageViewTest, CancelledTouchEndsLikeARelease) {
  stage.press(Vec2(300, 350));
  stage.cancel(Vec2(300, 350));
  EXPECT_EQ(calls, (Calls{"still", "begin", "end"}));
}

TEST_F(PageViewTest, WithoutDelegateItPagesAsThePageView) {
  view->setMyPageViewDelegate(nullptr);
  stage.press(Vec2(450, 350));
  for (int i = 1; i <= 10; ++i) stage.move(Vec2(450 - 30.0f * i, 350));
  stage.release(Vec2(150, 350));
  stage.wait(0.5f);
  EXPECT_EQ(calls, (Calls{"turn1"}));
}

TEST_F(PageViewTest, RefusedTouchInsideStillEndsItsPair) {
  // The disabled view must still give the delegate a full pair, and the second touch shows that
  // nothing is left over once it is enabled again.
  view->setEnabled(false);
  stage.press(Vec2(300, 350));
  stage.release(Vec2(300, 350));
  EXPECT_EQ(calls, (Calls{"still", "begin", "end"}));
  view->setEnabled(true);
  calls.clear();
  stage.press(Vec2(300, 350));
  stage.release(Vec2(300, 350));
  EXPECT_EQ(calls, (Calls{"still", "begin", "end"}));
}

}  // namespace
