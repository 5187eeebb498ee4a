// The scene manager on the real director and GL view: direct start, the
// fade through white, push and pop, and the way back to a fresh home screen.
#include <gtest/gtest.h>

#include <vector>

#include "ChooseBreadLayer.h"
#include "ChooseMeatLayer.h"
#include "CutBreadLayer.h"
#include "DecorationLayer.h"
#include "Dialog.h"
#include "EatLayer.h"
#include "FavoriteLayer.h"
#include "GameData.h"
#include "HomeLayer.h"
#include "SceneManager.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/MenuItemSprite.h"
#include "fryMeatLayer.h"
#include "support/GameTestSupport.h"
#include "support/Harness.h"

using namespace engine;
using namespace game_test;
using testing_support::Harness;

namespace {

// A scene filled with one colour.
Scene* colourScene(const Color4B& colour) {
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(colour));
  return scene;
}

Color4B centrePixel(Harness& h) {
  Image image = h.capture();
  return h.pixelAt(image, image.getWidth() / 2, image.getHeight() / 2);
}

class SceneManagerTest : public ::testing::Test {
 protected:
  SceneManager* manager() { return SceneManager::getInstance(); }
  Director* director() { return Director::getInstance(); }
  RestoreDesign restore;
  Harness h;
};

TEST_F(SceneManagerTest, FirstSceneRunsWithoutAFade) {
  Scene* red = colourScene(Color4B(255, 0, 0, 255));
  manager()->replaceScene(red);
  h.step();
  EXPECT_EQ(director()->getRunningScene(), red);
  EXPECT_EQ(centrePixel(h), Color4B(255, 0, 0, 255));
}

TEST_F(SceneManagerTest, ReplaceFadesThroughWhiteForOneSecond) {
  RefPtr<Scene> red(colourScene(Color4B(255, 0, 0, 255)));
  manager()->replaceScene(red.get());
  h.step();
  Scene* blue = colourScene(Color4B(0, 0, 255, 255));
  manager()->replaceScene(blue);
  EXPECT_TRUE(director()->isTransitionRunning()) << "asked for: no other change is taken";
  EXPECT_EQ(director()->getRunningScene(), red.get()) << "it starts with the next frame";
  h.step(2);
  auto* fade = dynamic_cast<TransitionFade*>(director()->getRunningScene());
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
  EXPECT_EQ(fade->getInScene(), blue);

  h.wait(0.5f - 1.0f / 60);  // the middle: all white
  EXPECT_EQ(centrePixel(h), Color4B(255, 255, 255, 255));
  h.wait(0.25f);  // fading in from white: blue with white in it
  Color4B mixed = centrePixel(h);
  EXPECT_EQ(mixed.b, 255);
  EXPECT_GT(mixed.r, 60);
  EXPECT_LT(mixed.r, 200);

  h.wait(0.3f);
  EXPECT_EQ(director()->getRunningScene(), blue);
  EXPECT_EQ(centrePixel(h), Color4B(0, 0, 255, 255));
  EXPECT_FALSE(red->isRunning());
  EXPECT_EQ(red->getReferenceCount(), 1u);  // only this test still holds it
}

TEST_F(SceneManagerTest, ShowScenePushesAndPopReturnsToTheSameScene) {
  Scene* below = colourScene(Color4B(255, 0, 0, 255));
  manager()->replaceScene(below);
  h.step();
  Scene* above = colourScene(Color4B(0, 255, 0, 255));
  manager()->showScene(above);
  h.wait(1.1f);
  EXPECT_EQ(director()->getRunningScene(), above);
  EXPECT_EQ(director()->getSceneCount(), 2u);
  EXPECT_TRUE(director()->isSceneInStack(below));

  manager()->popScene();
  h.step();  // immediate, no fade
  EXPECT_EQ(director()->getRunningScene(), below);
  EXPECT_EQ(director()->getSceneCount(), 1u);
  EXPECT_EQ(centrePixel(h), Color4B(255, 0, 0, 255));
}

TEST_F(SceneManagerTest, PopToRootDiscardsPushedScenesForAFreshHomeScreen) {
  RefPtr<Scene> below(colourScene(Color4B(255, 0, 0, 255)));
  manager()->replaceScene(below.get());
  h.step();
  RefPtr<Scene> above(colourScene(Color4B(0, 255, 0, 255)));
  manager()->showScene(above.get());
  h.wait(1.1f);

  manager()->popToRootScene();
  h.step();
  ASSERT_TRUE(inTransition(h));
  h.wait(1.1f);
  EXPECT_NE(screen<HomeLayer>(h), nullptr);
  EXPECT_EQ(director()->getSceneCount(), 1u);
  EXPECT_FALSE(director()->isSceneInStack(below.get()));
  EXPECT_FALSE(director()->isSceneInStack(above.get()));
  EXPECT_FALSE(below->isRunning());
  EXPECT_FALSE(above->isRunning());
}

