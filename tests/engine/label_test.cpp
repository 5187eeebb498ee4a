// TrueType labels: size, wrapping, alignment and colour, read from their
// rendered pixels.
#include "engine/nodes/Label.h"

#include <gtest/gtest.h>

#include "engine/nodes/RenderTexture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "support/DamagedFont.h"
#include "support/gl_context.h"

using namespace engine;

namespace {

const char* kFont = "fonts/TITANONE-REGULAR.TTF";

// The label drawn at its place in a w x h canvas, over transparency.
Image drawn(Label* label, int w, int h) {
  // The canvas starts fully transparent, so alpha in the picture can come only from the label;
  // inkOf and solidInk rely on that. The read waits until end() has closed the drawing.
  RefPtr<RenderTexture> rt(RenderTexture::create(w, h));
  rt->beginWithClear(0, 0, 0, 0);
  rt->drawNode(label);
  rt->end();
  Image image;
  rt->readInto(image);
  return image;
}

// Bounding box of the pixels with any ink: {minX, minY, maxX, maxY}, rows
// counted from the top; all -1 when there is none.
struct Ink {
  int minX = -1, minY = -1, maxX = -1, maxY = -1;
};
// Rows are visited from the top, so the first inked row fixes minY and the latest one simply
// overwrites maxY. Columns start again at 0 in each row and need a real comparison.
Ink inkOf(const Image& image) {
  Ink ink;
  for (int y = 0; y < image.getHeight(); ++y) {
    for (int x = 0; x < image.getWidth(); ++x) {
      // Pixels less than half opaque do not count, so the faint rim of smoothed glyphs cannot
      // widen the box.
      if (gltest::pixelAt(image, x, y).a < 128) continue;
      if (ink.minX < 0 || x < ink.minX) ink.minX = x;
      if (ink.minY < 0) ink.minY = y;
      ink.maxX = std::max(ink.maxX, x);
      ink.maxY = y;
    }
  }
  return ink;
}

}  // namespace

TEST(Label, SizeFollowsTheTextOrTheDimensions) {
  gltest::sharedView();
  RefPtr<Label> label(Label::createWithTTF("Hello", kFont, 36));
  ASSERT_TRUE(label);
  Size one = label->getContentSize();
  EXPECT_GT(one.width, 36);
  EXPECT_GE(one.height, 36);
  label->setString("Hello Hello");
  EXPECT_GT(label->getContentSize().width, one.width * 1.5f);
  label->setFontSize(72);
  // Twice the font size should give about twice the height; 1.8 leaves room for rounding in the
  // font's metrics.
  EXPECT_GE(label->getContentSize().height, one.height * 1.8f);
  label->setDimensions(300, 120);
  EXPECT_EQ(label->getContentSize(), Size(300, 120));
  // Fixed dimensions win over the text, even an empty one. Only when they go back to 0 does the
  // empty string decide the size.
  label->setString("");
  EXPECT_EQ(label->getContentSize(), Size(300, 120));
  label->setDimensions(0, 0);
  EXPECT_EQ(label->getContentSize(), Size(0, 0));
}

TEST(Label, LongTextWrapsAtTheWidth) {
  gltest::sharedView();
  RefPtr<Label> line(Label::createWithTTF("one two three four five six", kFont, 30));
  // A height of 0 leaves that side open: the width stays at 160 and the height grows with the
  // lines.
  RefPtr<Label> wrapped(
      Label::createWithTTF("one two three four five six", kFont, 30, Size(160, 0)));
  ASSERT_TRUE(line && wrapped);
  EXPECT_GT(line->getContentSize().width, 160);
  EXPECT_EQ(wrapped->getContentSize().width, 160);
  EXPECT_GE(wrapped->getContentSize().height, 3 * line->getContentSize().height);
  // Explicit breaks count too; a word wider than the box is broken.
  RefPtr<Label> broken(Label::createWithTTF("a\nb\nWWWWWWWWWWWWWWWW", kFont, 30, Size(100, 0)));
  ASSERT_TRUE(broken);
  // "a" and "b" take a line each, and the long word needs at least two at a width of 100, which
  // makes four.
  EXPECT_GE(broken->getContentSize().height, 4 * line->getContentSize().height);
}

