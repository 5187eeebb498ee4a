// Scene stack and transition order; design resolution.
#include "engine/director/Director.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/TransitionFade.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "support/EngineFixture.h"
#include "support/Harness.h"
#include "support/gl_context.h"

using namespace engine;

namespace {
// Steps the Director by hand, 1/60 s at a time, and compares the order in which scenes enter,
// finish their transition, exit and are cleaned up. LoggingScene appends its name and phase to the
// shared g_calls, and the fixture tests queue a scene change, step past it and read that list. A
// change is applied by the next step, not by the call that asks for it. The last test works
// through Harness instead and reads quad counts and pixels.
std::vector<std::string> g_calls;

// Every override runs the base class first and logs afterwards. A TransitionFade is not a
// LoggingScene, so its own phases never appear in g_calls.
class LoggingScene : public Scene {
 public:
  // The caller gets no reference of its own: hand the scene to the Director or to a transition
  // before the pool is drained.
  static LoggingScene* create(const std::string& name) {
    auto* s = new LoggingScene();
    s->init();
    s->name_ = name;
    s->autorelease();
    return s;
  }
  void onEnter() override {
    Scene::onEnter();
    g_calls.push_back(name_ + ".enter");
  }
  void onEnterTransitionDidFinish() override {
    Scene::onEnterTransitionDidFinish();
    g_calls.push_back(name_ + ".finish");
  }
  void onExit() override {
    Scene::onExit();
    g_calls.push_back(name_ + ".exit");
  }
  void cleanup() override {
    Scene::cleanup();
    g_calls.push_back(name_ + ".cleanup");
  }

 private:
  std::string name_;
};
}  // namespace

class DirectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset comes before the clear, so whatever the scenes of an earlier test log while they go is
    // wiped too.
    Director::getInstance()->reset();
    g_calls.clear();
  }
  void TearDown() override { Director::getInstance()->reset(); }
  // 60 steps make one second, the length of every fade here.
  void step(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(1.0f / 60);
  }
  Director* d() { return Director::getInstance(); }
};

TEST_F(DirectorTest, ReplaceWithFadeEntersNewFirstAndExitsOldAtTheEnd) {
  d()->runWithScene(LoggingScene::create("a"));
  step(1);
  // Drops what scene a logged on entering, so the lists below hold the change alone.
  g_calls.clear();
  auto* b = LoggingScene::create("b");
  d()->replaceScene(TransitionFade::create(1.0f, b, Color3B::WHITE));
  step(2);
  // Two frames in, b has entered but a has not exited: both live while the fade runs.
  EXPECT_EQ(g_calls, std::vector<std::string>{"b.enter"});
  // 62 steps in all, about 1.03 s, just past the end of the 1 s fade.
  step(60);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b.enter", "a.exit", "b.finish", "a.cleanup"}));
  EXPECT_EQ(d()->getRunningScene(), b);
  // Neither a nor the fade itself stays on the stack.
  EXPECT_EQ(d()->getSceneCount(), 1u);
}

TEST_F(DirectorTest, FadeShowsTheColourAtItsMiddle) {
  d()->runWithScene(LoggingScene::create("a"));
  step(1);
  auto* fade = TransitionFade::create(1.0f, LoggingScene::create("b"), Color3B::WHITE);
  d()->replaceScene(fade);
  step(31);  // the fade starts with the frame after the one it was asked in: 30 steps = 0.5 s
  ASSERT_EQ(fade->getChildrenCount(), 1u);
  EXPECT_EQ(fade->getChildren()[0]->getOpacity(), 255);
}

TEST_F(DirectorTest, PushCoversTheOldSceneAndPopBringsItBack) {
  auto* a = LoggingScene::create("a");
  d()->runWithScene(a);
  step(1);
  g_calls.clear();
  d()->pushScene(TransitionFade::create(1.0f, LoggingScene::create("b"), Color3B::WHITE));
  step(62);
  // No a.cleanup, unlike after a replace: a stays on the stack below b and keeps its state.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b.enter", "a.exit", "b.finish"}));
  EXPECT_EQ(d()->getSceneCount(), 2u);
  g_calls.clear();
  d()->popScene();
  step(1);
  // Without a transition the order turns round: the old scene exits and is cleaned up before the
  // other enters, all in one step.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b.exit", "b.cleanup", "a.enter", "a.finish"}));
  EXPECT_EQ(d()->getRunningScene(), a);
}

