// The screen adapter on real frame sizes: design resolution, layout offset,
// and placement against the layout area and the visible edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdapterScreen.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::Harness;

namespace {

class AdapterTest : public ::testing::Test {
 protected:
  // The design size and the global offset outlive a test, so both go back to the plain 640 × 960
  // layout. This runs after the test body's Harness is gone.
  void TearDown() override {
    Director::getInstance()->setDesignResolutionSize(640, 960, ResolutionPolicy::SHOW_ALL);
    g_oOffset = Vec2::ZERO;
  }
  AdapterScreen* adapter() { return AdapterScreen::getInstance(); }
};

// The frame is in pixels; the design size and the offset are in design units. The offset is how
// far the 640 × 960 layout is moved to sit in the middle of the design area.
struct FrameCase {
  Size frame;
  Size design;
  Vec2 offset;
};

// One side of the layout is kept and the other grows to the frame's aspect. For 1080 × 1920, the
// height is 640 × 1920 / 1080 = 1137.78 and the offset (1137.78 - 960) / 2 = 88.89. For 1536 ×
// 2048, the width is 960 × 1536 / 2048 = 720 and the offset (720 - 640) / 2 = 40.
TEST_F(AdapterTest, DesignAreaKeepsTheFrameAspectAroundTheLayout) {
  const FrameCase cases[] = {
      {{640, 960}, {640, 960}, {0, 0}},
      {{1080, 1920}, {640, 1137.778f}, {0, 88.889f}},
      {{1536, 2048}, {720, 960}, {40, 0}},
      {{320, 480}, {640, 960}, {0, 0}},
      {{1080, 2340}, {640, 1386.667f}, {0, 213.333f}},
      // Wider than 3:4: the portrait 3:4 area, the frame's sides are backdrop.
      {{2048, 1536}, {720, 960}, {40, 0}},
      {{1000, 1000}, {720, 960}, {40, 0}},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.frame.width)) + "x" + std::to_string(int(c.frame.height)));
    // The frame size must be in place before the adapter is set up, since the design area is
    // worked out from it.
    Harness h(c.frame);
    ASSERT_TRUE(h.booted());
    adapter()->setUpScreenAdapter(640, 960);
    Size win = Director::getInstance()->getWinSize();
    EXPECT_NEAR(win.width, c.design.width, 0.01);
    EXPECT_NEAR(win.height, c.design.height, 0.01);
    EXPECT_NEAR(g_oOffset.x, c.offset.x, 0.01);
    EXPECT_NEAR(g_oOffset.y, c.offset.y, 0.01);
    // The adapter's member and the global are one object, so code that reads either sees the same
    // offset.
    EXPECT_EQ(&adapter()->g_oOffset, &g_oOffset);
  }
}

// A 720 × 1280 background scaled to cover the visible area, never shrunk.
TEST_F(AdapterTest, CoverScalesABackgroundOverTheWholeVisibleArea) {
  // The scale is the visible size over the picture's, but at least 1. At 1080 × 2340 the height
  // needs 1386.667 / 1280 = 1.083 and the width just 640 / 720, so the height decides; at 1536 ×
  // 2048 neither side needs more than 1.
  const struct {
    Size frame;
    float scale;
  } cases[] = {
      {{640, 960}, 1},
      {{1536, 2048}, 1},
      {{1080, 2340}, 1386.667f / 1280},
      {{1440, 3200}, 1422.222f / 1280},
      {{2048, 1536}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.frame.width)) + "x" + std::to_string(int(c.frame.height)));
    Harness h(c.frame);
    adapter()->setUpScreenAdapter(640, 960);
    RefPtr<Node> bg(Node::create());
    bg->setContentSize(Size(720, 1280));
    // Layout point (320, 480) plus the offset is the middle of the visible area, so the enlarged
    // picture reaches past it evenly.
    adapter()->setExactPosition(bg.get(), 320, 480);
    adapter()->coverVisibleArea(bg.get());
    EXPECT_NEAR(bg->getScale(), c.scale, 1e-4);
    Size visible = Director::getInstance()->getVisibleSize();
    // The slack of 0.01 allows for float rounding where the picture fits exactly.
    EXPECT_GE(1280 * bg->getScale(), visible.height - 0.01);
    EXPECT_GE(720 * bg->getScale(), visible.width - 0.01);
  }
  adapter()->coverVisibleArea(nullptr);  // ignored
}

