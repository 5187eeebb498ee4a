// What blend functions and fragment programs leave in the target, read back
// pixel by pixel.
#include <gtest/gtest.h>

#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "support/gl_context.h"

using namespace engine;

namespace {

constexpr int kSize = 16;

// Clears a canvas to `background`, runs `draw`, returns the centre pixel.
template <typename Draw>
Color4B drawOver(Color4F background, Draw&& draw) {
  gltest::sharedView();
  RefPtr<RenderTexture> rt(RenderTexture::create(kSize, kSize));
  if (!rt) return {};
  rt->beginWithClear(background.r, background.g, background.b, background.a);
  draw(Renderer::getInstance());
  rt->end();
  Image image;
  if (!rt->readInto(image)) return {};
  return gltest::pixelAt(image, kSize / 2, kSize / 2);
}

}  // namespace

TEST(RendererBlend, StampsLeaveWhatTheirBlendSays) {
  gltest::sharedView();
  const Color4F red(1, 0, 0, 1), blue(0, 0, 1, 1);
  struct Case {
    const char* name;
    Color4F background;
    Color4B texel;  // straight alpha, as in a picture file
    BlendFunc blend;
    Color4B expected;  // premultiplied, as the canvas holds it
  } cases[] = {
      // (ONE, ZERO): the destination is replaced by the premultiplied source.
      {"replace", red, {0, 0, 200, 128}, BlendFunc::DISABLE, {0, 0, 100, 128}},
      // (ZERO, ZERO): whatever the source, the pixel becomes transparent black.
      {"erase", red, {0, 255, 0, 255}, {gl::ZERO, gl::ZERO}, {0, 0, 0, 0}},
      // Premultiplied over: half-transparent white over blue.
      {"over", blue, {255, 255, 255, 128}, BlendFunc::ALPHA_PREMULTIPLIED, {128, 128, 255, 255}},
      {"over transparent",
       Color4F(0, 0, 0, 0),
       {255, 0, 0, 64},
       BlendFunc::ALPHA_PREMULTIPLIED,
       {64, 0, 0, 64}},
      {"additive",
       Color4F(0, 0.5f, 0, 1),
       {255, 0, 0, 255},
       BlendFunc::ADDITIVE,
       {255, 128, 0, 255}},
  };
  for (const Case& c : cases) {
    RefPtr<Texture2D> t = gltest::solidTexture(c.texel);
    Color4B got = drawOver(c.background, [&](Renderer* r) {
      r->drawQuad(gltest::makeQuad(0, 0, kSize, kSize), t.get(), nullptr, c.blend);
    });
    EXPECT_TRUE(gltest::near(got, c.expected, 1))
        << c.name << ": got " << gltest::str(got) << " want " << gltest::str(c.expected);
  }
}

TEST(RendererBlend, DiscardingProgramLeavesTheDestination) {
  gltest::sharedView();
  RefPtr<Program> program(
      Program::createWithFragmentSource("precision mediump float;\nvoid main() { discard; }\n"));
  ASSERT_TRUE(program);
  RefPtr<ProgramState> state(ProgramState::create(program.get()));
  RefPtr<Texture2D> t = gltest::solidTexture({0, 255, 0, 255});
  for (BlendFunc blend : {BlendFunc::DISABLE, BlendFunc{gl::ZERO, gl::ZERO}}) {
    Color4B got = drawOver(Color4F(1, 0, 0, 1), [&](Renderer* r) {
      r->drawQuad(gltest::makeQuad(0, 0, kSize, kSize), t.get(), state.get(), blend);
    });
    EXPECT_EQ(got, Color4B(255, 0, 0, 255)) << gltest::str(got);
  }
}

// The sprite path: opacity and colour tint premultiply the vertex colour.
TEST(RendererBlend, HalfTransparentSpriteOverAColour) {
  gltest::sharedView();
  RefPtr<Texture2D> white = gltest::solidTexture({255, 255, 255, 255}, kSize, kSize);
  RefPtr<Sprite> sprite(Sprite::createWithTexture(white.get()));
  ASSERT_TRUE(sprite);
  sprite->setAnchorPoint(Vec2(0, 0));
  sprite->setOpacity(128);
  sprite->setColor(Color3B(255, 0, 0));
  Color4B got = drawOver(Color4F(0, 0, 1, 1),
                         [&](Renderer* r) { sprite->visit(r, AffineTransform::IDENTITY); });
  EXPECT_TRUE(gltest::near(got, Color4B(128, 0, 127, 255), 1)) << gltest::str(got);
}

TEST(RendererBlend, TextureFilteringNearestOrLinear) {
  gltest::sharedView();
  // Black | white, two texels stretched over 64 pixels.
  RefPtr<Texture2D> t =
      gltest::textureOf(gltest::columnsImage(2, 1, {{0, 0, 0, 255}, {255, 255, 255, 255}}));
  RefPtr<RenderTexture> rt(RenderTexture::create(64, 4));
  ASSERT_TRUE(t && rt);
  auto rowAfterDrawing = [&](bool smooth) {
    smooth ? t->setAntiAliasTexParameters() : t->setAliasTexParameters();
    rt->beginWithClear(0, 0, 0, 1);
    Renderer::getInstance()->drawQuad(gltest::makeQuad(0, 0, 64, 4), t.get(), nullptr,
                                      BlendFunc::DISABLE);
    rt->end();
    Image image;
    rt->readInto(image);
    return image;
  };
  Image nearest = rowAfterDrawing(false);
  EXPECT_FALSE(t->isAntiAlias());
  EXPECT_EQ(gltest::pixelAt(nearest, 24, 1).r, 0);
  EXPECT_EQ(gltest::pixelAt(nearest, 40, 1).r, 255);
  Image linear = rowAfterDrawing(true);
  EXPECT_TRUE(t->isAntiAlias());
  int mid = gltest::pixelAt(linear, 31, 1).r;
  EXPECT_GT(mid, 80);
  EXPECT_LT(mid, 175);
  EXPECT_LT(gltest::pixelAt(linear, 24, 1).r, mid);
}

// An opaque picture draws with blending off only where that changes nothing:
// at full opacity it covers, faded or with its own blend it still mixes.
TEST(RendererBlend, OpaquePicturesCoverOnlyAtFullOpacity) {
  gltest::sharedView();
  RefPtr<Texture2D> opaque = gltest::solidTexture({255, 0, 0, 255}, kSize, kSize);
  ASSERT_TRUE(opaque->isOpaque());
  EXPECT_FALSE(gltest::solidTexture({255, 0, 0, 254}, kSize, kSize)->isOpaque());
  struct Case {
    const char* name;
    uint8_t opacity;
    BlendFunc blend;
    Color4B want;
  } cases[] = {
      {"full opacity covers", 255, BlendFunc::ALPHA_PREMULTIPLIED, {255, 0, 0, 255}},
      {"faded mixes", 128, BlendFunc::ALPHA_PREMULTIPLIED, {128, 0, 127, 255}},
      {"additive adds", 255, BlendFunc::ADDITIVE, {255, 0, 255, 255}},
  };
  for (const Case& c : cases) {
    Color4B got = drawOver(Color4F(0, 0, 1, 1), [&](Renderer* r) {
      RefPtr<Sprite> s(Sprite::createWithTexture(opaque.get()));
      s->setAnchorPoint(Vec2(0, 0));
      s->setOpacity(c.opacity);
      s->setBlendFunc(c.blend);
      s->visit(r, AffineTransform::IDENTITY);
    });
    EXPECT_TRUE(gltest::near(got, c.want, 2)) << c.name << ": " << gltest::str(got);
  }
}
