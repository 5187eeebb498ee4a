// Favourite pictures on a real storage directory.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FavoriteManager.h"
#include "FileUtility.h"
#include "Harness.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Image.h"
#include "engine/renderer/RenderTexture.h"

using namespace engine;
using testing_support::Harness;

namespace {
struct PngHeader {
  unsigned width = 0, height = 0;
  int bitDepth = 0, colourType = -1;
};

PngHeader readPngHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char b[33] = {};
  in.read(reinterpret_cast<char*>(b), sizeof b);
  PngHeader h;
  if (!in || b[1] != 'P' || b[12] != 'I') return h;
  h.width = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
  h.height = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
  h.bitDepth = b[24];
  h.colourType = b[25];  // 2 = RGB without alpha
  return h;
}

std::vector<std::string> listDir(const std::string& dir) {
  std::vector<std::string> out;
  FavoriteManager::getInstance()->getFilesPathByDir(dir, out);
  return out;
}

void touch(const std::string& path) { std::ofstream(path) << "x"; }

class FavoriteStorageTest : public ::testing::Test {
 protected:
  Harness h_;
  std::string fav() const { return h_.storage() + "/plattery/fav"; }
  RenderTexture* canvas() {
    RenderTexture* rt = RenderTexture::create(640, 960);
    rt->beginWithClear(1, 0.5f, 0, 1);
    rt->end();
    return rt;
  }
  bool save() {
    bool result = false, called = false;
    FavoriteManager::getInstance()->saveToFavorite(
        canvas(), [&](bool ok) { called = true; result = ok; }, "plattery");
    EXPECT_TRUE(called);  // synchronous
    return result;
  }
};
}  // namespace

TEST_F(FavoriteStorageTest, FirstSaveCreatesTheLayoutWithOnePairOfPngFiles) {
  ASSERT_TRUE(save());
  EXPECT_TRUE(FileUtility::is_dir(h_.storage() + "plattery"));
  std::vector<std::string> big = listDir(fav()), small = listDir(fav() + "/thumbnail");
  ASSERT_EQ(big.size(), 1u);
  ASSERT_EQ(small.size(), 1u);
  std::string name = big[0].substr(big[0].find_last_of('/') + 1);
  EXPECT_EQ(small[0].substr(small[0].find_last_of('/') + 1), name);
  PngHeader full = readPngHeader(big[0]), thumb = readPngHeader(small[0]);
  EXPECT_EQ(full.width, 640u);
  EXPECT_EQ(full.height, 960u);
  EXPECT_EQ(thumb.width, 416u);
  EXPECT_EQ(thumb.height, 624u);
  EXPECT_EQ(full.bitDepth, 8);
  EXPECT_EQ(full.colourType, 2);
  EXPECT_EQ(thumb.colourType, 2);
  for (const std::string& path : {big[0], small[0]}) {
    Image image;
    ASSERT_TRUE(image.initWithImageFile(path));
    const uint8_t* px = image.getData() + (size_t(image.getHeight() / 2) * image.getWidth() + 3) * 4;
    EXPECT_EQ(px[0], 255) << path;  // the canvas's orange, edge to edge
    EXPECT_NEAR(px[1], 128, 1) << path;
    EXPECT_EQ(px[2], 0) << path;
  }
}

TEST_F(FavoriteStorageTest, SavesInTheSameMillisecondKeepBothFavourites) {
  // Every name of the next few seconds is taken, half by a picture and half
  // by a thumbnail alone, as if earlier saves had come in the same moments.
  FileUtility::createDirectory(h_.storage() + "/plattery");
  FileUtility::createDirectory(fav());
  FileUtility::createDirectory(fav() + "/thumbnail");
  const long long now = FavoriteManager::currentMilliseconds();
  const int taken = 5000;
  auto occupant = [&](long long n) {
    return fav() + (n % 2 ? "/thumbnail/" : "/") + std::to_string(n) + ".png";
  };
  for (long long n = now; n < now + taken; ++n) touch(occupant(n));
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(save());
  ASSERT_LT(FavoriteManager::currentMilliseconds(), now + taken) << "the saves took too long";
  for (long long n = now; n < now + taken; ++n) {
    std::ifstream in(occupant(n));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(text, "x") << occupant(n) << " was written over";
  }
  std::vector<std::string> pictures, thumbs;
  FavoriteManager::getInstance()->obtainFavoritePaths(pictures, thumbs, "plattery");
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(thumbs.size(), 2u);
  EXPECT_NE(pictures[0], pictures[1]);
}

TEST_F(FavoriteStorageTest, AThumbnailThatCannotBeWrittenReportsFalseAndKeepsTheFullPicture) {
  FileUtility::createDirectory(h_.storage() + "/plattery");
  FileUtility::createDirectory(fav());
  touch(fav() + "/thumbnail");  // a file where the directory should be
  EXPECT_FALSE(save());
  EXPECT_EQ(listDir(fav()).size(), 1u);
}

TEST_F(FavoriteStorageTest, ListingTakesPngAndJpgFilesOnly) {
  EXPECT_TRUE(listDir(fav()).empty());  // never saved
  std::vector<std::string> p, t;
  FavoriteManager::getInstance()->obtainFavoritePaths(p, t, "plattery");
  EXPECT_TRUE(p.empty());
  EXPECT_TRUE(t.empty());
  FileUtility::createDirectory(h_.storage() + "/plattery");
  FileUtility::createDirectory(fav());
  FileUtility::createDirectory(fav() + "/thumbnail");
  FileUtility::createDirectory(fav() + "/folder.png");
  for (const char* n : {"a.png", "b.jpg", "c.PNG", "d.jpeg", "e.txt"}) touch(fav() + "/" + n);
  std::vector<std::string> names;
  for (const std::string& path : listDir(fav())) names.push_back(path.substr(path.find_last_of('/') + 1));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.png", "b.jpg"}));
}

TEST_F(FavoriteStorageTest, PairsAreMadeByNameSoAStrayFileShiftsNothing) {
  FileUtility::createDirectory(h_.storage() + "/plattery");
  FileUtility::createDirectory(fav());
  FileUtility::createDirectory(fav() + "/thumbnail");
  for (const char* n : {"100.png", "200.png", "300.png"}) touch(fav() + "/" + n);
  for (const char* n : {"100.png", "150.png", "300.png"}) touch(fav() + "/thumbnail/" + n);
  std::vector<std::string> pictures, thumbs;
  FavoriteManager::getInstance()->obtainFavoritePaths(pictures, thumbs, "plattery");
  ASSERT_EQ(pictures.size(), 2u);
  ASSERT_EQ(thumbs.size(), 2u);
  EXPECT_EQ(pictures[0], fav() + "/100.png");
  EXPECT_EQ(thumbs[0], fav() + "/thumbnail/100.png");
  EXPECT_EQ(pictures[1], fav() + "/300.png");
  EXPECT_EQ(thumbs[1], fav() + "/thumbnail/300.png");
  FavoriteManager::getInstance()->deleteFile(thumbs[1]);
  FavoriteManager::getInstance()->deleteFile(pictures[1]);
  EXPECT_FALSE(FileUtility::is_file(fav() + "/300.png"));
  EXPECT_TRUE(FileUtility::is_file(fav() + "/200.png"));
}
