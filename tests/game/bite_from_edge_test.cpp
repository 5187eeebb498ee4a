// Where a tap's bite lands, on small pictures of what is left: a canvas of
// 60 x 40 pixels (GL's rows, y up), all sandwich unless a case eats a part.
#include <gtest/gtest.h>

#include "BiteFromEdge.h"
#include "engine/platform/Image.h"

using engine::Vec2;

namespace {

constexpr int kW = 60, kH = 40;
constexpr float kInset = 5;

// Pixels with x0 <= x < x1 and y0 <= y < y1 (rows from the bottom) eaten.
struct Eaten {
  int x0, y0, x1, y1;
};

engine::Image leftOver(const Eaten& eaten) {
  engine::Image image;
  image.initWithSize(kW, kH);
  uint8_t* p = image.getData();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x, p += 4) {
      const bool gone = x >= eaten.x0 && x < eaten.x1 && y >= eaten.y0 && y < eaten.y1;
      if (!gone) p[0] = 200, p[1] = 120, p[2] = 40, p[3] = 255;
    }
  return image;
}

}  // namespace

TEST(BiteFromEdge, MovesFromTheFingerToTheNearestEdgeOfWhatIsLeft) {
  const Eaten none{0, 0, 0, 0};
  struct Case {
    const char* what;
    Eaten eaten;
    Vec2 tap, bite;
  } cases[] = {
      // The bite's centre stays kInset inside the edge, straight towards it.
      {"nearest the bottom", none, {30.5f, 12.5f}, {30.5f, 4.5f}},
      {"nearest the right side", none, {50.5f, 20.5f}, {55.5f, 20.5f}},
      {"nearest the top", none, {20.5f, 30.5f}, {20.5f, 35.5f}},
      // A part already eaten is an edge too, nearer than the picture's side.
      {"a notch bitten from the top", {24, 25, 36, 40}, {30.5f, 16.5f}, {30.5f, 20.5f}},
      {"close to an edge: where it is", none, {3.5f, 20.5f}, {3.5f, 20.5f}},
      {"on a bitten part: where it is", {24, 25, 36, 40}, {30.5f, 30.5f}, {30.5f, 30.5f}},
      {"beside the canvas: where it is", none, {-8, 20}, {-8, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vec2 bite = biteFromEdge(leftOver(c.eaten), c.tap, kInset);
    EXPECT_NEAR(bite.x, c.bite.x, 0.01f);
    EXPECT_NEAR(bite.y, c.bite.y, 0.01f);
  }
}

// An empty picture (a canvas that could not be read back) leaves the tap.
TEST(BiteFromEdge, WithoutPixelsTheBiteIsUnderTheFinger) {
  engine::Image none;
  const Vec2 bite = biteFromEdge(none, Vec2(10, 10), kInset);
  EXPECT_EQ(bite, Vec2(10, 10));
}
