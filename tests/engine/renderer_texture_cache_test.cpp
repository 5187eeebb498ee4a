// Textures by file name: loaded once, looked up through the search paths;
// missing or damaged pictures give one log line naming them and null.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/director/Director.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "support/gl_context.h"

using namespace engine;

namespace {

// Loads pictures by name from a temporary directory and checks what the texture cache keeps,
// shares, drops and logs. The fixture makes that directory the only search path, and the tests
// write their own files into it, whole or damaged, before asking the cache for them. FileUtils and
// TextureCache are singletons, so TearDown() restores the paths and empties the cache for the next
// test. The worker tests call uploadFinished(true) before they look at the result of a decode.
class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gltest::sharedView();
    dir_ = gltest::tempDir();
    // Must be read before the next line replaces the paths, or TearDown() would have nothing to go
    // back to.
    savedPaths_ = FileUtils::getInstance()->getSearchPaths();
    FileUtils::getInstance()->setSearchPaths({dir_});
  }
  void TearDown() override {
    FileUtils::getInstance()->setSearchPaths(savedPaths_);
    TextureCache::getInstance()->removeAllTextures();
  }
  // The name is appended to dir_ as it stands, so dir_ has to end in a separator. A failed
  // ASSERT_TRUE leaves only this helper; the calling test goes on with the failure recorded.
  void writePicture(const std::string& name, Color4B c, int w = 4, int h = 4) {
    ASSERT_TRUE(gltest::columnsImage(w, h, {c}).saveToFile(dir_ + name, false));
  }
  // The stream is a temporary and closes at the end of the statement, so the file is complete when
  // the call returns. Binary mode keeps line ends in the bytes as they are.
  void writeBytes(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ + name, std::ios::binary) << bytes;
  }
  // A file that cannot be opened gives an empty string, not an error.
  std::string readBytes(const std::string& name) const {
    std::ifstream in(dir_ + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::string dir_;
  std::vector<std::string> savedPaths_;
};

}  // namespace

namespace {
// Counts lines, not hits: after a match the search resumes at the end of that line, so a name that
// appears twice in one message counts once. On a last line without a newline the position becomes
// npos and the loop ends.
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
  // The values stay within a byte: at i = 63 red is 252 and green is 66.
  for (int i = 0; i < 64; ++i)
    stripes.push_back(Color4B(uint8_t(i * 4), uint8_t(255 - i * 3), 90, 255));
  ASSERT_TRUE(gltest::columnsImage(256, 256, stripes).saveToFile(dir_ + "whole.jpg"));
  writeBytes("half.jpg", readBytes("whole.jpg").substr(0, readBytes("whole.jpg").size() * 3 / 4));
  writeBytes("cut.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "truncated jpeg");
  for (const char* name :
       {"nowhere.png", "garbage.png", "empty.png", "cut.png", "half.jpg", "cut.jpg"}) {
    gltest::LogCapture log;
    // Asked for twice with one log line allowed: the second failure has to be silent, yet still
    // return null.
    EXPECT_EQ(TextureCache::getInstance()->addImage(name), nullptr) << name;
    EXPECT_EQ(TextureCache::getInstance()->addImage(name), nullptr) << name;
    EXPECT_EQ(linesNaming(log.text(), name), 1u) << name << ": " << log.text();
  }
  // Failed loads must not leave entries behind.
  EXPECT_EQ(TextureCache::getInstance()->size(), 0u);
}

// The cache stays quiet about a repeated failure, but that must not block the name for good: once
// the file has changed, the same call has to load it.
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
  // The full path and the short name lead to one entry, so the size below stays 1.
  EXPECT_EQ(TextureCache::getInstance()->addImage(dir_ + "pic.png"), t);  // same file
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("pic.png"), t);
  EXPECT_EQ(TextureCache::getInstance()->size(), 1u);
}

TEST_F(TextureCacheTest, RemovingAnEntryLoadsTheRewrittenFile) {
  writePicture("canvas.png", {255, 0, 0, 255});
  // Holding the old texture keeps its address in use, so the new one cannot be created there and
  // the pointer comparison further down means something.
  RefPtr<Texture2D> old(TextureCache::getInstance()->addImage("canvas.png"));
  writePicture("canvas.png", {0, 255, 0, 255}, 8, 8);
  EXPECT_EQ(TextureCache::getInstance()->addImage("canvas.png"), old.get());  // still cached
  // Rewriting the file is not enough to refresh a loaded texture; the entry has to be removed
  // first. The new width of 8, where the old picture had 4, proves that the file was read again.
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
  // Until the pool is cleared, references waiting in it could make the loose texture look held,
  // and removeUnusedTextures() would keep it.
  AutoreleasePool::getInstance()->clear();  // as at the end of a frame
  TextureCache::getInstance()->removeUnusedTextures();
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("held.png"), held.get());
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("loose.png"), nullptr);
  TextureCache::getInstance()->removeTexture(held.get());
  EXPECT_EQ(TextureCache::getInstance()->size(), 0u);
}

