// plattery_content: writes every picture, sound, sheet and font of the game.
//
//   plattery_content [--out DIR] [--docs DIR] [--icons DIR] [--threads N]
//
// DIR defaults are resources/, docs/ and platform/icons/ of the working directory. The output
// is the same byte for byte on every run.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "Jobs.h"

namespace {

// An empty name stays empty and so means the working directory; a slash added to it would mean the
// root of the file system.
std::string withSlash(std::string s) {
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}

// The threads share one counter instead of fixed portions, so a thread that drew short jobs goes
// on to take more. A failed job clears ok but stops nothing: the rest still run, and each failure
// is named.
bool runAll(const std::vector<content::Job>& jobs, const content::Output& out, unsigned threads) {
  std::atomic<size_t> next{0};
  std::atomic<bool> ok{true};
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      // The increment is atomic, so each index goes to one thread only; every thread leaves once
      // the index it took is past the end.
      for (size_t i; (i = next++) < jobs.size();)
        if (!jobs[i].run(out)) {
          std::fprintf(stderr, "content: failed: %s\n", jobs[i].name.c_str());
          ok = false;
        }
    });
  for (auto& th : pool) th.join();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  content::Output out{"resources/", "docs/", "platform/icons/"};
  // hardware_concurrency() may return 0 when the number is unknown, and a pool of no threads would
  // run nothing and still report success.
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) {
      out.root = withSlash(argv[++i]);
    } else if (a == "--docs" && i + 1 < argc) {
      out.docs = withSlash(argv[++i]);
    } else if (a == "--icons" && i + 1 < argc) {
      out.icons = withSlash(argv[++i]);
    } else if (a == "--threads" && i + 1 < argc) {
      // atoi gives 0 for text that is not a number, which becomes one thread here, as do negative
      // numbers.
      threads = unsigned(std::max(1, std::atoi(argv[++i])));
    } else {
      std::fprintf(stderr, "usage: %s [--out DIR] [--docs DIR] [--icons DIR] [--threads N]\n",
                   argv[0]);
      return 2;
    }
  }
  auto start = std::chrono::steady_clock::now();
  content::Jobs jobs;
  content::addFontJobs(jobs);
  content::addSoundJobs(jobs);
  content::addVoiceJobs(jobs);
  content::addLoadingJobs(jobs);
  content::addSceneJobs(jobs);
  content::addUiJobs(jobs);
  content::addTextJobs(jobs);
  content::addHomeJobs(jobs);
  content::addBreadJobs(jobs);
  content::addMeatJobs(jobs);
  content::addFryJobs(jobs);
  content::addDecorJobs(jobs);
  content::addDrinkJobs(jobs);
  content::addParticleJobs(jobs);
  content::addGrownUpsJobs(jobs);
  content::addHintJobs(jobs);
  content::addGuestJobs(jobs);
  content::addAppIconJobs(jobs);
  bool ok = runAll(jobs.all(), out, threads);
  // A second pass, because the first has joined its threads by then: the sheets start only when
  // every other job has succeeded.
  if (ok) ok = runAll(content::contactSheetJobs(jobs.all()), out, threads);
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("content: %zu jobs, %s in %.1f s on %u threads\n", jobs.all().size(),
              ok ? "done" : "FAILED", secs, threads);
  return ok ? 0 : 1;
}
