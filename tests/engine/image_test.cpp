// Image files: decoding PNG and JPEG, saving PNG with or without alpha and
// JPEG, and failing cleanly.
#include "engine/platform/Image.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>

#include "support/gl_context.h"

using namespace engine;

namespace {

// Saves pictures to a temporary folder, loads them back and compares pixels, for PNG with and
// without alpha and for JPEG. The file's extension picks the format, and the second argument of
// saveToFile() says whether alpha is dropped. Exact comparison is used where the format loses
// nothing and a small tolerance where it does or where alpha is divided out. The failure tests
// also check that something was logged and, through exists(), that a failed save left no file
// behind.
bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Four columns of 10 pixels, with alpha 255, 128, 0 and 255. The third keeps its blue under zero
// alpha, which shows whether hidden colour survives.
Image fourColours() {
  return gltest::columnsImage(
      40, 30, {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {250, 200, 100, 255}});
}

}  // namespace

TEST(ImageFiles, PngKeepsEveryPixelWithAlphaAndDropsItWithout) {
  std::string dir = gltest::tempDir();
  Image source = fourColours();
  ASSERT_TRUE(source.saveToFile(dir + "rgba.png", false));
  // The extension is in capitals on purpose: its case must not matter.
  ASSERT_TRUE(source.saveToFile(dir + "rgb.PNG", true));
  Image rgba, rgb;
  ASSERT_TRUE(rgba.initWithImageFile(dir + "rgba.png"));
  ASSERT_TRUE(rgb.initWithImageFile(dir + "rgb.PNG"));
  ASSERT_EQ(rgba.getWidth(), 40);
  ASSERT_EQ(rgba.getHeight(), 30);
  // Compares all bytes, so the colour below zero alpha has to come back as well.
  EXPECT_EQ(0, std::memcmp(rgba.getData(), source.getData(), source.getDataLen()));
  EXPECT_FALSE(rgba.isPremultipliedAlpha());
  // One sample from each column.
  for (int x : {0, 15, 25, 35}) {
    Color4B want = gltest::pixelAt(source, x, 7);
    // Alpha is dropped, not blended in: (0, 0, 255, 0) comes back as (0, 0, 255, 255).
    want.a = 255;
    EXPECT_EQ(gltest::pixelAt(rgb, x, 7), want) << x;
  }
}