// A picture decoded on a worker: the texture has its size at once, draws
// nothing until the upload, then shows the picture premultiplied.
TEST_F(TextureCacheTest, APictureDecodedOnAWorkerShowsOnceUploaded) {
  writePicture("big.png", {200, 100, 50, 128}, 64, 32);
  TextureCache* cache = TextureCache::getInstance();
  Texture2D* t = cache->addImage("big.png", TextureCache::Decode::OnWorker);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getPixelsWide(), 64);
  EXPECT_EQ(t->getPixelsHigh(), 32);
  EXPECT_EQ(cache->addImage("big.png"), t) << "one texture per file, pending or not";
  // Taken before the upload, so that the change of stamp can be seen. The damage tracking needs
  // such a change, because the quads themselves stay the same.
  uint64_t before = t->contentStamp();
  // Nothing is polled or retried afterwards: when this returns, the decode must be over and the
  // texture filled.
  cache->uploadFinished(true);
  EXPECT_EQ(cache->pendingCount(), 0u);
  ASSERT_TRUE(t->isLoaded());
  EXPECT_NE(t->contentStamp(), before) << "frames that showed it empty must redraw";

  RefPtr<RenderTexture> rt(RenderTexture::create(64, 32));
  rt->beginWithClear(0, 0, 0, 0);
  Renderer::getInstance()->drawQuad(gltest::makeQuad(0, 0, 64, 32), t, nullptr, BlendFunc::DISABLE);
  rt->end();
  Image back;
  ASSERT_TRUE(rt->readInto(back));
  // Premultiplying by alpha 128 gives 200 * 128 / 255 = 100.4, 50.2 and 25.1, so 100, 50 and 25,
  // with a tolerance of 1 for rounding.
  EXPECT_TRUE(gltest::near(gltest::pixelAt(back, 10, 10), Color4B(100, 50, 25, 128), 1))
      << gltest::str(gltest::pixelAt(back, 10, 10));
}

// Nobody asks for the upload: the frame loop brings the picture in by itself.
TEST_F(TextureCacheTest, TheFrameLoopUploadsWhatTheWorkersDecoded) {
  writePicture("later.png", {10, 20, 30, 255}, 32, 32);
  TextureCache* cache = TextureCache::getInstance();
  RefPtr<Texture2D> t(cache->addImage("later.png", TextureCache::Decode::OnWorker));
  ASSERT_NE(t.get(), nullptr);
  Director* director = Director::getInstance();
  // The worker runs in real time: frames go on until it is done, however
  // slow a loaded machine makes it (bounded, so a lost picture still ends).
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!t->isLoaded() && std::chrono::steady_clock::now() < until) {
    director->mainLoop(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(t->isLoaded());
  EXPECT_EQ(cache->pendingCount(), 0u);
}

// Backgrounds are JPEGs: their size comes from the frame header, found past
// the segments before it, so that they decode on a worker too; one whose
// header cannot be read is decoded at once and says why.
TEST_F(TextureCacheTest, AJpegDecodesOnAWorkerWithTheSizeFromItsFrameHeader) {
  ASSERT_TRUE(
      gltest::columnsImage(48, 24, {{30, 160, 90, 255}}).saveToFile(dir_ + "bg.jpg", false));
  std::string bytes = readBytes("bg.jpg");
  // A comment segment before the frame header, as editors write them.
  writeBytes("noted.jpg",
             bytes.substr(0, 2) + std::string("\xFF\xFE\0\x06note", 8) + bytes.substr(2));
  TextureCache* cache = TextureCache::getInstance();
  for (const char* name : {"bg.jpg", "noted.jpg"}) {
    SCOPED_TRACE(name);
    Texture2D* t = cache->addImage(name, TextureCache::Decode::OnWorker);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 48);
    EXPECT_EQ(t->getPixelsHigh(), 24);
    EXPECT_FALSE(t->isLoaded()) << "decoded on the worker, not now";
    cache->uploadFinished(true);
    ASSERT_TRUE(t->isLoaded());
    RefPtr<RenderTexture> rt(RenderTexture::create(48, 24));
    rt->beginWithClear(0, 0, 0, 0);
    Renderer::getInstance()->drawQuad(gltest::makeQuad(0, 0, 48, 24), t, nullptr,
                                      BlendFunc::DISABLE);
    rt->end();
    Image back;
    ASSERT_TRUE(rt->readInto(back));
    EXPECT_TRUE(gltest::near(gltest::pixelAt(back, 20, 10), Color4B(30, 160, 90, 255), 6))
        << gltest::str(gltest::pixelAt(back, 20, 10));
  }
  writeBytes("cut.jpg", bytes.substr(0, 20));
  gltest::LogCapture logs;
  EXPECT_EQ(cache->addImage("cut.jpg", TextureCache::Decode::OnWorker), nullptr);
  EXPECT_EQ(cache->pendingCount(), 0u) << "no size, no worker";
  EXPECT_TRUE(logs.contains("cut.jpg"));
}

