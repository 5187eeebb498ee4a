// Render textures: drawing into them, showing them, reading them back and
// saving them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "support/gl_context.h"

using namespace engine;

namespace {

// Draws flat quads into off-screen canvases and compares the pixels that come back, directly or by
// way of PNG and JPEG files. Quads go to the one shared renderer, so they land in the canvas begun
// last and not yet ended, and each begin needs its own end before the pixels are read. The marked
// canvas differs from top to bottom and near one corner, so a flipped or shifted picture shows.
// World y runs upwards while readInto puts the top row first, so a world row y is found at height
// - 1 - y.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);

// Blending is off, so the colour replaces what was there, alpha included. Colours with
// transparency therefore have to be passed premultiplied, as the canvas holds them.
void fill(float x, float y, float w, float h, Color4B c) {
  Renderer::getInstance()->drawQuad(gltest::makeQuad(x, y, w, h, c), nullptr, nullptr,
                                    BlendFunc::DISABLE);
}

Image readBack(RenderTexture* rt) {
  Image image;
  // ASSERT_TRUE returns without a value and cannot be used in a function that returns an Image. A
  // failed read is reported here and the test carries on.
  EXPECT_TRUE(rt->readInto(image));
  return image;
}

// Top half red, bottom half green, a blue pixel at world (1, 1).
RefPtr<RenderTexture> markedCanvas(int w, int h) {
  RefPtr<RenderTexture> rt(RenderTexture::create(w, h));
  // A canvas that could not be made is passed on as null, for the caller's ASSERT_TRUE to stop the
  // test.
  if (!rt) return rt;
  rt->beginWithClear(0, 0, 0, 0);
  fill(0, h / 2.0f, float(w), h / 2.0f, kRed);
  fill(0, 0, float(w), h / 2.0f, kGreen);
  // Drawn last, because it has to replace a pixel of the green half.
  fill(1, 1, 1, 1, kBlue);
  rt->end();
  return rt;
}

}  // namespace

TEST(RenderTexture, WorldUnitsArePixelsAndReadBackIsUpright) {
  gltest::sharedView();
  RefPtr<RenderTexture> rt = markedCanvas(64, 32);
  ASSERT_TRUE(rt);
  EXPECT_EQ(rt->getPixelsWide(), 64);
  EXPECT_EQ(rt->getContentSize(), Size(64, 32));
  Image image = readBack(rt.get());
  ASSERT_EQ(image.getWidth(), 64);
  ASSERT_EQ(image.getHeight(), 32);
  EXPECT_TRUE(image.isPremultipliedAlpha());
  EXPECT_EQ(gltest::pixelAt(image, 10, 0), kRed);     // first row = top
  EXPECT_EQ(gltest::pixelAt(image, 10, 31), kGreen);  // last row = bottom
  // Row 1 from the bottom of 32 rows is 32 - 1 - 1 = 30 from the top.
  EXPECT_EQ(gltest::pixelAt(image, 1, 30), kBlue);    // world (1, 1)
  EXPECT_EQ(gltest::pixelAt(image, 2, 30), kGreen);
  // newImage hands its result over to the caller, so the unique_ptr frees it.
  std::unique_ptr<Image> copy(rt->newImage());
  ASSERT_TRUE(copy);
  EXPECT_EQ(0, std::memcmp(copy->getData(), image.getData(), image.getDataLen()));
}

TEST(RenderTexture, ABoxReadsInGLOrderAndOnlyInsideTheCanvas) {
  gltest::sharedView();
  RefPtr<RenderTexture> rt = markedCanvas(64, 32);
  ASSERT_TRUE(rt);
  Image box;
  // Rows bottom first: world (1, 1) is the box's second row and column; the
  // top row straddles the halves.
  ASSERT_TRUE(rt->readBoxInto(0, 0, 3, 17, box));
  ASSERT_EQ(box.getWidth(), 3);
  ASSERT_EQ(box.getHeight(), 17);
  EXPECT_EQ(gltest::pixelAt(box, 1, 1), kBlue);
  EXPECT_EQ(gltest::pixelAt(box, 0, 0), kGreen);
  // The halves meet at world y = 16, so box rows 0 to 15 are green and row 16, the last of the 17,
  // is red.
  EXPECT_EQ(gltest::pixelAt(box, 2, 15), kGreen);
  EXPECT_EQ(gltest::pixelAt(box, 2, 16), kRed);
  const int outside[][4] = {
      {-1, 0, 2, 2}, {0, -1, 2, 2}, {63, 0, 2, 1}, {0, 31, 1, 2}, {0, 0, 0, 1}};
  // Each box breaks one bound: x below 0, y below 0, 63 + 2 = 65 past the width of 64, 31 + 2 = 33
  // past the height of 32, and a width of 0.
  for (const auto& b : outside)
    EXPECT_FALSE(rt->readBoxInto(b[0], b[1], b[2], b[3], box)) << b[0] << "," << b[1];
  // 63 + 1 and 31 + 1 just reach the canvas edges, so the corner pixel is still allowed.
  EXPECT_TRUE(rt->readBoxInto(63, 31, 1, 1, box));
  EXPECT_EQ(gltest::pixelAt(box, 0, 0), kRed);
}

