// Window frames draw only what changed: nothing when nothing did, the
// changed rectangle when a few quads did. Every case compares the window
// with the same frame drawn whole.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/director/Director.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Image.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "platform/shell/SdlView.h"
#include "support/gl_context.h"

using namespace engine;

namespace {

class DamageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director* d = Director::getInstance();
    d->reset();
    d->setOpenGLView(gltest::sharedView());
    scene_ = Scene::create();
    scene_->addChild(LayerColor::create(Color4B(0, 0, 80, 255)));
    red_ = sprite(gltest::solidTexture({255, 0, 0, 255}, 40, 40), Vec2(100, 100));
    green_ = sprite(gltest::solidTexture({0, 255, 0, 128}, 60, 60), Vec2(400, 700));
    d->runWithScene(scene_);
    step();  // the first frame draws everything
  }
  void TearDown() override { Director::getInstance()->reset(); }

  Sprite* sprite(const RefPtr<Texture2D>& t, Vec2 at) {
    Sprite* s = Sprite::createWithTexture(t.get());
    s->setPosition(at);
    scene_->addChild(s);
    return s;
  }
  void step() { Director::getInstance()->mainLoop(1.0f / 60); }
  Renderer* r() { return Renderer::getInstance(); }
  Image window() {
    Image out;
    EXPECT_TRUE(gltest::sharedView()->readPixels(out));
    return out;
  }
  // The window as it is must equal the same frame drawn whole.
  void expectSameAsWholeFrame(const char* what) {
    Image kept = window();
    r()->invalidateWindow();
    step();
    Image whole = window();
    ASSERT_EQ(kept.getDataLen(), whole.getDataLen());
    EXPECT_EQ(std::memcmp(kept.getData(), whole.getData(), kept.getDataLen()), 0) << what;
  }
  long damageArea() {
    long area = 0;
    for (const Renderer::Box& b : r()->lastWindowDamage()) area += long(b.width) * b.height;
    return area;
  }

  Scene* scene_ = nullptr;
  Sprite* red_ = nullptr;
  Sprite* green_ = nullptr;
};

TEST_F(DamageTest, AFrameLikeTheLastDrawsNothingAndTheWindowKeepsIt) {
  step();
  EXPECT_EQ(r()->drawCallsThisFrame(), 0);
  EXPECT_EQ(damageArea(), 0);
  EXPECT_EQ(r()->quadsThisFrame(), 3) << "the frame's quads are still counted";
  expectSameAsWholeFrame("unchanged");
}

TEST_F(DamageTest, AMovedSpriteRedrawsOnlyWhereItWasAndIsNow) {
  red_->setPosition(Vec2(130, 110));
  step();
  EXPECT_GT(r()->drawCallsThisFrame(), 0);
  ASSERT_EQ(r()->lastWindowDamage().size(), 1u);
  Renderer::Box b = r()->lastWindowDamage()[0];
  // Old box 80..120, new 110..150 (x); 80..120, 90..130 (y), a pixel wider.
  EXPECT_EQ(b.x, 79);
  EXPECT_EQ(b.y, 79);
  EXPECT_EQ(b.width, 72);
  EXPECT_EQ(b.height, 52);
  expectSameAsWholeFrame("moved");
}

// Two small changes far apart: two small rectangles, not the box around
// both (which would hold most of the window).
TEST_F(DamageTest, TwoChangesFarApartRedrawTwoRectangles) {
  red_->setPosition(Vec2(104, 100));
  green_->setOpacity(200);
  step();
  std::vector<Renderer::Box> boxes = r()->lastWindowDamage();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(damageArea(), 46L * 42 + 62L * 62);
  expectSameAsWholeFrame("two apart");
}

TEST_F(DamageTest, ColourOpacityAndRemovalRedrawTheirBoxes) {
  struct Case {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"colour", [&] { green_->setColor(Color3B(0, 0, 255)); }},
      {"opacity", [&] { red_->setOpacity(100); }},
      {"hidden", [&] { green_->setVisible(false); }},
      {"removed", [&] { red_->removeFromParent(); }},
      {"added",
       [&] {
         sprite(gltest::solidTexture({255, 255, 0, 255}, 10, 10), Vec2(300, 300));
       }},
  };
  for (const Case& c : cases) {
    c.change();
    step();
    EXPECT_GT(damageArea(), 0) << c.name;
    EXPECT_LT(damageArea(), 640L * 960 / 10) << c.name;
    expectSameAsWholeFrame(c.name);
  }
}

// An input lock is a window-sized colour layer nobody sees: putting it up
// or taking it down must not redraw the window.
TEST_F(DamageTest, AColourLayerNobodySeesDrawsNothing) {
  LayerColor* lock = LayerColor::create(Color4B(0, 0, 0, 0));
  scene_->addChild(lock, 32767);
  step();
  EXPECT_EQ(r()->drawCallsThisFrame(), 0);
  EXPECT_EQ(damageArea(), 0);
  lock->removeFromParent();
  step();
  EXPECT_EQ(damageArea(), 0);
  LayerColor* shade = LayerColor::create(Color4B(255, 255, 255, 0), 100, 100);
  scene_->addChild(shade, 1);
  step();
  shade->setOpacity(128);  // once it shows, it draws its box
  step();
  EXPECT_GT(damageArea(), 0);
  EXPECT_LE(damageArea(), 102L * 102);
  expectSameAsWholeFrame("a shade fading in");
}

TEST_F(DamageTest, ARenderTextureDrawnIntoShowsOnTheNextFrame) {
  RenderTexture* canvas = RenderTexture::create(50, 50);
  ASSERT_NE(canvas, nullptr);
  canvas->setPosition(Vec2(500, 200));
  scene_->addChild(canvas);
  step();
  canvas->beginWithClear(1, 1, 0, 1);
  canvas->end();
  step();
  EXPECT_GT(damageArea(), 0) << "the same quads, new pixels under them";
  EXPECT_EQ(gltest::pixelAt(window(), 500, 960 - 200), Color4B(255, 255, 0, 255));
  expectSameAsWholeFrame("canvas");
}

TEST_F(DamageTest, ClippedContentThatMovesRedrawsInsideTheClip) {
  ClippingNode* clip = ClippingNode::create(
      Sprite::createWithTexture(gltest::solidTexture({0, 0, 0, 255}, 100, 100).get()));
  clip->setPosition(Vec2(300, 500));
  Sprite* inside =
      Sprite::createWithTexture(gltest::solidTexture({255, 255, 255, 255}, 80, 80).get());
  clip->addChild(inside);
  scene_->addChild(clip);
  clip->setAlphaThreshold(0.5f);  // its program state is set again on every visit
  step();
  step();
  EXPECT_EQ(r()->drawCallsThisFrame(), 0) << "an unchanged clip is not drawn again";
  inside->setPosition(Vec2(40, 30));
  step();
  EXPECT_GT(damageArea(), 0);
  EXPECT_LT(damageArea(), 640L * 960 / 10);
  expectSameAsWholeFrame("clipped");
}

TEST_F(DamageTest, DrawingIntoTheWindowBesideTheFrameMakesTheNextFrameWhole) {
  r()->beginFrame();
  r()->drawQuad(gltest::makeQuad(0, 0, 640, 960, {9, 9, 9, 255}), nullptr, nullptr,
                BlendFunc::DISABLE);
  r()->flush();
  step();
  EXPECT_EQ(damageArea(), 640L * 960);
  expectSameAsWholeFrame("after a foreign draw");
}

}  // namespace
