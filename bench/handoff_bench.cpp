// The decoration screen's next button: the sandwich rendered twice into a
// 640 x 1138 canvas and handed to the eat screen as the game does it (one
// piece of main-thread work a frame, the files written on the storage
// worker), beside the whole job done at once on the main thread (render,
// read back and save both as PNG with alpha) and libpng's default save of
// the same two pictures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "FavoriteStorageWorker.h"
#include "SandwichHandOff.h"
#include "bench_support.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

namespace {
constexpr int kW = 640, kH = 1138;

// Bread halves, meat and three fillings, as the screen stacks them.
engine::Node* sandwich() {
  static engine::RefPtr<engine::Node> root;
  if (root) return root.get();
  root.reset(engine::Node::create());
  const struct {
    int w, h, hue;
    float x, y;
  } parts[] = {{560, 300, 35, 320, 560},  {450, 200, 10, 320, 590}, {380, 160, 50, 300, 610},
               {360, 150, 110, 340, 600}, {300, 140, 0, 320, 620},  {560, 280, 30, 320, 720}};
  for (const auto& p : parts) {
    engine::Image img = bench::cartoonSprite(p.w, p.h, p.hue);
    engine::Sprite* s = engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(img));
    s->setPosition(p.x, p.y);
    root->addChild(s);
  }
  return root.get();
}

bool render(engine::Image& out) {
  engine::RenderTexture* rt = engine::RenderTexture::create(kW, kH);
  if (!rt) return false;
  rt->retain();
  rt->beginWithClear(0, 0, 0, 0);
  rt->drawNode(sandwich());
  rt->end();
  bool ok = rt->readInto(out);
  rt->release();
  return ok;
}

engine::RenderTexture* drawUpright() {
  engine::RenderTexture* rt = engine::RenderTexture::create(kW, kH);
  if (!rt) return nullptr;
  rt->beginWithClear(0, 0, 0, 0);
  rt->drawNodeUpright(sandwich());
  rt->end();
  return rt;
}

// The figure is the longest piece of main-thread work, frame by frame until
// both pictures are read back; the worker's share follows outside the timing.
void BM_HandOffPictures_InMemoryLongestPiece(benchmark::State& state) {
  engine::Director* director = engine::Director::getInstance();
  if (!director->getRunningScene()) director->runWithScene(engine::Scene::create());
  const std::string storage = bench::tempPath("hand-off/");
  engine::FileUtils::createDirectories(storage);
  engine::FileUtils::getInstance()->setWritablePath(storage);
  SandwichHandOff* handOff = SandwichHandOff::getInstance();
  for (auto _ : state) {
    handOff->start();
    handOff->add("plattery.png", drawUpright);
    handOff->add("plattery_h.png", drawUpright);
    double longest = 0;
    for (int frame = 0; frame < 12 && !handOff->readBack(); ++frame) {
      auto t0 = std::chrono::steady_clock::now();
      handOff->step();
      longest = std::max(
          longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      director->mainLoop(1.0f / 60);  // the next frame
    }
    state.SetIterationTime(longest);
    FavoriteStorageWorker::getInstance()->finishAll();
    if (!handOff->readBack() || !handOff->written()) state.SkipWithError("hand-off not written");
  }
  handOff->clear();
}

void BM_HandOffPictures_Engine(benchmark::State& state) {
  std::string a = bench::tempPath("plattery.png"), b = bench::tempPath("plattery_h.png");
  for (auto _ : state) {
    engine::RenderTexture* rt = engine::RenderTexture::create(kW, kH);
    rt->retain();
    bool ok = true;
    for (const std::string& path : {a, b}) {
      rt->beginWithClear(0, 0, 0, 0);
      rt->drawNode(sandwich());
      rt->end();
      ok = rt->saveToFile(path, false) && ok;
    }
    rt->release();
    if (!ok) state.SkipWithError("save failed");
  }
}

void BM_HandOffPictures_LibpngDefaultsSaveOnly(benchmark::State& state) {
  engine::Image pixels;
  if (!render(pixels)) {
    state.SkipWithError("render failed");
    return;
  }
  std::string a = bench::tempPath("ref_a.png"), b = bench::tempPath("ref_b.png");
  for (auto _ : state) {
    bool ok = bench::saveWithLibpngDefaults(pixels, a, true) &&
              bench::saveWithLibpngDefaults(pixels, b, true);
    if (!ok) state.SkipWithError("save failed");
  }
}
}  // namespace

BENCHMARK(BM_HandOffPictures_InMemoryLongestPiece)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_HandOffPictures_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HandOffPictures_LibpngDefaultsSaveOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
