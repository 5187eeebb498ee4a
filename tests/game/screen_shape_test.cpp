// Every screen on the frame shapes of today's phones and tablets, and in a
// landscape frame: the picture reaches every edge (no black or empty band at
// the top, bottom or sides), a landscape frame shows the portrait picture in
// its middle with only the calm backdrop beside it, and every button the
// player can touch lies inside the picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ChooseBreadLayer.h"
#include "ChooseMeatLayer.h"
#include "CutBreadLayer.h"
#include "DecorationLayer.h"
#include "EatLayer.h"
#include "FavoriteLayer.h"
#include "GameData.h"
#include "HomeLayer.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"
#include "fryMeatLayer.h"
#include "support/GameTestSupport.h"
#include "utils/ToolSprite.h"

using namespace engine;
using namespace game_test;
using testing_support::Harness;

namespace {

struct Shape {
  const char* name;
  Size frame;
};

const Shape kShapes[] = {
    {"19.5:9 phone", {1080, 2340}},     {"20:9 phone", {1440, 3200}}, {"iPhone-like", {1170, 2532}},
    {"9:16 phone", {720, 1280}},        {"3:4 tablet", {1536, 2048}}, {"tall tablet", {1668, 2388}},
    {"landscape tablet", {2048, 1536}}, {"2:3 phone", {640, 960}},
};

struct ScreenCase {
  const char* name;
  std::function<Scene*()> make;
  float settle;  // seconds until titles and slides have come to rest
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

bool same(const Color4B& a, const Color4B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

Color4B backdrop() {
  const Color4F& c = Director::getInstance()->getBackdropColor();
  return Color4B(uint8_t(c.r * 255 + 0.5f), uint8_t(c.g * 255 + 0.5f), uint8_t(c.b * 255 + 0.5f),
                 255);
}

bool nearly(const Color4B& a, const Color4B& b) {
  return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// A bar: a whole row (or column) of one colour that is black or the backdrop.
// Pictures have outlines, gradients and dots; a row of one such colour right
// across the screen is the clear colour showing through.
bool isBar(Harness& h, const Image& shot, int fixed, bool row, int from, int to) {
  Color4B first = row ? h.pixelAt(shot, from, fixed) : h.pixelAt(shot, fixed, from);
  if (!same(first, Color4B(0, 0, 0, 255)) && !nearly(first, backdrop())) return false;
  for (int i = from; i < to; i += 3) {
    Color4B c = row ? h.pixelAt(shot, i, fixed) : h.pixelAt(shot, fixed, i);
    if (!same(c, first)) return false;
  }
  return true;
}

// Counts the bars in the outer bands of the picture (2% of its height and
// of its width), row by row and column by column.
void expectNoBars(Harness& h, const Image& shot, const Rect& picture) {
  int x0 = int(picture.getMinX()), x1 = int(picture.getMaxX());
  int top = shot.getHeight() - int(picture.getMaxY()),
      bottom = shot.getHeight() - int(picture.getMinY());
  int rows = std::max(2, (bottom - top) / 50), cols = std::max(2, (x1 - x0) / 50);
  int atTop = 0, atBottom = 0, atLeft = 0, atRight = 0;
  for (int i = 0; i < rows; ++i) {
    atTop += isBar(h, shot, top + i, true, x0, x1);
    atBottom += isBar(h, shot, bottom - 1 - i, true, x0, x1);
  }
  for (int i = 0; i < cols; ++i) {
    atLeft += isBar(h, shot, x0 + i, false, top, bottom);
    atRight += isBar(h, shot, x1 - 1 - i, false, top, bottom);
  }
  EXPECT_EQ(atTop, 0) << "rows of a bar at the top";
  EXPECT_EQ(atBottom, 0) << "rows of a bar at the bottom";
  EXPECT_EQ(atLeft, 0) << "columns of a bar at the left";
  EXPECT_EQ(atRight, 0) << "columns of a bar at the right";
}

// Beside a portrait picture in a landscape frame: the backdrop, all of it.
void expectOnlyBackdropBeside(Harness& h, const Image& shot, const Rect& picture) {
  int left = int(picture.getMinX()), right = int(picture.getMaxX());
  ASSERT_GT(left, 0) << "the portrait picture fills the landscape frame";
  int wrong = 0;
  for (int y = 0; y < shot.getHeight(); y += 7) {
    for (int x = 0; x < left; x += 7) wrong += !nearly(h.pixelAt(shot, x, y), backdrop());
    for (int x = right; x < shot.getWidth(); x += 7)
      wrong += !nearly(h.pixelAt(shot, x, y), backdrop());
  }
  EXPECT_EQ(wrong, 0) << "something other than the backdrop beside the picture";
  EXPECT_FALSE(same(backdrop(), Color4B(0, 0, 0, 255))) << "the backdrop is black";
}

// Every button shown and touchable lies wholly inside the visible area
// (buttons parked outside to slide in take no touches until they are in).
void expectButtonsInside(Scene* scene) {
  Size visible = Director::getInstance()->getVisibleSize();
  Rect area(Vec2::ZERO, visible);
  auto check = [&](Node* n, const char* kind) {
    for (Node* p = n; p; p = p->getParent())
      if (!p->isVisible()) return;
    const Size& s = n->getContentSize();
    Vec2 lo = n->convertToWorldSpace(Vec2::ZERO),
         hi = n->convertToWorldSpace(Vec2(s.width, s.height));
    Rect box(Vec2(std::min(lo.x, hi.x), std::min(lo.y, hi.y)),
             Size(std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)));
    EXPECT_TRUE(area.containsPoint(box.origin) &&
                area.containsPoint(Vec2(box.getMaxX(), box.getMaxY())))
        << kind << " at (" << box.origin.x << ", " << box.origin.y << ") " << box.size.width
        << " x " << box.size.height << " outside the " << visible.width << " x " << visible.height
        << " picture";
  };
  for (ToolSprite* t : findAllIn<ToolSprite>(scene))
    if (t->isAllowTouch()) check(t, "a button");
  for (Button* b : findAllIn<Button>(scene))
    if (b->isTouchEnabled()) check(b, "a button widget");
}

// The decoration screen pictures the sandwich and pushes the eat screen, as
// its next button does.
Scene* eatScene(Harness& h) {
  Director::getInstance()->replaceScene(DecorationLayer::scene());
  h.wait(0.5f);
  DecorationLayer* dec = screen<DecorationLayer>(h);
  if (!dec) return nullptr;
  dec->onNextCallback();
  h.wait(1.3f + kFadeSeconds + 0.2f);
  return h.runningScene();
}

class ScreenShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenShapes, EveryScreenReachesEveryEdge) {
  // Long enough for the arrows, the pan and the knife to come in.
  const ScreenCase screens[] = {
      {"home", [] { return HomeLayer::scene(); }, 2.0f},
      {"choose-bread", [] { return ChooseBreadLayer::scene(); }, 2.5f},
      {"cut-bread", [] { return CutBreadLayer::scene(); }, 3.4f},
      {"choose-meat", [] { return ChooseMeatLayer::scene(); }, 2.5f},
      {"fry-meat", [] { return fryMeatLayer::scene(); }, 2.5f},
      {"decoration", [] { return DecorationLayer::scene(); }, 2.2f},
      {"eat", nullptr, 0},
      {"favourites", [] { return FavoriteLayer::scene(); }, 0.5f},
  };
  const Shape& shape = GetParam();
  SCOPED_TRACE(shape.name);
  {
    std::string size =
        std::to_string(int(shape.frame.width)) + "x" + std::to_string(int(shape.frame.height));
    RestoreDesign restore;
    // Half the device's pixels: the same shape gives the same design area,
    // and the edges are checked pixel by pixel all the same.
    Harness h(Size(shape.frame.width / 2, shape.frame.height / 2), makeGame);
    ASSERT_TRUE(h.booted());
    h.step();
    bool landscape = shape.frame.width > shape.frame.height;
    for (const ScreenCase& s : screens) {
      SCOPED_TRACE(s.name);
      resetPlayState();
      g_iBreadIndex = 1;
      g_iMeatIndex = 2;
      Scene* scene = nullptr;
      if (s.make) {
        Director::getInstance()->replaceScene(s.make());
        h.wait(s.settle);
        scene = h.runningScene();
      } else {
        scene = eatScene(h);
        ASSERT_NE(screen<EatLayer>(h), nullptr);
      }
      Image shot = h.capture();
      h.screenshot("shape-" + size + "-" + s.name);
      Rect picture = Director::getInstance()->getViewport();
      expectNoBars(h, shot, picture);
      if (landscape) expectOnlyBackdropBeside(h, shot, picture);
      expectButtonsInside(scene);
    }
    Director::getInstance()->reset();
  }
  resetPlayState();
}

INSTANTIATE_TEST_SUITE_P(Frames, ScreenShapes, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::to_string(int(info.param.frame.width)) + "x" +
                                  std::to_string(int(info.param.frame.height));
                         });

}  // namespace
