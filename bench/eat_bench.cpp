// The eat screen's two costs, on the game's own scribble nodes at the
// visible size of a 1080 x 1920 phone (640 x 1138 design units):
// - one eaten-share measurement after a bite, as the game takes it between
//   frames (the box the bite changed read back and counted; the bite itself
//   untimed), beside a memcpy of the whole canvas's bytes;
// - one bite (a stamp into each of the two canvases, as a tap does) beside
//   one plain batched quad of the same mask drawn into a render texture.
// "Time" waits for the GPU to finish; "CPU" is the game thread's part.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "AppDelegate.h"
#include "EatLayer.h"
#include "bench_support.h"
#include "engine/base/Ref.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "utils/Scribble/ScribbleNode.h"

using namespace engine;

namespace {

constexpr int kW = 640, kH = 1138;

// The two nodes of the eat screen, each showing the whole sandwich picture
// and then set to bite with its mask, as EatLayer builds them.
struct Meal {
  RefPtr<MyScribbleTouchNode> upper, lower;

  Meal() {
    bench::makeViewCurrent();
    FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
    std::string picture = bench::tempPath("meal.png");
    bench::cartoonSprite(kW - 80, kH - 300, 30).saveToFile(picture, false);
    upper.reset(make(picture, "eat_mask.png"));
    lower.reset(make(picture, "eat_mask_small.png"));
    bench::finishGpu();
  }
  static MyScribbleTouchNode* make(const std::string& picture, const std::string& mask) {
    MyScribbleTouchNode* node = MyScribbleTouchNode::create(kW, kH);
    if (!node) return nullptr;
    node->useTarget(picture);
    node->useBrush(picture, Scribble::Paint);
    node->paint(Vec2(0, 0));
    node->setPosition(kW / 2.0f, kH / 2.0f);
    node->useBrush(mask, Scribble::Erase);
    return node;
  }
  bool ok() const { return upper && lower && upper->getTotalPixels() > 0; }
  // Bites walk over the sandwich so that no two land on the same spot.
  static Vec2 spot(int64_t i) {
    return Vec2(float(80 + (i * 97) % (kW - 160)), float(200 + (i * 61) % (kH - 400)));
  }
};

void BM_EatenShare640x1138_Game(benchmark::State& state) {
  std::unique_ptr<Meal> meal;
  float share = 0, shares = 0;
  int64_t calls = 0, i = 0;
  for (auto _ : state) {
    // Without a bite since the last count there is nothing to read; a
    // sandwich eaten as far as the game lets it is served anew.
    state.PauseTiming();
    if (!meal || share >= EatLayer::kEatenShare) {
      meal = std::make_unique<Meal>();
      if (!meal->ok()) return state.SkipWithError("no meal");
      meal->upper->m_percentCallback = [&](float s) {
        share = s;
        ++calls;
      };
      meal->upper->getPercentCallback(0);  // the first reads the whole canvas
      calls = 0;
    }
    meal->upper->paint(Meal::spot(i++));
    bench::finishGpu();  // the game measures between frames, after drawing ended
    state.ResumeTiming();
    meal->upper->getPercentCallback(0);  // the game's own path: read the box back, count
    benchmark::DoNotOptimize(share);
    shares += share;
  }
  if (calls == 0) return state.SkipWithError("no count finished");
  state.counters["mean_share"] = shares / double(state.iterations());
}

void BM_EatenShare640x1138_Memcpy(benchmark::State& state) {
  std::vector<uint8_t> from(size_t(kW) * kH * 4, 7), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t(from.size()));
}

void BM_Bite_Game(benchmark::State& state) {
  Meal meal;
  if (!meal.ok()) return state.SkipWithError("no meal");
  int64_t i = 0;
  for (auto _ : state) {
    Vec2 p = Meal::spot(i++);
    meal.upper->paint(p);
    meal.lower->paint(p);
    bench::finishGpu();
  }
  state.counters["draw_calls"] = 2;
}

void BM_Bite_OneBatchedQuad(benchmark::State& state) {
  bench::makeViewCurrent();
  FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
  RefPtr<RenderTexture> canvas(RenderTexture::create(kW, kH));
  RefPtr<Sprite> mask(Sprite::create("eat_mask.png"));
  if (!canvas || !mask) return state.SkipWithError("no canvas or mask");
  Renderer* r = Renderer::getInstance();
  int64_t i = 0;
  for (auto _ : state) {
    mask->setPosition(Meal::spot(i++));
    canvas->begin();
    mask->visit(r, AffineTransform::IDENTITY);
    canvas->end();
    r->flush();
    bench::finishGpu();
  }
  state.counters["draw_calls"] = 1;
}

}  // namespace

// Each count wants a bite before it (untimed, a thousand times its cost).
BENCHMARK(BM_EatenShare640x1138_Game)
    ->Iterations(400)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_EatenShare640x1138_Memcpy)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Bite_Game)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Bite_OneBatchedQuad)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_VisibleCount640x1138(benchmark::State& state) {
  Image image;
  image.initWithSize(kW, kH);
  for (size_t i = 0; i < image.getDataLen(); i += 4) image.getData()[i + (i / 4) % 4] = 9;
  int left = 0;
  for (auto _ : state) {
    left = MyScribbleTouchNode::calcute(&image);
    benchmark::DoNotOptimize(left);
  }
  state.counters["visible"] = left;
}
BENCHMARK(BM_VisibleCount640x1138)->Unit(benchmark::kMicrosecond)->UseRealTime();
