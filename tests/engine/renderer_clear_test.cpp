// A quad of one opaque colour over the whole view is cleared, not filled:
// the same pixels, no draw call, and never a pixel outside the view (the
// damage tests hold it to the scissor box of a partial frame).
#include <gtest/gtest.h>

#include "engine/nodes/RenderTexture.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "support/gl_context.h"

using namespace engine;

// Draws quads into a 32 by 32 canvas and tells a clear from a fill by the frame's count of draw
// calls, 0 for the one and 1 for the other, then reads pixels to see that the colour is right
// either way. The first test varies coverage, alpha, texture and blend in a table; the second
// narrows the viewport and looks on both sides of its edge. In both, beginFrame follows the
// preparing clear, so only the quad under test is counted.
TEST(RendererClear, OnlyAPlainOpaqueQuadOverTheWholeViewBecomesAClear) {
  gltest::sharedView();
  RefPtr<RenderTexture> rt(RenderTexture::create(32, 32));
  ASSERT_TRUE(rt);
  RefPtr<Texture2D> texture = gltest::solidTexture({0, 200, 0, 255});
  const Color4B orange(255, 125, 1, 255);
  struct Case {
    const char* what;
    Quad quad;
    Texture2D* texture;
    BlendFunc blend;
    // "beyond the view" spans -5 to 45 and -5 to 35, which takes in all of 0 to 32, so it expects
    // 0. "a part" stops one row short at 31 and expects 1.
    int drawCalls;
    Color4B centre;
  } cases[] = {
      {"whole view", gltest::makeQuad(0, 0, 32, 32, orange), nullptr,
       BlendFunc::ALPHA_PREMULTIPLIED, 0, orange},
      {"beyond the view", gltest::makeQuad(-5, -5, 50, 40, orange), nullptr, BlendFunc::DISABLE, 0,
       orange},
      {"a part", gltest::makeQuad(0, 0, 32, 31, orange), nullptr, BlendFunc::ALPHA_PREMULTIPLIED, 1,
       orange},
      {"translucent",
       gltest::makeQuad(0, 0, 32, 32, {128, 62, 0, 128}),
       nullptr,
       BlendFunc::ALPHA_PREMULTIPLIED,
       1,
       {128, 62, 0, 128}},
      {"textured",
       gltest::makeQuad(0, 0, 32, 32),
       texture.get(),
       BlendFunc::ALPHA_PREMULTIPLIED,
       1,
       {0, 200, 0, 255}},
      {"additive", gltest::makeQuad(0, 0, 32, 32, orange), nullptr, BlendFunc::ADDITIVE, 1, orange},
  };
  Renderer* r = Renderer::getInstance();
  for (const Case& c : cases) {
    // Wipes the previous case's colour, which could otherwise pass for this one's.
    rt->clear(0, 0, 0, 0);
    r->beginFrame();
    rt->begin();
    r->drawQuad(c.quad, c.texture, nullptr, c.blend);
    rt->end();
    EXPECT_EQ(r->drawCallsThisFrame(), c.drawCalls) << c.what;
    Image image;
    ASSERT_TRUE(rt->readInto(image));
    // Pixel (16, 16) lies inside the quad of each case, the partial one included.
    EXPECT_TRUE(gltest::near(gltest::pixelAt(image, 16, 16), c.centre, 1))
        << c.what << ": " << gltest::str(gltest::pixelAt(image, 16, 16));
  }
}

TEST(RendererClear, AClearStaysInsideTheViewport) {
  gltest::sharedView();
  RefPtr<RenderTexture> rt(RenderTexture::create(32, 32));
  ASSERT_TRUE(rt);
  rt->clear(0, 0, 1, 1);  // blue everywhere
  Renderer* r = Renderer::getInstance();
  r->beginFrame();
  rt->begin();
  // The left half only, as a letterboxed view would be.
  Renderer::View half = r->currentView();
  // Only the viewport width changes. The copy keeps its world bounds, so a quad from left to right
  // and bottom to top still covers the whole view while reaching just 16 of the 32 pixels.
  half.vw = 16;
  r->pushView(half);
  r->drawQuad(gltest::makeQuad(half.left, half.bottom, half.right - half.left,
                               half.top - half.bottom, {255, 0, 0, 255}),
              nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
  // The pushed view comes off before end, which pops the canvas's own.
  r->popView();
  rt->end();
  EXPECT_EQ(r->drawCallsThisFrame(), 0);
  Image image;
  ASSERT_TRUE(rt->readInto(image));
  EXPECT_EQ(gltest::str(gltest::pixelAt(image, 4, 16)), gltest::str({255, 0, 0, 255}));
  // glClear heeds the scissor box but not the viewport, so a clear without a matching scissor
  // would turn this pixel red too.
  EXPECT_EQ(gltest::str(gltest::pixelAt(image, 28, 16)), gltest::str({0, 0, 255, 255}));
}