TEST_F(AdapterTest, SetUpLogsOneLineAndTheSizesBetweenTwoRulesAtTheDebugLevel) {
  Harness h(Size(1536, 2048));
  const std::string summary = "AdapterScreen: frame 1536x2048, design 720x960, layout offset 40,0";
  std::vector<std::string> lines;
  // The sink is set after the harness has booted, so lines holds just what the adapter writes.
  setLogSink([&](const std::string& line) { lines.push_back(line); });
  adapter()->setUpScreenAdapter(640, 960);
  EXPECT_EQ(lines, std::vector<std::string>{summary});
  // Emptied so that the second set-up is counted alone: the summary, then five lines of sizes
  // between two rules, eight in all.
  lines.clear();
  setDebugLog(true);
  adapter()->setUpScreenAdapter(640, 960);
  // Both settings are undone before the ASSERT below, which leaves the test when it fails; the
  // sink refers to the local lines and must not outlive it.
  setDebugLog(false);
  setLogSink(nullptr);
  const std::string rule(37, '=');
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], summary);
  EXPECT_EQ(lines[1], rule);
  EXPECT_EQ(lines[2], "frameSize:width=1536.000000,height=2048.000000");
  EXPECT_EQ(lines[3], "winSize:width=720.000000,height=960.000000");
  EXPECT_EQ(lines[4], "g_oOffset:x=40.000000,y=0.000000");
  EXPECT_EQ(lines[5], "visibleSize:width=720.000000,height=960.000000");
  EXPECT_EQ(lines[6], "orginPoint:x=0.000000,y=0.000000");
  EXPECT_EQ(lines[7], rule);
}

// For an edge, x and y are distances inward from it; for kBorderNone they are layout coordinates.
// The flags are plain ints so that a row can combine them, and are cast at the call.
struct PlaceCase {
  const char* what;
  float x, y;
  int bx, by;
  Vec2 phone;   // 1080 × 1920: design 640 × 1137.78, offset (0, 88.89)
  Vec2 tablet;  // 1536 × 2048: design 720 × 960, offset (40, 0)
};

TEST_F(AdapterTest, ExactPositionPerAxis) {
  const float top = 1137.778f;
  // Worked for the phone: kBorderNone adds the offset, 480 + 88.889 = 568.889; right gives 640 -
  // 18 = 622; top gives 1137.778 - 18. A flag of 0 is not the same as kBorderNone: it adds no
  // offset, so 5, 7 stays 5, 7.
  const PlaceCase cases[] = {
      {"layout centre", 320, 480, kBorderNone, kBorderNone, {320, 568.889f}, {360, 480}},
      {"right edge", 0, 480, kBorderRight, kBorderNone, {640, 568.889f}, {720, 480}},
      {"top edge", 320, 0, kBorderNone, kBorderTop, {320, top}, {360, 960}},
      {"bottom left corner", 18, 30, kBorderLeft, kBorderBottom, {18, 30}, {18, 30}},
      {"top right corner", 18, 18, kBorderRight, kBorderTop, {622, top - 18}, {702, 942}},
      {"no flag keeps the value", 5, 7, 0, 0, {5, 7}, {5, 7}},
      {"None wins over an edge",
       10,
       10,
       kBorderNone | kBorderRight,
       kBorderNone | kBorderTop,
       {10, 98.889f},
       {50, 10}},
      {"Bottom wins over Top", 10, 10, kBorderLeft, kBorderBottom | kBorderTop, {10, 10}, {10, 10}},
      {"a vertical flag on x counts as none", 10, 10, kBorderTop, kBorderLeft, {10, 10}, {10, 10}},
  };
  for (bool phone : {true, false}) {
    Harness h(phone ? Size(1080, 1920) : Size(1536, 2048));
    adapter()->setUpScreenAdapter(640, 960);
    for (const PlaceCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (phone ? " (phone)" : " (tablet)"));
      RefPtr<Node> node(Node::create());
      // The scale set beforehand must survive the call, while the anchor is replaced by the one
      // passed in.
      node->setScale(2);
      adapter()->setExactPosition(node.get(), c.x, c.y, Vec2(1, 0), BorderType(c.bx),
                                  BorderType(c.by));
      Vec2 want = phone ? c.phone : c.tablet;
      EXPECT_NEAR(node->getPositionX(), want.x, 0.01);
      EXPECT_NEAR(node->getPositionY(), want.y, 0.01);
      EXPECT_EQ(node->getAnchorPoint(), Vec2(1, 0));
      EXPECT_EQ(node->getScale(), 2);
    }
  }
}

