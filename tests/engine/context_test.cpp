// The engine's context: one lifetime for every service, nesting, and a
// teardown that lets a running game go whole and quietly.
#include "engine/base/Context.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "platform/shell/SdlView.h"
#include "support/gl_context.h"

using namespace engine;

namespace {

// Notes when it leaves the stage and when it is gone.
struct Watch {
  bool exited = false;
  bool destroyed = false;
};
class WatchedSprite : public Sprite {
 public:
  // The watch is stored before anything else happens to the sprite, because both onExit and the
  // destructor write through it without a null check.
  static WatchedSprite* make(Texture2D* texture, Watch* watch) {
    auto* s = new WatchedSprite();
    s->watch_ = watch;
    s->initWithTexture(texture);
    s->autorelease();
    return s;
  }
  // The Watch has to outlive the sprite, so the test declares it outside the block whose end
  // destroys the context.
  ~WatchedSprite() override { watch_->destroyed = true; }
  void onExit() override {
    watch_->exited = true;
    Sprite::onExit();
  }

 private:
  Watch* watch_ = nullptr;
};

// Changes made on each side of the nesting must not show on the other: the outer context gets a
// 100 by 200 design size and one search path, the inner one a 300 by 300 size.
TEST(Context, ANestedContextStartsAfreshAndTheOneBeforeComesBackAsItWas) {
  Director* outer = Director::getInstance();
  outer->setDesignResolutionSize(100, 200, ResolutionPolicy::SHOW_ALL);
  FileUtils::getInstance()->addSearchPath("outer-only");
  {
    Context inner;
    EXPECT_EQ(Context::current(), &inner);
    EXPECT_NE(Director::getInstance(), outer);
    // A fresh director reports 640 by 960, not the 100 by 200 set on the outer one.
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(640, 960));
    EXPECT_TRUE(FileUtils::getInstance()->getSearchPaths().empty());
    // Changed just before the inner context closes, so the check for 100 by 200 below would catch
    // a size that leaked out.
    Director::getInstance()->setDesignResolutionSize(300, 300, ResolutionPolicy::SHOW_ALL);
  }
  EXPECT_EQ(Director::getInstance(), outer);
  EXPECT_EQ(outer->getWinSize(), Size(100, 200));
  ASSERT_EQ(FileUtils::getInstance()->getSearchPaths().size(), 1u);
}

TEST(Context, ClosingWithARunningSceneLetsItsNodesAndPicturesGoQuietly) {
  gltest::sharedView();  // the GL context the pictures need
  std::vector<std::string> lines;
  // The sink holds a reference to a local vector, so it is taken off again at the end of the test.
  setLogSink([&](const std::string& line) { lines.push_back(line); });
  Watch watch;
  {
    Context inner;
    gltest::sharedView();  // this context's renderer
    Director* d = Director::getInstance();
    d->setOpenGLView(gltest::sharedView());
    Image image = gltest::columnsImage(8, 8, {Color4B(255, 0, 0, 255)});
    Texture2D* texture = TextureCache::getInstance()->addImage(image, "red-square");
    ASSERT_TRUE(texture);
    Scene* scene = Scene::create();
    scene->addChild(WatchedSprite::make(texture, &watch));
    d->runWithScene(scene);
    d->mainLoop(1.0f / 60);
    // Whatever start-up and the first frame logged is dropped here; only lines written while the
    // context closes can fail the check below.
    lines.clear();
  }
  EXPECT_TRUE(watch.exited) << "the running scene was not told it ends";
  EXPECT_TRUE(watch.destroyed) << "the scene's nodes outlived the context";
  // The message after a passing EXPECT is not evaluated, so front() is called only when there is a
  // line to show.
  EXPECT_TRUE(lines.empty()) << lines.front();
  setLogSink(nullptr);
}

TEST(Context, ANestedContextLogsWhereTheOneBeforeDidUntilToldOtherwise) {
  std::vector<std::string> outer, inner;
  setLogSink([&](const std::string& line) { outer.push_back(line); });
  {
    Context nested;
    log("Test: one");
    // This sink belongs to the nested context and goes with it: "Test: three", logged after the
    // block, reaches the outer vector again.
    setLogSink([&](const std::string& line) { inner.push_back(line); });
    log("Test: two");
  }
  log("Test: three");
  setLogSink(nullptr);
  EXPECT_EQ(outer, (std::vector<std::string>{"Test: one", "Test: three"}));
  EXPECT_EQ(inner, (std::vector<std::string>{"Test: two"}));
}

}  // namespace
