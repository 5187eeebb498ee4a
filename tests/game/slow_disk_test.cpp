// The driver gives the game's storage work the time a device would, and no
// more: a save answers within a tenth of a second of game time on a quick
// disk, and on a disk that does not answer the frames go on, the favourite
// is not counted as kept, and it is kept once the disk answers.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "FavoriteManager.h"
#include "engine/director/Director.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/platform/SystemCalls.h"
#include "support/GameTestSupport.h"

using namespace engine;
using testing_support::Harness;

namespace {

// Holds every fsync until released, or for ten seconds at most: a driver
// that waits for the disk shows as a failure, not as a hang.
class HeldDisk : public SystemCalls {
 public:
  int fsync(int fd) override {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ++held_;
      answer_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
    }
    return SystemCalls::fsync(fd);
  }
  void release() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      released_ = true;
    }
    answer_.notify_all();
  }
  int held() {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable answer_;
  bool released_ = false;
  int held_ = 0;
};

class SlowDisk : public ::testing::Test {
 protected:
  void TearDown() override { SystemCalls::set(nullptr); }
  // Asks for a favourite of a small canvas; the answer lands in the flags.
  void save() {
    RenderTexture* rt = RenderTexture::create(64, 96);
    ASSERT_TRUE(rt);
    rt->beginWithClear(1, 0.5f, 0, 1);
    rt->end();
    FavoriteManager::getInstance()->saveToFavorite(
        rt,
        [this](bool ok) {
          answered_ = true;
          kept_ = ok;
        },
        "plattery");
  }
  Harness h_{Size(640, 960), game_test::makeGame};
  bool answered_ = false, kept_ = false;
};

TEST_F(SlowDisk, OnAQuickDiskASaveAnswersWithinATenthOfASecond) {
  ASSERT_TRUE(h_.booted());
  h_.step(1);
  save();
  EXPECT_FALSE(answered_) << "the answer waits for the worker";
  h_.wait(0.1f);
  EXPECT_TRUE(answered_);
  EXPECT_TRUE(kept_);
}

TEST_F(SlowDisk, TheGameWaitsForADiskThatDoesNotAnswerAndKeepsTheSaveWhenItDoes) {
  ASSERT_TRUE(h_.booted());
  h_.driver().setSettleWait(0.01);
  h_.step(1);
  HeldDisk disk;
  SystemCalls::set(&disk);
  save();
  const unsigned before = Director::getInstance()->getTotalFrames();
  h_.wait(1.0f);
  EXPECT_EQ(Director::getInstance()->getTotalFrames() - before, 60u) << "the frames went on";
  EXPECT_GT(disk.held(), 0);
  EXPECT_FALSE(answered_) << "counted as kept before the disk answered";
  disk.release();
  h_.wait(0.5f);
  SystemCalls::set(nullptr);
  EXPECT_TRUE(answered_);
  EXPECT_TRUE(kept_);
  std::vector<std::string> kept;
  FavoriteManager::getInstance()->getFilesPathByDir(h_.storage() + "plattery/fav", kept);
  EXPECT_EQ(kept.size(), 1u);
}

}  // namespace
