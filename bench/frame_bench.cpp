// One frame of 200 sprites (96 x 96, alpha-blended) over 10 textures, drawn
// by our batching renderer and by SDL2's own 2D renderer in the same run.
//
// "Time" is the finished frame (the GPU waited for); "CPU" is what the
// game's thread spent submitting it. Counters: draw calls per frame and the
// texture changes in draw order.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

using namespace engine;

namespace {

constexpr int kSprites = 200, kTextures = 10, kSide = 96;

// Sprite i shows texture textureOf(i, grouped) at a fixed place.
int textureOf(int i, bool grouped) { return grouped ? i / (kSprites / kTextures) : i % kTextures; }
SDL_FPoint placeOf(int i) {
  return {float((i * 37) % (bench::kFrameW - kSide)), float((i * 53) % (bench::kFrameH - kSide))};
}
int textureChanges(bool grouped) {
  int changes = 0;
  for (int i = 0; i < kSprites; ++i)
    changes += (i == 0 || textureOf(i, grouped) != textureOf(i - 1, grouped));
  return changes;
}

std::vector<Image> pictures() {
  std::vector<Image> out;
  for (int t = 0; t < kTextures; ++t) out.push_back(bench::cartoonSprite(kSide, kSide, t * 36));
  return out;
}

void engineFrame(benchmark::State& state) {
  bench::makeViewCurrent();
  bool grouped = state.range(0) != 0;
  std::vector<RefPtr<Texture2D>> textures;
  for (const Image& p : pictures()) textures.emplace_back(Texture2D::createWithImage(p));
  RefPtr<Node> root(Node::create());
  for (int i = 0; i < kSprites; ++i) {
    Sprite* s = Sprite::createWithTexture(textures[size_t(textureOf(i, grouped))].get());
    s->setAnchorPoint(Vec2(0, 0));
    SDL_FPoint p = placeOf(i);
    // SDL's y runs down; place ours so both frames show the same picture.
    s->setPosition(p.x, float(bench::kFrameH - kSide) - p.y);
    root->addChild(s);
  }
  Renderer* r = Renderer::getInstance();
  Renderer::View view;
  view.right = float(bench::kFrameW);
  view.top = float(bench::kFrameH);
  view.vw = bench::kFrameW;
  view.vh = bench::kFrameH;
  int drawCalls = 0;
  for (auto _ : state) {
    r->beginFrame();
    r->pushView(view);
    r->clear(Color4F(1, 1, 1, 1));
    root->visit(r, AffineTransform::IDENTITY);
    r->flush();
    r->popView();
    drawCalls = r->drawCallsThisFrame();
    bench::finishGpu();
  }
  state.counters["draw_calls"] = drawCalls;
  state.counters["texture_changes"] = textureChanges(grouped);
}

// SDL's renderer: "software" draws into a surface on this thread;
// "opengles2" draws through its own GLES 2 context on a hidden window.
void sdlFrame(benchmark::State& state, const char* driver) {
  bool grouped = state.range(0) != 0;
  // Smooth filtering, as our textures have (SDL's default is nearest).
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  if (SDL_strcmp(driver, "software") == 0) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, bench::kFrameW, bench::kFrameH, 32,
                                             SDL_PIXELFORMAT_RGBA32);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  } else {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    window = SDL_CreateWindow("sdl", 0, 0, bench::kFrameW, bench::kFrameH,
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  }
  if (!renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  std::vector<SDL_Texture*> textures;
  for (Image& p : pictures()) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        p.getData(), p.getWidth(), p.getHeight(), 32, p.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures.push_back(t);
    SDL_FreeSurface(s);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < kSprites; ++i) {
      SDL_FPoint p = placeOf(i);
      SDL_FRect dst{p.x, p.y, float(kSide), float(kSide)};
      SDL_RenderCopyF(renderer, textures[size_t(textureOf(i, grouped))], nullptr, &dst);
    }
    SDL_RenderFlush(renderer);
    if (window) bench::finishGpu();  // SDL's context is current now
  }
  state.counters["texture_changes"] = textureChanges(grouped);
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  if (window) SDL_DestroyWindow(window);
  bench::makeViewCurrent();
}

// The floor under every finished frame on llvmpipe: a clear and a wait.
void BM_FrameClearOnly_Engine(benchmark::State& state) {
  bench::makeViewCurrent();
  Renderer* r = Renderer::getInstance();
  for (auto _ : state) {
    r->beginFrame();
    r->clear(Color4F(1, 1, 1, 1));
    r->flush();
    bench::finishGpu();
  }
}

void BM_Frame200Sprites_Engine(benchmark::State& state) { engineFrame(state); }
void BM_Frame200Sprites_SdlSoftware(benchmark::State& state) { sdlFrame(state, "software"); }
void BM_Frame200Sprites_SdlGles2(benchmark::State& state) { sdlFrame(state, "opengles2"); }

}  // namespace

BENCHMARK(BM_FrameClearOnly_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
// Argument: 1 = sprites grouped by texture (10 changes), 0 = interleaved (200).
BENCHMARK(BM_Frame200Sprites_Engine)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame200Sprites_SdlSoftware)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Frame200Sprites_SdlGles2)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
