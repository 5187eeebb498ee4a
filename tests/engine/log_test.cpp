// The engine's log from many threads at once (image encoding and decoding
// log from the storage worker while the game logs on the main thread), and
// its debug level.
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

TEST(Log, LinesFromManyThreadsReachTheSinkWholeAndOneAtATime) {
  constexpr int kThreads = 8, kLines = 4000;
  // Deliberately unsynchronised: the log must call its sink one line at a time.
  std::vector<std::string> heard;
  int inside = 0, overlaps = 0;
  setLogSink([&](const std::string& line) {
    overlaps += ++inside != 1;
    heard.push_back(line);
    --inside;
  });
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      while (!go) std::this_thread::yield();
      for (int i = 0; i < kLines; ++i) log("Worker %d: line %d of a picture's encoding", t, i);
    });
  go = true;
  // Meanwhile the sink is swapped for the same kind again, as a test does.
  for (int i = 0; i < 200; ++i) {
    std::vector<std::string>* into = &heard;
    setLogSink([&, into](const std::string& line) {
      overlaps += ++inside != 1;
      into->push_back(line);
      --inside;
    });
  }
  for (std::thread& t : threads) t.join();
  setLogSink(nullptr);
  EXPECT_EQ(overlaps, 0);
  ASSERT_EQ(heard.size(), size_t(kThreads) * kLines);
  std::vector<int> next(kThreads, 0);
  for (const std::string& line : heard) {
    int t = -1, i = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "Worker %d: line %d", &t, &i), 2) << line;
    ASSERT_TRUE(t >= 0 && t < kThreads) << line;
    EXPECT_EQ(i, next[t]++) << "each thread's lines in its order";
  }
}

TEST(Log, TheDebugLevelIsOffUnlessAskedFor) {
  std::vector<std::string> heard;
  setLogSink([&](const std::string& line) { heard.push_back(line); });
  ASSERT_FALSE(isDebugLog()) << "PLATTERY_LOG=debug is set for the tests";
  logDebug("delta.x========%f", 1.0);
  log("Director: shown");
  setDebugLog(true);
  logDebug("nodeX = %d", 3);
  setDebugLog(false);
  setLogSink(nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"Director: shown", "nodeX = 3"}));
}

TEST(Log, ASinkThatLogsDoesNotDeadlock) {
  std::vector<std::string> heard;
  setLogSink([&](const std::string& line) {
    heard.push_back(line);
    log("Sink: heard %zu", line.size());  // goes to stderr, not back into the sink
  });
  log("Game: one");
  setLogSink(nullptr);
  EXPECT_EQ(heard, std::vector<std::string>{"Game: one"});
}
