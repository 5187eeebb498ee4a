// The GL view at the device sizes the game meets, several in one process.
#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/GLView.h"

using namespace engine;
using testing_support::Harness;

TEST(GLViewTest, HarnessBootsEachDeviceSizeAndDrawsTheWholeFrame) {
  struct Case {
    float fw, fh, dw, dh;
  } cases[] = {{640, 960, 640, 960}, {1080, 1920, 640, 1137.7778f}, {1536, 2048, 720, 960}};
  for (const Case& c : cases) {
    Harness h(Size(c.fw, c.fh));
    ASSERT_TRUE(h.booted());
    Director* d = Director::getInstance();
    EXPECT_EQ(d->getOpenGLView()->getFrameSize(), Size(c.fw, c.fh));
    d->setDesignResolutionSize(c.dw, c.dh, ResolutionPolicy::SHOW_ALL);
    Scene* scene = Scene::create();
    LayerColor* right = LayerColor::create(Color4B(0, 0, 255, 255), c.dw / 2, c.dh);
    right->setPosition(c.dw / 2, 0);
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    scene->addChild(right);
    d->runWithScene(scene);
    h.step(1);
    Image shot = h.capture();
    ASSERT_EQ(shot.getWidth(), int(c.fw));
    ASSERT_EQ(shot.getHeight(), int(c.fh));
    // No bars: the design area covers every pixel, split at the middle.
    EXPECT_EQ(h.pixelAt(shot, 0, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(h.pixelAt(shot, int(c.fw) / 2 - 2, int(c.fh) - 1), Color4B(255, 0, 0, 255));
    EXPECT_EQ(h.pixelAt(shot, int(c.fw) / 2 + 2, 0), Color4B(0, 0, 255, 255));
    EXPECT_EQ(h.pixelAt(shot, int(c.fw) - 1, int(c.fh) - 1), Color4B(0, 0, 255, 255));
    // A finger at the frame's top-left corner is at the design area's top-left.
    Vec2 p = d->frameToDesign(Vec2(0, 0));
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, c.dh, 1e-3);
  }
}
