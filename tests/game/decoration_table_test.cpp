// The decoration screen as a child meets it: every drink in its glass, the
// cup kept in sight and in reach, and the front-most thing under a finger
// taking the touch. Through the real game and the input path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "EatLayer.h"
#include "StringFormat.h"
#include "engine/renderer/TextureCache.h"
#include "support/AudioCalls.h"
#include "support/DecorationStage.h"
#include "support/gl_context.h"
#include "utils/FillMaterialModel.h"
#include "utils/SpriteButton.h"
#include "utils/ToolSprite.h"

using namespace engine;

namespace {

Node* childAtZ(Node* parent, int z) {
  for (Node* c : parent->getChildren())
    if (c->getLocalZOrder() == z) return c;
  return nullptr;
}

bool shows(Node* node, const std::string& file) {
  auto* sprite = dynamic_cast<Sprite*>(node);
  return sprite && sprite->getTexture() == TextureCache::getInstance()->addImage(file);
}

TEST(StringFormat, FillsThePatternWhateverItsLength) {
  EXPECT_EQ(stringFormat("cup%d.png", 3), "cup3.png");
  EXPECT_EQ(stringFormat("%s/%s", "rye_bread", "bread_0.png"), "rye_bread/bread_0.png");
  std::string longStem(300, 'x');
  EXPECT_EQ(stringFormat("%s%d.png", longStem.c_str(), 12), longStem + "12.png");
  EXPECT_EQ(stringFormat("%s", ""), "");
}

TEST_F(DecorationTest, EveryKindOfDrinkStandsInItsGlass) {
  open();
  struct Case {
    int drink, cup;
  } cases[] = {{0, 0}, {3, 1}, {16, 2}, {14, 3}, {4, 4}};
  for (const Case& c : cases) {
    gltest::LogCapture log;
    choose(4, c.drink);
    ToolSprite* cup = layer->getCup();
    ASSERT_TRUE(cup) << c.drink;
    EXPECT_TRUE(shows(childAtZ(cup, 1), stringFormat("cup%d.png", c.cup))) << c.drink;
    EXPECT_TRUE(shows(childAtZ(cup, 2), stringFormat("drink%d.png", c.drink))) << c.drink;
    EXPECT_TRUE(shows(childAtZ(cup, 20), stringFormat("cup%d_h.png", c.cup))) << c.drink;
    EXPECT_FALSE(log.contains("not found")) << log.text();
  }
}

}  // namespace

namespace {

Vec2 centreOf(Node* n) {
  const Size& s = n->getContentSize();
  return n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)) - g_oOffset;
}

