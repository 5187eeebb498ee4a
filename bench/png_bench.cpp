// Saving a 640 x 960 RGB screen picture as PNG: our writer (zlib level 3,
// no row filter) beside libpng at its default settings. Counter: file bytes.
#include <benchmark/benchmark.h>
#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "bench_support.h"

namespace {

long fileSize(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? long(st.st_size) : -1;
}

// libpng as most code calls it: default compression level and filters.
bool saveWithLibpngDefaults(const engine::Image& image, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(image.getWidth()), png_uint_32(image.getHeight()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < image.getHeight(); ++y) {
    png_write_row(png, image.getData() + size_t(y) * image.getWidth() * 4);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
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
    if (!saveWithLibpngDefaults(scene(), path)) state.SkipWithError("save failed");
  }
  state.counters["file_bytes"] = double(fileSize(path));
}

}  // namespace

BENCHMARK(BM_SavePng640x960Rgb_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SavePng640x960Rgb_LibpngDefaults)->Unit(benchmark::kMillisecond)->UseRealTime();
