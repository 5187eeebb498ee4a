// The gentle end of play through the real game: the grown-up's limit set in
// the panel, sandwiches eaten bite by bite, a restart on the same storage,
// and a clock the test moves to the next day.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AdapterScreen.h"
#include "ChooseBreadLayer.h"
#include "Dialog.h"
#include "EatLayer.h"
#include "FavoriteLayer.h"
#include "GameData.h"
#include "Goodnight.h"
#include "GrownUpsGate.h"
#include "GrownUpsPanel.h"
#include "Guest.h"
#include "Harness.h"
#include "HomeLayer.h"
#include "PlayLimit.h"
#include "SceneManager.h"
#include "SoundPlayer.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/TextureCache.h"
#include "support/AudioCalls.h"
#include "support/GameTestSupport.h"
#include "utils/ToolSprite.h"

using namespace engine;
using game_test::findIn;
using game_test::tapCentre;
using testing_support::Harness;

namespace {

// Where the hand-off pictures hold the sandwich (layout units).
const Rect kSandwich(140, 330, 360, 220);

class PlayLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GrownUpsGate::forgetLockout();
    storage = Harness::makeTempDir("plattery-limit");
    PlayLimit::setDateSource([this] { return date; });
  }
  void TearDown() override {
    h.reset();
    PlayLimit::setDateSource(nullptr);
    resetPlayState();
    Harness::removeTree(storage);
  }

  // A new run of the game on the same storage, idle on its home screen.
  void boot() {
    h.reset();
    h = std::make_unique<Harness>(Size(640, 960), [this] {
      FileUtils::getInstance()->setWritablePath(storage);
      UserDefault::reset();
      return game_test::makeGame();
    });
    ASSERT_TRUE(h->booted());
    home = game_test::bootToHome(*h);
    ASSERT_TRUE(home);
  }

  void setLimitInPanel(int taps) {
    tapCentre(*h, home->getChildByTag(HomeLayer::kGrownUpsTag));
    ASSERT_TRUE(game_test::answerGate(*h));
    GrownUpsPanel* panel = findIn<GrownUpsPanel>(h->runningScene());
    ASSERT_TRUE(panel);
    tapCentre(*h, panel->getSwitch(GrownUpsPanel::kTagNextPage));
    for (int i = 0; i < taps; ++i) tapCentre(*h, panel->getSwitch(GrownUpsPanel::kTagLimit));
    tapCentre(*h, panel->getCloseButton());
  }

  // The eat screen over a stand-in decoration screen, with a sandwich of one
  // colour in both hand-off pictures and no drink.
  EatLayer* openEatScreen() {
    resetPlayState();
    g_iBreadIndex = 0;
    g_iCupType = -1;
    const Size visible = Director::getInstance()->getVisibleSize();
    const int w = int(visible.width), ht = int(visible.height);
    const Vec2 lo = AdapterScreen::getInstance()->getExactPostion(kSandwich.origin);
    const Vec2 hi = AdapterScreen::getInstance()->getExactPostion(
        Vec2(kSandwich.getMaxX(), kSandwich.getMaxY()));
    std::vector<uint8_t> px(size_t(w) * ht * 4, 0);
    for (int row = 0; row < ht; ++row) {
      const float y = float(ht - row) - 0.5f;
      if (y < lo.y || y >= hi.y) continue;
      for (int x = int(lo.x); x < int(hi.x); ++x) {
        uint8_t* p = &px[(size_t(row) * w + size_t(x)) * 4];
        p[0] = 200, p[1] = 140, p[2] = 60, p[3] = 255;
      }
    }
    Image image;
    if (!image.initWithRawData(px.data(), w, ht)) return nullptr;
    for (const char* name : {"plattery.png", "plattery_h.png"})
      if (!image.saveToFile(storage + name, false)) return nullptr;
    Director::getInstance()->replaceScene(Scene::create());
    h->step(1);
    SceneManager::getInstance()->enterEatScene();
    h->wait(1.1f);
    return h->find<EatLayer>();
  }

  // Bites all over the sandwich, then waits for the screen's next measure.
  void eatItAll() {
    for (float y = kSandwich.getMinY() + 20; y < kSandwich.getMaxY(); y += 40)
      for (float x = kSandwich.getMinX() + 20; x < kSandwich.getMaxX(); x += 40) h->tap(x, y);
    h->wait(2.6f);
  }

  static Rect worldBox(Node* node) {
    const Size& size = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace(Vec2::ZERO),
               b = node->convertToWorldSpace(Vec2(size.width, size.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
  }
  Node* eatAgainButton(EatLayer* eat) {
    return eat->getBtnLayer()->getChildByTag(EatLayer::kTagEatAgain);
  }
  int voices(const std::string& name) {
    return game_test::effectsPlayed(h->audio(), "voice/" + name);
  }

  std::string storage;
  int date = 20270103;
  std::unique_ptr<Harness> h;
  HomeLayer* home = nullptr;
};

}  // namespace