TEST_F(DirectorTest, PopToRootThenReplaceDiscardsEveryScene) {
  d()->runWithScene(LoggingScene::create("root"));
  step(1);
  d()->pushScene(LoggingScene::create("top"));
  step(1);
  g_calls.clear();
  d()->popToRootScene();
  // Both requests are made before a step. The fade leaves top, the scene still showing, so the log
  // names top and not root.
  d()->replaceScene(TransitionFade::create(1.0f, LoggingScene::create("home"), Color3B::WHITE));
  step(63);
  EXPECT_EQ(d()->getSceneCount(), 1u);
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"home.enter", "top.exit", "home.finish", "top.cleanup"}));
}

TEST_F(DirectorTest, ALeavingSceneRunsNoneOfItsStepsAndAPushedOneTakesThemUpOnItsReturn) {
  for (bool push : {false, true}) {
    SCOPED_TRACE(push ? "push" : "replace");
    d()->reset();
    auto* a = LoggingScene::create("a");
    Node* child = Node::create();
    a->addChild(child);
    d()->runWithScene(a);
    step(1);
    int timer = 0, action = 0;
    a->scheduleOnce([&](float) { ++timer; }, 0.5f, "later");
    child->runAction(
        Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++action; })}));
    // 0.1 s of the 0.5 s passes, so both would fall due during the fade if a still ran.
    step(6);
    auto* fade = TransitionFade::create(1.0f, LoggingScene::create("b"), Color3B::WHITE);
    push ? d()->pushScene(fade) : d()->replaceScene(fade);
    step(70);  // the fade is over
    EXPECT_EQ(timer, 0);
    EXPECT_EQ(action, 0);
    // A replaced scene is gone for good; only the pushed case can return to a.
    if (!push) continue;
    d()->popScene();
    // 40 steps are 0.67 s, more than the 0.4 s that was left.
    step(40);
    EXPECT_EQ(timer, 1);
    EXPECT_EQ(action, 1);
  }
}

// Also one asked for and not yet started (it starts with the next frame).
TEST_F(DirectorTest, FinishingATransitionAtOnceEndsItAsItsOwnEndWould) {
  for (int late : {10, 0}) {
    SCOPED_TRACE(late);
    d()->reset();
    d()->runWithScene(LoggingScene::create("a"));
    step(1);
    g_calls.clear();
    auto* b = LoggingScene::create("b");
    d()->replaceScene(TransitionFade::create(1.0f, b, Color3B::WHITE));
    step(late);
    EXPECT_TRUE(d()->isTransitionRunning());
    d()->finishTransition();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.enter", "a.exit", "b.finish", "a.cleanup"}));
    EXPECT_EQ(d()->getRunningScene(), b);
    EXPECT_FALSE(d()->isTransitionRunning());
    step(70);  // the fade's own end does not come back
    EXPECT_EQ(g_calls.size(), 4u);
    EXPECT_EQ(d()->getRunningScene(), b);
    d()->finishTransition();  // none runs: nothing happens
    EXPECT_EQ(d()->getRunningScene(), b);
  }
}

TEST_F(DirectorTest, StoppedAnimationHaltsTimeUntilStarted) {
  auto* a = LoggingScene::create("a");
  d()->runWithScene(a);
  step(1);
  int ticks = 0;
  // Interval 0 fires on each frame.
  a->schedule([&](float) { ++ticks; }, 0, "t");
  d()->stopAnimation();
  step(10);
  d()->startAnimation();
  step(2);
  // Exactly 2, so the ten halted frames are not made up for after the start.
  EXPECT_EQ(ticks, 2);
}

// A quick test pass's director: frames not drawn still run time, and a
// read-back draws the frame as it stands. Quads tell a drawn frame (the
// full red layer is cleared, not drawn with a call).
TEST(DirectorDrawing, FramesNotDrawnRunTimeAndAReadBackDrawsTheFrameAsItStands) {
  testing_support::Harness h;
  ASSERT_TRUE(h.booted());
  h.drawEveryFrame();
  Scene* scene = Scene::create();
  LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 255));
  scene->addChild(layer);
  Director::getInstance()->runWithScene(scene);
  h.step(1);
  Renderer* r = Renderer::getInstance();
  ASSERT_EQ(r->quadsThisFrame(), 1) << "the red layer";

  Director::getInstance()->setDrawsFrames(false);
  int ticks = 0;
  scene->schedule([&](float) { ++ticks; }, 0, "t");
  layer->setVisible(false);
  h.step(3);
  EXPECT_EQ(ticks, 3);
  // Still the count of the last drawn frame, though the layer is hidden by now.
  EXPECT_EQ(r->quadsThisFrame(), 1) << "a frame was drawn";
  Image frame = h.capture();
  EXPECT_EQ(r->quadsThisFrame(), 0) << "the read-back did not draw the frame as it stands";
  EXPECT_EQ(h.pixelAt(frame, 320, 480).r, 0) << "the hidden layer is still on the picture";
  // Drops the scene, whose timer refers to the local ticks, before the test returns.
  Director::getInstance()->reset();
}

