// Menus and sprite menu items through the real input path, and driven by
// hand the way a scrolling grid drives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "platform/shell/Input.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// An empty node with a size and nothing to draw: enough for layout and hit tests, and visibility
// can still be asked of it.
Node* picture(float w, float h) {
  Node* n = Node::create();
  n->setContentSize(Size(w, h));
  return n;
}

}  // namespace

// Callbacks here only append a name to activated_, so a test can check which item fired, in what
// order and how many times.
class MenuTest : public EngineFixture {
 protected:
  // Two 100 × 60 items side by side; the menu sits at (320, 480).
  void SetUp() override {
    EngineFixture::SetUp();
    left_ = MenuItemSprite::create(picture(100, 60), picture(100, 60), nullptr,
                                   [this](Ref*) { activated_.push_back("left"); });
    right_ = MenuItemSprite::create(picture(100, 60), nullptr, nullptr,
                                    [this](Ref*) { activated_.push_back("right"); });
    menu_ = Menu::create({left_, right_});
    // The widths and the gap add up to 100 + 20 + 100 = 220, so the row runs from -110 to 110 and
    // the centres fall at -60 and 60. leftAt() and rightAt() rely on these numbers.
    menu_->alignItemsHorizontallyWithPadding(20);
    addToScene(menu_);
  }
  // Item centres in design units.
  Vec2 leftAt() const { return Vec2(320 - 60, 480); }
  Vec2 rightAt() const { return Vec2(320 + 60, 480); }

  MenuItemSprite* left_ = nullptr;
  MenuItemSprite* right_ = nullptr;
  Menu* menu_ = nullptr;
  std::vector<std::string> activated_;
};

TEST_F(MenuTest, ItemsInARowAreCentredOnTheMenuWithTheirPadding) {
  EXPECT_EQ(left_->getPosition(), Vec2(-60, 0));
  EXPECT_EQ(right_->getPosition(), Vec2(60, 0));
  left_->setScale(0.5f);  // bounding-box widths count
  // The left item now counts as 50 wide: 50 + 10 + 100 = 160, a row from -80 to 80. The left item
  // spans -80 to -30 (centre -55) and the right one -20 to 80 (centre 30).
  menu_->alignItemsHorizontallyWithPadding(10);
  EXPECT_EQ(left_->getPosition(), Vec2(-55, 0));
  EXPECT_EQ(right_->getPosition(), Vec2(30, 0));
}

TEST_F(MenuTest, ATapActivatesTheItemUnderTheFingerOnce) {
  shell::input::touchBegan(rightAt());
  EXPECT_TRUE(right_->isSelected());
  EXPECT_TRUE(activated_.empty()) << "nothing happens before the finger lifts";
  shell::input::touchEnded(rightAt());
  EXPECT_EQ(activated_, std::vector<std::string>{"right"});
  EXPECT_FALSE(right_->isSelected());
}

TEST_F(MenuTest, ReleaseCountsOnlyOverThePressedItem) {
  struct Case {
    const char* name;
    std::vector<Vec2> moves;
    Vec2 release;
    std::vector<std::string> expected;
  };
  // The left item covers x 210 to 310 and y 450 to 510. So (260, 600) is off it, (380, 480) is the
  // centre of the right item, and (262, 482) is back on it though not where the press began.
  const Case cases[] = {
      {"off and released outside", {Vec2(260, 600)}, Vec2(260, 600), {}},
      {"slid onto the other item", {Vec2(380, 480)}, Vec2(380, 480), {}},
      {"off and back again", {Vec2(260, 600), Vec2(262, 482)}, Vec2(262, 482), {"left"}},
  };
  for (const Case& c : cases) {
    // The cases share one menu, so what an earlier case activated must not be counted again.
    activated_.clear();
    shell::input::touchBegan(leftAt());
    for (const Vec2& m : c.moves) shell::input::touchMoved(m);
    shell::input::touchEnded(c.release);
    EXPECT_EQ(activated_, c.expected) << c.name;
    EXPECT_FALSE(left_->isSelected() || right_->isSelected()) << c.name;
  }
}

// Selection shows as a swap of visibility: the pressed picture replaces the normal one while the
// finger is over the item.
TEST_F(MenuTest, SelectionFollowsTheFingerOnAndOffThePressedItem) {
  Node* normal = left_->getNormalImage();
  Node* pressed = left_->getSelectedImage();
  shell::input::touchBegan(leftAt());
  EXPECT_TRUE(pressed->isVisible());
  EXPECT_FALSE(normal->isVisible());
  shell::input::touchMoved(Vec2(260, 700));
  EXPECT_FALSE(left_->isSelected());
  EXPECT_TRUE(normal->isVisible());
  shell::input::touchMoved(leftAt());
  EXPECT_TRUE(pressed->isVisible());
  // The finger is over the item here, where lifting it would activate; a cancel must put the
  // normal picture back and call nothing.
  shell::input::touchCancelled(leftAt());
  EXPECT_TRUE(normal->isVisible());
  EXPECT_TRUE(activated_.empty());
}

