// Saving a 640 x 960 RGB screen picture as PNG: our writer (libdeflate
// level 1, no row filter) beside libpng at zlib level 3 with no filter (our
// writer before) and at its default settings. Counter: file bytes.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "bench_support.h"

namespace {

long fileSize(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? long(st.st_size) : -1;
}

const engine::Image& scene() {
  static engine::Image image = bench::cartoonScene(640, 960);
  return image;
}

void BM_SavePng640x960Rgb_Engine(benchmark::State& state) {
  std::string path = bench::tempPath("engine.png");
  for (auto _ : state) {
    if (!scene().saveToFile(path, true)) state.SkipWithError("save failed");
  }
  state.counters["file_bytes"] = double(fileSize(path));
}

void BM_SavePng640x960Rgb_LibpngDefaults(benchmark::State& state) {
  std::string path = bench::tempPath("libpng.png");
  for (auto _ : state) {
    if (!bench::saveWithLibpngDefaults(scene(), path, false)) state.SkipWithError("save failed");
  }
  state.counters["file_bytes"] = double(fileSize(path));
}

void BM_SavePng640x960Rgb_ZlibLevel3NoFilter(benchmark::State& state) {
  std::string path = bench::tempPath("zlib3.png");
  for (auto _ : state) {
    if (!bench::saveWithZlibLevel(scene(), path, false, 3)) state.SkipWithError("save failed");
  }
  state.counters["file_bytes"] = double(fileSize(path));
}

}  // namespace

BENCHMARK(BM_SavePng640x960Rgb_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SavePng640x960Rgb_ZlibLevel3NoFilter)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SavePng640x960Rgb_LibpngDefaults)->Unit(benchmark::kMillisecond)->UseRealTime();
