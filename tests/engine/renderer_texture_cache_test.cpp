// Textures by file name: loaded once, looked up through the search paths;
// missing or damaged pictures give one log line naming them and null.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "support/gl_context.h"

using namespace engine;

namespace {

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gltest::sharedView();
    dir_ = gltest::tempDir();
    savedPaths_ = FileUtils::getInstance()->getSearchPaths();
    FileUtils::getInstance()->setSearchPaths({dir_});
  }
  void TearDown() override {
    FileUtils::getInstance()->setSearchPaths(savedPaths_);
    TextureCache::getInstance()->removeAllTextures();
  }
  void writePicture(const std::string& name, Color4B c, int w = 4, int h = 4) {
    ASSERT_TRUE(gltest::columnsImage(w, h, {c}).saveToFile(dir_ + name, false));
  }
  void writeBytes(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ + name, std::ios::binary) << bytes;
  }
  std::string readBytes(const std::string& name) const {
    std::ifstream in(dir_ + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::string dir_;
  std::vector<std::string> savedPaths_;
};

}  // namespace

namespace {
size_t linesNaming(const std::string& text, const std::string& name) {
  size_t lines = 0;
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
    ++lines;
    at = text.find('\n', at);
  }
  return lines;
}
}  // namespace

TEST_F(TextureCacheTest, MissingOrDamagedPictureIsNamedOnceAndGivesNull) {
  writeBytes("garbage.png", "this is not a picture at all");
  writeBytes("empty.png", "");
  // A real PNG and a real JPEG cut in half: the JPEG would read on as grey.
  writePicture("whole.png", {1, 2, 3, 255}, 64, 64);
  writeBytes("cut.png", readBytes("whole.png").substr(0, readBytes("whole.png").size() / 2));
  std::vector<Color4B> stripes;
  for (int i = 0; i < 64; ++i) stripes.push_back(Color4B(uint8_t(i * 4), uint8_t(255 - i * 3), 90, 255));
  ASSERT_TRUE(gltest::columnsImage(256, 256, stripes).saveToFile(dir_ + "whole.jpg"));
  writeBytes("half.jpg", readBytes("whole.jpg").substr(0, readBytes("whole.jpg").size() * 3 / 4));
  writeBytes("cut.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "truncated jpeg");
  for (const char* name :
       {"nowhere.png", "garbage.png", "empty.png", "cut.png", "half.jpg", "cut.jpg"}) {
    gltest::LogCapture log;
    EXPECT_EQ(TextureCache::getInstance()->addImage(name), nullptr) << name;
    EXPECT_EQ(TextureCache::getInstance()->addImage(name), nullptr) << name;
    EXPECT_EQ(linesNaming(log.text(), name), 1u) << name << ": " << log.text();
  }
  EXPECT_EQ(TextureCache::getInstance()->size(), 0u);
}

TEST_F(TextureCacheTest, ADamagedPictureLoadsOnceItIsWrittenWhole) {
  writeBytes("later.png", "not yet");
  EXPECT_EQ(TextureCache::getInstance()->addImage("later.png"), nullptr);
  writePicture("later.png", {9, 9, 9, 255}, 5, 7);
  Texture2D* t = TextureCache::getInstance()->addImage("later.png");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getPixelsWide(), 5);
}

TEST_F(TextureCacheTest, LoadsOncePerFileThroughTheSearchPaths) {
  writePicture("pic.png", {10, 20, 30, 255}, 6, 3);
  Texture2D* t = TextureCache::getInstance()->addImage("pic.png");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getPixelsWide(), 6);
  EXPECT_EQ(t->getPixelsHigh(), 3);
  EXPECT_EQ(TextureCache::getInstance()->addImage("pic.png"), t);
  EXPECT_EQ(TextureCache::getInstance()->addImage(dir_ + "pic.png"), t);  // same file
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("pic.png"), t);
  EXPECT_EQ(TextureCache::getInstance()->size(), 1u);
}

TEST_F(TextureCacheTest, RemovingAnEntryLoadsTheRewrittenFile) {
  writePicture("canvas.png", {255, 0, 0, 255});
  RefPtr<Texture2D> old(TextureCache::getInstance()->addImage("canvas.png"));
  writePicture("canvas.png", {0, 255, 0, 255}, 8, 8);
  EXPECT_EQ(TextureCache::getInstance()->addImage("canvas.png"), old.get());  // still cached
  TextureCache::getInstance()->removeTextureForKey("canvas.png");
  Texture2D* fresh = TextureCache::getInstance()->addImage("canvas.png");
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, old.get());
  EXPECT_EQ(fresh->getPixelsWide(), 8);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesSomeoneHolds) {
  writePicture("held.png", {1, 1, 1, 255});
  writePicture("loose.png", {2, 2, 2, 255});
  RefPtr<Texture2D> held(TextureCache::getInstance()->addImage("held.png"));
  TextureCache::getInstance()->addImage("loose.png");
  AutoreleasePool::getInstance()->clear();  // as at the end of a frame
  TextureCache::getInstance()->removeUnusedTextures();
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("held.png"), held.get());
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("loose.png"), nullptr);
  TextureCache::getInstance()->removeTexture(held.get());
  EXPECT_EQ(TextureCache::getInstance()->size(), 0u);
}
