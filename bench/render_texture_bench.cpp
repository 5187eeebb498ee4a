// Render-texture costs on llvmpipe:
// - stamping a 96 x 96 brush into a 640 x 1138 canvas, one complete
//   off-screen pass per stamp (begin, draw, end, flush) with a two-texture
//   brush program, beside the same quads drawn in one batched pass;
// - reading the canvas back into an image, beside a memcpy of its bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_support.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

using namespace engine;

namespace {

constexpr int kCanvasW = 640, kCanvasH = 1138, kBrush = 96, kStamps = 64;

// The brush decides where a stamp lands; the colour comes from a target.
const char* kBrushSource = R"(
precision highp float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D s_target;
uniform vec2 v_offset;
uniform vec2 v_scale;
void main() {
  vec4 brush = texture2D(u_texture, v_texCoord);
  if (brush.a <= 0.0) discard;
  gl_FragColor = v_color * texture2D(s_target, v_offset + v_texCoord * v_scale);
}
)";

struct StampScene {
  RefPtr<RenderTexture> canvas;
  RefPtr<Texture2D> target;
  RefPtr<Sprite> brush;

  StampScene() {
    bench::makeViewCurrent();
    canvas.reset(RenderTexture::create(kCanvasW, kCanvasH));
    target.reset(Texture2D::createWithImage(bench::cartoonScene(kCanvasW, kCanvasH)));
    RefPtr<Texture2D> shape(Texture2D::createWithImage(bench::cartoonSprite(kBrush, kBrush, 0)));
    brush.reset(Sprite::createWithTexture(shape.get()));
    Program* program = Program::createWithFragmentSource(kBrushSource);
    brush->setProgram(program);
    ProgramState* s = brush->getProgramState();
    s->setUniformTexture("s_target", target.get());
    s->setUniformVec2("v_scale", Vec2(float(kBrush) / kCanvasW, float(kBrush) / kCanvasH));
    brush->setBlendFunc(BlendFunc::DISABLE);
  }
  Vec2 point(int i) const {
    return Vec2(float(48 + (i * 97) % (kCanvasW - 96)), float(48 + (i * 61) % (kCanvasH - 96)));
  }
};

void BM_Stamp96IntoCanvas_OnePassEach(benchmark::State& state) {
  StampScene scene;
  Renderer* r = Renderer::getInstance();
  for (auto _ : state) {
    for (int i = 0; i < kStamps; ++i) {
      Vec2 p = scene.point(i);
      scene.brush->getProgramState()->setUniformVec2("v_offset",
                                                     Vec2(p.x / kCanvasW, 1 - p.y / kCanvasH));
      scene.brush->setPosition(p);
      scene.canvas->begin();
      scene.brush->visit(r, AffineTransform::IDENTITY);
      scene.canvas->end();
      r->flush();
    }
    bench::finishGpu();
  }
  state.SetItemsProcessed(state.iterations() * kStamps);  // stamps per second
}

// The same quads with the same program, one pass, one draw call.
void BM_Stamp96IntoCanvas_BatchedQuads(benchmark::State& state) {
  StampScene scene;
  Renderer* r = Renderer::getInstance();
  for (auto _ : state) {
    scene.canvas->begin();
    for (int i = 0; i < kStamps; ++i) {
      scene.brush->setPosition(scene.point(i));
      scene.brush->visit(r, AffineTransform::IDENTITY);
    }
    scene.canvas->end();
    bench::finishGpu();
  }
  state.SetItemsProcessed(state.iterations() * kStamps);
}

void BM_ReadBack640x1138_Engine(benchmark::State& state) {
  StampScene scene;
  scene.canvas->beginWithClear(0, 0, 0, 0);
  for (int i = 0; i < kStamps; ++i) {
    scene.brush->setPosition(scene.point(i));
    scene.brush->visit(Renderer::getInstance(), AffineTransform::IDENTITY);
  }
  scene.canvas->end();
  bench::finishGpu();  // read-back of finished drawing, as the eat screen does
  Image image;
  for (auto _ : state) {
    scene.canvas->readInto(image);
    benchmark::DoNotOptimize(image.getData());
  }
  state.SetBytesProcessed(state.iterations() * int64_t(kCanvasW) * kCanvasH * 4);
}

void BM_ReadBack640x1138_Memcpy(benchmark::State& state) {
  std::vector<uint8_t> from(size_t(kCanvasW) * kCanvasH * 4, 7), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t(from.size()));
}

}  // namespace

BENCHMARK(BM_Stamp96IntoCanvas_OnePassEach)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Stamp96IntoCanvas_BatchedQuads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadBack640x1138_Engine)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ReadBack640x1138_Memcpy)->Unit(benchmark::kMicrosecond)->UseRealTime();