TEST(Label, AlignmentPlacesTheTextInsideItsBox) {
  gltest::sharedView();
  struct Case {
    TextHAlignment h;
    TextVAlignment v;
    // Where the ink's centre must fall: 0 = first third, 1 = middle, 2 = last.
    int column, row;
  } cases[] = {
      {TextHAlignment::LEFT, TextVAlignment::TOP, 0, 0},
      {TextHAlignment::CENTER, TextVAlignment::CENTER, 1, 1},
      {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 2, 2},
      {TextHAlignment::CENTER, TextVAlignment::TOP, 1, 0},
  };
  for (const Case& c : cases) {
    RefPtr<Label> label(Label::createWithTTF("Hi", kFont, 30, Size(300, 150), c.h, c.v));
    ASSERT_TRUE(label);
    // Centred here, the 300 x 150 box covers the canvas exactly, so thirds of the canvas are
    // thirds of the box.
    label->setPosition(150, 75);
    Ink ink = inkOf(drawn(label.get(), 300, 150));
    // Without this check a blank picture could pass the first case: its centre would be -1, and -1
    // / 100 is 0 in integer division.
    ASSERT_GE(ink.minX, 0);
    int cx = (ink.minX + ink.maxX) / 2, cy = (ink.minY + ink.maxY) / 2;
    // Each third is 100 pixels wide and 50 high, so a centre at x = 150 gives column 150 / 100 =
    // 1.
    EXPECT_EQ(cx / 100, c.column) << "x centre " << cx;
    EXPECT_EQ(cy / 50, c.row) << "y centre " << cy;
  }
}

TEST(Label, TextColourAndNodeColourBothShow) {
  gltest::sharedView();
  RefPtr<Label> label(Label::createWithTTF("MMMM", kFont, 48));
  ASSERT_TRUE(label);
  label->setTextColor(Color4B(255, 200, 0, 255));
  // With its bottom-left corner at the origin the label fills a canvas of its own size.
  label->setAnchorPoint(Vec2(0, 0));
  int w = int(label->getContentSize().width), h = int(label->getContentSize().height);
  // Takes the first fully opaque pixel, since a glyph's soft edge would hold a weakened colour.
  // The transparent fallback equals neither expected colour, so missing ink fails the test.
  auto solidInk = [&](const Image& image) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        Color4B p = gltest::pixelAt(image, x, y);
        if (p.a == 255) return p;
      }
    }
    return Color4B(0, 0, 0, 0);
  };
  EXPECT_EQ(solidInk(drawn(label.get(), w, h)), Color4B(255, 200, 0, 255));
  label->setColor(Color3B(0, 255, 255));  // tint multiplies: only green survives
  // Per channel: red 255 x 0 / 255 = 0, green 200 x 255 / 255 = 200, blue 0 x 255 / 255 = 0.
  EXPECT_EQ(solidInk(drawn(label.get(), w, h)), Color4B(0, 200, 0, 255));
}

TEST(Label, MissingFontGivesALogLineAndNull) {
  gltest::sharedView();
  gltest::LogCapture log;
  EXPECT_EQ(Label::createWithTTF("x", "fonts/NoSuchFont.ttf", 20), nullptr);
  EXPECT_TRUE(log.contains("NoSuchFont.ttf"));
  // A file that is not a font.
  std::string dir = gltest::tempDir();
  // A real picture is written so that the path exists and the refusal must come from the contents.
  ASSERT_TRUE(gltest::columnsImage(2, 2, {{1, 2, 3, 255}}).saveToFile(dir + "fake.ttf.png"));
  EXPECT_EQ(Label::createWithTTF("x", dir + "fake.ttf.png", 20), nullptr);
  EXPECT_TRUE(log.contains("cannot open font"));
}

// A font whose outlines are gone opens and draws nothing; one cut at its
// head does not open. Either way the label says so in the log and draws its
// words with the fallback font, so a notice is never empty.
TEST(Label, ADamagedFontIsLoggedAndTheWordsDrawnWithTheFallback) {
  gltest::sharedView();
  const std::string whole = FileUtils::getInstance()->getStringFromFile(kFont);
  ASSERT_GT(whole.size(), 4000u);
  const std::string dir = gltest::tempDir();
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {{"no-outlines.ttf", testing_support::withoutOutlines(whole)},
                        {"head-only.ttf", whole.substr(0, 2000)}};
  Label::setFallbackFont(kFont);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + c.name;
    ASSERT_TRUE(FileUtils::writeStringToFile(c.bytes, path));
    gltest::LogCapture log;
    // As a notice makes it: empty first, then its words.
    RefPtr<Label> label(Label::createWithTTF("", path, 36, Size(300, 100), TextHAlignment::CENTER,
                                             TextVAlignment::TOP));
    ASSERT_TRUE(label);
    label->setString("Hello there");
    EXPECT_GE(inkOf(drawn(label.get(), 300, 100)).maxX, 0) << "the words show";
    EXPECT_TRUE(log.contains(path)) << "the log names the damaged font";
    EXPECT_TRUE(log.contains("drawing with")) << "and what it drew with instead";
    EXPECT_EQ(label->getFontPath(), FileUtils::getInstance()->fullPathForFilename(kFont));
  }
  Label::setFallbackFont("");
  gltest::LogCapture log;
  EXPECT_EQ(Label::createWithTTF("x", dir + "head-only.ttf", 20), nullptr) << "no fallback set";
  RefPtr<Label> blank(Label::createWithTTF("", dir + "no-outlines.ttf", 36, Size(300, 100)));
  ASSERT_TRUE(blank);
  blank->setString("Hello there");
  EXPECT_TRUE(log.contains("draws nothing")) << "logged even where nothing can be done";
}
