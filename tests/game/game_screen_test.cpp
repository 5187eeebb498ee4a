// GameScreen: the create() and scene() every screen shares, with a screen
// that can be told to fail its init.
#include <gtest/gtest.h>

#include "BaseLayer.h"
#include "GameScreen.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Scene.h"
#include "support/DialogStage.h"

using namespace engine;

namespace {

class Probe : public GameScreen<Probe> {
 public:
  // Static, because create() builds the screen itself and a test has to choose the outcome before
  // the object exists.
  static bool s_bFail;
  static int s_iAlive;
  Probe() { ++s_iAlive; }
  ~Probe() override { --s_iAlive; }
  bool init() override { return !s_bFail && BaseLayer::init(); }
};
bool Probe::s_bFail = false;
int Probe::s_iAlive = 0;

class GameScreenTest : public ::testing::Test {
 protected:
  // The flag outlives the test, and left at true it would make the next test's create() fail.
  void TearDown() override { Probe::s_bFail = false; }
  game_test::Stage stage;
};

TEST_F(GameScreenTest, CreateHandsAnInitialisedScreenToThePool) {
  Probe* probe = Probe::create();
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(AutoreleasePool::getInstance()->contains(probe));
  EXPECT_NE(probe->getNextButton(), nullptr);  // BaseLayer::init ran
  // Nothing else holds the probe, so the pool's release is the last one and the count falls to 0.
  stage.h.step();                              // the pool drains
  EXPECT_EQ(Probe::s_iAlive, 0);
}

TEST_F(GameScreenTest, SceneHoldsANewScreenAsItsOnlyChild) {
  Scene* scene = Probe::scene();
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->getChildren().size(), 1u);
  EXPECT_NE(dynamic_cast<Probe*>(scene->getChildren()[0]), nullptr);
  EXPECT_EQ(Probe::s_iAlive, 1);
  stage.h.step();
  EXPECT_EQ(Probe::s_iAlive, 0);  // the scene was the pool's too
}

TEST_F(GameScreenTest, AFailedInitGivesNullAndFreesTheScreen) {
  Probe::s_bFail = true;
  EXPECT_EQ(Probe::create(), nullptr);
  EXPECT_EQ(Probe::s_iAlive, 0);
  EXPECT_EQ(Probe::scene(), nullptr);
  EXPECT_EQ(Probe::s_iAlive, 0);
}

}  // namespace
