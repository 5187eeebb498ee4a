// Keeping a favourite of a 640 x 960 canvas: what the frame loop waits for
// (FavoriteManager::saveToFavorite returning: the read-back of the canvas
// and of its thumbnail) beside the whole save to the disk (encoding both
// pictures and flushing them on the storage worker), in the same run.
#include <benchmark/benchmark.h>

#include "FavoriteManager.h"
#include "FavoriteStorageWorker.h"
#include "bench_support.h"
#include "engine/base/Ref.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "utils/FileUtility.h"

using namespace engine;

namespace {

RefPtr<RenderTexture> canvasWithScene() {
  RefPtr<RenderTexture> canvas(RenderTexture::create(640, 960));
  RefPtr<Texture2D> texture(Texture2D::createWithImage(bench::cartoonScene(640, 960)));
  RefPtr<Sprite> scene(Sprite::createWithTexture(texture.get()));
  scene->setPosition(320, 480);
  canvas->beginWithClear(1, 1, 1, 1);
  canvas->drawNode(scene.get());
  canvas->end();
  bench::finishGpu();
  return canvas;
}

void save(benchmark::State& state, bool wholeSave) {
  bench::makeViewCurrent();
  const std::string storage = bench::tempPath("favourite-save/");
  FileUtils::createDirectories(storage);
  FileUtils::getInstance()->setWritablePath(storage);
  RefPtr<RenderTexture> canvas = canvasWithScene();
  int kept = 0;
  for (auto _ : state) {
    FavoriteManager::getInstance()->saveToFavorite(
        canvas.get(), [&](bool ok) { kept += ok; }, "plattery");
    if (wholeSave) FavoriteStorageWorker::getInstance()->finishAll();
    state.PauseTiming();
    FavoriteStorageWorker::getInstance()->finishAll();
    state.ResumeTiming();
  }
  if (kept != int(state.iterations())) state.SkipWithError("a favourite was not kept");
  FileUtility::removeDir(storage);
}

void BM_FavoriteSave_FrameLoopWaits(benchmark::State& state) { save(state, false); }
void BM_FavoriteSave_WholeSaveToDisk(benchmark::State& state) { save(state, true); }

}  // namespace

BENCHMARK(BM_FavoriteSave_FrameLoopWaits)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FavoriteSave_WholeSaveToDisk)->Unit(benchmark::kMillisecond)->UseRealTime();
