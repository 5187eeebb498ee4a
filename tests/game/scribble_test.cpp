// The scribble painter on real GL: stamps are read back from the canvas.
#include "utils/Scribble/Scribble.h"

#include <gtest/gtest.h>

#include <memory>

#include "Harness.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/Types.h"
#include "support/gl_context.h"

using engine::Color4B;
using engine::RefPtr;
using engine::Vec2;

namespace {

// Paints stamps and strokes on a small real canvas, reads the pixels back and compares single
// columns or rows with worked-out colours. Data runs from a target sprite, through the alpha of a
// brush texture, onto the canvas. The fixture gives the tests a painter with shader, brush type
// and solid mode set, and a test then supplies target and brush before it paints. Target, canvas
// and world share one coordinate frame, so a stamp's centre gives the columns it covers. Tests
// that must tell an untouched pixel from one written as transparent first clear the canvas to
// blue.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);
const Color4B kClear(0, 0, 0, 0), kOpaque(255, 255, 255, 255);

// A painter over a W x H canvas whose pixels coincide with world units, and
// a W x H target centred on it, as the scribble node sets them up.
struct PainterFixture : ::testing::Test {
  // A list of four colours over a width of 64 makes columns 16 pixels wide, which is where limits
  // such as 15, 31 and 47 in the tests come from.
  static constexpr int W = 64, H = 16;
  // Declared ahead of the painter and the canvas so that it is destroyed after them, since members
  // go in reverse order.
  testing_support::Harness harness;
  std::unique_ptr<Scribble> painter;
  RefPtr<engine::RenderTexture> canvas;

  void SetUp() override {
    ASSERT_TRUE(harness.booted());
    painter = std::make_unique<Scribble>(engine::Sprite::create());
    painter->setBrushShader();
    painter->setBrushType(Scribble::Paint);
    // Solid stamps copy the target's alpha as it is. With this off the alpha ramps across the
    // brush, and the exact colour comparisons would not hold.
    painter->setTargetSolid(true);
    canvas.reset(engine::RenderTexture::create(W, H));
    ASSERT_TRUE(canvas);
    canvas->setPosition(W / 2.0f, H / 2.0f);  // the display sprite's corner at world (0, 0)
  }

  // The target gets the same centre as the canvas, so target column x lies under canvas column x
  // and a copied colour can be predicted from the stamp's position alone.
  void setTarget(const std::vector<Color4B>& columns) {
    RefPtr<engine::Texture2D> t = gltest::textureOf(gltest::columnsImage(W, H, columns));
    engine::Sprite* s = engine::Sprite::createWithTexture(t.get());
    s->setPosition(W / 2.0f, H / 2.0f);
    painter->setTarget(s);
  }
  void setBrush(int w, int h, const std::vector<Color4B>& columns) {
    painter->setBrush(gltest::textureOf(gltest::columnsImage(w, h, columns)).get());
  }
  // EXPECT is used because ASSERT returns from the function without a value and so fits only void
  // functions. A failed read is recorded and the test goes on with the image as it is.
  engine::Image read() {
    engine::Image image;
    EXPECT_TRUE(canvas->readInto(image));
    return image;
  }
  // Samples row 8, which the stamps centred on y = 8 cover even with the lowest brush: one 2 high
  // takes rows 7 and 8.
  Color4B at(const engine::Image& image, int x) { return gltest::pixelAt(image, x, H / 2); }
};

}  // namespace

