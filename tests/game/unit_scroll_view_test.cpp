/*
 * Loads categories of unit icons into a UnitScrollView and checks the cell sizes, the icons inside
 * their frames, the darkened pressed copies and the clicks. The fixture replaces the first entries
 * of the global category tables and makes small pictures to match, so sizes can be worked out by
 * hand. A view is set up first and filled afterwards by loadingUnitScrollViewWithType, which reads
 * those tables; a click leaves its index in clicked. The last test draws the grid and a
 * FillMaterialModel with real pictures and samples pixels of the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameData.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "support/WidgetStage.h"
#include "utils/FillMaterialModel.h"
#include "utils/UnitScrollView.h"

using engine::Color3B;
using engine::Size;
using engine::Vec2;

namespace {

// Categories for the test: 0 "bg" (2 JPEG units, 120 × 90), 1 "cheese"
// (4 PNG units, 80 × 60), 2 "meat" (none). The frame is 100 × 120.
class UnitScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tables are globals shared with the rest of the test program, so every entry is saved
    // before the first is overwritten.
    for (int i = 0; i < kCategoryCount; ++i) {
      savedNames[i] = CATEGORY_NAME[i];
      savedNums[i] = CATEGORY_NUMS[i];
    }
    CATEGORY_NAME[0] = "bg";
    CATEGORY_NUMS[0] = 2;
    CATEGORY_NAME[1] = "cheese";
    CATEGORY_NUMS[1] = 4;
    CATEGORY_NAME[2] = "meat";
    CATEGORY_NUMS[2] = 0;
    auto& pics = stage.pictures;
    // The names follow the pattern the view looks up: "icon_", the category name, the index from
    // 0, then the extension. Changing a name or count above means changing these files too.
    for (int i = 0; i < 2; ++i) pics.make("icon_bg" + std::to_string(i) + ".jpg", 120, 90);
    for (int i = 0; i < 4; ++i) pics.make("icon_cheese" + std::to_string(i) + ".png", 80, 60);
    pics.make("dec_frame.png", 100, 120);
  }
  // GoogleTest runs this even when an ASSERT has ended the test body early, so the tables don't
  // leak into later tests.
  void TearDown() override {
    for (int i = 0; i < kCategoryCount; ++i) {
      CATEGORY_NAME[i] = savedNames[i];
      CATEGORY_NUMS[i] = savedNums[i];
    }
  }
  UnitScrollView* addView(const std::string& frame) {
    UnitScrollView* v = UnitScrollView::create(Size(300, 200), frame);
    EXPECT_NE(v, nullptr);
    v->setPosition(Vec2(320, 480));  // corner at (170, 380)
    // Set before any loading call, since loading is what builds and lays out the items.
    v->m_iCol = 3;
    v->m_bAdjustEnabled = false;
    v->setItemClickCall([this](int, engine::MenuItem*, int index) { clicked = index; });
    stage.layer->addChild(v);
    return v;
  }
  // Gives null when the item isn't a MenuItemSprite.
  static engine::MenuItemSprite* item(UnitScrollView* v, size_t i) {
    return dynamic_cast<engine::MenuItemSprite*>(v->getMenuItemsVector().at(i));
  }

  WidgetStage stage;
  std::string savedNames[kCategoryCount];
  int savedNums[kCategoryCount] = {};
  // Indices start at 0, so -1 means that no click has arrived.
  int clicked = -1;
};

TEST_F(UnitScrollViewTest, HiddenUntilLoadedThenListsTheCategory) {
  UnitScrollView* v = addView("");
  EXPECT_FALSE(v->isVisible());
  v->setScaleValue(0.5f);
  // The second argument picks the file type: true for PNG icons, false for JPEG.
  v->loadingUnitScrollViewWithType(1, true);
  EXPECT_TRUE(v->isVisible());
  EXPECT_EQ(v->getDecType(), "cheese");
  ASSERT_EQ(v->getMenuItemsVector().size(), 4u);
  // Without a frame the cell is the scaled icon: 80 × 60 at 0.5 gives 40 × 30.
  EXPECT_FLOAT_EQ(v->getAdapter()->getItemWidth(), 40);
  EXPECT_FLOAT_EQ(v->getAdapter()->getItemHeight(), 30);
  EXPECT_EQ(item(v, 0)->getBoundingBox().size, Size(40, 30));
  // The click effect was not switched on, so no pressed copy is made.
  EXPECT_EQ(item(v, 0)->getSelectedImage(), nullptr);

  // The first unit's centre: (170 + 20, 380 + 200 − 15).
  stage.press(Vec2(190, 565));
  stage.release(Vec2(190, 565));
  EXPECT_EQ(clicked, 0);
}

TEST_F(UnitScrollViewTest, FramedUnitsTakeTheFrameSize) {
  UnitScrollView* v = addView("dec_frame.png");
  v->setScaleValue(0.8f);
  v->loadingUnitScrollViewWithType(1, true);
  // With a frame the cell comes from the frame and not the icon: 100 × 120 at 0.8 gives 80 × 96.
  EXPECT_FLOAT_EQ(v->getAdapter()->getItemWidth(), 80);
  EXPECT_FLOAT_EQ(v->getAdapter()->getItemHeight(), 96);
  engine::Node* frame = item(v, 0)->getNormalImage();
  ASSERT_EQ(frame->getChildrenCount(), 1u);
  engine::Node* icon = frame->getChildren()[0];
  EXPECT_EQ(icon->getContentSize(), Size(80, 60));
  // The middle of the 100 × 120 frame, in the frame's own unscaled space.
  EXPECT_EQ(icon->getPosition(), Vec2(50, 60));
  EXPECT_FLOAT_EQ(icon->getScale(), 1.0f);

  // Loading again replaces the old items, so 2 are expected and not 4 + 2. The cells stay 80 wide
  // because frame and scale are unchanged.
  v->loadingUnitScrollViewWithType(0, false);  // the backgrounds, as JPEG
  EXPECT_EQ(v->getDecType(), "bg");
  ASSERT_EQ(v->getMenuItemsVector().size(), 2u);
  EXPECT_FLOAT_EQ(v->getAdapter()->getItemWidth(), 80);
  // The 120 × 90 background is shrunk inside the frame, while the 80 × 60 cheese above kept its
  // full size.
  EXPECT_FLOAT_EQ(item(v, 1)->getNormalImage()->getChildren()[0]->getScale(), 0.85f);
}

TEST_F(UnitScrollViewTest, PressedCopiesAreDarkened) {
  // 127 is half of 255, rounded down. An icon inside a darkened frame is darkened twice: 127 × 127
  // / 255 is about 63.
  struct Case {
    const char* frame;
    Color3B picture, icon;
  } cases[] = {
      {"", Color3B(127, 127, 127), Color3B(127, 127, 127)},
      {"dec_frame.png", Color3B(127, 127, 127), Color3B(63, 63, 63)},
  };
  for (const Case& c : cases) {
    UnitScrollView* v = addView(c.frame);
    // Has to come before the loading call, which makes the pressed copies along with the items.
    v->setIsNeedClickEffect(true);
    v->loadingUnitScrollViewWithType(1, true);
    engine::Node* selected = item(v, 2)->getSelectedImage();
    ASSERT_NE(selected, nullptr) << c.frame;
    EXPECT_EQ(selected->getColor(), c.picture) << c.frame;
    // With a frame the icon is its first child; without one the selected image is itself the icon.
    engine::Node* icon = selected->getChildrenCount() ? selected->getChildren()[0] : selected;
    EXPECT_EQ(icon->getColor(), c.icon) << c.frame;
    // The darkening must stay on the copy and leave the normal picture white.
    EXPECT_EQ(item(v, 2)->getNormalImage()->getColor(), Color3B(255, 255, 255)) << c.frame;
    v->removeFromParent();
  }
}

TEST_F(UnitScrollViewTest, PressShowsTheDarkCopyUntilTheFingerLiftsOrLeaves) {
  UnitScrollView* v = addView("");
  v->setIsNeedClickEffect(true);
  v->loadingUnitScrollViewWithType(1, true);
  engine::MenuItemSprite* first = item(v, 0);
  // The item's anchor point on the stage, so the touch follows the layout instead of relying on
  // fixed numbers.
  Vec2 at = first->convertToWorldSpaceAR(Vec2::ZERO);
  stage.press(at);
  EXPECT_TRUE(first->getSelectedImage()->isVisible());
  EXPECT_FALSE(first->getNormalImage()->isVisible());
  stage.release(at);
  EXPECT_FALSE(first->getSelectedImage()->isVisible());
  EXPECT_TRUE(first->getNormalImage()->isVisible());
  EXPECT_EQ(clicked, 0);

  // Cleared, because the 0 left by the first tap would hide whether the second one clicked.
  clicked = -1;
  stage.press(at);
  stage.move(at + Vec2(0, 5));  // a scroll step: the press is given up
  EXPECT_TRUE(first->getNormalImage()->isVisible());
  stage.release(at + Vec2(0, 5));
  EXPECT_EQ(clicked, -1);
}

TEST_F(UnitScrollViewTest, EmptyCategoryLeavesAVisibleEmptyGrid) {
  UnitScrollView* v = addView("dec_frame.png");
  v->loadingUnitScrollViewWithType(1, true);
  // Fills the grid first and then empties it, so that leftovers of the four cheese units would be
  // noticed.
  v->loadingUnitScrollViewWithType(2, true);
  EXPECT_TRUE(v->isVisible());
  EXPECT_EQ(v->getDecType(), "meat");
  EXPECT_TRUE(v->getMenuItemsVector().empty());
  // The menu's children are checked as well as the item list, since an item left in the menu would
  // still be on the stage.
  EXPECT_EQ(v->getMenu()->getChildrenCount(), 0u);
  v->loadingUnitScrollViewWithType(7, true);  // no such category: nothing changes
  EXPECT_EQ(v->getDecType(), "meat");
}

}  // namespace

namespace {

// The look of the decoration widgets with the game's own pictures: a bar of
// framed cheese units and one cheese slice with its frame and buttons. Saved
// as "decoration_widgets" when PLATTERY_TEST_SHOTS names a directory.
TEST(DecorationWidgetsShot, GridOfUnitsAndOneItemWithItsTips) {
  WidgetStage stage;
  auto* fu = engine::FileUtils::getInstance();
  // The search paths and category entry 1 are global and are put back at the end; this test has no
  // fixture to do it.
  std::vector<std::string> saved = fu->getSearchPaths();
  fu->setSearchPaths({"images/dec", "images/category/cheese", "images/category/icon_cheese"});
  std::string savedName = CATEGORY_NAME[1];
  int savedNum = CATEGORY_NUMS[1];
  CATEGORY_NAME[1] = "cheese";
  CATEGORY_NUMS[1] = 20;

  const engine::Color4B sky(120, 200, 240, 255);
  // A plain opaque colour behind everything (z order -1), so that a differing pixel means
  // something was drawn there.
  stage.layer->addChild(engine::LayerColor::create(sky), -1);
  UnitScrollView* units = UnitScrollView::create(Size(575, 124), "dec_frame.png");
  ASSERT_NE(units, nullptr);
  units->setDirection(engine::ScrollView::Direction::HORIZONTAL);
  // One row running sideways, with units 5 apart. As in the fixture, all of this is set before the
  // loading call lays the units out.
  units->m_iRow = 1;
  units->m_fHSpace = 5;
  units->m_fMarginLeft = units->m_fMarginRight = 5;
  units->m_fMarginTop = units->m_fMarginBottom = 2;
  units->m_bAdjustEnabled = false;
  units->setIsNeedClickEffect(true);
  units->setPosition(Vec2(320, 120));
  stage.layer->addChild(units);
  units->loadingUnitScrollViewWithType(1, true);
  ASSERT_EQ(units->getMenuItemsVector().size(), 20u);

  FillMaterialModel* slice = FillMaterialModel::create("cheese3.png");
  ASSERT_NE(slice, nullptr);
  slice->setPosition(Vec2(320, 560));
  slice->setScale(0.95f);
  slice->setRotation(-8);
  stage.layer->addChild(slice);
  stage.wait(0.5f);  // tips still showing

  engine::Image shot = stage.harness.capture();
  ASSERT_EQ(shot.getWidth(), 640);
  // Stage points count y from the bottom and image rows from the top, hence 960 - y: the point
  // (90, 120) is read at row 840.
  auto differsFromSky = [&](Vec2 p) {
    engine::Color4B c = stage.harness.pixelAt(shot, int(p.x), int(960 - p.y));
    return c.r != sky.r || c.g != sky.g || c.b != sky.b;
  };
  // These points are in the slice's own space; converting them takes in its position, its 0.95
  // scale and its tilt, so the checks still hold if the slice is placed elsewhere in view.
  EXPECT_TRUE(differsFromSky(slice->convertToWorldSpace(Vec2(480, 0))));    // zoom handle
  EXPECT_TRUE(differsFromSky(slice->convertToWorldSpace(Vec2(0, 452))));    // close button
  EXPECT_TRUE(differsFromSky(slice->convertToWorldSpace(Vec2(240, 226))));  // the slice
  // The bar's left edge is at 320 - 575 / 2 = 32.5 and the margin adds 5, so x = 90 lies 52.5 into
  // the first unit's cell.
  EXPECT_TRUE(differsFromSky(Vec2(90, 120)));                               // first unit
  // The counter-check: bare sky must read as sky, or the checks above would pass on any picture.
  EXPECT_FALSE(differsFromSky(Vec2(20, 300)));
  EXPECT_TRUE(stage.harness.screenshot("decoration_widgets"));

  CATEGORY_NAME[1] = savedName;
  CATEGORY_NUMS[1] = savedNum;
  fu->setSearchPaths(saved);
}

}  // namespace
