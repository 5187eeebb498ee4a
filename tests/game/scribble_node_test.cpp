// Scribble nodes on real GL through the real input path: pictures are files
// in the harness's storage, canvases are read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "AdapterScreen.h"
#include "GameData.h"
#include "Harness.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/director/Director.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Types.h"
#include "platform/shell/Input.h"
#include "support/gl_context.h"
#include "utils/Scribble/ScribbleNode.h"

using engine::Color4B;
using engine::Vec2;

namespace {

// kBlack is opaque and yet not counted as visible, while kClear has neither colour nor alpha. The
// tests need both: one fills space in a picture without adding to its share, the other is what an
// untouched or erased canvas reads back as.
const Color4B kRed(255, 0, 0, 255), kClear(0, 0, 0, 0), kBlack(0, 0, 0, 255);
const Color4B kWhite(255, 255, 255, 255);

// The colours become vertical bands of equal width, left to right, so 40 x 20 with four colours
// gives bands 10 pixels wide. A single colour gives a solid picture.
engine::Image imageOf(int w, int h, const std::vector<Color4B>& columns) {
  return gltest::columnsImage(w, h, columns);
}

// Each test gets its own harness with an empty scene running. Tests that need touches or the
// schedule put their node into that scene. The others leave the node outside it and call paint and
// getPercentCallback by hand, so no timed measurement mixes with theirs.
struct NodeFixture : ::testing::Test {
  testing_support::Harness harness;
  engine::Scene* scene = nullptr;

  void SetUp() override {
    ASSERT_TRUE(harness.booted());
    engine::FileUtils::getInstance()->setSearchPaths({"sounds"});
    // The flag is a global that outlives a test. Left set by an unfinished touch, it would silence
    // the first bite of the next test, so it is cleared here and again in TearDown.
    g_bEatSoundPlaying = false;
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    // The director takes the scene on with the next frame, so the tests start with it already
    // running.
    harness.step(1);
  }
  void TearDown() override { g_bEatSoundPlaying = false; }

  // Returns the full path in storage, which the node uses to load the picture and also as the
  // target's name. A second call with the same name writes to the same path. The check is an
  // EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
  std::string writePicture(const std::string& name, const engine::Image& image) {
    std::string path = harness.storage() + name;
    EXPECT_TRUE(image.saveToFile(path, false));
    return path;
  }
  // A 64 x 64 touch node centred at layout (320, 480), painting red 8 x 8 dabs.
  MyScribbleTouchNode* addTouchNode() {
    MyScribbleTouchNode* node = MyScribbleTouchNode::create(64, 64);
    std::string target = writePicture("red.png", imageOf(64, 64, {kRed}));
    // The target supplies the colour and the brush only the shape: a white dab over the red target
    // leaves red on the canvas. The target is solid, so the canvas stays 64 x 64.
    node->useTarget(target);
    node->useBrush(writePicture("dab.png", imageOf(8, 8, {kWhite})), Scribble::Paint);
    // The design area may be larger than the layout area (an earlier test's
    // frame): stand where the harness's layout point (320, 480) lands.
    node->setPosition(AdapterScreen::getInstance()->getExactPostion(Vec2(320, 480)));
    scene->addChild(node);
    return node;
  }
  // Counts from the start of the harness and is never reset, so the tests compare running totals.
  // The check for empty arguments must come before args[0] is read.
  int eatSounds() {
    const auto& calls = harness.audio().calls();
    return int(std::count_if(calls.begin(), calls.end(), [](const engine::AudioCall& c) {
      return c.name == "playEffect" && !c.args.empty() &&
             c.args[0].find("eat.mp3") != std::string::npos;
    }));
  }
  // Reads the canvas back with x from the left and y from the top, while layout points count y
  // upwards. For the node of addTouchNode, which spans 288 to 352 by 448 to 512, a tap at (340,
  // 500) lands at x = 340 - 288 = 52 and y = 512 - 500 = 12.
  static Color4B canvasAt(ScribbleNode* node, int x, int y) {
    engine::Image image;
    EXPECT_TRUE(node->getCanvas()->readInto(image));
    return gltest::pixelAt(image, x, y);
  }
};

}  // namespace