TEST(RenderTexture, DisplaySpriteShowsTheCanvasUpright) {
  gltest::sharedView();
  RefPtr<RenderTexture> source = markedCanvas(32, 32);
  RefPtr<RenderTexture> target(RenderTexture::create(32, 32));
  ASSERT_TRUE(source && target);
  // The sprite is centred on the canvas node's origin.
  EXPECT_EQ(source->getSprite()->getParent(), source.get());
  // Half of 32 each way, so the centred sprite covers the target exactly, texel on pixel.
  source->setPosition(16, 16);
  target->beginWithClear(0, 0, 0, 1);
  target->drawNode(source.get());
  target->end();
  Image image = readBack(target.get());
  EXPECT_EQ(gltest::pixelAt(image, 5, 3), kRed);
  EXPECT_EQ(gltest::pixelAt(image, 5, 28), kGreen);
  EXPECT_EQ(gltest::pixelAt(image, 1, 30), kBlue);

  // Scaled down around its bottom-left corner into a smaller canvas, as a
  // thumbnail is made.
  RefPtr<RenderTexture> thumb(RenderTexture::create(16, 16));
  ASSERT_TRUE(thumb);
  Sprite* sprite = source->getSprite();
  sprite->setAnchorPoint(Vec2(0, 0));
  sprite->setScale(0.5f);
  thumb->beginWithClear(0, 0, 0, 1);
  // Visiting the sprite itself with the identity transform leaves out the canvas node's position
  // of (16, 16). From its corner at the origin, 32 units at half scale fill the 16 pixels of the
  // thumbnail.
  sprite->visit(Renderer::getInstance(), AffineTransform::IDENTITY);
  thumb->end();
  Image small = readBack(thumb.get());
  EXPECT_EQ(gltest::pixelAt(small, 8, 2), kRed);
  EXPECT_EQ(gltest::pixelAt(small, 8, 13), kGreen);
}

TEST(RenderTexture, NestedCanvasesKeepTheirOwnDrawing) {
  gltest::sharedView();
  Renderer* r = Renderer::getInstance();
  // Depths are compared with this starting value, as the shared renderer may already hold views.
  size_t depth = r->viewDepth();
  RefPtr<RenderTexture> outer(RenderTexture::create(8, 8));
  RefPtr<RenderTexture> inner(RenderTexture::create(8, 8));
  ASSERT_TRUE(outer && inner);
  outer->beginWithClear(0, 0, 0, 0);
  fill(0, 0, 4, 8, kRed);
  inner->beginWithClear(0, 0, 1, 1);
  fill(4, 0, 4, 8, kGreen);
  inner->end();
  // The same area as the green quad: if ending the inner canvas did not bring the outer one back,
  // this blue would cover the green that b is checked for.
  fill(4, 0, 4, 8, kBlue);
  outer->end();
  EXPECT_EQ(r->viewDepth(), depth);
  Image a = readBack(outer.get()), b = readBack(inner.get());
  EXPECT_EQ(gltest::pixelAt(a, 1, 1), kRed);
  EXPECT_EQ(gltest::pixelAt(a, 6, 1), kBlue);
  EXPECT_EQ(gltest::pixelAt(b, 1, 1), kBlue);
  EXPECT_EQ(gltest::pixelAt(b, 6, 1), kGreen);

  gltest::LogCapture log;
  outer->end();  // unmatched
  EXPECT_TRUE(log.contains("end without begin"));
  EXPECT_EQ(r->viewDepth(), depth);
}

TEST(RenderTexture, ClearAndFormats) {
  gltest::sharedView();
  struct Case {
    PixelFormat format;
    DepthStencilFormat ds;
  } cases[] = {{PixelFormat::RGBA8888, DepthStencilFormat::None},
               {PixelFormat::RGBA8888, DepthStencilFormat::Depth24Stencil8},
               {PixelFormat::RGB565, DepthStencilFormat::None}};
  for (const Case& c : cases) {
    RefPtr<RenderTexture> rt(RenderTexture::create(10, 6, c.format, c.ds));
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->hasStencil(), c.ds != DepthStencilFormat::None);
    // WebGL takes depth and stencil only as one buffer; Mesa offers one too.
    EXPECT_EQ(rt->hasCombinedDepthStencil(), c.ds != DepthStencilFormat::None);
    EXPECT_EQ(gltest::pixelAt(readBack(rt.get()), 3, 3).r, 0);  // starts cleared
    // Each channel is either 0 or 1, values that RGB565 also gives back exactly despite its 5 or 6
    // bits a channel.
    rt->clear(1, 0, 1, 1);
    EXPECT_EQ(gltest::pixelAt(readBack(rt.get()), 3, 3), Color4B(255, 0, 255, 255));
  }
  gltest::LogCapture log;
  EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
  EXPECT_EQ(RenderTexture::create(10, -1), nullptr);
  EXPECT_TRUE(log.contains("cannot make"));
}