// Points start at the first end and follow at multiples of the step. From (0,0) to (3,4) the
// length is 5 and the direction (0.6, 0.8), so step 2 gives distances 0, 2 and 4, the last at
// (2.4, 3.2). Steps below one unit, such as 0 and 0.5, advance by one unit.
TEST(ScribbleInterpolate, StrokePoints) {
  Scribble painter(engine::Sprite::create());
  struct Case {
    Vec2 from, to;
    float step;
    std::vector<Vec2> points;
  } cases[] = {
      {{0, 0}, {10, 0}, 4, {{0, 0}, {4, 0}, {8, 0}}},  // the end point is never included
      {{0, 0}, {0.9f, 0}, 4, {}},                      // shorter than one unit
      {{5, 5}, {5, 5}, 4, {}},
      {{0, 0}, {3, 4}, 2, {{0, 0}, {1.2f, 1.6f}, {2.4f, 3.2f}}},
      {{10, 0}, {0, 0}, 5, {{10, 0}, {5, 0}}},
      {{0, 0}, {3, 0}, 0, {{0, 0}, {1, 0}, {2, 0}}},  // a zero step still advances
      {{0, 0}, {3, 0}, 0.5f, {{0, 0}, {1, 0}, {2, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<Vec2> got = painter.interpolate(c.from, c.to, c.step);
    // Must stop the test on a mismatch, because the loop below indexes the expected points with
    // the index of the returned ones.
    ASSERT_EQ(got.size(), c.points.size()) << "step " << c.step << " to " << c.to.x;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.points[i].x, 1e-4);
      EXPECT_NEAR(got[i].y, c.points[i].y, 1e-4);
    }
  }
}

TEST_F(PainterFixture, StrokeStampsEveryQuarterBrushWidthAndNotTheEnd) {
  setTarget({kRed});
  // 16 units wide (step 4); only the left column stamps, at the centre - 8.
  setBrush(16, 4,
           {kOpaque, kClear, kClear, kClear, kClear, kClear, kClear, kClear, kClear, kClear, kClear,
            kClear, kClear, kClear, kClear, kClear});
  painter->paint(nullptr, canvas.get(), Vec2(20, 8), Vec2(30, 8));
  engine::Image image = read();
  for (int x = 0; x < W; ++x) {
    // Stamp centres fall at 20, 24 and 28, and 8 less gives these columns. A stamp at the end
    // point 30 would show up in column 22.
    bool stamped = x == 12 || x == 16 || x == 20;
    EXPECT_EQ(at(image, x), stamped ? kRed : kClear) << "column " << x;
  }
}

TEST_F(PainterFixture, ShortStrokeStampsNothingAndOnePointAlwaysStamps) {
  setTarget({kRed});
  setBrush(4, 4, {kOpaque});
  // The stroke is 0.9 long, under one unit, so it yields no points at all, not even its start.
  painter->paint(nullptr, canvas.get(), Vec2(20, 8), Vec2(20.9f, 8));
  EXPECT_EQ(at(read(), 20), kClear);
  // Without an end point the painter stamps once and does no interpolation. The 4 wide brush then
  // covers columns 18 to 21.
  painter->paint(nullptr, canvas.get(), Vec2(20, 8));
  engine::Image image = read();
  EXPECT_EQ(at(image, 19), kRed);
  EXPECT_EQ(at(image, 23), kClear);
}

TEST_F(PainterFixture, NarrowBrushStrokeEnds) {
  setTarget({kRed});
  setBrush(2, 2, {kOpaque});  // 2 / 4 truncates to a step of 0
  painter->paint(nullptr, canvas.get(), Vec2(10, 8), Vec2(20, 8));
  engine::Image image = read();
  // With a step of one unit the centres run from 10 to 19. A stamp 2 wide covers the column before
  // its centre and the one after it, so the stroke fills 9 to 19.
  for (int x = 9; x < 20; ++x) EXPECT_EQ(at(image, x), kRed) << "column " << x;
  EXPECT_EQ(at(image, 21), kClear);
}

// Brush W wide over the whole canvas: columns 0-15 alpha 0, the rest opaque.
// Target: columns 0-31 red, 32-47 fully transparent, 48-63 green.
TEST_F(PainterFixture, PaintCopiesTargetThroughTheBrushShape) {
  canvas->clear(0, 0, 1, 1);
  setTarget({kRed, kRed, kClear, kGreen});
  setBrush(W, H, {kClear, kOpaque, kOpaque, kOpaque});
  // One stamp at the canvas centre lays the brush exactly over canvas and target, so brush, target
  // and canvas columns have the same numbers.
  painter->paint(nullptr, canvas.get(), Vec2(W / 2.0f, H / 2.0f));
  engine::Image image = read();
  EXPECT_EQ(at(image, 5), kBlue);    // brush alpha 0: untouched
  EXPECT_EQ(at(image, 20), kRed);    // target colour copied
  EXPECT_EQ(at(image, 40), kClear);  // transparent target pixel written as transparent
  EXPECT_EQ(at(image, 55), kGreen);
}

// Erasing takes its shape from the brush and ignores the target's colours: red, transparent and
// green target columns all end up clear, while the columns under brush alpha 0 stay blue.
TEST_F(PainterFixture, EraseClearsUnderTheBrushShapeOnly) {
  canvas->clear(0, 0, 1, 1);
  setTarget({kRed, kRed, kClear, kGreen});
  setBrush(W, H, {kClear, kOpaque, kOpaque, kOpaque});
  painter->setBrushType(Scribble::Erase);
  painter->paint(nullptr, canvas.get(), Vec2(W / 2.0f, H / 2.0f));
  engine::Image image = read();
  EXPECT_EQ(at(image, 5), kBlue);
  for (int x : {20, 40, 55}) EXPECT_EQ(at(image, x), kClear) << "column " << x;
}

TEST_F(PainterFixture, EraseNeverAddsColour) {
  setTarget({kRed});
  setBrush(16, 16, {kOpaque});
  painter->paint(nullptr, canvas.get(), Vec2(40, 8));  // canvas: red on 32..47
  painter->setBrushType(Scribble::Erase);
  painter->paint(nullptr, canvas.get(), Vec2(8, 8));   // over a clear area
  painter->paint(nullptr, canvas.get(), Vec2(36, 8));  // half over the red
  engine::Image image = read();
  for (int x = 0; x < W; ++x) {
    // The second erase is centred on 36 and covers 28 to 43. Of the red on 32 to 47 that leaves
    // columns 44 to 47.
    Color4B want = x >= 44 && x < 48 ? kRed : kClear;
    EXPECT_EQ(at(image, x), want) << "column " << x;
  }
}

// A new sprite with the texture already in use is ignored, position included, so passing one does
// not move the target. A sprite with a different texture does replace it.
TEST_F(PainterFixture, SameTextureKeepsTheFirstTarget) {
  RefPtr<engine::Texture2D> t = gltest::solidTexture(kRed, W, H);
  engine::Sprite* first = engine::Sprite::createWithTexture(t.get());
  engine::Sprite* second = engine::Sprite::createWithTexture(t.get());
  first->setPosition(10, 10);
  second->setPosition(50, 50);
  painter->setTarget(first);
  painter->setTarget(second);
  EXPECT_EQ(painter->getTarget(), first);
  EXPECT_EQ(first->getPosition(), Vec2(10, 10));

  engine::Sprite* other = engine::Sprite::createWithTexture(gltest::solidTexture(kGreen).get());
  painter->setTarget(other);
  EXPECT_EQ(painter->getTarget(), other);
}

TEST_F(PainterFixture, UnknownBrushTypeKeepsTheBlend) {
  // ONE, ZERO overwrites the canvas with the stamp, transparent pixels included. ZERO, ZERO writes
  // zeros whatever the stamp's colour is.
  const engine::BlendFunc paint{engine::gl::ONE, engine::gl::ZERO};
  const engine::BlendFunc erase{engine::gl::ZERO, engine::gl::ZERO};
  struct Case {
    Scribble::BrushType first;
    engine::BlendFunc blend;
  } cases[] = {{Scribble::Paint, paint}, {Scribble::Erase, erase}};
  for (const Case& c : cases) {
    // Sets a known blend first, since an unknown type changes the recorded type but leaves the
    // blend of the last known one.
    painter->setBrushType(c.first);
    for (int other : {-1, 2, 7}) {
      painter->setBrushType(Scribble::BrushType(other));
      EXPECT_EQ(painter->getBrushType(), other);
      EXPECT_EQ(painter->getBrush()->getBlendFunc(), c.blend) << other;
    }
  }
}

// Both painters use the same kind of shader with different targets. If they shared uniforms, the
// green target set last would also appear on the first canvas.
TEST_F(PainterFixture, TwoPaintersNeverShareUniforms) {
  Scribble second(engine::Sprite::create());
  second.setBrushShader();
  second.setBrushType(Scribble::Paint);
  RefPtr<engine::RenderTexture> otherCanvas(engine::RenderTexture::create(W, H));
  otherCanvas->setPosition(W / 2.0f, H / 2.0f);
  setTarget({kRed});
  setBrush(8, 8, {kOpaque});
  engine::Sprite* green =
      engine::Sprite::createWithTexture(gltest::solidTexture(kGreen, W, H).get());
  green->setPosition(W / 2.0f, H / 2.0f);
  second.setTarget(green);
  second.setBrush(gltest::solidTexture(kOpaque, 8, 8).get());

  EXPECT_NE(painter->getBrush()->getProgramState(), second.getBrush()->getProgramState());
  // The second painter was set up last; the first must still paint red.
  painter->paint(nullptr, canvas.get(), Vec2(20, 8));
  second.paint(nullptr, otherCanvas.get(), Vec2(20, 8));
  EXPECT_EQ(at(read(), 20), kRed);
  engine::Image other;
  ASSERT_TRUE(otherCanvas->readInto(other));
  EXPECT_EQ(gltest::pixelAt(other, 20, H / 2), kGreen);
}

TEST_F(PainterFixture, ProgramIsCachedUnderItsKeyAndRebuiltEachTime) {
  engine::ProgramCache* cache = engine::ProgramCache::getInstance();
  // Kept as an address to compare with; it is not dereferenced after the shader is built again.
  engine::Program* first = painter->getBrush()->getProgramState()->getProgram();
  EXPECT_EQ(cache->getProgram("kScribbleShaderName"), first);
  painter->setBrushShader();
  engine::Program* second = painter->getBrush()->getProgramState()->getProgram();
  EXPECT_NE(second, first);
  EXPECT_EQ(cache->getProgram("kScribbleShaderName"), second);
}

TEST_F(PainterFixture, GradedStampRampsAlphaFromTheBrushTopLeft) {
  setTarget({kOpaque});
  setBrush(32, 16, {kOpaque});
  painter->setTargetSolid(false);
  painter->paint(nullptr, canvas.get(), Vec2(16, 8));  // the brush covers x 0..31
  engine::Image image = read();
  auto alpha = [&](int x, int y) { return int(gltest::pixelAt(image, x, y).a); };
  // Alpha = 255 * |brush coordinate| / 2, the coordinate 0..1 from the top-left.
  EXPECT_LT(alpha(0, 0), 8);
  // Pixel centres count: at (31, 0) the coordinate is (31.5/32, 0.5/16), about 0.985 long, which
  // gives 255 * 0.985 / 2, or about 125.6. The far corner is about 1.38 long and gives about 176.
  EXPECT_NEAR(alpha(31, 0), 125, 4);
  EXPECT_NEAR(alpha(0, H - 1), 124, 4);
  EXPECT_NEAR(alpha(31, H - 1), 177, 4);
  EXPECT_EQ(gltest::pixelAt(image, 16, 8).r, 255);  // colour kept, only alpha ramps
}

TEST_F(PainterFixture, AlphaThresholdOutOfRangeIsLoggedAndApplied) {
  canvas->clear(0, 0, 1, 1);
  setTarget({kRed});
  setBrush(8, 8, {kOpaque});
  // Has to exist before the setter runs, or the message would be missed.
  gltest::LogCapture log;
  painter->setBrushAlphaTestValue(1.5f);  // every brush pixel is at or below it now
  EXPECT_TRUE(log.contains("Assert failed: Apha value must in [0.0,1.0]"));
  painter->paint(nullptr, canvas.get(), Vec2(20, 8));
  // The value is not clamped to 1: even opaque brush pixels fall below 1.5 and are dropped, so the
  // background stays.
  EXPECT_EQ(at(read(), 20), kBlue);
}

TEST_F(PainterFixture, EmptiedBrushStampsNothing) {
  canvas->clear(0, 0, 1, 1);
  setTarget({kRed});
  // A null texture is accepted, and both the single stamp and the stroke then leave the canvas
  // alone.
  painter->setBrush(nullptr);
  painter->paint(nullptr, canvas.get(), Vec2(20, 8));
  painter->paint(nullptr, canvas.get(), Vec2(10, 8), Vec2(30, 8));
  engine::Image image = read();
  for (int x = 0; x < W; ++x) EXPECT_EQ(at(image, x), kBlue) << "column " << x;
}

TEST_F(PainterFixture, AProgramThatDoesNotBuildKeepsTheWorkingOneInPlace) {
  engine::Program* working = painter->getBrush()->getProgramState()->getProgram();
  const std::string key = "kScribbleShaderName";  // the painter's own
  ASSERT_EQ(engine::ProgramCache::getInstance()->getProgram(key), working);
  // A failed build returns null and leaves the cache entry and the brush's program as they were.
  // The painting below shows that the old program still draws.
  EXPECT_EQ(painter->loadShader("void main() { this is not GLSL }", key), nullptr);
  EXPECT_EQ(engine::ProgramCache::getInstance()->getProgram(key), working);
  EXPECT_EQ(painter->getBrush()->getProgramState()->getProgram(), working);
  canvas->clear(0, 0, 0, 0);
  setTarget({kRed, kGreen});
  setBrush(W, H, {kOpaque});
  painter->paint(nullptr, canvas.get(), Vec2(W / 2.0f, H / 2.0f));
  engine::Image image = read();
  EXPECT_EQ(at(image, 10), kRed);
  EXPECT_EQ(at(image, 50), kGreen);
}

// Target rows from the top: red, green, blue, white, four rows each. A brush
// four rows high copies the band under it, wherever it is stamped.
TEST_F(PainterFixture, StampsCopyTheTargetRowsUnderThem) {
  const Color4B bands[] = {kRed, kGreen, kBlue, kOpaque};
  std::vector<uint8_t> px(size_t(W) * H * 4);
  for (int row = 0; row < H; ++row)
    for (int x = 0; x < W; ++x) {
      const Color4B& c = bands[row / 4];
      // Four bytes per pixel, rows stored from the top: row 5, x 2 starts at byte (5 * 64 + 2) * 4
      // = 1288.
      uint8_t* p = &px[(size_t(row) * W + x) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  engine::Image rows;
  ASSERT_TRUE(rows.initWithRawData(px.data(), W, H));
  RefPtr<engine::Texture2D> texture = gltest::textureOf(rows);
  engine::Sprite* target = engine::Sprite::createWithTexture(texture.get());
  target->setPosition(W / 2.0f, H / 2.0f);
  painter->setTarget(target);
  setBrush(W, 4, {kOpaque});
  canvas->clear(0, 0, 0, 0);
  painter->paint(nullptr, canvas.get(), Vec2(W / 2.0f, 14));  // world rows 12-15: the top band
  painter->paint(nullptr, canvas.get(), Vec2(W / 2.0f, 6));   // world rows 4-7: the third
  engine::Image image = read();
  // World y grows upwards while image rows count from the top, so world rows 12-15 are image rows
  // 0-3 and world rows 4-7 are image rows 8-11. A target read upside down would give white and
  // green here in place of red and blue.
  const Color4B want[] = {kRed, kClear, kBlue, kClear};
  for (int row = 0; row < H; ++row)
    EXPECT_EQ(gltest::pixelAt(image, W / 3, row), want[row / 4])
        << "row " << row << " from the top";
}
