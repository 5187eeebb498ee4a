// Favourite pictures on a real storage directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "FavoriteManager.h"
#include "FavoriteStorageWorker.h"
#include "Harness.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "gl_context.h"
#include "utils/FileUtility.h"

using namespace engine;
using testing_support::Harness;

namespace {
struct PngHeader {
  unsigned width = 0, height = 0;
  int bitDepth = 0, colourType = -1;
};

// Reads the 33 bytes a PNG starts with: 8 of signature, then the IHDR chunk of 4 length, 4 type,
// 13 data and 4 checksum bytes. A missing or shorter file, or one without these two letters,
// returns the defaults, whose colour type -1 fails the comparisons.
PngHeader readPngHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char b[33] = {};
  in.read(reinterpret_cast<char*>(b), sizeof b);
  PngHeader h;
  if (!in || b[1] != 'P' || b[12] != 'I') return h;
  // PNG stores numbers with the high byte first. A width of 640 is 0x0280, so b[18] is 2 and b[19]
  // is 128: 2 * 256 + 128.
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

// The one byte is no picture, so such a file takes up a name but cannot be decoded. Whatever the
// path held before is replaced.
void touch(const std::string& path) { std::ofstream(path) << "x"; }

// The manager and the worker are singletons that outlive a test. A hook or replaced system calls
// that refer to a test's locals have to be taken off before those locals go.
class FavoriteStorageTest : public ::testing::Test {
 protected:
  Harness h_;
  std::string fav() const { return h_.storage() + "/plattery/fav"; }
  // Red 1, green 0.5 and blue 0 come back from the decoded files as 255, about 128 and 0. 640 by
  // 960 at 0.65 gives the 416 by 624 thumbnail.
  RenderTexture* canvas() {
    RenderTexture* rt = RenderTexture::create(640, 960);
    rt->beginWithClear(1, 0.5f, 0, 1);
    rt->end();
    return rt;
  }
  // Runs one save to its end and returns what the callback was told. saveToFavorite only hands the
  // work over; the callback has run once finishAll is back. The lambda refers to locals of this
  // function, so finishAll must come before the return.
  bool save() {
    bool result = false, called = false;
    FavoriteManager::getInstance()->saveToFavorite(
        canvas(),
        [&](bool ok) {
          called = true;
          result = ok;
        },
        "plattery");
    EXPECT_FALSE(called) << "the notice waits for the disk";
    FavoriteStorageWorker::getInstance()->finishAll();
    EXPECT_TRUE(called);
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
    // Picks the fourth pixel of the middle row, 4 bytes to a pixel: byte (480 * 640 + 3) * 4 =
    // 1228812 in the full picture, (312 * 416 + 3) * 4 = 519180 in the thumbnail. So near the left
    // edge a border would show.
    const uint8_t* px =
        image.getData() + (size_t(image.getHeight() / 2) * image.getWidth() + 3) * 4;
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
  // Odd numbers go to the thumbnails and even ones to the pictures, so a number ending in 7 is
  // taken only as a thumbnail. A save has to find a name that is free in both places.
  auto occupant = [&](long long n) {
    return fav() + (n % 2 ? "/thumbnail/" : "/") + std::to_string(n) + ".png";
  };
  for (long long n = now; n < now + taken; ++n) touch(occupant(n));
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(save());
  // The taken names run out after 5000 ms. A save later than that could find a free name without
  // searching, and the test would prove nothing.
  ASSERT_LT(FavoriteManager::currentMilliseconds(), now + taken) << "the saves took too long";
  for (long long n = now; n < now + taken; ++n) {
    std::ifstream in(occupant(n));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(text, "x") << occupant(n) << " was written over";
  }
  std::vector<std::string> pictures, thumbs;
  FavoriteManager::getInstance()->obtainFavoritePaths(pictures, thumbs, "plattery");
  // The 2500 lone pictures and 2500 lone thumbnails have no partner and are not listed, which
  // leaves the two saved pairs.
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(thumbs.size(), 2u);
  EXPECT_NE(pictures[0], pictures[1]);
}

TEST_F(FavoriteStorageTest, AThumbnailThatCannotBeWrittenReportsFalseAndKeepsNeitherPicture) {
  FileUtility::createDirectory(h_.storage() + "/plattery");
  FileUtility::createDirectory(fav());
  touch(fav() + "/thumbnail");  // a file where the directory should be
  EXPECT_FALSE(save());
  EXPECT_TRUE(listDir(fav()).empty());
  std::vector<std::string> parts;
  // listDir would pass over a temporary file because of its ending, so this walks the raw
  // directory. Only the file the test put there may be left.
  for (const auto& e : std::filesystem::directory_iterator(fav())) parts.push_back(e.path());
  EXPECT_EQ(parts, std::vector<std::string>{fav() + "/thumbnail"}) << "no temporary file stays";
}

TEST_F(FavoriteStorageTest, KeptOnlyOnceThePlatformsStorageTakesItAndARefusalLeavesNothing) {
  // As the browser's storage answers: later, after the files are written.
  std::function<void(bool)> answer;
  // The hook stores the answer function instead of calling it, which leaves the save open until
  // the test decides. It writes to a local by reference, so it is removed at the end.
  FileUtils::getInstance()->setKeepHook([&](std::function<void(bool)> done) { answer = done; });
  // The refusal goes first: it has to leave both directories empty, and the acceptance after it
  // then counts from zero to one.
  for (bool accepted : {false, true}) {
    SCOPED_TRACE(accepted ? "accepted" : "refused");
    // Starts as the opposite of the expected answer, so a result that was never set cannot match.
    bool result = !accepted, called = false;
    FavoriteManager::getInstance()->saveToFavorite(
        canvas(),
        [&](bool ok) {
          called = true;
          result = ok;
        },
        "plattery");
    FavoriteStorageWorker::getInstance()->finishAll();
    ASSERT_TRUE(answer) << "the storage was never asked";
    EXPECT_FALSE(called) << "reported before the storage answered";
    answer(accepted);
    answer = nullptr;
    EXPECT_TRUE(called);
    EXPECT_EQ(result, accepted);
    EXPECT_EQ(listDir(fav()).size(), accepted ? 1u : 0u);
    EXPECT_EQ(listDir(fav() + "/thumbnail").size(), accepted ? 1u : 0u);
  }
  FileUtils::getInstance()->setKeepHook(nullptr);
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
  // A directory with a picture's ending is passed over as well. Endings are matched exactly: c.PNG
  // and d.jpeg are left out.
  FileUtility::createDirectory(fav() + "/folder.png");
  for (const char* n : {"a.png", "b.jpg", "c.PNG", "d.jpeg", "e.txt"}) touch(fav() + "/" + n);
  std::vector<std::string> names;
  for (const std::string& path : listDir(fav()))
    names.push_back(path.substr(path.find_last_of('/') + 1));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.png", "b.jpg"}));
}

// 200 has only a picture and 150 only a thumbnail. Pairing by position would put picture 200 next
// to thumbnail 150; pairing by name drops both and keeps 100 and 300.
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

namespace {
// The disk as a crash leaves it: from call number `crashAt` on, nothing the
// save asks for happens any more. Every call is recorded with its path.
struct CrashingCalls : FileUtility::SystemCalls {
  // Counted from 0: with crashAt 2, the calls that see a log of 0 and 1 entries go through, and
  // the third, seeing 2, is refused. The log stops growing then, so every later call is refused
  // too. The default makes the struct a plain recorder.
  size_t crashAt = SIZE_MAX;
  std::vector<std::string> log;  // "open <path>", "fsync <path>", "rename <from> <to>", ...
  // Descriptor to path, so that write, fsync and close can be logged by name. The system reuses
  // numbers after a close; the next open overwrites the old entry.
  std::map<int, std::string> paths;
  bool dead() {
    if (log.size() < crashAt) return false;
    errno = EIO;
    return true;
  }
  int open(const std::string& p, int f, mode_t m) override {
    if (dead()) return -1;
    log.push_back("open " + p);
    int fd = SystemCalls::open(p, f, m);
    paths[fd] = p;
    return fd;
  }
  ssize_t write(int fd, const void* d, size_t n) override {
    if (dead()) return -1;
    log.push_back("write " + paths[fd]);
    return SystemCalls::write(fd, d, n);
  }
  int fsync(int fd) override {
    if (dead()) return -1;
    log.push_back("fsync " + paths[fd]);
    return SystemCalls::fsync(fd);
  }
  int close(int fd) override {
    int r = SystemCalls::close(fd);  // a dead process's files are closed too
    if (dead()) return -1;
    log.push_back("close " + paths[fd]);
    return r;
  }
  int rename(const std::string& a, const std::string& b) override {
    if (dead()) return -1;
    log.push_back("rename " + a + " " + b);
    return SystemCalls::rename(a, b);
  }
  // A refused unlink keeps the save from tidying up after its own failure, so its files stay for
  // removeLeftovers to find.
  int unlink(const std::string& p) override {
    if (dead()) return -1;
    log.push_back("unlink " + p);
    return SystemCalls::unlink(p);
  }
};

// Every file but the collection's lock, which holds nothing.
std::vector<std::string> allFiles(const std::string& dir) {
  std::vector<std::string> out;
  if (!std::filesystem::exists(dir)) return out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().filename() != ".lock")
      out.push_back(e.path().lexically_normal().string());
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

TEST_F(FavoriteStorageTest, EachFileAndItsNameReachTheDiskBeforeTheSaveSaysKept) {
  CrashingCalls calls;
  FileUtility::setSystemCalls(&calls);
  ASSERT_TRUE(save());
  FileUtility::setSystemCalls(nullptr);
  // Gives the index of an entry's first occurrence, or log.size() if there is none. A missing
  // fsync therefore compares as later than the rename and fails the check.
  auto at = [&](const std::string& entry) {
    return std::find(calls.log.begin(), calls.log.end(), entry) - calls.log.begin();
  };
  std::vector<std::string> pictures, thumbs;
  FavoriteManager::getInstance()->obtainFavoritePaths(pictures, thumbs, "plattery");
  ASSERT_EQ(pictures.size(), 1u);
  for (const std::string& path : {pictures[0], thumbs[0]}) {
    const std::string part = path + ".part";
    const auto renamed = at("rename " + part + " " + path);
    ASSERT_LT(size_t(renamed), calls.log.size()) << path;
    EXPECT_LT(at("fsync " + part), renamed) << "the bytes are on the disk before the name";
    const std::string dir = path.substr(0, path.rfind('/'));
    // The index of the last match, searched from the back: in a log of 10 with the last match at
    // 7, the iterator is 2 steps in, rend minus it is 8, and 8 - 1 = 7. Without a match it is -1,
    // which fails the check below.
    const auto lastDirSync =
        calls.log.rend() - std::find(calls.log.rbegin(), calls.log.rend(), "fsync " + dir) - 1;
    EXPECT_GT(lastDirSync, renamed) << "the new name is flushed with its directory";
  }
  EXPECT_LT(at("rename " + thumbs[0] + ".part " + thumbs[0]),
            at("rename " + pictures[0] + ".part " + pictures[0]))
      << "the picture's name comes last: a listed picture has its thumbnail";
  ASSERT_GE(calls.log.size(), 2u);
  // A durable rename ends with opening, flushing and closing the directory, so the flush stands
  // second from the end.
  EXPECT_EQ(calls.log[calls.log.size() - 2], "fsync " + fav())
      << "nothing is left to do once it says kept";
}

TEST_F(FavoriteStorageTest, ACrashAtAnyStepLeavesNoFavouriteOrAWholeOneAndLoadingClearsTheRest) {
  // A first run without a crash counts the calls of one save. That count bounds the loop, so the
  // test follows when a save gains or loses a step.
  CrashingCalls counting;
  FileUtility::setSystemCalls(&counting);
  ASSERT_TRUE(save());
  FileUtility::setSystemCalls(nullptr);
  const size_t steps = counting.log.size();
  ASSERT_GT(steps, 10u);
  FavoriteManager* manager = FavoriteManager::getInstance();
  for (size_t crashAt = 0; crashAt < steps; ++crashAt) {
    std::filesystem::remove_all(h_.storage() + "plattery");
    CrashingCalls calls;
    calls.crashAt = crashAt;
    FileUtility::setSystemCalls(&calls);
    // This holds for the last step too: a crash there comes after both renames, so a whole
    // favourite may be on the disk although the save reported false.
    EXPECT_FALSE(save()) << "a save that did not finish is never reported kept (step " << crashAt
                         << ")";
    FileUtility::setSystemCalls(nullptr);

    // The next start: the gallery clears what the crash left.
    manager->removeLeftovers("plattery");
    std::vector<std::string> pictures, thumbs;
    manager->obtainFavoritePaths(pictures, thumbs, "plattery");
    std::vector<std::string> expected;
    // Apart from the lock, the files found must be the listed pairs and nothing else, so an empty
    // listing demands an empty tree.
    for (size_t i = 0; i < pictures.size(); ++i)
      for (const std::string& p : {pictures[i], thumbs[i]})
        expected.push_back(std::filesystem::path(p).lexically_normal().string());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(allFiles(h_.storage() + "plattery"), expected)
        << "step " << crashAt << ": " << calls.log.back();
    for (const std::string& path : expected) {
      Image image;
      EXPECT_TRUE(image.initWithImageFile(path)) << "a listed favourite is whole: " << path;
    }
  }
}

namespace {
// A save held on the worker with both pictures written under their
// temporary names, not yet named.
struct HeldBeforeNaming : FileUtility::SystemCalls {
  std::mutex m;
  std::condition_variable changed;
  bool reached = false, go = false;
  // Runs on the worker's thread. The wait gives up m while it sleeps, so the test can take it in
  // waitUntilReached and release. go stays true, so only the first rename is held.
  int rename(const std::string& from, const std::string& to) override {
    std::unique_lock<std::mutex> lock(m);
    reached = true;
    changed.notify_all();
    changed.wait(lock, [this] { return go; });
    return SystemCalls::rename(from, to);
  }
  bool waitUntilReached() {
    std::unique_lock<std::mutex> lock(m);
    return changed.wait_for(lock, std::chrono::minutes(1), [this] { return reached; });
  }
  void release() {
    std::lock_guard<std::mutex> lock(m);
    go = true;
    changed.notify_all();
  }
};
}  // namespace

// The gallery opening while a favourite is being kept leaves that save's
// files alone: the favourite is kept whole.
TEST_F(FavoriteStorageTest, TheCleanUpWaitsForASaveThatRuns) {
  HeldBeforeNaming held;
  FileUtility::setSystemCalls(&held);
  bool kept = false, told = false;
  FavoriteManager* manager = FavoriteManager::getInstance();
  manager->saveToFavorite(
      canvas(),
      [&](bool ok) {
        told = true;
        kept = ok;
      },
      "plattery");
  ASSERT_TRUE(held.waitUntilReached());
  std::vector<std::string> parts;
  for (const std::string& path : allFiles(h_.storage() + "plattery"))
    if (path.size() > 5 && path.compare(path.size() - 5, 5, ".part") == 0) parts.push_back(path);
  EXPECT_EQ(parts.size(), 2u) << "both pictures wait under temporary names";

  // With the save still open its two temporary files are not leftovers. The clean-up must return
  // without blocking, since this same thread has yet to release the save.
  EXPECT_EQ(manager->removeLeftovers("plattery"), 0);
  // The order matters: release lets the rename return, finishAll waits for the save, and only then
  // may held be taken out, since the worker calls into it until then.
  held.release();
  FavoriteStorageWorker::getInstance()->finishAll();
  FileUtility::setSystemCalls(nullptr);
  ASSERT_TRUE(told);
  EXPECT_TRUE(kept);
  std::vector<std::string> pictures, thumbs;
  manager->obtainFavoritePaths(pictures, thumbs, "plattery");
  ASSERT_EQ(pictures.size(), 1u);
  ASSERT_EQ(thumbs.size(), 1u);
  for (const std::string& path : {pictures[0], thumbs[0]}) {
    Image image;
    EXPECT_TRUE(image.initWithImageFile(path)) << path;
  }
}

TEST_F(FavoriteStorageTest, LoadingRemovesTemporaryFilesAndLoneThumbnailsButNeverAPicture) {
  ASSERT_TRUE(save());
  ASSERT_TRUE(save());
  std::vector<std::string> pictures, thumbs;
  FavoriteManager::getInstance()->obtainFavoritePaths(pictures, thumbs, "plattery");
  ASSERT_EQ(pictures.size(), 2u);
  std::ofstream(pictures[0], std::ios::trunc);      // even cut short, a whole pair stays
  ASSERT_TRUE(std::filesystem::remove(thumbs[1]));  // a kept picture that lost its thumbnail
  // Of these five, three go: 2.png.part, thumbnail/3.png and thumbnail/4.png.part. 1.png counts as
  // a picture by its name although it lacks a thumbnail, and notes.txt is neither kind, so both
  // stay.
  for (const char* n : {"/1.png", "/2.png.part", "/notes.txt"}) touch(fav() + n);
  for (const char* n : {"/3.png", "/4.png.part"}) touch(fav() + "/thumbnail" + n);
  gltest::LogCapture log;
  EXPECT_EQ(FavoriteManager::getInstance()->removeLeftovers("plattery"), 3);
  // The missing thumbnail is made on the worker, so the files are compared only after it is done.
  FavoriteStorageWorker::getInstance()->finishAll();
  auto normal = [](const std::string& p) {
    return std::filesystem::path(p).lexically_normal().string();
  };
  // allFiles sorts, so the expected list is in sorted order: 1.png comes before the longer numbers
  // because a dot sorts below the digits, and the thumbnail directory follows notes.txt.
  EXPECT_EQ(allFiles(fav()),
            (std::vector<std::string>{normal(fav() + "/1.png"), normal(pictures[0]),
                                      normal(pictures[1]), normal(fav() + "/notes.txt"),
                                      normal(thumbs[0]), normal(thumbs[1])}));
  for (const char* n : {"/2.png.part", "/thumbnail/3.png", "/thumbnail/4.png.part"})
    EXPECT_TRUE(log.contains(std::string("removing ") + fav() + n)) << n;
  EXPECT_TRUE(log.contains("cannot make a thumbnail of " + fav() + "/1.png; the picture is kept"));
  // The new thumbnail is the one a save makes: the picture at 0.65.
  PngHeader made = readPngHeader(thumbs[1]);
  EXPECT_EQ(made.width, 416u);
  EXPECT_EQ(made.height, 624u);
  Image image;
  ASSERT_TRUE(image.initWithImageFile(thumbs[1]));
  const uint8_t* px = image.getData() + (size_t(image.getHeight() / 2) * image.getWidth() + 3) * 4;
  EXPECT_EQ(px[0], 255);
  EXPECT_NEAR(px[1], 128, 1);
  EXPECT_EQ(px[2], 0);
}
