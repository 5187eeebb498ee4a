// Sprites draw only the visible part of their picture: the same pixels as
// the whole quad in every placement, nothing for a wholly transparent one,
// and the whole quad wherever transparent pixels still change the target.
#include <gtest/gtest.h>

#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "support/gl_context.h"

using namespace engine;

namespace {

constexpr int kSize = 96;

// A 24 x 16 picture, transparent but for a soft-edged block in its lower right.
RefPtr<Texture2D> cornerPicture() {
  Image image;
  image.initWithSize(24, 16);
  for (int y = 9; y < 15; ++y)
    for (int x = 14; x < 22; ++x) {
      uint8_t* p = image.getData() + (size_t(y) * 24 + x) * 4;
      bool edge = y == 9 || x == 14;
      p[0] = 200, p[1] = 40, p[2] = 90, p[3] = edge ? 100 : 255;
    }
  return gltest::textureOf(image);
}

Image drawn(Sprite* sprite, const BlendFunc& blend) {
  RefPtr<RenderTexture> rt(RenderTexture::create(kSize, kSize));
  rt->clear(0.1f, 0.5f, 0.2f, 1);
  sprite->setBlendFunc(blend);
  Renderer::getInstance()->beginFrame();
  rt->begin();
  rt->drawNode(sprite);
  rt->end();
  Image image;
  rt->readInto(image);
  return image;
}

// The picture drawn as it is and drawn whole (a program state of its own
// keeps the quad whole), pixel for pixel.
void expectSameAsWhole(Sprite* sprite, const char* what) {
  Image trimmed = drawn(sprite, BlendFunc::ALPHA_PREMULTIPLIED);
  sprite->setProgramState(ProgramState::create(ProgramCache::getInstance()->getStandardProgram()));
  Image whole = drawn(sprite, BlendFunc::ALPHA_PREMULTIPLIED);
  sprite->setProgramState(nullptr);
  ASSERT_EQ(trimmed.getDataLen(), whole.getDataLen());
  int differ = 0;
  for (size_t i = 0; i < whole.getDataLen(); ++i)
    differ += std::abs(int(trimmed.getData()[i]) - int(whole.getData()[i])) > 1;
  EXPECT_EQ(differ, 0) << what;
}

}  // namespace

TEST(SpriteTrim, TheVisiblePartDrawsWhatTheWholeQuadDrew) {
  gltest::sharedView();
  RefPtr<Texture2D> picture = cornerPicture();
  EXPECT_EQ(picture->getVisibleRect(), Rect(13, 8, 10, 8));  // a pixel of margin
  struct Case {
    const char* what;
    float scale, rotation;
    bool flipX, flipY;
  } cases[] = {{"as it is", 1, 0, false, false},
               {"magnified", 3.3f, 0, false, false},
               {"flipped across", 2, 0, true, false},
               {"flipped up", 2, 0, false, true},
               {"both flips, turned", 2.5f, 30, true, true}};
  for (const Case& c : cases) {
    RefPtr<Sprite> sprite(Sprite::createWithTexture(picture.get()));
    sprite->setPosition(kSize / 2.0f, kSize / 2.0f);
    sprite->setScale(c.scale);
    sprite->setRotation(c.rotation);
    sprite->setFlippedX(c.flipX);
    sprite->setFlippedY(c.flipY);
    expectSameAsWhole(sprite.get(), c.what);
  }
  // A sheet's frame, offset inside its untrimmed size.
  RefPtr<SpriteFrame> frame(
      SpriteFrame::create(picture.get(), Rect(10, 4, 14, 12), Vec2(3, -2), Size(30, 20)));
  RefPtr<Sprite> framed(Sprite::createWithSpriteFrame(frame.get()));
  framed->setPosition(40, 50);
  framed->setScale(2);
  expectSameAsWhole(framed.get(), "a frame");
}

TEST(SpriteTrim, ATransparentPictureDrawsOnlyWhereItStillChangesTheTarget) {
  gltest::sharedView();
  Image clear;
  clear.initWithSize(16, 16);
  RefPtr<Texture2D> nothing = gltest::textureOf(clear);
  EXPECT_EQ(nothing->getVisibleRect().size, Size(0, 0));
  RefPtr<Sprite> sprite(Sprite::createWithTexture(nothing.get()));
  sprite->setPosition(kSize / 2.0f, kSize / 2.0f);
  Renderer* r = Renderer::getInstance();
  drawn(sprite.get(), BlendFunc::ALPHA_PREMULTIPLIED);
  EXPECT_EQ(r->quadsThisFrame(), 0);
  // Without blending it writes transparent black over its whole quad.
  Image replaced = drawn(sprite.get(), BlendFunc::DISABLE);
  EXPECT_EQ(r->quadsThisFrame(), 1);
  EXPECT_EQ(gltest::str(gltest::pixelAt(replaced, kSize / 2, kSize / 2)),
            gltest::str({0, 0, 0, 0}));
}