// A pixel counts when its alpha is above zero and at least one colour channel is too. The faintest
// case, (0, 0, 1, 1), counts; opaque black and fully transparent white do not.
TEST(ScribbleVisiblePixels, CountsColouredPixelsWithAlpha) {
  struct Case {
    Color4B pixel;
    bool visible;
  } cases[] = {
      {{255, 0, 0, 255}, true}, {{0, 0, 1, 1}, true},  {{0, 9, 0, 255}, true},
      {{0, 0, 0, 255}, false},  {{0, 0, 0, 0}, false}, {{255, 255, 255, 0}, false},
      {{0, 0, 0, 128}, false},
  };
  std::vector<uint8_t> all;
  int expected = 0;
  for (const Case& c : cases) {
    engine::Image one;
    // Passing the address of r works because the four channels lie next to each other as bytes in
    // r, g, b, a order, just as the image expects them.
    ASSERT_TRUE(one.initWithRawData(&c.pixel.r, 1, 1));
    EXPECT_EQ(MyScribbleTouchNode::calcute(&one), c.visible ? 1 : 0) << gltest::str(c.pixel);
    all.insert(all.end(), {c.pixel.r, c.pixel.g, c.pixel.b, c.pixel.a});
    expected += c.visible;
  }
  engine::Image row;
  ASSERT_TRUE(row.initWithRawData(all.data(), int(all.size() / 4), 1));
  // The same seven pixels in one row must add up to the single results, here 3, so no pixel
  // influences its neighbour.
  EXPECT_EQ(MyScribbleTouchNode::calcute(&row), expected);
  engine::Image empty;
  EXPECT_EQ(MyScribbleTouchNode::calcute(&empty), 0);
  EXPECT_EQ(MyScribbleTouchNode::calcute(nullptr), 0);
}

TEST_F(NodeFixture, ShareIsZeroWhenPaintedAndExactlyOneWhenAllErased) {
  // Columns: orange, opaque black (never counted), transparent, orange.
  engine::Image picture = imageOf(40, 20, {{250, 150, 0, 255}, kBlack, kClear, {250, 150, 0, 255}});
  std::string path = writePicture("meal.png", picture);
  MyScribbleTouchNode* node = MyScribbleTouchNode::create(40, 20);
  node->useTarget(path);
  // Two of the four bands are orange: 2 x 10 columns by 20 rows make 400 pixels.
  EXPECT_EQ(node->getTotalPixels(), 20 * 20);
  // The picture serves as its own brush, so one stamp in the middle reproduces it whole.
  ASSERT_TRUE(node->useBrush(path, Scribble::Paint));
  node->paint(Vec2(0, 0));  // the node stands at the origin: the whole picture, centred

  std::vector<float> shares;
  node->m_percentCallback = [&](float s) { shares.push_back(s); };
  // The share is 1 minus the visible pixels left over the total: 1 - 400/400 = 0 now, and 1 -
  // 0/400 = 1 once the 64 x 64 eraser has covered the canvas. Both are exact in floating point,
  // hence the plain comparisons below.
  node->getPercentCallback(0);
  ASSERT_TRUE(
      node->useBrush(writePicture("eraser.png", imageOf(64, 64, {kWhite})), Scribble::Erase));
  node->paint(Vec2(0, 0));
  node->getPercentCallback(0);
  ASSERT_EQ(shares.size(), 2u);
  EXPECT_EQ(shares[0], 0.0f);
  EXPECT_EQ(shares[1], 1.0f);
}