TEST(RenderTexture, SavedPngWithoutAlphaReadsBackTheSamePixels) {
  gltest::sharedView();
  std::string dir = gltest::tempDir();
  RefPtr<RenderTexture> rt(RenderTexture::create(64, 48));
  ASSERT_TRUE(rt);
  RefPtr<Texture2D> picture = gltest::textureOf(
      gltest::columnsImage(32, 32, {{250, 120, 10, 255}, {30, 60, 90, 255}, {255, 255, 255, 255}}));
  // The background is opaque, and so is everything drawn over it. A file without alpha loads with
  // alpha 255, so only an opaque canvas can match it byte for byte.
  rt->beginWithClear(0.2f, 0.4f, 0.6f, 1);
  Renderer::getInstance()->drawQuad(gltest::makeQuad(5, 7, 40, 30), picture.get(), nullptr,
                                    BlendFunc::ALPHA_PREMULTIPLIED);
  fill(50, 40, 3, 3, kRed);
  rt->end();
  Image shown = readBack(rt.get());
  ASSERT_TRUE(rt->saveToFile(dir + "shot.png", true));
  Image back;
  ASSERT_TRUE(back.initWithImageFile(dir + "shot.png"));
  ASSERT_EQ(back.getWidth(), 64);
  ASSERT_EQ(back.getHeight(), 48);
  EXPECT_EQ(0, std::memcmp(back.getData(), shown.getData(), shown.getDataLen()));
}

TEST(RenderTexture, SavedPngWithAlphaReloadsAsTheSamePicture) {
  gltest::sharedView();
  std::string dir = gltest::tempDir();
  RefPtr<RenderTexture> rt(RenderTexture::create(8, 8));
  ASSERT_TRUE(rt);
  rt->beginWithClear(0, 0, 0, 0);
  fill(0, 0, 4, 8, {100, 50, 0, 128});  // premultiplied half-transparent orange
  rt->end();
  ASSERT_TRUE(rt->saveToFile(dir + "alpha.png", false));
  Image file;
  ASSERT_TRUE(file.initWithImageFile(dir + "alpha.png"));
  // The file holds straight alpha: 100 * 255 / 128 is about 199 and 50 * 255 / 128 about 100. The
  // tolerance of 1 allows for rounding.
  EXPECT_TRUE(gltest::near(gltest::pixelAt(file, 1, 1), {199, 100, 0, 128}, 1));
  EXPECT_EQ(gltest::pixelAt(file, 6, 1), Color4B(0, 0, 0, 0));
  // Drawn again it premultiplies back to what the canvas held.
  RefPtr<Texture2D> reloaded = gltest::textureOf(file);
  RefPtr<RenderTexture> again(RenderTexture::create(8, 8));
  again->beginWithClear(0, 0, 0, 0);
  Renderer::getInstance()->drawQuad(gltest::makeQuad(0, 0, 8, 8), reloaded.get(), nullptr,
                                    BlendFunc::DISABLE);
  again->end();
  // 199 * 128 / 255 is about 100 and 100 * 128 / 255 about 50, so the round trip may be off by one
  // step.
  EXPECT_TRUE(gltest::near(gltest::pixelAt(readBack(again.get()), 1, 1), {100, 50, 0, 128}, 1));
}

TEST(RenderTexture, SaveJpegAndRelativePathsAndFailures) {
  gltest::sharedView();
  std::string dir = gltest::tempDir();
  RefPtr<RenderTexture> rt = markedCanvas(32, 32);
  ASSERT_TRUE(rt);
  ASSERT_TRUE(rt->saveToFile(dir + "shot.jpg"));
  Image jpeg;
  ASSERT_TRUE(jpeg.initWithImageFile(dir + "shot.jpg"));
  // JPEG is lossy, hence the wider tolerance, and row 4 is well away from the colour edge at row
  // 16.
  EXPECT_TRUE(gltest::near(gltest::pixelAt(jpeg, 16, 4), kRed, 8));

  FileUtils* files = FileUtils::getInstance();
  // FileUtils is shared by the whole program, so the old path is kept and put back below;
  // otherwise later relative saves would go to this test's folder.
  std::string saved = files->getWritablePath();
  // Set without a closing slash: the file must still land inside the folder, not beside it under a
  // joined name.
  files->setWritablePath(dir + "writable");
  EXPECT_TRUE(rt->saveToFile("relative.png"));
  struct stat st;
  EXPECT_EQ(::stat((dir + "writable/relative.png").c_str(), &st), 0);
  files->setWritablePath(saved);

  gltest::LogCapture log;
  // An absolute path into a folder that does not exist fails, and so does an extension that is
  // neither PNG nor JPEG.
  EXPECT_FALSE(rt->saveToFile(dir + "missing/dir/x.png"));
  EXPECT_FALSE(rt->saveToFile(dir + "x.gif"));
}