TEST_F(PlayLimitTest, TheDaysLastSandwichEndsInAGoodnightThatLastsUntilTomorrow) {
  boot();
  setLimitInPanel(2);  // no limit -> 1 -> 2
  EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("game_sandwich_limit", -1), 2);

  EatLayer* eat = openEatScreen();
  ASSERT_TRUE(eat);
  eatItAll();
  ASSERT_TRUE(eat->isEatFinished());
  h->wait(1.0f);
  ASSERT_TRUE(eatAgainButton(eat)) << "the first of two: eat again";
  EXPECT_FALSE(findIn<Goodnight>(eat));
  tapCentre(*h, eatAgainButton(eat));
  h->wait(0.7f);
  h->audio().clear();
  eatItAll();
  ASSERT_TRUE(eat->isEatFinished());
  h->wait(1.0f);
  EXPECT_FALSE(eatAgainButton(eat)) << "the second of two: no more";
  Goodnight* goodnight = findIn<Goodnight>(eat);
  ASSERT_TRUE(goodnight);
  EXPECT_GT(goodnight->getOpacity(), 100) << "the lights dim";
  ASSERT_TRUE(goodnight->getPlate());
  const float tilt = goodnight->getPlate()->getRotation();
  h->wait(0.2f);
  EXPECT_NE(goodnight->getPlate()->getRotation(), tilt) << "the plate waves";
  EXPECT_EQ(voices("goodnight_text.mp3"), 1) << "and says goodnight";
  h->screenshot("goodnight-eat");
  // The sandwich can still be kept: the top row stays in front.
  tapCentre(*h, eat->getBtnLayer()->getChildByTag(EatLayer::kTagFavorite));
  EXPECT_TRUE(h->find<Dialog>()) << "the favourite button still answers";

  // A new run on the same storage, the same day: play leads to the goodnight.
  boot();
  EXPECT_EQ(PlayLimit::eatenToday(), 2);
  tapCentre(*h, home->getChildByTag(HomeLayer::kPlayTag));
  h->wait(game_test::kFadeSeconds + 0.2f);
  EXPECT_EQ(game_test::screen<HomeLayer>(*h), home) << "no new sandwich today";
  EXPECT_TRUE(findIn<Goodnight>(home));
  h->screenshot("goodnight-home");
  tapCentre(*h, home->getChildByTag(HomeLayer::kPlayTag));
  h->wait(game_test::kFadeSeconds + 0.2f);
  EXPECT_EQ(game_test::findAllIn<Goodnight>(home).size(), 1u);
  EXPECT_EQ(voices("goodnight_text.mp3"), 2) << "each tap on play hears why";
  tapCentre(*h, home->getChildByTag(HomeLayer::kFavTag));
  h->wait(game_test::kFadeSeconds + 0.2f);
  EXPECT_TRUE(game_test::screen<FavoriteLayer>(*h)) << "the favourites stay open";

  // The next morning the kitchen is open again, after a restart or without.
  date = 20270104;
  SceneManager::getInstance()->enterHomeScene();
  h->wait(game_test::kFadeSeconds + game_test::kLogoLandsSeconds + 0.2f);
  home = game_test::screen<HomeLayer>(*h);
  ASSERT_TRUE(home);
  tapCentre(*h, home->getChildByTag(HomeLayer::kPlayTag));
  h->wait(game_test::kFadeSeconds + 0.2f);
  EXPECT_TRUE(game_test::screen<ChooseBreadLayer>(*h));
  EXPECT_FALSE(findIn<Goodnight>(h->runningScene()));
}