// Noise does not compress: the encoder's output bound and odd row lengths.
TEST(ImageFiles, NoiseOfAnOddWidthSurvivesTheRoundTripBitForBit) {
  std::string dir = gltest::tempDir();
  Image noise;
  // An RGB row is 333 * 3 = 999 bytes, not a multiple of four, so any padding of rows would shift
  // the picture.
  ASSERT_TRUE(noise.initWithSize(333, 77));
  uint32_t seed = 12345;
  for (size_t i = 0; i < noise.getDataLen(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    // Takes the top byte, because the low bits of such a generator repeat after a short period.
    // The fixed seed gives the same noise on each run.
    noise.getData()[i] = uint8_t(seed >> 24);
  }
  for (bool rgb : {false, true}) {
    std::string path = dir + (rgb ? "noise-rgb.png" : "noise.png");
    ASSERT_TRUE(noise.saveToFile(path, rgb));
    Image back;
    ASSERT_TRUE(back.initWithImageFile(path));
    ASSERT_EQ(back.getWidth(), 333);
    ASSERT_EQ(back.getHeight(), 77);
    size_t differ = 0;
    for (size_t i = 0; i < back.getDataLen(); ++i) {
      // Every fourth byte is alpha, which reads as 255 when it was not saved.
      uint8_t want = rgb && i % 4 == 3 ? 255 : noise.getData()[i];
      // Counted rather than checked one by one: a broken picture gives one message, not up to
      // 102564.
      differ += back.getData()[i] != want;
    }
    EXPECT_EQ(differ, 0u) << path;
  }
}

TEST(ImageFiles, PremultipliedPixelsAreSavedStraightWhenAlphaIsKept) {
  std::string dir = gltest::tempDir();
  // Four pixels, row by row: half transparent, fully transparent, white and opaque.
  const uint8_t px[] = {100, 50, 25, 128, 0, 0, 0, 0, 255, 255, 255, 255, 10, 20, 30, 255};
  Image image;
  ASSERT_TRUE(image.initWithRawData(px, 2, 2, true));
  ASSERT_TRUE(image.saveToFile(dir + "p.png", false));
  Image back;
  ASSERT_TRUE(back.initWithImageFile(dir + "p.png"));
  // Colour is divided by alpha again: 100 * 255 / 128 = 199.2, 50 gives 99.6 and 25 gives 49.8.
  // The tolerance of 1 allows for rounding.
  EXPECT_TRUE(gltest::near(gltest::pixelAt(back, 0, 0), {199, 100, 50, 128}, 1))
      << gltest::str(gltest::pixelAt(back, 0, 0));
  // Zero alpha cannot be divided by; the pixel stays zero.
  EXPECT_EQ(gltest::pixelAt(back, 1, 0), Color4B(0, 0, 0, 0));
  EXPECT_EQ(gltest::pixelAt(back, 1, 1), Color4B(10, 20, 30, 255));
}

TEST(ImageFiles, JpegRoundTripIsCloseAndOpaque) {
  std::string dir = gltest::tempDir();
  Image source = gltest::columnsImage(64, 32, {{200, 40, 40, 255}, {40, 200, 40, 255}});
  for (const char* name : {"a.jpg", "b.jpeg"}) {
    ASSERT_TRUE(source.saveToFile(dir + name)) << name;
    Image back;
    ASSERT_TRUE(back.initWithImageFile(dir + name)) << name;
    ASSERT_EQ(back.getWidth(), 64);
    // JPEG loses detail, most of all near edges, so the samples lie well away from the border at x
    // = 32.
    EXPECT_TRUE(gltest::near(gltest::pixelAt(back, 10, 10), {200, 40, 40, 255}, 6));
    EXPECT_TRUE(gltest::near(gltest::pixelAt(back, 50, 20), {40, 200, 40, 255}, 6));
  }
}

TEST(ImageFiles, OtherPngColourTypesDecodeToRgba) {
  std::string dir = gltest::tempDir();
  const uint8_t gray[] = {0, 128, 255, 64};
  png_image out;
  // libpng requires the structure to be zeroed and its version set before use.
  std::memset(&out, 0, sizeof(out));
  out.version = PNG_IMAGE_VERSION;
  out.width = 2;
  out.height = 2;
  out.format = PNG_FORMAT_GRAY;
  // Written with libpng directly, so the grey file does not depend on Image's own encoder. The row
  // stride of 0 means rows without padding.
  ASSERT_TRUE(png_image_write_to_file(&out, (dir + "gray.png").c_str(), 0, gray, 0, nullptr));
  Image back;
  ASSERT_TRUE(back.initWithImageFile(dir + "gray.png"));
  // The second grey byte, 128, is repeated in all three colours and alpha is filled in as 255.
  EXPECT_EQ(gltest::pixelAt(back, 1, 0), Color4B(128, 128, 128, 255));
  EXPECT_EQ(gltest::pixelAt(back, 1, 1), Color4B(64, 64, 64, 255));
}

TEST(ImageFiles, FailedWritesReturnFalseAndLeaveNothing) {
  std::string dir = gltest::tempDir();
  Image image = fourColours();
  Image empty;
  struct Case {
    const Image* image;
    std::string path;
  } cases[] = {
      {&image, dir + "no/such/dir/x.png"}, {&image, dir + "no/such/dir/x.jpg"},
      {&image, dir + "unknown.bmp"},       {&image, dir + "noextension"},
      {&empty, dir + "empty.png"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so one failure's message cannot satisfy the next check.
    gltest::LogCapture log;
    EXPECT_FALSE(c.image->saveToFile(c.path)) << c.path;
    EXPECT_FALSE(log.text().empty()) << c.path;
    EXPECT_FALSE(exists(c.path)) << c.path;
    // A half-written file must not stay beside the target either.
    EXPECT_FALSE(exists(c.path + ".part")) << c.path;
  }
}

TEST(ImageFiles, SavingReplacesAnExistingFileWhole) {
  std::string dir = gltest::tempDir();
  std::string path = dir + "again.png";
  // The temporary stream closes at the end of this statement, so the old bytes are on disk before
  // the save.
  std::ofstream(path) << "old contents that are not a picture";
  ASSERT_TRUE(fourColours().saveToFile(path, false));
  EXPECT_FALSE(exists(path + ".part"));
  Image back;
  ASSERT_TRUE(back.initWithImageFile(path));
  EXPECT_EQ(back.getWidth(), 40);
}

TEST(ImageFiles, CorruptOrMissingFilesFailWithALogLine) {
  std::string dir = gltest::tempDir();
  std::ofstream(dir + "text.png") << "hello";
  // Just the eight signature bytes: the file passes as a PNG at first and ends before its header.
  // Binary mode keeps the line-end bytes as they are.
  std::ofstream(dir + "header.png", std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8);
  const char* names[] = {"missing.png", "text.png", "header.png"};
  for (const char* name : names) {
    gltest::LogCapture log;
    Image image;
    EXPECT_FALSE(image.initWithImageFile(dir + name)) << name;
    EXPECT_TRUE(log.contains(name)) << log.text();
    // A failed load leaves the image empty, with no partly decoded pixels.
    EXPECT_EQ(image.getDataLen(), 0u);
  }
  Image bad;
  EXPECT_FALSE(bad.initWithSize(0, 10));
  // The size is valid here; the missing pixel data alone must make it fail.
  EXPECT_FALSE(bad.initWithRawData(nullptr, 2, 2));
}
