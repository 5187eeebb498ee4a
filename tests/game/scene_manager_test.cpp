// The scene manager on the real director and GL view: direct start, the
// fade through white, push and pop, and the way back to a fresh home screen.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "HomeLayer.h"
#include "SceneManager.h"
#include "SoundPlayer.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/nodes/Scene.h"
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

TEST_F(SceneManagerTest, IsOneInstance) {
  EXPECT_EQ(SceneManager::getInstance(), SingleTon<SceneManager>::getInstance());
  EXPECT_EQ(SoundPlayer::getInstance(), SoundPlayer::getInstance());
}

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
  h.step();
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

}  // namespace