// A fade through a colour draws one picture under its curtain, and at its
// middle the colour alone: the scene under an opaque curtain is never seen.
// While nothing moves under it, a frame is that picture and the curtain: two
// draw calls, however many the scene takes.
TEST(DirectorDrawing, AFadeAtItsFullColourDrawsTheColourAlone) {
  testing_support::Harness h;
  ASSERT_TRUE(h.booted());
  h.drawEveryFrame();
  auto sceneOf = [](const Color4B& c) {
    Scene* s = Scene::create();
    s->addChild(LayerColor::create(c));
    for (float x : {0.0f, 100.0f, 200.0f}) {
      Sprite* mark = Sprite::createWithTexture(gltest::solidTexture({0, 0, 0, 128}, 40, 40).get());
      mark->setPosition(Vec2(60 + x, 60));
      s->addChild(mark);
    }
    return s;
  };
  Director::getInstance()->runWithScene(sceneOf(Color4B(255, 0, 0, 255)));
  h.step(1);
  Renderer* r = Renderer::getInstance();
  EXPECT_EQ(r->drawCallsThisFrame(), 3) << "the scene alone: a call per mark";
  Director::getInstance()->replaceScene(
      TransitionFade::create(1.0f, sceneOf(Color4B(0, 0, 255, 255)), Color3B::WHITE));
  h.step(1);  // the fade starts with the next frame
  h.step(15);
  EXPECT_EQ(r->drawCallsThisFrame(), 2) << "the old scene's picture and the curtain";
  h.step(15);
  EXPECT_EQ(r->quadsThisFrame(), 1) << "the curtain at its full colour";
  Image frame = h.capture();
  EXPECT_EQ(h.pixelAt(frame, 20, 20), Color4B(255, 255, 255, 255));
  h.step(15);
  EXPECT_EQ(r->drawCallsThisFrame(), 2) << "the new scene's picture and the curtain";
  Director::getInstance()->reset();
}

namespace {

struct Screen {
  Scene* scene;
  Sprite* mover;
};

// A field, a half-transparent corner and a sprite the test moves by hand.
Screen screenOf(const Color4B& field) {
  Scene* s = Scene::create();
  s->addChild(LayerColor::create(field));
  s->addChild(LayerColor::create(Color4B(0, 0, 0, 128), 50, 50));
  Sprite* mover = Sprite::createWithTexture(gltest::solidTexture({0, 200, 0, 200}, 40, 40).get());
  s->addChild(mover);
  return {s, mover};
}

Vec2 moverAt(int frame) { return Vec2(100 + 7 * frame, 200 + 5 * (frame / 2)); }

class FadeDrawing : public ::testing::TestWithParam<bool> {
 protected:
  void TearDown() override { Renderer::getInstance()->setWindowKeepsPixels(true); }
};

// What the last present put into the surface itself, upright (framebuffer 0
// names the window's kept picture for everything drawn through the renderer).
Image presentedWindow(int w, int h) {
  Image out;
  out.initWithSize(w, h);
  Renderer::getInstance()->flush();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.getData());
  Renderer::getInstance()->bindCurrentTarget();
  size_t row = size_t(w) * 4;
  std::vector<uint8_t> upright(out.getDataLen());
  for (int y = 0; y < h; ++y)
    std::memcpy(&upright[size_t(h - 1 - y) * row], out.getData() + size_t(y) * row, row);
  std::memcpy(out.getData(), upright.data(), upright.size());
  return out;
}

}  // namespace

