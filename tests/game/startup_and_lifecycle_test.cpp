// Start-up and lifecycle on the real game: the start sequence, the loading
// animation and its hand-over to the home screen, background and foreground.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AdapterScreen.h"
#include "AppDelegate.h"
#include "LoadingLayer.h"
#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/TextureCache.h"
#include "support/AudioCalls.h"
#include "support/DialogStage.h"
#include "support/GameTestSupport.h"

using namespace engine;
using namespace game_test;
using testing_support::Harness;

namespace {

Sprite* loadingSprite(Harness& h) {
  LoadingLayer* layer = screen<LoadingLayer>(h);
  return layer ? findIn<Sprite>(layer) : nullptr;
}

// Index (1..54) of the sheet frame the sprite shows, or 0.
int shownFrameNumber(Sprite* sprite) {
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  for (int n = 1; n <= 54; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.png", n);
    SpriteFrame* frame = cache->getSpriteFrameByName(name);
    if (frame && sprite->isFrameDisplayed(frame)) return n;
  }
  return 0;
}

TEST(StartUp, SetsSearchPathsFrameRateAndRunsTheLoadingScreen) {
  RestoreDesign restore;
  Harness h(Size(640, 960), makeGame);
  ASSERT_TRUE(h.booted());
  // The list the content tests resolve every name through (each to the file
  // meant for it, the first folder holding a name winning) is the one set.
  const std::vector<std::string>& paths = FileUtils::getInstance()->getSearchPaths();
  std::vector<std::string> listed;
  for (const std::string& p : AppDelegate::searchPaths()) listed.push_back(p + "/");
  EXPECT_EQ(paths, listed);
  // Every folder is there in the resources, with the case as written.
  const std::string root = FileUtils::getInstance()->getResourceRoot();
  for (const std::string& p : paths) EXPECT_TRUE(FileUtils::isDirectoryExist(root + p)) << p;

  Director* d = Director::getInstance();
  EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60);

  // Running from the first frame on, without a transition; orange field first.
  h.step();
  LoadingLayer* layer = screen<LoadingLayer>(h);
  ASSERT_NE(layer, nullptr);
  ASSERT_FALSE(layer->getChildren().empty());
  auto* field = dynamic_cast<LayerColor*>(layer->getChildren().front());
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->getColor(), Color3B(255, 125, 1));
  EXPECT_EQ(field->getOpacity(), 255);
  EXPECT_EQ(field->getContentSize(), d->getWinSize());
}

// The game never opens a window itself: started without a view, it asks
// the front end for one titled "Plattery" at 640 × 960 and draws into it.
TEST(StartUp, WithoutAViewTheGameAsksTheFrontEndForOne) {
  struct MadeView : GLView {
    Size getFrameSize() const override { return Size(640, 960); }
    Size getDrawableSize() const override { return Size(640, 960); }
    bool isHeadless() const override { return true; }
    void swapBuffers() override {}
  };
  RestoreDesign restore;
  Harness h;
  ASSERT_TRUE(h.booted());
  Director* d = Director::getInstance();
  GLView* real = d->getOpenGLView();
  MadeView made;
  std::vector<std::pair<std::string, Size>> asked;
  GLView::setMaker([&](const std::string& title, const Size& frame) {
    asked.emplace_back(title, frame);
    return &made;
  });
  d->setOpenGLView(nullptr);
  AppDelegate app;
  EXPECT_TRUE(app.applicationDidFinishLaunching());
  EXPECT_EQ(d->getOpenGLView(), &made);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, "Plattery");
  EXPECT_EQ(asked[0].second, Size(640, 960));

  // Without a maker there is no view to be had, and the caller hears so.
  GLView::setMaker(nullptr);
  EXPECT_EQ(GLView::create("Plattery", Size(640, 960)), nullptr);
  d->setOpenGLView(real);
}

struct DeviceCase {
  Size frame;
  Size design;
};

