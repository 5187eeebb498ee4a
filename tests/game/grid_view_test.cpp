/*
 * Drives KDGridView with simulated touches and checks where its items lie, which strokes count as
 * clicks, and how it scrolls, snaps and locks. The fixture builds a grid on a stage layer, fills
 * it through an adapter and records each click callback in a vector. Tests then send strokes at
 * world positions and compare item centres, content offsets and recorded clicks. Offsets are in
 * points: with content taller than the 200-point view, the start offset is 200 minus the content
 * height, which puts the first row at the top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameData2.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "support/WidgetStage.h"
#include "utils/KDGridView.h"

using engine::Size;
using engine::Vec2;

namespace {

struct Click {
  int tag;
  engine::MenuItem* item;
  int index;
};

// A 300 × 200 grid centred on (320, 480) (corner at (170, 380)) of 100 × 100
// items; vertical grids have 3 columns, so item i's centre starts at
// (220 + 100 × (i mod 3), 530 − 100 × (i div 3)).
class GridViewTest : public ::testing::Test {
 protected:
  std::vector<engine::Sprite*> sprites(int n) {
    std::string file = stage.pictures.make("unit.png", 100, 100);
    std::vector<engine::Sprite*> out;
    for (int i = 0; i < n; ++i) out.push_back(engine::Sprite::create(file));
    return out;
  }
  // The column or row count and the direction are set before setAdapter, because the tests read
  // the finished layout straight after it.
  KDGridView* addGrid(int n, bool vertical = true) {
    KDGridView* g = KDGridView::create(Size(300, 200));
    EXPECT_NE(g, nullptr);
    g->setPosition(Vec2(320, 480));
    g->setTag(7);
    g->m_bAdjustEnabled = false;  // as every screen sets it
    if (vertical) {
      g->m_iCol = 3;
    } else {
      g->setDirection(engine::ScrollView::Direction::HORIZONTAL);
      g->m_iRow = 2;
    }
    g->setItemClickCall([this](int tag, engine::MenuItem* item, int index) {
      clicks.push_back({tag, item, index});
    });
    stage.layer->addChild(g);
    g->setAdapter(KSSimpleAdapter::create(sprites(n), {}));
    return g;
  }
  // Press at `from`, one move event per step, release where the finger is.
  void stroke(Vec2 from, const std::vector<Vec2>& steps) {
    // Each step is relative to the previous finger position, so an empty list gives a plain tap at
    // the starting point.
    stage.press(from);
    Vec2 at = from;
    for (const Vec2& s : steps) {
      at += s;
      stage.move(at);
    }
    stage.release(at);
  }
  // An anchor-relative conversion of zero yields the node's anchor point, which is the centre for
  // items anchored in their middle.
  static Vec2 centre(engine::Node* n) { return n->convertToWorldSpaceAR(Vec2::ZERO); }

  WidgetStage stage;
  std::vector<Click> clicks;
};

TEST_F(GridViewTest, VerticalLayoutFillsRowByRowFromTheTop) {
  KDGridView* g = addGrid(7);
  const auto& items = g->getMenuItemsVector();
  ASSERT_EQ(items.size(), 7u);
  EXPECT_TRUE(g->canScroll());
  EXPECT_EQ(g->getScrollView()->getContentOffset(), Vec2(0, -100));  // 3 rows of 100 in 200
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(centre(items[size_t(i)]), Vec2(220 + 100 * (i % 3), 530 - 100 * (i / 3))) << i;
  // With 3 columns, index 4 is row 4 div 3 = 1 and column 4 mod 3 = 1.
  EXPECT_EQ(g->calculateRow(4), 1);
  EXPECT_EQ(g->calculateColumn(4), 1);
  EXPECT_FLOAT_EQ(g->getAdjustStep(), 100);
}

TEST_F(GridViewTest, HorizontalLayoutFillsColumnByColumn) {
  KDGridView* g = addGrid(5, false);
  const auto& items = g->getMenuItemsVector();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(g->getScrollView()->getContentOffset(), Vec2(0, 0));
  EXPECT_EQ(centre(items[0]), Vec2(220, 530));
  // With 2 rows, item i sits in column i div 2 and row i mod 2, so item 1 goes below item 0 and
  // item 4 opens the third column at x = 220 + 2 × 100.
  EXPECT_EQ(centre(items[1]), Vec2(220, 430));
  EXPECT_EQ(centre(items[2]), Vec2(320, 530));
  EXPECT_EQ(centre(items[4]), Vec2(420, 530));
  EXPECT_FALSE(g->canScroll());  // 3 columns fit in 300
  EXPECT_EQ(g->calculateRow(3), 1);
  EXPECT_EQ(g->calculateColumn(3), 1);
}

TEST_F(GridViewTest, TapClicksOnceWithTagAndIndex) {
  KDGridView* g = addGrid(7);
  stroke(Vec2(320, 530), {});
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].tag, 7);
  EXPECT_EQ(clicks[0].index, 1);
  EXPECT_EQ(clicks[0].item, g->getMenuItemsVector()[1]);
  stroke(Vec2(220, 430), {});
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[1].index, 3);
}

TEST_F(GridViewTest, ClickOrScroll) {
  // Two limits turn a press into a scroll: 16 points of travel along the grid's direction, or a
  // single 3-point step. Seven steps of 2 make 14 and still click, eight make 16 and do not. The
  // 3-point step loses the click even though the finger returns to its start (3 − 1 − 1 − 1 = 0).
  struct Case {
    const char* what;
    std::vector<Vec2> steps;
    bool clicks;
  } cases[] = {
      {"slow drag ending within 16", std::vector<Vec2>(7, Vec2(0, 2)), true},
      {"small steps to 16 points", std::vector<Vec2>(8, Vec2(0, 2)), false},
      {"one 3-point step that comes back",
       {Vec2(0, 3), Vec2(0, -1), Vec2(0, -1), Vec2(0, -1)},
       false},
      {"one 2.9-point step", {Vec2(2.9f, 0)}, true},
      {"sideways 20 in a vertical grid", std::vector<Vec2>(10, Vec2(2, 0)), true},
      {"a long drag", {Vec2(0, 10), Vec2(0, 10), Vec2(0, 10)}, false},
  };
  for (const Case& c : cases) {
    // Every case gets its own grid at the start offset, since a drag in the previous case may have
    // moved the content. The old one is removed so that it cannot take the next stroke.
    KDGridView* g = addGrid(7);
    clicks.clear();
    stroke(Vec2(320, 450), c.steps);  // item 4 (y 380..480)
    EXPECT_EQ(clicks.size(), c.clicks ? 1u : 0u) << c.what;
    stage.wait(1.0f);
    g->removeFromParent();
  }
}

TEST_F(GridViewTest, DisabledScrollAlwaysClicksAndNeverMoves) {
  KDGridView* g = addGrid(7);
  g->setScrollEnable(false);
  stroke(Vec2(290, 400), {Vec2(0, 20), Vec2(20, 0), Vec2(10, 10)});  // 30 up, still on item 4
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].index, 4);
  EXPECT_EQ(g->getScrollView()->getContentOffset(), Vec2(0, -100));
}

TEST_F(GridViewTest, DragScrollsAndRaisesTheSharedFlag) {
  KDGridView* g = addGrid(12);  // 4 rows: offset −200 at the start
  stage.press(Vec2(320, 450));
  EXPECT_FALSE(GameData2::getInstance()->getScroll());
  for (int i = 1; i <= 6; ++i) stage.move(Vec2(320, 450 + 10.0f * i));
  EXPECT_TRUE(GameData2::getInstance()->getScroll());
  // The content follows the finger one to one: 60 points up takes −200 to −140.
  EXPECT_EQ(g->getScrollView()->getContentOffset(), Vec2(0, -140));
  stage.release(Vec2(320, 510));
  EXPECT_FALSE(GameData2::getInstance()->getScroll());
  stage.press(Vec2(320, 450));
  stage.move(Vec2(320, 460));
  EXPECT_TRUE(GameData2::getInstance()->getScroll());
  // A cancel must lower the shared flag just as a release does, or it would stay raised after the
  // touch has ended.
  stage.cancel(Vec2(320, 460));
  EXPECT_FALSE(GameData2::getInstance()->getScroll());
  EXPECT_TRUE(clicks.empty());
  stage.wait(2.0f);
  float y = g->getScrollView()->getContentOffset().y;
  // Only the range is checked after the motion settles: −200 shows the first row at the top, 0 the
  // last row at the bottom.
  EXPECT_GE(y, -200);
  EXPECT_LE(y, 0);
}

TEST_F(GridViewTest, FewItemsStayAtTheStart) {
  KDGridView* g = addGrid(2);
  EXPECT_FALSE(g->canScroll());
  EXPECT_EQ(centre(g->getMenuItemsVector()[0]), Vec2(220, 530));
  stroke(Vec2(220, 530), {Vec2(0, -10), Vec2(0, -10), Vec2(0, -10)});
  stage.wait(1.0f);
  // One row of 100 in a 200-point view rests at 200 − 100 = 100, which keeps it at the top.
  EXPECT_EQ(g->getScrollView()->getContentOffset(), Vec2(0, 100));
  // A cancelled touch leaves short content where it rests.
  stage.press(Vec2(220, 530));
  stage.move(Vec2(220, 500));
  stage.cancel(Vec2(220, 500));
  EXPECT_EQ(g->getScrollView()->getContentOffset(), Vec2(0, 100));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(GridViewTest, TouchesOutsideTheGridFallThrough) {
  addGrid(7);
  int below = 0;
  auto* l = engine::EventListenerTouchOneByOne::create();
  // Counts a touch and claims it. A touch on the grid must not get this far, so just the stroke at
  // x = 160, left of the edge at 170, is counted.
  l->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++below, true; };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 1);
  stroke(Vec2(160, 480), {});
  stroke(Vec2(320, 470), {});
  EXPECT_EQ(below, 1);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(GridViewTest, HiddenOrLockedGridTakesNoTouch) {
  KDGridView* g = addGrid(7);
  g->setVisible(false);
  stroke(Vec2(320, 530), {});
  g->setVisible(true);
  stage.layer->setVisible(false);
  stroke(Vec2(320, 530), {});
  stage.layer->setVisible(true);
  g->setLock(true);
  stroke(Vec2(320, 530), {});
  EXPECT_TRUE(clicks.empty());
  g->unlock();
  // The same point clicks once nothing blocks it, which shows that hiding and locking caused the
  // earlier silence.
  stroke(Vec2(320, 530), {});
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(GridViewTest, ZeroColumnsLayOutAsOne) {
  KDGridView* g = KDGridView::create(Size(300, 200));
  g->setPosition(Vec2(320, 480));
  stage.layer->addChild(g);
  g->setAdapter(KSSimpleAdapter::create(sprites(3), {}));  // m_iCol left at 0
  const auto& items = g->getMenuItemsVector();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(centre(items[0]), Vec2(220, 530));
  EXPECT_EQ(centre(items[1]), Vec2(220, 430));
  g->setDirection(engine::ScrollView::Direction::HORIZONTAL);
  g->m_iRow = -2;
  // The row count is a plain field, so the layout is redone explicitly. A count of −2 acts as one
  // row, placing item 2 at x = 220 + 2 × 100.
  g->refresh();
  EXPECT_EQ(centre(g->getMenuItemsVector()[2]), Vec2(420, 530));
}

// Gives no item for index 1.
class GappyAdapter : public KDAdapter {
 public:
  explicit GappyAdapter(const std::string& file) : file_(file) {}
  int getCount() override { return 3; }
  bool isEmpty() override { return false; }
  float getItemWidth() override { return 100; }
  float getItemHeight() override { return 100; }
  engine::MenuItem* getView(int index, engine::MenuItem*, engine::Node*) override {
    if (index == 1) return nullptr;
    return engine::MenuItemSprite::create(engine::Sprite::create(file_));
  }

 private:
  std::string file_;
};

TEST_F(GridViewTest, MissingItemIsSkipped) {
  KDGridView* g = addGrid(1);
  auto* adapter = new GappyAdapter(stage.pictures.make("unit.png", 100, 100));
  adapter->autorelease();
  g->setAdapter(adapter);
  const auto& items = g->getMenuItemsVector();
  // The gap keeps its slot: the vector still has three entries and item 2 stays in the third
  // column with its own index.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1], nullptr);
  stroke(Vec2(420, 530), {});
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].index, 2);
  stroke(Vec2(320, 530), {});
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(GridViewTest, SnapAlignsToTheStepAndUnlocks) {
  KDGridView* g = addGrid(12);
  // Set after addGrid, which switches snapping off.
  g->m_bAdjustEnabled = true;
  stroke(Vec2(320, 450), {Vec2(0, 10), Vec2(0, 10), Vec2(0, 10)});  // offset −170
  EXPECT_TRUE(g->isLock());
  stage.wait(0.6f);
  EXPECT_FALSE(g->isLock());
  // The step is 100, so −170 settles on the nearest multiple, −200.
  EXPECT_EQ(g->getScrollView()->getContentOffset(), Vec2(0, -200));
  // A tap with snapping on does not leave the grid locked.
  stroke(Vec2(320, 450), {});
  EXPECT_FALSE(g->isLock());
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(GridViewTest, StepMoves) {
  KDGridView* g = addGrid(12);
  g->movePreStep();  // offset −200 → −100
  EXPECT_TRUE(g->isLock());
  stage.wait(0.6f);
  EXPECT_FALSE(g->isLock());
  EXPECT_EQ(g->getScrollView()->getContentOffset(), Vec2(0, -100));
  g->moveNextStep();
  stage.wait(0.6f);
  EXPECT_EQ(g->getScrollView()->getContentOffset(), Vec2(0, -200));
  g->moveNextStep();  // at the lowest offset: nothing, and unlocked at once
  EXPECT_FALSE(g->isLock());
  // This holds at offset −200, where the first row is in view.
  EXPECT_TRUE(g->isNearToRightBottomSide());
}

}  // namespace