TEST_F(SceneManagerTest, EveryEnterBuildsANewScreen) {
  manager()->enterHomeScene();
  h.step();
  HomeLayer* first = screen<HomeLayer>(h);
  ASSERT_NE(first, nullptr);
  manager()->enterHomeScene();
  h.wait(1.1f);
  HomeLayer* second = screen<HomeLayer>(h);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
}

TEST_F(SceneManagerTest, AnotherScreenAskedForDuringAFadeIsNotShown) {
  manager()->replaceScene(colourScene(Color4B(255, 0, 0, 255)));
  h.step();
  manager()->enterHomeScene();
  for (float late : {0.2f, 0.4f, 0.3f}) {  // into the fade
    h.wait(late);
    ASSERT_TRUE(inTransition(h));
    manager()->enterFavScene();
    manager()->enterEatScene();
    manager()->popScene();
  }
  h.wait(0.1f + 1.0f / 60);  // the fade began a frame after it was asked for
  HomeLayer* home = screen<HomeLayer>(h);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(director()->getSceneCount(), 1u);
  h.wait(2.0f);
  EXPECT_EQ(screen<HomeLayer>(h), home);
  manager()->enterFavScene();  // once the fade is over, asked again: shown
  h.wait(1.1f);
  EXPECT_FALSE(inTransition(h));
  EXPECT_NE(findIn<FavoriteLayer>(director()->getRunningScene()), nullptr);
}

TEST_F(SceneManagerTest, TheWayHomeWinsOverAFadeUnderWay) {
  for (bool pushed : {false, true}) {
    SCOPED_TRACE(pushed ? "over a push" : "over a replace");
    RefPtr<Scene> below(colourScene(Color4B(255, 0, 0, 255)));
    manager()->replaceScene(below.get());
    h.wait(1.1f);
    RefPtr<Scene> next(colourScene(Color4B(0, 0, 255, 255)));
    pushed ? manager()->showScene(next.get()) : manager()->replaceScene(next.get());
    h.wait(0.7f);
    ASSERT_TRUE(inTransition(h));
    manager()->popToRootScene();
    h.wait(1.1f);
    EXPECT_NE(screen<HomeLayer>(h), nullptr);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_FALSE(below->isRunning());
    EXPECT_FALSE(next->isRunning());
    EXPECT_EQ(below->getReferenceCount(), 1u);
    EXPECT_EQ(next->getReferenceCount(), 1u);
  }
}

// The real game, its back key and its questions while screens change.
class ScreenChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.booted());
    h.step(1);  // the loading screen runs; the tests go elsewhere at once
  }
  void TearDown() override { resetPlayState(); }

  template <typename T>
  T* waitFor(float seconds) {
    for (int i = 0; i < int(seconds * 60); ++i, h.step())
      if (T* s = screen<T>(h)) return s;
    return screen<T>(h);
  }
  void tapNode(Node* n) {
    ASSERT_TRUE(n);
    Size s = n->getContentSize();
    Vec2 p = n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)) - g_oOffset;
    h.tap(p.x, p.y);
  }
  // Presses back every 0.1 s for `seconds`.
  void pressBackFor(float seconds) {
    for (int i = 0; i < int(seconds * 10); ++i) {
      h.keyBack();
      h.wait(0.1f - 1.0f / 60);
    }
  }
  size_t dialogsIn(Node* screen) { return findAllIn<Dialog>(screen).size(); }

  RestoreDesign restore;
  Harness h{Size(640, 960), makeGame};
};

TEST_F(ScreenChangeTest, BackDuringTheFadeToTheEatScreenAsksNothingOnEitherScreen) {
  g_iBreadIndex = 1;
  g_iMeatIndex = 0;
  SceneManager::getInstance()->enterDecorationScene();
  DecorationLayer* dec = waitFor<DecorationLayer>(1.5f);
  ASSERT_TRUE(dec);
  h.wait(2.0f);  // the next button has slid in
  tapNode(dec->getNextButton());
  h.wait(0.2f + 1.0f);  // the pictures, the sparkle: the fade begins
  ASSERT_TRUE(inTransition(h));
  pressBackFor(0.9f);
  EatLayer* eat = waitFor<EatLayer>(0.5f);
  ASSERT_TRUE(eat);
  EXPECT_EQ(dialogsIn(eat), 0u);
  EXPECT_EQ(dialogsIn(dec), 0u);
  // Both screens still ask, once, when back is pressed at rest.
  h.keyBack();
  EXPECT_EQ(dialogsIn(eat), 1u);
  tapNode(findIn<Dialog>(eat)->getNegativeItem());
  h.wait(0.6f);
  tapNode(eat->getBtnLayer()->getChildByTag(EatLayer::kTagBack));
  h.step(2);
  ASSERT_EQ(screen<DecorationLayer>(h), dec);
  EXPECT_EQ(dialogsIn(dec), 0u);
  h.keyBack();
  EXPECT_EQ(dialogsIn(dec), 1u);
}

