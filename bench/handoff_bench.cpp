// The decoration screen's next button: the sandwich rendered twice into a
// 640 x 1138 canvas and saved twice as PNG with alpha, beside libpng's
// default save of the same two pictures.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_support.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/renderer/RenderTexture.h"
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

BENCHMARK(BM_HandOffPictures_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HandOffPictures_LibpngDefaultsSaveOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
