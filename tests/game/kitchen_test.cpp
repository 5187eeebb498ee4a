// The kitchen a grown-up sets ("game_kitchen") decides what the choose meat
// screen and the decoration's meat tab offer, through the real screens: the
// pictures on the nine pages, the row a chosen page stores, the units of the
// meat tab and the filling a tapped unit adds. Rows and units keep their
// meaning: a sandwich begun before the setting changed shows the meat it was
// begun with.
#include "Kitchen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ChooseMeatLayer.h"
#include "GrownUpsGate.h"
#include "GrownUpsPanel.h"
#include "HomeLayer.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/MenuItemSprite.h"
#include "support/DecorationStage.h"
#include "utils/FillMaterialModel.h"
#include "utils/ToolSprite.h"

using namespace engine;

namespace {

bool shows(Node* node, const std::string& file) {
  auto* sprite = dynamic_cast<Sprite*>(node);
  return sprite && sprite->getTexture() == TextureCache::getInstance()->addImage(file);
}

void setKitchen(int stored) { UserDefault::getInstance()->setIntegerForKey(Kitchen::kKey, stored); }

// Boots the game with the kitchen stored, then fades to a screen.
std::unique_ptr<testing_support::Harness> bootIn(int kitchen) {
  auto h = std::make_unique<testing_support::Harness>(Size(640, 960), game_test::makeGame);
  if (!h->booted()) return nullptr;
  h->step(1);
  Director::getInstance()->replaceScene(Scene::create());
  h->step(1);
  setKitchen(kitchen);
  return h;
}

struct KitchenPage {
  const char* name;
  int stored;             // the value in "game_kitchen"
  const char* title;      // the title picture that slides in
  std::vector<int> rows;  // the meat table row each page shows
};

void PrintTo(const KitchenPage& k, std::ostream* out) { *out << k.name; }

class KitchenPages : public ::testing::TestWithParam<KitchenPage> {
 protected:
  void TearDown() override {
    setKitchen(Kitchen::kMeat);
    resetPlayState();
  }
  std::unique_ptr<testing_support::Harness> h;
};

TEST_P(KitchenPages, ThePagesShowTheKitchensNineAndAChosenPageStoresItsRow) {
  const KitchenPage& k = GetParam();
  h = bootIn(k.stored);
  ASSERT_TRUE(h);
  SceneManager::getInstance()->enterChooseMeatScene();
  h->wait(game_test::kFadeSeconds + 9 * 0.14f + 0.4f);  // the fade, then the opening
  auto* layer = game_test::screen<ChooseMeatLayer>(*h);
  ASSERT_TRUE(layer);
  bool titled = false;
  for (Node* child : layer->getChildren()) titled = titled || shows(child, k.title);
  EXPECT_TRUE(titled) << "no title " << k.title;
  ASSERT_EQ(layer->getPageView()->getPageCount(), 9u);
  for (int page = 0; page < 9; ++page) {
    Node* card = layer->getCard(page);
    ASSERT_TRUE(card && card->getChildrenCount() == 1) << page;
    EXPECT_TRUE(shows(card->getChildren().at(0), choose_meat[k.rows[size_t(page)]]))
        << "page " << page << " should show " << choose_meat[k.rows[size_t(page)]];
  }
  for (int i = 0; i < 3; ++i) {  // to the fourth page with the next arrow
    h->tap(640 - 53, 480);
    h->wait(0.35f);
  }
  ASSERT_EQ(layer->getCurPage(), 3);
  h->tap(320, 330);
  h->wait(1.4f);
  EXPECT_EQ(g_iMeatIndex, k.rows[3]);
}

INSTANTIATE_TEST_SUITE_P(
    Kitchens, KitchenPages,
    ::testing::Values(
        KitchenPage{"Meat", 0, "text_1.png", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        // no pork chop, pork patty or bacon; three meat-free fill the page
        KitchenPage{"NoPork", 1, "text_1.png", {1, 3, 5, 6, 7, 8, 9, 10, 11}},
        KitchenPage{"MeatFree", 2, "text_1_meatfree.png", {9, 10, 11, 12, 13, 14, 15, 16, 17}},
        KitchenPage{"UnknownValueIsMeat", 7, "text_1.png", {0, 1, 2, 3, 4, 5, 6, 7, 8}}),
    [](const ::testing::TestParamInfo<KitchenPage>& i) { return std::string(i.param.name); });

// The grown-up's choice in the panel behind the gate is what the screens
// read: two taps on the kitchen choice (meat, no pork, meat-free), and the
// next choose meat screen shows the meat-free pieces.
TEST(KitchenFromThePanel, TheMeatFreeChoiceReachesTheChooseMeatScreen) {
  GrownUpsGate::forgetLockout();
  testing_support::Harness h(Size(640, 960), game_test::makeGame);
  ASSERT_TRUE(h.booted());
  HomeLayer* home = game_test::bootToHome(h);
  ASSERT_TRUE(home);
  game_test::tapCentre(h, home->getChildByTag(HomeLayer::kGrownUpsTag));
  ASSERT_TRUE(game_test::answerGate(h));
  auto* panel = game_test::findIn<GrownUpsPanel>(h.runningScene());
  ASSERT_TRUE(panel);
  game_test::tapCentre(h, panel->getSwitch(GrownUpsPanel::kTagNextPage));
  for (int i = 0; i < 2; ++i) game_test::tapCentre(h, panel->getSwitch(GrownUpsPanel::kTagKitchen));
  game_test::tapCentre(h, panel->getCloseButton());
  EXPECT_EQ(Kitchen::current(), Kitchen::kMeatFree);

  SceneManager::getInstance()->enterChooseMeatScene();
  h.wait(game_test::kFadeSeconds + 0.1f);
  auto* layer = game_test::screen<ChooseMeatLayer>(h);
  ASSERT_TRUE(layer);
  for (int page = 0; page < 9; ++page) {
    Node* card = layer->getCard(page);
    ASSERT_TRUE(card && card->getChildrenCount() == 1);
    EXPECT_TRUE(shows(card->getChildren().at(0), choose_meat[kMeatFreeRow + page])) << page;
  }
  setKitchen(Kitchen::kMeat);
  GrownUpsGate::forgetLockout();
  resetPlayState();
}

struct KitchenTab {
  const char* name;
  int stored;
  const char* tab;         // the meat tab's picture while it is open
  std::vector<int> units;  // "meat<n>.png" of each place on the meat tab
};

void PrintTo(const KitchenTab& k, std::ostream* out) { *out << k.name; }

class KitchenDecoration : public DecorationTest {
 protected:
  void TearDown() override {
    setKitchen(Kitchen::kMeat);
    DecorationTest::TearDown();
  }
  void openIn(int kitchen, int meat) {
    h = bootIn(kitchen);
    ASSERT_TRUE(h);
    g_iBreadIndex = 1;
    g_iMeatIndex = meat;
    SceneManager::getInstance()->enterDecorationScene();
    h->wait(2.0f);
    layer = game_test::screen<DecorationLayer>(*h);
    ASSERT_TRUE(layer);
  }
  // The icon inside the frame of a place on the open tab.
  Node* iconAt(int place) {
    auto* item = dynamic_cast<MenuItemSprite*>(unit(place));
    Node* frame = item ? item->getNormalImage() : nullptr;
    return frame && frame->getChildrenCount() ? frame->getChildren().at(0) : nullptr;
  }
};

class KitchenMeatTab : public KitchenDecoration,
                       public ::testing::WithParamInterface<KitchenTab> {};

TEST_P(KitchenMeatTab, TheMeatTabListsTheKitchensUnitsAndAddsTheOneTapped) {
  const KitchenTab& k = GetParam();
  openIn(k.stored, 1);
  tapNode(tab(2));
  ASSERT_EQ(layer->getSelectedType(), 2);
  auto* open = dynamic_cast<MenuItemSprite*>(tab(2));
  EXPECT_TRUE(open && shows(open->getNormalImage(), k.tab));
  ASSERT_EQ(layer->getUnitView()->getMenuItemsVector().size(), k.units.size());
  for (size_t i = 0; i < k.units.size(); ++i)
    EXPECT_TRUE(shows(iconAt(int(i)), "icon_meat" + std::to_string(k.units[i]) + ".png"))
        << "place " << i << " should show unit " << k.units[i];
  int last = int(k.units.size()) - 1;
  choose(2, last);
  FillMaterialModel* added = game_test::findIn<FillMaterialModel>(layer->getDecLayer());
  ASSERT_TRUE(added);
  EXPECT_EQ(added->getPicName(), "meat" + std::to_string(k.units.back()) + ".png");
}

std::vector<int> count(int first, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(first + i);
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Kitchens, KitchenMeatTab,
    ::testing::Values(KitchenTab{"Meat", 0, "dec_icon_meats_u.png", count(0, 19)},
                      // without chop, pork patty, bacon, ham, salami, pepperoni, rolled ham;
                      // the meat-free pieces fill the tab to its 19
                      KitchenTab{
                          "NoPork",
                          1,
                          "dec_icon_meats_u.png",
                          {1, 3, 5, 6, 7, 8, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24, 25}},
                      KitchenTab{"MeatFree", 2, "dec_icon_meatfree_u.png", count(19, 9)}),
    [](const ::testing::TestParamInfo<KitchenTab>& i) { return std::string(i.param.name); });

// A sandwich begun in one kitchen keeps its meat when a grown-up switches
// the kitchen before it is decorated: the stored row is the meat.
TEST_F(KitchenDecoration, TheStoredRowShowsTheSameFriedMeatInEveryKitchen) {
  struct Begun {
    int kitchen, row;
  } cases[] = {{Kitchen::kMeatFree, 4},  // bacon, begun in the meat kitchen
               {Kitchen::kNoPork, 0},    // pork chop
               {Kitchen::kMeatFree, 8},  // T-bone
               {Kitchen::kMeat, 14},     // mushrooms, begun meat-free
               {Kitchen::kNoPork, 17}};  // paneer
  for (const Begun& c : cases) {
    SCOPED_TRACE(std::string(meat_path[c.row]) + " in kitchen " + std::to_string(c.kitchen));
    openIn(c.kitchen, c.row);
    EXPECT_TRUE(shows(layer->getMeat(), meat_path[c.row]));
    h.reset();
  }
}

}  // namespace