TEST_F(TextureCacheTest, AWorkerThatCannotDecodeLeavesAnEmptyTextureAndALogLine) {
  writeBytes("broken.png",
             std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10", 24) + "garbage");
  gltest::LogCapture logs;
  RefPtr<Texture2D> t(
      TextureCache::getInstance()->addImage("broken.png", TextureCache::Decode::OnWorker));
  ASSERT_NE(t.get(), nullptr);
  TextureCache::getInstance()->uploadFinished(true);
  EXPECT_FALSE(t->isLoaded());
  EXPECT_TRUE(logs.contains("broken.png"));
  // Asked for again, it is damaged as if decoded at once: null, quietly.
  gltest::LogCapture again;
  EXPECT_EQ(TextureCache::getInstance()->addImage("broken.png", TextureCache::Decode::OnWorker),
            nullptr);
  EXPECT_FALSE(again.contains("broken.png"));
}

// A screen built while the last one fades out: its pictures decode on
// workers, so building it decodes nothing, yet it shows whole, and a
// picture drawn into a canvas before its upload is in the canvas.
TEST_F(TextureCacheTest, PicturesAskedForByNameDecodeAsSetAndArriveBeforeTheyAreNeeded) {
  writePicture("screen.png", {0, 200, 0, 255}, 64, 64);
  writePicture("brush.png", {0, 0, 200, 255}, 16, 16);
  TextureCache* cache = TextureCache::getInstance();
  auto was = cache->setDefaultDecode(TextureCache::Decode::OnWorker);
  RefPtr<Texture2D> screen(cache->addImage("screen.png"));
  RefPtr<Texture2D> brush(cache->addImage("brush.png"));
  EXPECT_EQ(cache->setDefaultDecode(was), TextureCache::Decode::OnWorker);
  ASSERT_NE(screen.get(), nullptr);
  EXPECT_FALSE(screen->isLoaded()) << "decoded while the screen was built";
  EXPECT_EQ(cache->pendingCount(), 2u);

  RefPtr<RenderTexture> rt(RenderTexture::create(16, 16));
  rt->beginWithClear(0, 0, 0, 0);
  Renderer::getInstance()->drawQuad(gltest::makeQuad(0, 0, 16, 16), brush.get(), nullptr,
                                    BlendFunc::DISABLE);
  rt->end();
  Image back;
  ASSERT_TRUE(rt->readInto(back));
  EXPECT_EQ(gltest::pixelAt(back, 8, 8), Color4B(0, 0, 200, 255)) << "the canvas has the brush";
  EXPECT_TRUE(screen->isLoaded());
  EXPECT_EQ(cache->addImage("screen.png", TextureCache::Decode::Now), screen.get());
}

// A picture decoded by the caller takes the file's place: loading the file
// by name then gives that texture, not a second decode.
TEST_F(TextureCacheTest, AnImageTheCallerDecodedStandsForItsFile) {
  writePicture("meal.png", {255, 0, 0, 255}, 8, 8);
  // 6 by 6 against the file's 8 by 8, so the width alone tells which picture the texture was made
  // from.
  Image mine = gltest::columnsImage(6, 6, {{0, 0, 255, 255}});
  TextureCache* cache = TextureCache::getInstance();
  Texture2D* t = cache->addImage(mine, "meal.png");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(cache->addImage("meal.png"), t);
  EXPECT_EQ(t->getPixelsWide(), 6) << "the caller's picture, not the file's";
  EXPECT_EQ(cache->addImage(gltest::columnsImage(3, 3, {{0, 255, 0, 255}}), "meal.png"), t)
      << "an existing entry is kept";
}