// Each frame of a fade shows a kept picture of the scene under the curtain.
// Whatever moves on either side of the middle (here by hand, every frame but
// every third), each frame must equal that scene with that curtain drawn
// straight, for a window that keeps its pixels and for one drawn through a
// kept picture of itself (which takes fade frames straight: what it
// presented, and what a read-back draws, are both checked).
TEST_P(FadeDrawing, EveryFrameEqualsItsSceneUnderTheSameCurtainDrawnStraight) {
  testing_support::Harness h;
  ASSERT_TRUE(h.booted());
  h.drawEveryFrame();
  Renderer* r = Renderer::getInstance();
  r->setWindowKeepsPixels(GetParam());
  const Color4B oldField(255, 0, 0, 255), newField(0, 0, 255, 255);
  Screen out = screenOf(oldField);
  Director::getInstance()->runWithScene(out.scene);
  out.mover->setPosition(moverAt(0));
  h.step(1);
  Screen in = screenOf(newField);
  in.mover->setPosition(moverAt(0));
  auto* fade = TransitionFade::create(1.0f, in.scene, Color3B::WHITE);
  LayerColor* curtain = nullptr;
  Director::getInstance()->replaceScene(fade);

  struct Shot {
    bool newScene;
    Vec2 at;
    uint8_t curtain;
    Image image;
    Image presented;  // a window that forgets its pixels only
  };
  std::vector<Shot> shots;
  bool pastMiddle = false;
  // The old scene goes when the fade ends: nothing touches it after.
  for (int frame = 1; Director::getInstance()->getRunningScene() != in.scene; ++frame) {
    ASSERT_LT(frame, 70) << "the fade did not end";
    if (frame % 3 != 0) {
      out.mover->setPosition(moverAt(frame));
      in.mover->setPosition(moverAt(frame));
    }
    h.step(1);
    if (!curtain && !fade->getChildren().empty())
      curtain = dynamic_cast<LayerColor*>(fade->getChildren().front());
    if (!curtain || Director::getInstance()->getRunningScene() != fade) continue;
    uint8_t opacity = curtain->getOpacity();
    pastMiddle = pastMiddle || opacity == 255;
    if (opacity == 255 || frame % 4 == 0) continue;  // a sample keeps the test short
    Image presented = GetParam() ? Image() : presentedWindow(640, 960);
    shots.push_back({pastMiddle, out.mover->getPosition(), opacity, h.capture(), presented});
  }
  ASSERT_GT(shots.size(), 8u);
  ASSERT_TRUE(pastMiddle) << "the fade did not reach its middle";

  for (const Shot& shot : shots) {
    Director::getInstance()->reset();
    Screen straight = screenOf(shot.newScene ? newField : oldField);
    straight.mover->setPosition(shot.at);
    LayerColor* over = LayerColor::create(Color4B(255, 255, 255, 0));
    over->setOpacity(shot.curtain);
    straight.scene->addChild(over);
    Director::getInstance()->runWithScene(straight.scene);
    h.step(1);
    r->invalidateWindow();
    Image whole = h.capture();
    ASSERT_EQ(whole.getDataLen(), shot.image.getDataLen());
    EXPECT_EQ(std::memcmp(whole.getData(), shot.image.getData(), whole.getDataLen()), 0)
        << (shot.newScene ? "new" : "old") << " scene, curtain " << int(shot.curtain)
        << ", mover at " << shot.at.x << "," << shot.at.y;
    if (GetParam()) continue;
    ASSERT_EQ(whole.getDataLen(), shot.presented.getDataLen());
    EXPECT_EQ(std::memcmp(whole.getData(), shot.presented.getData(), whole.getDataLen()), 0)
        << "presented: " << (shot.newScene ? "new" : "old") << " scene, curtain "
        << int(shot.curtain);
  }
  Director::getInstance()->reset();
}

INSTANTIATE_TEST_SUITE_P(Windows, FadeDrawing, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "KeepingItsPixels" : "ForgettingThem";
                         });

// A screen built while the last one fades out may load its pictures on
// workers: by the time the fade shows it, every one of them is in.
TEST(DirectorDrawing, AScreenWhosePicturesDecodeOnWorkersShowsWholeWhenTheFadeRevealsIt) {
  testing_support::Harness h;
  ASSERT_TRUE(h.booted());
  h.drawEveryFrame();
  std::string picture = gltest::tempDir() + "screen.png";
  ASSERT_TRUE(gltest::columnsImage(64, 64, {{0, 160, 0, 255}}).saveToFile(picture, false));
  Director::getInstance()->runWithScene(Scene::create());
  h.step(1);
  TextureCache* cache = TextureCache::getInstance();
  auto was = cache->setDefaultDecode(TextureCache::Decode::OnWorker);
  Scene* next = Scene::create();
  Sprite* sprite = Sprite::create(picture);
  cache->setDefaultDecode(was);
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(Vec2(320, 480));
  next->addChild(sprite);
  EXPECT_FALSE(sprite->getTexture()->isLoaded()) << "decoded while the screen was built";
  Director::getInstance()->replaceScene(TransitionFade::create(1.0f, next, Color3B::WHITE));
  h.step(31);  // just past the middle: the new screen shows under the curtain
  EXPECT_TRUE(sprite->getTexture()->isLoaded());
  h.step(35);
  Image frame = h.capture();
  EXPECT_EQ(h.pixelAt(frame, 320, 480), Color4B(0, 160, 0, 255));
  Director::getInstance()->reset();
}