TEST(StartUp, LoadingAnimationIsCentredOnEveryDevice) {
  const DeviceCase cases[] = {
      {{640, 960}, {640, 960}},   {{1080, 1920}, {640, 1137.778f}},
      {{1536, 2048}, {720, 960}}, {{1080, 2340}, {640, 1386.667f}},
      {{2048, 1536}, {720, 960}},  // landscape: the portrait area in the middle
  };
  for (const DeviceCase& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.frame.width)) + "x" + std::to_string(int(c.frame.height)));
    RestoreDesign restore;
    Harness h(c.frame, makeGame);
    Size win = Director::getInstance()->getWinSize();
    EXPECT_NEAR(win.width, c.design.width, 0.01);
    EXPECT_NEAR(win.height, c.design.height, 0.01);
    EXPECT_NEAR(g_oOffset.x, (c.design.width - 640) / 2, 0.01);
    EXPECT_NEAR(g_oOffset.y, (c.design.height - 960) / 2, 0.01);
    h.wait(0.3f);
    Sprite* sprite = loadingSprite(h);
    ASSERT_NE(sprite, nullptr);
    EXPECT_NEAR(sprite->getPositionX(), win.width / 2, 0.01);
    EXPECT_NEAR(sprite->getPositionY(), win.height / 2, 0.01);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    h.wait(0.75f);  // most of the sandwich built, for the picture
    std::string name =
        "loading-" + std::to_string(int(c.frame.width)) + "x" + std::to_string(int(c.frame.height));
    EXPECT_TRUE(h.screenshot(name));
  }
}

TEST(StartUp, FrameNamesLeaveOut029) {
  EXPECT_EQ(LoadingLayer::frameName(0), "001.png");
  EXPECT_EQ(LoadingLayer::frameName(8), "009.png");
  EXPECT_EQ(LoadingLayer::frameName(9), "010.png");
  EXPECT_EQ(LoadingLayer::frameName(27), "028.png");
  EXPECT_EQ(LoadingLayer::frameName(28), "030.png");
  EXPECT_EQ(LoadingLayer::frameName(52), "054.png");
}

TEST(StartUp, LoadingPlays53FramesWithout029ThenFadesToHome) {
  RestoreDesign restore;
  Harness h(Size(640, 960), makeGame);
  h.step();
  Sprite* sprite = loadingSprite(h);
  ASSERT_NE(sprite, nullptr);
  // The sheet holds frame 029 too; it must never be shown.
  ASSERT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("029.png"), nullptr);

  std::vector<int> shown;
  const int frames = int(kLoadingSeconds * 60);  // 72 steps of 1/60 s
  for (int i = 0; i < frames - 1; ++i) {
    int n = shownFrameNumber(sprite);
    if (shown.empty() || shown.back() != n) shown.push_back(n);
    if (i < frames - 2) h.step();
  }
  std::vector<int> expected;
  for (int n = 1; n <= 54; ++n)
    if (n != 29) expected.push_back(n);
  EXPECT_EQ(shown, expected);
  ASSERT_NE(screen<LoadingLayer>(h), nullptr);  // still loading just before 1.2 s

  h.step(2);  // the animation ends: the fade through white starts
  ASSERT_TRUE(inTransition(h));
  h.wait(kFadeSeconds - 0.1f);
  EXPECT_TRUE(inTransition(h));
  h.wait(0.15f);
  EXPECT_NE(screen<HomeLayer>(h), nullptr);
  // The sheet went with its screen.
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("loading.png"), nullptr);
}

// A touch on the loading screen is answered (the sandwich wobbles and
// squeaks, every time) and obeyed in nothing: its frames keep going and
// home follows at the same moment as without it.
TEST(StartUp, LoadingAnswersATouchWithAWobbleAndGoesOnInItsOwnTime) {
  RestoreDesign restore;
  Harness h(Size(640, 960), makeGame);
  h.step();
  Sprite* sprite = loadingSprite(h);
  ASSERT_NE(sprite, nullptr);
  h.tap(100, 800);  // anywhere on the field
  h.step(3);
  EXPECT_NE(sprite->getRotation(), 0) << "no wobble";
  EXPECT_EQ(effectsPlayed(h.audio(), "tapcloud.mp3"), 1);
  const int during = shownFrameNumber(sprite);
  h.step(6);
  EXPECT_GT(shownFrameNumber(sprite), during) << "the animation stopped for the touch";
  h.wait(0.5f);
  EXPECT_EQ(sprite->getRotation(), 0) << "the wobble settles upright";
  EXPECT_FLOAT_EQ(sprite->getScaleX(), 1);
  h.tap(320, 480);
  EXPECT_EQ(effectsPlayed(h.audio(), "tapcloud.mp3"), 2);
  ASSERT_NE(screen<LoadingLayer>(h), nullptr);
  h.wait(kLoadingSeconds - 0.5f - (3 + 6 + 2) / 60.0f + 1 / 60.0f);
  EXPECT_TRUE(inTransition(h)) << "home comes when it would have without the touches";
}