TEST_F(MenuTest, TouchesItCannotTakeReachTheListenerBelow) {
  // The order of -1 puts this node behind the menu, so the menu is asked first and this listener
  // hears just what the menu declines.
  Node* below = addToScene(Node::create(), -1);
  int heardBelow = 0;
  auto* l = EventListenerTouchOneByOne::create();
  // Counts the touch, then claims it through the comma operator.
  l->onTouchBegan = [&](Touch*, Event*) { return ++heardBelow, true; };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, below);

  // Each change is paired with its reversal because the same menu serves the next case.
  struct Case {
    const char* name;
    std::function<void()> setUp, undo;
  };
  // Hiding the scene also hides the node below, yet its listener still hears the touch: its began
  // never asks whether the node is seen.
  const Case cases[] = {
      {"disabled item", [&] { left_->setEnabled(false); }, [&] { left_->setEnabled(true); }},
      {"hidden item", [&] { left_->setVisible(false); }, [&] { left_->setVisible(true); }},
      {"disabled menu", [&] { menu_->setEnabled(false); }, [&] { menu_->setEnabled(true); }},
      {"hidden parent", [&] { scene()->setVisible(false); }, [&] { scene()->setVisible(true); }},
  };
  for (const Case& c : cases) {
    heardBelow = 0;
    activated_.clear();
    c.setUp();
    shell::input::touchBegan(leftAt());
    shell::input::touchEnded(leftAt());
    EXPECT_EQ(heardBelow, 1) << c.name;
    EXPECT_TRUE(activated_.empty()) << c.name;
    c.undo();
  }
  // With each change undone the same tap must go to the menu again, which shows that the cases
  // above failed to activate because of their setting and not because of the place tapped.
  heardBelow = 0;
  shell::input::touchBegan(leftAt());
  shell::input::touchEnded(leftAt());
  EXPECT_EQ(heardBelow, 0) << "a claimed touch is swallowed";
  EXPECT_EQ(activated_, std::vector<std::string>{"left"});
}

// A grid removes the menu's listener and forwards touches from its own.
TEST_F(MenuTest, DrivenByHandItActivatesOnEndedAndNeverAfterCancelled) {
  EventDispatcher* d = Director::getInstance()->getEventDispatcher();
  // Left in place, the menu's own listener would compete with the grid's for the same touches.
  d->removeEventListener(menu_->getTouchListener());
  bool cancelOnEnd = false;
  auto* grid = EventListenerTouchOneByOne::create();
  // The menu's answer is dropped and the touch claimed regardless, so the end of the touch comes
  // to the grid even when no item was hit.
  grid->onTouchBegan = [&](Touch* t, Event* e) { return menu_->onTouchBegan(t, e), true; };
  grid->onTouchEnded = [&](Touch* t, Event* e) {
    if (cancelOnEnd) {
      menu_->onTouchCancelled(t, e);
      menu_->onTouchEnded(t, e);  // a late end after the cancel must not count
    } else {
      menu_->onTouchEnded(t, e);
    }
  };
  d->addEventListenerWithSceneGraphPriority(grid, addToScene(Node::create()));

  // First a plain end, which activates; then the flag, captured by reference, makes the same
  // listener cancel before it ends.
  shell::input::touchBegan(rightAt());
  shell::input::touchEnded(rightAt());
  EXPECT_EQ(activated_, std::vector<std::string>{"right"});

  activated_.clear();
  cancelOnEnd = true;
  shell::input::touchBegan(rightAt());
  shell::input::touchEnded(rightAt());
  EXPECT_TRUE(activated_.empty());
  EXPECT_FALSE(right_->isSelected());
  // The cancel must also end the menu's tracking, or it would still be holding a press that is
  // over.
  EXPECT_FALSE(menu_->isTracking());
}

TEST_F(MenuTest, ACallbackMayDisableTheMenuOrRemoveItsItem) {
  int calls = 0;
  // The callback changes what is in use at that moment: the menu is still handling the touch and
  // the item is still running its own callback when it leaves its parent.
  left_->setCallback([&](Ref* sender) {
    ++calls;
    EXPECT_EQ(sender, left_);
    menu_->setEnabled(false);  // first tap wins
    left_->removeFromParent();
  });
  shell::input::touchBegan(leftAt());
  shell::input::touchEnded(leftAt());
  // A frame passes before the second tap, so the menu has to survive the removal beyond the touch
  // that caused it. From here left_ may no longer be a live object and is not used.
  step();
  shell::input::touchBegan(leftAt());
  shell::input::touchEnded(leftAt());
  EXPECT_EQ(calls, 1);
}

TEST_F(MenuTest, APictureMovedToANewItemLeavesTheOldOneCleanly) {
  // A node has one parent, so the new item takes the picture over and the old item has to forget
  // its pointer to it.
  Node* shared = left_->getNormalImage();
  MenuItemSprite* newer = MenuItemSprite::create(shared);
  ASSERT_NE(newer, nullptr);
  EXPECT_EQ(shared->getParent(), newer);
  EXPECT_EQ(left_->getNormalImage(), nullptr);
  left_->selected();  // must not touch the picture it gave away
  left_->unselected();
  EXPECT_TRUE(shared->isVisible());
  // The normal picture is required: without one there is no item at all.
  EXPECT_EQ(MenuItemSprite::create(nullptr), nullptr);
}

TEST_F(MenuTest, DisabledItemShowsItsDisabledPictureOrElseTheNormalOne) {
  Node* off = picture(100, 60);
  // The right item was made without a disabled picture, so this one is given later, before the
  // item is disabled.
  right_->setDisabledImage(off);
  right_->setEnabled(false);
  EXPECT_TRUE(off->isVisible());
  EXPECT_FALSE(right_->getNormalImage()->isVisible());
  // The left item has a pressed picture but no disabled one; the fallback must be the normal
  // picture, not the pressed one.
  left_->setEnabled(false);  // no disabled picture
  EXPECT_TRUE(left_->getNormalImage()->isVisible());
  EXPECT_FALSE(left_->getSelectedImage()->isVisible());
}