TEST_F(AdapterTest, ExactPositionDefaultsToTheCentredLayout) {
  Harness h(Size(1536, 2048));
  adapter()->setUpScreenAdapter(640, 960);
  RefPtr<Node> node(Node::create());
  // Without borders both axes take the offset, 100 + 40 and 200 + 0, and the anchor becomes the
  // centre.
  adapter()->setExactPosition(node.get(), 100, 200);
  EXPECT_EQ(node->getPosition(), Vec2(140, 200));
  EXPECT_EQ(node->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // The same sum for a bare point, with no node to place.
  EXPECT_EQ(adapter()->getExactPostion(Vec2(100, 200)), Vec2(140, 200));
  adapter()->setExactPosition(nullptr, 1, 2);  // ignored, no crash
}

TEST_F(AdapterTest, RealPositionForTheLandscapeLayout) {
  Harness h(Size(1536, 2048));  // visible 720 × 960
  adapter()->setUpScreenAdapter(640, 960);
  EXPECT_EQ(adapter()->getRealPosition(10, 20, false, true, true, false), Vec2(10, 20));
  // The coordinates belong to a layout 960 wide and 640 high, moved until its right and top edges
  // meet those of the visible area: x is 10 + 720 - 960 = -230 and y is 20 + 960 - 640 = 340.
  EXPECT_EQ(adapter()->getRealPosition(10, 20, true, false, false, true),
            Vec2(10 + 720 - 960, 20 + 960 - 640));
  // With no edge chosen the portrait offset (40, 0) is added, unlike setExactPosition, where a
  // flag of 0 leaves the value alone.
  EXPECT_EQ(adapter()->getRealPosition(10, 20, false, false, false, false), Vec2(50, 20));
  // Left beats right, bottom beats top.
  EXPECT_EQ(adapter()->getRealPosition(10, 20, true, true, true, true), Vec2(10, 20));
}

TEST_F(AdapterTest, PositionByNodePlacesBesideTheReference) {
  RefPtr<Node> ref(Node::create());
  ref->setContentSize(Size(100, 50));
  ref->setAnchorPoint(Vec2(0.5f, 0.5f));
  ref->setPosition(Vec2(200, 300));
  RefPtr<Node> node(Node::create());
  node->setContentSize(Size(40, 20));
  // An anchor at the top left makes the node's reach differ by side: 40 to the right and 20 down,
  // but 0 to the left and 0 up. A mix-up of sides would show in the sums below.
  node->setAnchorPoint(Vec2(0, 1));
  // Each sum is the reference's centre, half its size, the node's reach towards it and the gap of
  // 5. On the left that is 200 - 50 - 40 - 5 = 105. The other axis copies the reference, top wins
  // over right, and a type of 0 puts the node at the origin.
  struct Case {
    int type;
    Vec2 want;
  } cases[] = {
      {kRelativeLeft, {200 - 50 - 40 - 5, 300}},
      {kRelativeTop, {200, 300 + 25 + 20 + 5}},
      {kRelativeRight, {200 + 50 + 0 + 5, 300}},
      {kRelativeBottom, {200, 300 - 25 - 0 - 5}},
      {kRelativeTop | kRelativeRight, {200, 300 + 25 + 20 + 5}},
      {0, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Vec2 got =
        adapter()->setPositionByNode(node.get(), ref.get(), 5, kRelativeLocationType(c.type));
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(node->getPosition(), c.want);
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 1));
  }
  // Half the size plus the shift, 50 + 3 and 25 - 4. The reference's own position is not added, so
  // the point is in its local coordinates.
  EXPECT_EQ(adapter()->getCenterFromNode(ref.get(), 3, -4), Vec2(53, 21));
}

}  // namespace