// The node's box in layout units.
Rect layoutBox(Node* n) {
  const Size& s = n->getContentSize();
  Vec2 a = n->convertToWorldSpace(Vec2(0, 0)) - g_oOffset;
  Vec2 b = n->convertToWorldSpace(Vec2(s.width, s.height)) - g_oOffset;
  return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

class DecorationTable : public DecorationTest {
 protected:
  FillMaterialModel* lastItem() {
    return dynamic_cast<FillMaterialModel*>(layer->getDecLayer()->getChildren().back());
  }
  void drag(const Vec2& from, const Vec2& to) { h->drag(from.x, from.y, to.x, to.y, 0.5f); }
};

TEST_F(DecorationTable, ANewFillingsHandleLiesClearOfTheOpenBar) {
  for (Size frame : {Size(640, 960), Size(1080, 1920)}) {
    game_test::RestoreDesign restore;
    open(1, 0, frame);
    choose(3, 0);
    FillMaterialModel* item = lastItem();
    ASSERT_TRUE(item);
    ASSERT_TRUE(layer->getBar()->isVisible());
    EXPECT_GT(layoutBox(item->getZoomBtn()).getMinY(), layoutBox(layer->getBar()).getMaxY())
        << frame.width << "x" << frame.height;
    h.reset();
  }
}

TEST_F(DecorationTable, TheOpenBarTakesTheTouchesOverAFilling) {
  open();
  choose(3, 0);
  FillMaterialModel* lettuce = lastItem();
  ASSERT_TRUE(lettuce);
  tapNode(tab(3));  // fold the bar away and pull the lettuce down where the bar opens
  drag(centreOf(lettuce), centreOf(lettuce) - Vec2(0, 200));
  Rect bar = layoutBox(layer->getBar());
  ASSERT_LT(layoutBox(lettuce).getMinY(), bar.getMaxY() - 60) << "the lettuce lies under the bar";
  Vec2 lettuceAt = lettuce->getPosition();

  tapNode(tab(3));
  ASSERT_FALSE(lettuce->isTipsShown()) << "a touch elsewhere leaves the lettuce";
  // A tap on the bar beside the list, and a unit chosen over the lettuce:
  // the lettuce under them is not touched.
  h->tap(bar.getMinX() + 8, bar.getMinY() + 8);
  showUnit(2);
  tapNode(unit(2));
  ASSERT_EQ(itemCount(), 2);
  EXPECT_FALSE(lettuce->isTipsShown());
  EXPECT_EQ(lettuce->getPosition(), lettuceAt);
}

// A selected filling pushed under the bread top: its cross is drawn under
// the bread and is not seen there, so a finger there slides the bread and
// deletes nothing.
TEST_F(DecorationTable, ACrossUnderTheBreadTopTakesNoTouch) {
  open();
  choose(1, 0);
  FillMaterialModel* cheese = lastItem();
  ASSERT_TRUE(cheese && cheese->isTipsShown());
  Rect bread = layoutBox(layer->getBreadUp());
  Vec2 cross = centreOf(cheese->getCloseBtn());
  drag(centreOf(cheese),
       centreOf(cheese) + Vec2(bread.getMinX() + 70 - cross.x, bread.getMidY() - cross.y));
  cross = centreOf(cheese->getCloseBtn());
  ASSERT_TRUE(cheese->isTipsShown());
  ASSERT_TRUE(bread.containsPoint(cross)) << "the cross lies under the bread top";
  Vec2 breadAt = layer->getBreadUp()->getPosition();
  h->audio().clear();
  h->tap(cross.x, cross.y);
  EXPECT_EQ(itemCount(), 1);
  EXPECT_EQ(game_test::effectsPlayed(h->audio(), "delete.mp3"), 0);
  EXPECT_FALSE(cheese->isTipsShown()) << "the touch was the bread's";
  drag(cross, cross + Vec2(0, 40));
  EXPECT_NEAR(layer->getBreadUp()->getPositionY(), breadAt.y + 40, 1);
  EXPECT_EQ(itemCount(), 1);
}

// Each new filling lands where the child sees it: in view, its middle below
// the bread top, its handle clear of the open bar, and never on the spot of
// the one before; beside the bread, which is the same on every shape, it
// lands at the same place and size on a tall phone as on a 2:3 one.
TEST_F(DecorationTable, NewFillingsLandOnFreeSpotsInView) {
  std::vector<std::pair<Vec2, float>> landed;  // the 2:3 frame's, then the tall ones'
  for (Size frame : {Size(640, 960), Size(1080, 1920), Size(1080, 2340)}) {
    game_test::RestoreDesign restore;
    open(1, 0, frame);
    Vec2 last(-1000, -1000);
    for (int i = 0; i < 6; ++i) {
      choose(1 + i % 3, i);
      FillMaterialModel* item = lastItem();
      ASSERT_TRUE(item);
      std::string where = std::to_string(int(frame.height)) + " item " + std::to_string(i);
      Rect content = layoutBox(item->getContent());
      Rect bread = layoutBox(layer->getBreadUp());
      Rect bar = layoutBox(layer->getBar());
      EXPECT_LT(content.getMidY(), bread.getMinY()) << where;
      EXPECT_LE(content.getMaxY() - bread.getMinY(), 0.3f * content.size.height + 0.5f) << where;
      EXPECT_GT(layoutBox(item->getZoomBtn()).getMinY(), bar.getMaxY()) << where;
      EXPECT_GE(content.getMinX(), -0.5f) << where;
      EXPECT_LE(content.getMaxX(), 640.5f) << where;
      Vec2 at = centreOf(item);
      EXPECT_GT(at.distance(last), 50) << where;
      last = at;
      if (frame.height == 960) {
        landed.emplace_back(at, item->getScale());
      } else if (size_t(i) < landed.size()) {
        EXPECT_NEAR(at.x, landed[i].first.x, 0.5f) << where;
        EXPECT_NEAR(at.y, landed[i].first.y, 0.5f) << where;
        EXPECT_NEAR(item->getScale(), landed[i].second, 1e-3f) << where;
      }
    }
    h.reset();
  }
}

// On a tall phone too, where the layout area sits 213 units up the screen.
TEST_F(DecorationTable, TheCupStaysInFrontAndInSight) {
  for (Size frame : {Size(640, 960), Size(1080, 2340)}) {
    SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
    game_test::RestoreDesign restore;
    open(1, 0, frame);
    choose(4, 0);
    ToolSprite* cup = layer->getCup();
    ASSERT_TRUE(cup);
    // Dragged onto the sandwich it stays in front: the next touch there is its.
    Vec2 sandwich = centreOf(layer->getBreadUp());
    drag(centreOf(cup), sandwich);
    EXPECT_NEAR(centreOf(cup).x, sandwich.x, 1);
    Vec2 breadAt = layer->getBreadUp()->getPosition();
    drag(sandwich, sandwich + Vec2(-60, -30));
    EXPECT_EQ(layer->getBreadUp()->getPosition(), breadAt);
    EXPECT_NEAR(centreOf(cup).x, sandwich.x - 60, 1);

    // Pushed down, up and sideways it stays whole on screen, above the bar.
    Rect bar = layoutBox(layer->getBar());
    Rect screen = h->driver().screenInLayout();
    for (Vec2 push : {Vec2(0, -1300), Vec2(0, 1300), Vec2(-900, 0), Vec2(900, 0)}) {
      drag(centreOf(cup), centreOf(cup) + push);
      Rect box = layoutBox(cup);
      EXPECT_GE(box.getMinY(), bar.getMaxY() - 0.5f) << push.x << "," << push.y;
      EXPECT_LE(box.getMaxY(), screen.getMaxY() - 100.0f) << push.x << "," << push.y;
      EXPECT_GE(box.getMinX(), screen.getMinX() - 0.5f) << push.x << "," << push.y;
      EXPECT_LE(box.getMaxX(), screen.getMaxX() + 0.5f) << push.x << "," << push.y;
    }
    h.reset();
  }
}

// On the eat screen the cup stands where the child put it, in front of the
// sandwich: it is seen there, and a finger on it drinks instead of biting.
TEST_F(DecorationTable, OnTheEatScreenTheCupIsInFrontOfTheSandwich) {
  open();
  choose(4, 0);
  ToolSprite* cup = layer->getCup();
  ASSERT_TRUE(cup);
  Vec2 sandwich = centreOf(layer->getBreadDown());
  drag(centreOf(cup), sandwich);
  tapNode(layer->getNextButton());
  h->wait(0.2f + 1.0f + 1.1f);
  auto* eat = game_test::screen<EatLayer>(*h);
  ASSERT_TRUE(eat);
  ToolSprite* sip = eat->getDrinkBtn();
  ASSERT_TRUE(sip);
  Vec2 at = centreOf(sip->getParent());
  ASSERT_LT((at - sandwich).length(), 40) << "the cup came where it was put";

  Image shown = h->capture();
  eat->getDrinkLayer()->setVisible(false);
  h->step(1);
  Image hidden = h->capture();
  eat->getDrinkLayer()->setVisible(true);
  h->step(1);
  float scale = shown.getWidth() / 640.0f;
  int px = int(at.x * scale), py = int((960 - at.y) * scale);
  Color4B a = h->pixelAt(shown, px, py), b = h->pixelAt(hidden, px, py);
  EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 30)
      << "the cup is not seen over the sandwich";

  h->audio().clear();
  Vec2 onCup = centreOf(sip);
  h->press(onCup.x, onCup.y);
  h->wait(0.5f);
  h->release();
  EXPECT_EQ(game_test::effectsPlayed(h->audio(), "eat.mp3"), 0);
  EXPECT_EQ(game_test::effectsPlayed(h->audio(), "drink.mp3"), 1);
}

struct MeatCase {
  int meat;
  const char* name;
};

class MeatOnBread : public DecorationTest, public ::testing::WithParamInterface<MeatCase> {};

TEST_P(MeatOnBread, TheMeatLiesOnTheLowerBreadHalf) {
  for (int bread : {0, 4, 5}) {
    open(bread, GetParam().meat);
    Rect meat = layer->getMeat()->getBoundingBox();
    Rect down = layer->getBreadDown()->getBoundingBox();
    EXPECT_GE(meat.getMinY(), down.getMinY()) << GetParam().name << " on bread " << bread;
    EXPECT_LE(meat.size.width, down.size.width + 0.5f) << GetParam().name << " on bread " << bread;
    h->screenshot(std::string("dec_meat_") + GetParam().name + "_" + std::to_string(bread));
    h.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(TallPieces, MeatOnBread,
                         ::testing::Values(MeatCase{8, "t_bone"}, MeatCase{5, "drumstick"},
                                           MeatCase{6, "meatballs"}, MeatCase{0, "pork"}),
                         [](const ::testing::TestParamInfo<MeatCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
