// Clipping nodes: children show only where the stencil marks the stencil
// buffer, with an alpha threshold and an inverted mode.
#include <gtest/gtest.h>

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "support/gl_context.h"

using namespace engine;

namespace {

constexpr int kW = 30, kH = 10;
const Color4B kRed(255, 0, 0, 255), kBack(0, 0, 255, 255);

// A stencil picture of three columns: opaque, faint (alpha 64), transparent.
RefPtr<Texture2D> stencilPicture() {
  return gltest::textureOf(
      gltest::columnsImage(kW, kH, {{0, 0, 0, 255}, {0, 0, 0, 64}, {0, 0, 0, 0}}));
}

RefPtr<Sprite> spriteOf(Texture2D* t) {
  RefPtr<Sprite> s(Sprite::createWithTexture(t));
  s->setAnchorPoint(Vec2(0, 0));
  return s;
}

// Draws a red full-size child through a clipping node over blue; returns
// whether each of the three columns shows red.
std::string shownColumns(ClippingNode* clip, RenderTexture* rt) {
  rt->beginWithClear(0, 0, 1, 1);
  rt->drawNode(clip);
  rt->end();
  Image image;
  rt->readInto(image);
  std::string shown;
  for (int col = 0; col < 3; ++col) {
    Color4B c = gltest::pixelAt(image, col * 10 + 5, 5);
    shown += c == kRed ? 'R' : (c == kBack ? '.' : '?');
  }
  return shown;
}

RefPtr<ClippingNode> redClip(Texture2D* stencil, Texture2D* red) {
  RefPtr<ClippingNode> clip(ClippingNode::create(spriteOf(stencil).get()));
  clip->addChild(spriteOf(red).get());
  return clip;
}

}  // namespace

TEST(ClippingNode, ThresholdAndInversionDecideWhereChildrenShow) {
  gltest::sharedView();
  RefPtr<Texture2D> stencil = stencilPicture();
  RefPtr<Texture2D> red = gltest::solidTexture(kRed, kW, kH);
  RefPtr<RenderTexture> rt(
      RenderTexture::create(kW, kH, PixelFormat::RGBA8888, DepthStencilFormat::Depth24Stencil8));
  ASSERT_TRUE(rt);
  struct Case {
    float threshold;
    bool inverted;
    const char* shown;  // opaque, faint, transparent column
  } cases[] = {
      {0.0f, false, "RR."},  // every pixel that is not fully transparent
      {0.5f, false, "R.."},  // only pixels above half alpha
      {1.0f, false, "RRR"},  // no alpha test: the whole stencil quad
      {0.0f, true, "..R"},  {0.5f, true, ".RR"},
  };
  for (const Case& c : cases) {
    RefPtr<ClippingNode> clip = redClip(stencil.get(), red.get());
    clip->setAlphaThreshold(c.threshold);
    clip->setInverted(c.inverted);
    EXPECT_EQ(shownColumns(clip.get(), rt.get()), c.shown)
        << "threshold " << c.threshold << (c.inverted ? " inverted" : "");
  }
}

TEST(ClippingNode, StencilIsPlacedInTheClippingNodesSpaceAndNeverDrawn) {
  gltest::sharedView();
  RefPtr<Texture2D> opaque = gltest::solidTexture({0, 255, 0, 255}, 10, kH);
  RefPtr<Texture2D> red = gltest::solidTexture(kRed, kW, kH);
  RefPtr<RenderTexture> rt(
      RenderTexture::create(kW, kH, PixelFormat::RGBA8888, DepthStencilFormat::Depth24Stencil8));
  RefPtr<Sprite> stencil = spriteOf(opaque.get());
  stencil->setPosition(0, 0);  // clip space: world 10..20, the child's middle column
  RefPtr<ClippingNode> clip(ClippingNode::create(stencil.get()));
  clip->setAlphaThreshold(0);
  RefPtr<Sprite> child = spriteOf(red.get());
  child->setPosition(-10, 0);
  clip->addChild(child.get());
  clip->setPosition(10, 0);                              // moves stencil and child together
  EXPECT_EQ(shownColumns(clip.get(), rt.get()), ".R.");  // green never shows
}

