// Window frames draw only what changed: nothing when nothing did, the
// changed rectangle when a few quads did. Every case compares the window
// with the same frame drawn whole, for a window that keeps its pixels (the
// off-screen surface) and for one that forgets them on presenting (a real
// window, a browser canvas: drawn through a kept picture of it).
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/director/Director.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "platform/shell/SdlView.h"
#include "support/gl_context.h"

using namespace engine;

namespace {

class DamageTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    Director* d = Director::getInstance();
    d->reset();
    d->setOpenGLView(gltest::sharedView());
    r()->setWindowKeepsPixels(GetParam());
    scene_ = Scene::create();
    scene_->addChild(LayerColor::create(Color4B(0, 0, 80, 255)));
    red_ = sprite(gltest::solidTexture({255, 0, 0, 255}, 40, 40), Vec2(100, 100));
    green_ = sprite(gltest::solidTexture({0, 255, 0, 128}, 60, 60), Vec2(400, 700));
    d->runWithScene(scene_);
    step();  // the first frame draws everything
  }
  void TearDown() override {
    Director::getInstance()->reset();
    r()->setWindowKeepsPixels(true);  // as the off-screen view is
  }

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
    EXPECT_TRUE(r()->readWindow(gltest::sharedView()->getDrawableSize(), out));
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
    if (!GetParam()) {
      Image shown = presented();
      ASSERT_EQ(shown.getDataLen(), whole.getDataLen());
      EXPECT_EQ(std::memcmp(shown.getData(), whole.getData(), whole.getDataLen()), 0)
          << what << ": the window shows its kept picture";
    }
  }
  // What the last present put into the surface itself (framebuffer 0 names
  // the kept picture for everything drawn through the renderer).
  Image presented() {
    Image out;
    out.initWithSize(640, 960);
    r()->flush();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, 640, 960, GL_RGBA, GL_UNSIGNED_BYTE, out.getData());
    r()->bindCurrentTarget();
    size_t row = 640 * 4;
    std::vector<uint8_t> upright(out.getDataLen());
    for (int y = 0; y < 960; ++y)
      std::memcpy(&upright[size_t(959 - y) * row], out.getData() + size_t(y) * row, row);
    std::memcpy(out.getData(), upright.data(), upright.size());
    return out;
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

TEST_P(DamageTest, AFrameLikeTheLastDrawsNothingAndTheWindowKeepsIt) {
  step();
  EXPECT_EQ(r()->drawCallsThisFrame(), 0);
  EXPECT_EQ(damageArea(), 0);
  EXPECT_EQ(r()->quadsThisFrame(), 3) << "the frame's quads are still counted";
  expectSameAsWholeFrame("unchanged");
}

TEST_P(DamageTest, AMovedSpriteRedrawsOnlyWhereItWasAndIsNow) {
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
TEST_P(DamageTest, TwoChangesFarApartRedrawTwoRectangles) {
  red_->setPosition(Vec2(104, 100));
  green_->setOpacity(200);
  step();
  std::vector<Renderer::Box> boxes = r()->lastWindowDamage();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(damageArea(), 46L * 42 + 62L * 62);
  expectSameAsWholeFrame("two apart");
}

TEST_P(DamageTest, ColourOpacityAndRemovalRedrawTheirBoxes) {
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
TEST_P(DamageTest, AColourLayerNobodySeesDrawsNothing) {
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

TEST_P(DamageTest, ARenderTextureDrawnIntoShowsOnTheNextFrame) {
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

// A stamp into part of a canvas redraws only the part of the window that
// shows those texels, however the canvas is scaled or turned; clearing the
// canvas is its whole box again.
TEST_P(DamageTest, ACanvasDrawnIntoInPartRedrawsOnlyWhereItShowsThatPart) {
  struct Case {
    float scale, rotation;
  };
  for (Case c : {Case{2, 0}, Case{1.5f, 90}}) {
    RenderTexture* canvas = RenderTexture::create(200, 100);
    ASSERT_NE(canvas, nullptr);
    canvas->setPosition(Vec2(320, 480));
    canvas->setScale(c.scale);
    canvas->setRotation(c.rotation);
    scene_->addChild(canvas);
    canvas->clear(0.2f, 0.2f, 0.2f, 1);
    step();
    Sprite* dot =
        Sprite::createWithTexture(gltest::solidTexture({255, 255, 255, 255}, 10, 10).get());
    dot->setPosition(Vec2(35, 15));  // texels 30..40 across, 10..20 up
    canvas->begin();
    canvas->drawNode(dot);
    canvas->end();
    step();
    // Each side: a pixel of the canvas around the stamp and a texel for
    // filtering, then a pixel of the window.
    long side = long(14 * c.scale) + 2;
    EXPECT_GE(damageArea(), long(10 * c.scale) * long(10 * c.scale)) << c.rotation;
    EXPECT_LE(damageArea(), side * side) << c.rotation;
    expectSameAsWholeFrame("a stamp into the canvas");
    canvas->clear(0, 0.5f, 0, 1);
    step();
    EXPECT_GE(damageArea(), long(200 * c.scale) * long(100 * c.scale)) << c.rotation;
    expectSameAsWholeFrame("the canvas cleared");
    canvas->removeFromParent();
    step();
  }
}

TEST_P(DamageTest, ClippedContentThatMovesRedrawsInsideTheClip) {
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

TEST_P(DamageTest, DrawingIntoTheWindowBesideTheFrameMakesTheNextFrameWhole) {
  r()->beginFrame();
  r()->drawQuad(gltest::makeQuad(0, 0, 640, 960, {9, 9, 9, 255}), nullptr, nullptr,
                BlendFunc::DISABLE);
  r()->flush();
  step();
  EXPECT_EQ(damageArea(), 640L * 960);
  expectSameAsWholeFrame("after a foreign draw");
}

INSTANTIATE_TEST_SUITE_P(Windows, DamageTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? "KeepingItsPixels" : "ForgettingThem";
                         });

}  // namespace
