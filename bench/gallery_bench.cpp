// The favourites gallery's memory: the screen built over a storage of N
// favourites (each a 640 x 960 picture and its 416 x 624 thumbnail, as the
// eat screen keeps them), then scrolled from the first row to the last,
// one frame at a time, and the first favourite opened in the viewer.
// Reported: the process's peak resident memory over that (VmHWM, reset
// before each run) and what stays resident after it, beside the same for a
// gallery of one screenful (12) in the same run; each also over what was
// resident when it began (caches emptied first), so that what earlier
// benchmarks of the run left counts in neither. Goal: under 250 MB with
// 1,000 favourites.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "AppDelegate.h"
#include "FavoriteLayer.h"
#include "bench_support.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"
#include "utils/FileUtility.h"
#include "utils/KDGridView.h"

using namespace engine;

namespace {

long statusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, std::string(key).size(), key) == 0)
      return std::stol(line.substr(line.find(':') + 1));
  return -1;
}

// Peak resident memory counts from here on.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A storage directory holding `count` favourites of the game's sizes.
std::string storageWith(int count) {
  const std::string root = bench::tempPath("gallery-" + std::to_string(count) + "/");
  const std::string fav = root + "plattery/fav", thumbs = fav + "/thumbnail";
  FileUtils::createDirectories(thumbs);
  std::string picture, thumbnail;
  bench::cartoonScene(640, 960).encode("a.png", picture, true);
  bench::cartoonScene(416, 624).encode("a.png", thumbnail, true);
  for (int i = 0; i < count; ++i) {
    const std::string name = "/" + std::to_string(1700000000000LL + i) + ".png";
    std::ofstream(fav + name, std::ios::binary) << picture;
    std::ofstream(thumbs + name, std::ios::binary) << thumbnail;
  }
  return root;
}

void BM_GalleryOpenScrollAndView(benchmark::State& state) {
  bench::makeViewCurrent();
  FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
  Director* director = Director::getInstance();
  director->setDesignResolutionSize(640, 960, ResolutionPolicy::SHOW_ALL);
  const std::string storage = storageWith(int(state.range(0)));
  FileUtils::getInstance()->setWritablePath(storage);
  long peak = 0, after = 0, before = 0;
  for (auto _ : state) {
    TextureCache::getInstance()->removeUnusedTextures();  // gives free pages back too
    before = statusKb("VmRSS");
    resetPeak();
    Scene* scene = Scene::create();
    FavoriteLayer* gallery = FavoriteLayer::create();
    if (!gallery) {
      state.SkipWithError("no gallery");
      return;
    }
    scene->addChild(gallery);
    director->replaceScene(scene);
    director->mainLoop(1.0f / 60);
    ScrollView* scroll = gallery->getGridView()->getScrollView();
    const float from = scroll->minContainerOffset().y, to = scroll->maxContainerOffset().y;
    for (float y = from; y <= to; y += 40) {
      scroll->setContentOffset(Vec2(0, y));
      director->mainLoop(1.0f / 60);
    }
    scroll->setContentOffset(Vec2(0, from));
    for (int i = 0; i < 30; ++i) director->mainLoop(1.0f / 60);
    gallery->onGridItemCallback(0, nullptr, 0);  // the viewer: one full picture
    director->mainLoop(1.0f / 60);
    bench::finishGpu();
    peak = statusKb("VmHWM");
    director->replaceScene(Scene::create());
    director->mainLoop(1.0f / 60);
    TextureCache::getInstance()->removeUnusedTextures();
    after = statusKb("VmRSS");
  }
  state.counters["peak_MB"] = double(peak) / 1024;
  state.counters["before_MB"] = double(before) / 1024;
  state.counters["after_MB"] = double(after) / 1024;
  state.counters["peak_over_start_MB"] = double(peak - before) / 1024;
  state.counters["after_over_start_MB"] = double(after - before) / 1024;
  state.counters["favourites"] = double(state.range(0));
  FileUtility::removeDir(storage);
}

}  // namespace

BENCHMARK(BM_GalleryOpenScrollAndView)
    ->Arg(12)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