TEST(ClippingNode, NestedClipsIntersect) {
  gltest::sharedView();
  RefPtr<Texture2D> left = gltest::textureOf(
      gltest::columnsImage(kW, kH, {{0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 0}}));
  RefPtr<Texture2D> right = gltest::textureOf(
      gltest::columnsImage(kW, kH, {{0, 0, 0, 0}, {0, 0, 0, 255}, {0, 0, 0, 255}}));
  RefPtr<Texture2D> red = gltest::solidTexture(kRed, kW, kH);
  RefPtr<RenderTexture> rt(
      RenderTexture::create(kW, kH, PixelFormat::RGBA8888, DepthStencilFormat::Depth24Stencil8));
  RefPtr<ClippingNode> outer(ClippingNode::create(spriteOf(left.get()).get()));
  RefPtr<ClippingNode> inner = redClip(right.get(), red.get());
  outer->setAlphaThreshold(0);
  inner->setAlphaThreshold(0);
  outer->addChild(inner.get());
  // A sibling drawn after the inner clip is clipped by the outer one only.
  RefPtr<Sprite> after = spriteOf(gltest::solidTexture({255, 0, 0, 255}, 10, kH).get());
  after->setPosition(20, 0);
  outer->addChild(after.get());
  EXPECT_EQ(shownColumns(outer.get(), rt.get()), ".R.");
  outer->removeChild(after.get());
  EXPECT_EQ(shownColumns(outer.get(), rt.get()), ".R.");
  outer->setInverted(true);  // outside the left stencil: the right column
  EXPECT_EQ(shownColumns(outer.get(), rt.get()), "..R");
}

TEST(ClippingNode, WorksOnTheWindowAndDrawsUnclippedWithoutStencil) {
  gltest::sharedView();
  RefPtr<Texture2D> stencil = stencilPicture();
  RefPtr<Texture2D> red = gltest::solidTexture(kRed, kW, kH);
  RefPtr<ClippingNode> clip = redClip(stencil.get(), red.get());
  clip->setAlphaThreshold(0);

  // The window's framebuffer has a stencil buffer.
  Renderer* r = Renderer::getInstance();
  Renderer::View view;
  view.right = kW;
  view.top = kH;
  view.vw = kW;
  view.vh = kH;
  r->pushView(view);
  r->clear(Color4F(0, 0, 1, 1));
  clip->visit(r, AffineTransform::IDENTITY);
  Image window;
  ASSERT_TRUE(r->readPixels(0, 0, kW, kH, window));
  r->popView();
  EXPECT_EQ(gltest::pixelAt(window, 5, 5), kRed);
  EXPECT_EQ(gltest::pixelAt(window, 25, 5), kBack);

  RefPtr<RenderTexture> plain(RenderTexture::create(kW, kH));
  gltest::LogCapture log;
  EXPECT_EQ(shownColumns(clip.get(), plain.get()), "RRR");
  EXPECT_TRUE(log.contains("no stencil buffer"));
}

TEST(ClippingNode, StencilRunsWithTheClippingNode) {
  gltest::sharedView();
  RefPtr<Node> stencil(Node::create());
  RefPtr<ClippingNode> clip(ClippingNode::create(stencil.get()));
  EXPECT_FALSE(stencil->isRunning());
  clip->onEnter();
  EXPECT_TRUE(stencil->isRunning());
  RefPtr<Node> other(Node::create());
  clip->setStencil(other.get());  // the new one joins, the old one leaves
  EXPECT_TRUE(other->isRunning());
  EXPECT_FALSE(stencil->isRunning());
  clip->onExit();
  EXPECT_FALSE(other->isRunning());
}