// A grown-up who picks a limit again starts the day afresh; no limit never
// closes, however much is eaten.
TEST_F(PlayLimitTest, ChangingTheLimitOpensTheKitchenAgain) {
  boot();
  setLimitInPanel(1);  // 1
  EatLayer* eat = openEatScreen();
  ASSERT_TRUE(eat);
  eatItAll();
  h->wait(1.0f);
  ASSERT_TRUE(findIn<Goodnight>(eat));
  ASSERT_TRUE(PlayLimit::isClosed());

  SceneManager::getInstance()->enterHomeScene();
  h->wait(game_test::kFadeSeconds + game_test::kLogoLandsSeconds + 0.2f);
  home = game_test::screen<HomeLayer>(*h);
  ASSERT_TRUE(home);
  setLimitInPanel(4);  // 1 -> 2 -> 3 -> 5 -> no limit
  EXPECT_EQ(PlayLimit::getLimit(), 0);
  for (int i = 0; i < 3; ++i) PlayLimit::countEaten();
  EXPECT_FALSE(PlayLimit::isClosed());
  setLimitInPanel(1);  // no limit -> 1, counted from now
  EXPECT_FALSE(PlayLimit::isClosed());
  tapCentre(*h, home->getChildByTag(HomeLayer::kPlayTag));
  h->wait(game_test::kFadeSeconds + 0.2f);
  EXPECT_TRUE(game_test::screen<ChooseBreadLayer>(*h));
}

// After the day's last sandwich no other way serves a new one: back to the
// decoration and on to the eat screen again, or the empty gallery's play.
TEST_F(PlayLimitTest, EveryOtherWayToANewSandwichMeetsTheSameGoodnight) {
  boot();
  setLimitInPanel(1);
  EatLayer* eat = openEatScreen();
  ASSERT_TRUE(eat);
  eatItAll();
  h->wait(1.0f);
  ASSERT_TRUE(findIn<Goodnight>(eat));
  tapCentre(*h, eat->getBtnLayer()->getChildByTag(EatLayer::kTagBack));
  h->wait(game_test::kFadeSeconds + 0.2f);
  EXPECT_FALSE(h->find<EatLayer>()) << "back leads out of the eat screen";

  // The decoration's next serves the same sandwich again: the goodnight is there.
  eat = openEatScreen();
  ASSERT_TRUE(eat);
  Goodnight* goodnight = findIn<Goodnight>(eat);
  ASSERT_TRUE(goodnight);
  // Risen, the moon leaves the guest's face and the top row in sight.
  h->wait(2.5f);
  Node* moon = testing_support::findNode(goodnight, [](Node* n) {
    auto* s = dynamic_cast<Sprite*>(n);
    return s && s->getTexture() &&
           TextureCache::getInstance()->keyOfTexture(s->getTexture()).find("goodnight_moon") !=
               std::string::npos;
  });
  ASSERT_TRUE(moon && eat->getGuest());
  const Rect sky = worldBox(moon);
  EXPECT_FALSE(sky.containsPoint(eat->getGuest()->getHeadInWorld()));
  for (Node* button : eat->getBtnLayer()->getChildren())
    if (dynamic_cast<ToolSprite*>(button)) {
      EXPECT_FALSE(sky.intersectsRect(worldBox(button))) << "button " << button->getTag();
    }
  eatItAll();
  h->wait(1.0f);
  EXPECT_FALSE(eat->isEatFinished()) << "nothing under the goodnight is bitten";
  EXPECT_EQ(PlayLimit::eatenToday(), 1);
  EXPECT_FALSE(eatAgainButton(eat));

  SceneManager::getInstance()->enterFavScene();
  h->wait(game_test::kFadeSeconds + 0.5f);
  auto* gallery = game_test::screen<FavoriteLayer>(*h);
  ASSERT_TRUE(gallery);
  Node* note = gallery->getEmptyNote();
  ASSERT_TRUE(note && note->isVisible()) << "no favourites kept: the gallery offers play";
  h->audio().clear();
  tapCentre(*h, note->getChildByTag(FavoriteLayer::kTagPlay));
  h->wait(game_test::kFadeSeconds + 0.2f);
  EXPECT_EQ(game_test::screen<FavoriteLayer>(*h), gallery) << "no new sandwich today";
  EXPECT_TRUE(findIn<Goodnight>(gallery));
  EXPECT_FALSE(note->isVisible()) << "the note gives way to the goodnight";
  EXPECT_EQ(voices("goodnight_text.mp3"), 1);
}