TEST_F(NodeFixture, ShareAfterEachBiteAgreesWithACountOfTheWholeCanvas) {
  // Orange and black stripes inside a transparent margin of 6 pixels, so the
  // canvas is fitted to the 68 x 48 middle.
  const int w = 80, h = 60;
  std::vector<uint8_t> px(size_t(w) * h * 4, 0);
  for (int y = 6; y < h - 6; ++y)
    for (int x = 6; x < w - 6; ++x) {
      uint8_t* p = &px[(size_t(y) * w + x) * 4];
      // Orange and black alternate in cells 5 wide and 7 high: (6, 6) gives 1 + 0, odd, so orange;
      // (10, 6) gives 2 + 0, even, so black. The black cells are opaque and belong to the fitted
      // box, but erasing them must not change the share.
      const Color4B c = (x / 5 + y / 7) % 2 ? Color4B(250, 150, 0, 255) : kBlack;
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  engine::Image picture;
  ASSERT_TRUE(picture.initWithRawData(px.data(), w, h));
  std::string path = writePicture("meal.png", picture);
  MyScribbleTouchNode* node = MyScribbleTouchNode::create(100, 80);
  node->useTarget(path);
  ASSERT_TRUE(node->useBrush(path, Scribble::Paint));
  node->paint(Vec2(0, 0));
  ASSERT_EQ(node->getCanvas()->getPixelsWide(), 68);
  ASSERT_TRUE(
      node->useBrush(writePicture("eraser.png", imageOf(12, 12, {kWhite})), Scribble::Erase));
  // From here the canvas covers x 166 to 234 and y 126 to 174, and the bites below are given in
  // those world points.
  node->setPosition(Vec2(200, 150));  // the canvas's middle, in world points

  float share = -1;
  node->m_percentCallback = [&](float s) { share = s; };
  // An independent count over every canvas pixel. It uses the same float formula as the node's
  // share, so the two can be compared for exact equality.
  auto wholeCount = [&] {
    engine::Image all;
    EXPECT_TRUE(node->getCanvas()->readInto(all));
    return 1.0f - float(MyScribbleTouchNode::calcute(&all)) / float(node->getTotalPixels());
  };
  node->getPercentCallback(0);
  EXPECT_EQ(share, wholeCount());
  // The dab is 12 wide, so a bite centred just past an edge still removes something: at x = 235 it
  // reaches back to 229, inside the right edge at 234. The first stroke passes through (200, 150),
  // where the middle bite has already erased, so pixels gone before must not be counted twice.
  struct Bite {
    const char* name;
    Vec2 from, to;
  } bites[] = {
      {"middle", {200, 150}, {200, 150}},      {"left edge", {166, 150}, {166, 150}},
      {"right edge", {235, 140}, {235, 140}},  {"top edge", {190, 175}, {190, 175}},
      {"bottom left", {168, 127}, {168, 127}}, {"outside", {320, 300}, {320, 300}},
      {"stroke", {172, 132}, {228, 168}},      {"stroke out", {210, 160}, {260, 220}},
  };
  float last = share;
  for (const Bite& b : bites) {
    // A bite with equal ends goes through the one-point paint, the others through the stroke from
    // point to point.
    if (b.from == b.to)
      node->paint(b.from);
    else
      node->paint(b.from, b.to);
    node->getPercentCallback(0);
    EXPECT_EQ(share, wholeCount()) << b.name;
    if (std::string(b.name) == "outside")
      EXPECT_EQ(share, last) << b.name;
    else
      EXPECT_GT(share, last) << b.name;
    last = share;
  }
  node->getPercentCallback(0);  // nothing painted since: the same share
  EXPECT_EQ(share, last);
}

// With nothing to eat, the total is 0 and cannot serve as a divisor. The node must still report,
// once, and the share is 1. This holds for a picture of only transparent and black pixels as well
// as for a file that does not exist.
TEST_F(NodeFixture, TargetWithoutVisiblePixelsReportsAllEaten) {
  struct Case {
    const char* name;
    bool write;
  } cases[] = {{"blank.png", true}, {"missing.png", false}};
  for (const Case& c : cases) {
    std::string path = harness.storage() + c.name;
    if (c.write) writePicture(c.name, imageOf(16, 16, {kClear, kBlack}));
    MyScribbleTouchNode* node = MyScribbleTouchNode::create(16, 16);
    node->useTarget(path);
    EXPECT_EQ(node->getTotalPixels(), 0) << c.name;
    std::vector<float> shares;
    node->m_percentCallback = [&](float s) { shares.push_back(s); };
    node->getPercentCallback(0);
    ASSERT_EQ(shares.size(), 1u) << c.name;
    EXPECT_EQ(shares[0], 1.0f) << c.name;
  }
}

TEST_F(NodeFixture, MeasuresEveryTwoAndAHalfSecondsUntilStopped) {
  MyScribbleTouchNode* node = addTouchNode();
  harness.step(1);
  int calls = 0;
  harness.wait(2.0f);  // an empty callback does not stop the schedule
  node->m_percentCallback = [&](float) { ++calls; };
  // About 2.6 s have now passed, so only the measurement at 2.5 s has come. The next wait ends
  // near 5.1 s and takes in the one at 5.0 s.
  harness.wait(0.6f);
  EXPECT_EQ(calls, 1);
  harness.wait(2.5f);
  EXPECT_EQ(calls, 2);
  node->stopPercentSchedule();
  // Long enough for the measurements due at 7.5 s and 10 s, neither of which may arrive.
  harness.wait(5.0f);
  EXPECT_EQ(calls, 2);
}

// A new node ignores touches until enable() is called. The same tap is made before and after, so
// only that call can account for the difference.
TEST_F(NodeFixture, DisabledNodeNeitherBitesNorSounds) {
  MyScribbleTouchNode* node = addTouchNode();
  harness.step(1);
  harness.tap(320, 480);
  EXPECT_EQ(canvasAt(node, 32, 32), kClear);
  EXPECT_EQ(eatSounds(), 0);
  EXPECT_FALSE(g_bEatSoundPlaying);

  node->enable();
  harness.tap(320, 480);
  EXPECT_EQ(canvasAt(node, 32, 32), kRed);
  EXPECT_EQ(eatSounds(), 1);
  EXPECT_FALSE(g_bEatSoundPlaying);
}

TEST_F(NodeFixture, OneEatSoundPerTouchAndACancelledTouchKeepsTheFlag) {
  MyScribbleTouchNode* node = addTouchNode();
  node->enable();
  harness.step(1);
  // Each tap ends normally and clears the flag, so each of the three sounds anew. Were the flag
  // kept, only the first would be heard.
  for (int i = 0; i < 3; ++i) harness.tap(300 + 10 * i, 480);
  EXPECT_EQ(eatSounds(), 3);

  // A touch the system cancels never ends: the flag stays, the next touch
  // bites in silence, and its normal end clears the flag again.
  engine::Vec2 p = AdapterScreen::getInstance()->getExactPostion(Vec2(320, 470));
  // The harness's tap always ends its touch, so the cancelled one is fed to the shell directly,
  // which needs the layout point converted first.
  shell::input::touchBegan(p);
  harness.step(1);
  shell::input::touchCancelled(p);
  harness.step(1);
  EXPECT_TRUE(g_bEatSoundPlaying);
  // The sound belongs to the start of the touch, so the cancelled one still adds the fourth.
  EXPECT_EQ(eatSounds(), 4);
  harness.tap(340, 500);
  EXPECT_EQ(canvasAt(node, 52, 12), kRed);  // bitten at (340, 500)
  EXPECT_EQ(eatSounds(), 4);
  EXPECT_FALSE(g_bEatSoundPlaying);
  harness.tap(320, 480);
  EXPECT_EQ(eatSounds(), 5);
}

TEST_F(NodeFixture, DragPaintsOnlyWhenMovesAreEnabled) {
  for (bool moves : {true, false}) {
    MyScribbleTouchNode* node = addTouchNode();
    node->enable();
    node->enableTouchMoved(moves);
    harness.step(1);
    // The drag runs along the middle row from canvas x = 7 to x = 57. The first dab covers only
    // about x 3 to 11, so paint at x = 32 can come only from the moves.
    harness.drag(295, 480, 345, 480, 0.5f);
    EXPECT_EQ(canvasAt(node, 7, 32), kRed) << moves;  // the touch-down point
    EXPECT_EQ(canvasAt(node, 32, 32), moves ? kRed : kClear) << moves;
    // The next round puts its node on the same spot, where this one would still be taking touches.
    node->removeFromParent();
  }
}

TEST_F(NodeFixture, UseBrushRefusesEmptyAndMissingPictures) {
  ScribbleNode* node = ScribbleNode::create(engine::Size(32, 32));
  ASSERT_TRUE(node);
  // The brush sprite stays the same object throughout; useBrush changes the texture it holds. An
  // empty name leaves that texture alone, whereas a missing file takes it away. Both return false
  // and keep the brush type.
  engine::Sprite* brush = node->getScribble()->getBrush();
  ASSERT_TRUE(node->useBrush(writePicture("dab.png", imageOf(8, 8, {kWhite})), Scribble::Erase));
  engine::Texture2D* before = brush->getTexture();
  EXPECT_FALSE(node->useBrush("", Scribble::Paint));
  EXPECT_EQ(brush->getTexture(), before);
  EXPECT_EQ(node->getScribble()->getBrushType(), Scribble::Erase);

  gltest::LogCapture log;
  EXPECT_FALSE(node->useBrush(harness.storage() + "no-such-brush.png", Scribble::Paint));
  EXPECT_TRUE(log.contains("Assert failed: brush is null"));
  EXPECT_EQ(brush->getTexture(), nullptr);  // not left on the old picture
  EXPECT_EQ(node->getScribble()->getBrushType(), Scribble::Erase);

  // An emptied brush stamps nothing.
  node->useTarget(writePicture("red.png", imageOf(32, 32, {kRed})));
  // This overload changes only the type. Painting is chosen because erasing an already clear
  // canvas would look the same whether or not the brush stamped anything.
  node->useBrush(Scribble::Paint);
  node->paint(Vec2(0, 0));
  EXPECT_EQ(canvasAt(node, 16, 16), kClear);
}

TEST_F(NodeFixture, TargetsAreKeptByNameWhereTheyWereFirstPlaced) {
  ScribbleNode* node = ScribbleNode::create(engine::Size(32, 32));
  std::string path = writePicture("red.png", imageOf(32, 32, {kRed}));
  node->useTarget(path, Vec2(5, 6));
  engine::Sprite* first = node->getScribble()->getTarget();
  ASSERT_TRUE(first);
  // No position is given here, yet the target stays at (5, 6): the canvas centre is the default
  // only when a name is first added.
  node->useTarget(path);
  EXPECT_EQ(node->getScribble()->getTarget(), first);
  EXPECT_EQ(first->getPosition(), Vec2(5, 6));
  node->addTarget(path, Vec2(20, 20));  // a known name is left alone
  EXPECT_EQ(first->getPosition(), Vec2(5, 6));

  // Targets belong to their node, so the same file is new to this one and lands at half of 32 x
  // 32.
  ScribbleNode* fresh = ScribbleNode::create(engine::Size(32, 32));
  fresh->useTarget(path);
  EXPECT_EQ(fresh->getScribble()->getTarget()->getPosition(), Vec2(16, 16));  // canvas centre
}

TEST_F(NodeFixture, ResetCanvasClearsAndRestoresTheCanvasSprite) {
  ScribbleNode* node = ScribbleNode::create(engine::Size(32, 32));
  node->useTarget(writePicture("red.png", imageOf(32, 32, {kRed})));
  node->useBrush(writePicture("dab.png", imageOf(32, 32, {kWhite})), Scribble::Paint);
  node->paint(Vec2(0, 0));
  ASSERT_EQ(canvasAt(node, 16, 16), kRed);
  engine::Sprite* shown = node->getCanvas()->getSprite();
  // Opacity and tint belong to the sprite that shows the canvas, not to the canvas pixels, so
  // clearing the pixels alone would leave the next picture dim and tinted.
  shown->setOpacity(10);
  shown->setColor(engine::Color3B(1, 2, 3));
  EXPECT_TRUE(node->resetCanvas());
  EXPECT_EQ(canvasAt(node, 16, 16), kClear);
  EXPECT_EQ(shown->getOpacity(), 255);
  EXPECT_EQ(shown->getColor(), engine::Color3B(255, 255, 255));
}

// The canvas holds only the picture's non-transparent box, and the painted
// picture still shows where an unfitted canvas would have shown it.
TEST_F(NodeFixture, TheCanvasFitsThePicturesBoxAndKeepsItsPlace) {
  engine::Image picture;
  ASSERT_TRUE(picture.initWithSize(40, 30));
  // A red block 10 wide and 6 high with its corner at (5, 2); the rest stays transparent, so the
  // box to fit is exactly 10 x 6.
  for (int y = 2; y < 8; ++y)
    for (int x = 5; x < 15; ++x) std::memcpy(picture.getData() + (y * 40 + x) * 4, &kRed.r, 4);
  std::string path = writePicture("block.png", picture);
  MyScribbleTouchNode* node = MyScribbleTouchNode::create(100, 60);
  // Asked for before useTarget fits the canvas and checked afterwards, so the setting has to
  // survive the change of size.
  node->getScribble()->antiAliasing(node->getCanvas());
  node->useTarget(path);
  EXPECT_EQ(node->getCanvas()->getPixelsWide(), 10);
  EXPECT_EQ(node->getCanvas()->getPixelsHigh(), 6);
  EXPECT_TRUE(node->getCanvas()->getTexture()->isAntiAlias());
  ASSERT_TRUE(node->useBrush(path, Scribble::Paint));
  node->paint(Vec2(0, 0));
  EXPECT_EQ(node->getTotalPixels(), 60);

  engine::RefPtr<engine::RenderTexture> shot(engine::RenderTexture::create(100, 60));
  node->setPosition(Vec2(50, 30));
  shot->beginWithClear(0, 0, 0, 0);
  shot->drawNode(node);
  shot->end();
  engine::Image back;
  ASSERT_TRUE(shot->readInto(back));
  // The picture's top-left corner lands at (30, 15) of the upright shot.
  int red = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 100; ++x) {
      // The 40 x 30 picture is centred on (50, 30), so its corner is at (50 - 20, 30 - 15). Adding
      // the block's own offset (5, 2) gives x from 35 to 45 and y from 17 to 23.
      bool inBlock = x >= 35 && x < 45 && y >= 17 && y < 23;
      Color4B c = gltest::pixelAt(back, x, y);
      EXPECT_EQ(c, inBlock ? kRed : kClear) << x << "," << y;
      red += c == kRed;
    }
  EXPECT_EQ(red, 60);
  node->m_percentCallback = [](float share) { EXPECT_EQ(share, 0.0f); };
  node->getPercentCallback(0);
}