TEST(StartUp, WithoutTheLoadingSheetTheHomeScreenStillFollows) {
  Stage stage;
  std::vector<std::string> paths = AppDelegate::searchPaths();
  paths.erase(std::find(paths.begin(), paths.end(), "images/loading"));
  FileUtils::getInstance()->setSearchPaths(paths);
  Director::getInstance()->replaceScene(LoadingLayer::scene());
  stage.h.step();
  ASSERT_NE(screen<LoadingLayer>(stage.h), nullptr);
  EXPECT_EQ(findIn<Sprite>(screen<LoadingLayer>(stage.h)), nullptr);
  stage.h.wait(kLoadingSeconds - 0.1f);
  EXPECT_NE(screen<LoadingLayer>(stage.h), nullptr);
  stage.h.wait(0.15f + kFadeSeconds);
  EXPECT_NE(screen<HomeLayer>(stage.h), nullptr);
}

TEST(StartUp, LoadingSoundStartsAfterAThirdOfASecond) {
  RestoreDesign restore;
  Harness h(Size(640, 960), makeGame);
  h.wait(0.25f);
  EXPECT_EQ(effectsPlayed(h.audio(), "loading.mp3"), 0);
  h.wait(0.1f);
  EXPECT_EQ(effectsPlayed(h.audio(), "loading.mp3"), 1);
  h.wait(5);
  EXPECT_EQ(effectsPlayed(h.audio(), "loading.mp3"), 1);
}

TEST(Lifecycle, BackgroundDuringLoadingStopsItUntilForeground) {
  RestoreDesign restore;
  Harness h(Size(1080, 1920), makeGame);
  h.wait(0.5f);  // about halfway
  Sprite* sprite = loadingSprite(h);
  ASSERT_NE(sprite, nullptr);
  int frameBefore = shownFrameNumber(sprite);
  EXPECT_GT(frameBefore, 10);
  EXPECT_LT(frameBefore, 40);
  unsigned drawn = Director::getInstance()->getTotalFrames();

  h.audio().clear();
  h.driver().background();
  EXPECT_EQ(h.audio().callStrings(), (std::vector<std::string>{"pauseMusic()"}));
  h.wait(10);  // far longer than the rest of the animation
  EXPECT_EQ(shownFrameNumber(sprite), frameBefore);
  EXPECT_EQ(Director::getInstance()->getTotalFrames(), drawn);
  EXPECT_NE(screen<LoadingLayer>(h), nullptr);

  h.audio().clear();
  h.driver().foreground();
  EXPECT_EQ(h.audio().callStrings(), (std::vector<std::string>{"resumeMusic()"}));
  h.wait(0.05f);
  EXPECT_GT(shownFrameNumber(sprite), frameBefore);  // on from where it stopped
  EXPECT_LE(shownFrameNumber(sprite), frameBefore + 3);
  // 0.55 s of the animation have played; the rest still has to.
  h.wait(kLoadingSeconds - 0.55f - 0.05f);
  EXPECT_NE(screen<LoadingLayer>(h), nullptr);
  h.wait(0.1f + kFadeSeconds);
  EXPECT_NE(screen<HomeLayer>(h), nullptr);
}

TEST(Lifecycle, BackgroundPausesOnlyTheMusic) {
  RestoreDesign restore;
  Harness h(Size(640, 960), makeGame);
  bootToHome(h);
  ASSERT_NE(screen<HomeLayer>(h), nullptr);
  h.audio().clear();
  h.driver().background();
  EXPECT_FALSE(Director::getInstance()->isAnimating());
  h.driver().foreground();
  EXPECT_TRUE(Director::getInstance()->isAnimating());
  EXPECT_EQ(h.audio().callStrings(), (std::vector<std::string>{"pauseMusic()", "resumeMusic()"}));
}

}  // namespace