TEST_F(ScreenChangeTest, BackDuringTheFadeHomeAsksNoQuitQuestion) {
  SceneManager::getInstance()->enterFavScene();
  FavoriteLayer* fav = waitFor<FavoriteLayer>(1.5f);
  ASSERT_TRUE(fav);
  h.wait(0.5f);
  h.keyBack();
  Dialog* question = findIn<Dialog>(h.runningScene());
  ASSERT_TRUE(question);
  tapNode(question->getPositiveItem());
  h.wait(0.5f + 1.0f / 30);  // it shrinks away; the fade home begins
  ASSERT_TRUE(inTransition(h));
  pressBackFor(1.0f);
  HomeLayer* home = waitFor<HomeLayer>(0.5f);
  ASSERT_TRUE(home);
  EXPECT_EQ(dialogsIn(home), 0u);
  EXPECT_FALSE(Director::getInstance()->isEnded());
  h.keyBack();  // at rest the home screen asks
  EXPECT_EQ(dialogsIn(home), 1u);
}

// Yes to the back question while the chosen card lifts (2.4 s until the
// screen would lead on): home, whenever in that time the answer comes.
struct LateAnswer {
  bool meat;
  float yesAfter;  // seconds after the card was tapped; the answer takes 0.5 s
};

class LateYesTest : public ScreenChangeTest, public ::testing::WithParamInterface<LateAnswer> {};

TEST_P(LateYesTest, EndsOnAFreshHomeScreen) {
  const LateAnswer& c = GetParam();
  g_iBreadIndex = 1;
  if (c.meat)
    SceneManager::getInstance()->enterChooseMeatScene();
  else
    SceneManager::getInstance()->enterChooseBreadScene();
  ChoosePageLayer* choose = waitFor<ChoosePageLayer>(1.5f);
  ASSERT_TRUE(choose);
  h.wait(9 * 0.14f + 0.35f);  // the opening run of the pages
  ASSERT_EQ(choose->getCurPage(), 0);
  tapNode(choose->getCard(0));
  h.wait(0.2f);
  h.keyBack();
  Dialog* question = findIn<Dialog>(choose);
  ASSERT_TRUE(question);
  h.wait(c.yesAfter - 0.2f - 1.0f / 60);
  tapNode(question->getPositiveItem());
  HomeLayer* home = waitFor<HomeLayer>(0.5f + 1.2f);
  ASSERT_TRUE(home);
  h.wait(3.0f);  // long after the card's step would have come
  EXPECT_EQ(screen<HomeLayer>(h), home);
  EXPECT_FALSE(findIn<CutBreadLayer>(h.runningScene()));
  EXPECT_FALSE(findIn<fryMeatLayer>(h.runningScene()));
  EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
  EXPECT_EQ(g_iBreadIndex, -1);
  EXPECT_EQ(g_iMeatIndex, -1);
}

// The question open when the lifted card would lead on: the screen waits for
// the answer, and "no" lets the choice go on to the cutting board.
TEST_F(ScreenChangeTest, AChoiceWaitsForTheOpenQuestionAndNoLetsItLeadOn) {
  SceneManager::getInstance()->enterChooseBreadScene();
  ChoosePageLayer* choose = waitFor<ChoosePageLayer>(1.5f);
  ASSERT_TRUE(choose);
  h.wait(9 * 0.14f + 0.35f);
  tapNode(choose->getCard(0));
  h.wait(1.0f);
  h.keyBack();
  Dialog* question = findIn<Dialog>(choose);
  ASSERT_TRUE(question);
  h.wait(3.0f);  // well past the 2.4 s of the lift
  EXPECT_EQ(screen<ChoosePageLayer>(h), choose);
  EXPECT_FALSE(inTransition(h));
  tapNode(question->getNegativeItem());
  EXPECT_TRUE(waitFor<CutBreadLayer>(0.5f + 1.2f));
  EXPECT_EQ(g_iBreadIndex, 0);
}

INSTANTIATE_TEST_SUITE_P(ChooseScreens, LateYesTest,
                         ::testing::Values(LateAnswer{false, 1.0f}, LateAnswer{false, 1.85f},
                                           LateAnswer{false, 2.1f}, LateAnswer{false, 2.35f},
                                           LateAnswer{true, 1.0f}, LateAnswer{true, 1.85f},
                                           LateAnswer{true, 2.1f}, LateAnswer{true, 2.35f}),
                         [](const ::testing::TestParamInfo<LateAnswer>& i) {
                           return std::string(i.param.meat ? "Meat" : "Bread") + "YesAt" +
                                  std::to_string(int(i.param.yesAfter * 100)) + "cs";
                         });

}  // namespace