namespace {

// Column by column (10 wide each) of what a stencil target shows after
// `draw` ran into it over blue: R red, G green, . blue.
template <typename Draw>
std::string columnsAfter(RenderTexture* rt, int columns, Draw draw) {
  rt->beginWithClear(0, 0, 1, 1);
  draw(Renderer::getInstance());
  rt->end();
  Image image;
  rt->readInto(image);
  std::string shown;
  for (int col = 0; col < columns; ++col) {
    Color4B c = gltest::pixelAt(image, col * 10 + 5, 5);
    shown += c == kRed ? 'R' : c == Color4B(0, 255, 0, 255) ? 'G' : (c == kBack ? '.' : '?');
  }
  return shown;
}

// A quad of one colour over columns from x, w wide (units of the target).
void fill(Renderer* r, float x, float w, Color4B color = Color4B(255, 255, 255, 255)) {
  r->drawQuad(gltest::makeQuad(x, 0, w, kH, color), nullptr, nullptr,
              BlendFunc::ALPHA_PREMULTIPLIED);
}

void plainClip(Renderer* r, std::initializer_list<float> maskColumns, Color4B content, int w) {
  r->beginClipStencil(false, nullptr);
  for (float col : maskColumns) fill(r, col * 10, 10);
  r->beginClipContent();
  fill(r, 0, float(w), content);
  r->endClip();
}

}  // namespace

// A clip keeps to the box of its mask's quads: what an earlier clip left in
// the stencil buffer outside that box must not let content through, and
// drawing after the clip reaches the whole target again.
TEST(ClippingNode, AClipKeepsToItsMasksBoxAndLetsGoOfItAfter) {
  gltest::sharedView();
  constexpr int kCols = 5;
  RefPtr<RenderTexture> rt(RenderTexture::create(kCols * 10, kH, PixelFormat::RGBA8888,
                                                 DepthStencilFormat::Depth24Stencil8));
  ASSERT_TRUE(rt);
  EXPECT_EQ(columnsAfter(rt.get(), kCols,
                         [](Renderer* r) {
                           plainClip(r, {0, 1}, kRed, kCols * 10);
                           plainClip(r, {3}, Color4B(0, 255, 0, 255), kCols * 10);
                         }),
            "RR.G.");
  EXPECT_EQ(columnsAfter(rt.get(), kCols,
                         [](Renderer* r) {
                           plainClip(r, {1}, kRed, kCols * 10);
                           fill(r, 40, 10, Color4B(0, 255, 0, 255));
                         }),
            ".R..G");
}

// A mask that reaches the target in two parts is cleared for, and shows,
// both of them; and a render texture drawn inside a clip's content is not
// held to the clip's box.
TEST(ClippingNode, AMaskDrawnInPartsAndATargetInsideTheContentAreWhole) {
  gltest::sharedView();
  constexpr int kCols = 4;
  RefPtr<RenderTexture> rt(RenderTexture::create(kCols * 10, kH, PixelFormat::RGBA8888,
                                                 DepthStencilFormat::Depth24Stencil8));
  RefPtr<RenderTexture> inner(RenderTexture::create(kCols * 10, kH));
  ASSERT_TRUE(rt && inner);
  EXPECT_EQ(columnsAfter(rt.get(), kCols,
                         [](Renderer* r) {
                           plainClip(r, {2}, kRed, kCols * 10);  // leaves its bit in column 2
                           r->beginClipStencil(false, nullptr);
                           fill(r, 0, 10);
                           r->flush();
                           fill(r, 30, 10);
                           r->beginClipContent();
                           fill(r, 0, kCols * 10, Color4B(0, 255, 0, 255));
                           r->endClip();
                         }),
            "G.RG");
  columnsAfter(rt.get(), kCols, [&inner](Renderer* r) {
    r->beginClipStencil(false, nullptr);
    fill(r, 0, 10);
    r->beginClipContent();
    inner->beginWithClear(1, 0, 0, 1);
    inner->end();
    r->endClip();
  });
  Image red;
  inner->readInto(red);
  for (int col = 0; col < kCols; ++col)
    EXPECT_EQ(gltest::pixelAt(red, col * 10 + 5, 5), kRed) << "column " << col;
}
