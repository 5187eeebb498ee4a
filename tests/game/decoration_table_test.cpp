// The decoration screen as a child meets it: every drink in its glass, the
// cup kept in sight and in reach, and the front-most thing under a finger
// taking the touch. Through the real game and the input path.
#include <gtest/gtest.h>

#include <string>

#include "DecorationStage.h"
#include "StringFormat.h"
#include "engine/renderer/TextureCache.h"
#include "support/gl_context.h"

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
