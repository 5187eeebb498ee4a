// A frame of a fade through white, over a screen of a full background and
// 40 sprites, drawn through the director as the game draws it: the screen
// under the curtain kept in a picture (ours), beside the same screen and a
// curtain of the same opacity drawn straight each frame (the reference: what
// every fade frame cost before the picture). Time is the finished frame (the
// GPU waited for); the first frame of each fade and its setting up are left
// out, a new fade starting every 24 frames.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "platform/shell/SdlView.h"

using namespace engine;

namespace {

constexpr int kSprites = 40, kFramesPerFade = 24;

Scene* screen(Texture2D* background, Texture2D* sprite) {
  Scene* scene = Scene::create();
  Sprite* back = Sprite::createWithTexture(background);
  back->setAnchorPoint(Vec2(0, 0));
  scene->addChild(back);
  for (int i = 0; i < kSprites; ++i) {
    Sprite* s = Sprite::createWithTexture(sprite);
    s->setPosition(float(40 + (i * 97) % (bench::kFrameW - 80)),
                   float(40 + (i * 151) % (bench::kFrameH - 80)));
    scene->addChild(s);
  }
  return scene;
}

struct Pictures {
  RefPtr<Texture2D> background, sprite;
  Pictures()
      : background(Texture2D::createWithImage(bench::cartoonScene(bench::kFrameW, bench::kFrameH))),
        sprite(Texture2D::createWithImage(bench::cartoonSprite(96, 96, 40))) {}
};

// The director draws into the benchmarks' view while one of these runs.
Director* drawingDirector() {
  bench::makeViewCurrent();
  Director* director = Director::getInstance();
  director->setOpenGLView(shell::SdlView::current());
  director->setDesignResolutionSize(float(bench::kFrameW), float(bench::kFrameH),
                                    ResolutionPolicy::SHOW_ALL);
  director->setDrawsFrames(true);
  return director;
}

void leave(Director* director) {
  director->replaceScene(Scene::create());
  director->mainLoop(1.0f / 60);
  director->setOpenGLView(nullptr);
}

void frame(Director* director) {
  director->mainLoop(1.0f / 60);
  bench::finishGpu();
}

void BM_FadeFrame_KeptPicture(benchmark::State& state) {
  Director* director = drawingDirector();
  Pictures p;
  director->replaceScene(screen(p.background.get(), p.sprite.get()));
  frame(director);
  int inFade = kFramesPerFade;
  for (auto _ : state) {
    if (inFade == kFramesPerFade) {
      state.PauseTiming();
      director->finishTransition();
      director->replaceScene(
          TransitionFade::create(1.0f, screen(p.background.get(), p.sprite.get()), Color3B::WHITE));
      frame(director);  // asked for
      frame(director);  // the fade's first frame
      inFade = 0;
      state.ResumeTiming();
    }
    frame(director);
    ++inFade;
  }
  director->finishTransition();
  leave(director);
}

void BM_FadeFrame_ScreenRedrawn(benchmark::State& state) {
  Director* director = drawingDirector();
  Pictures p;
  Scene* scene = screen(p.background.get(), p.sprite.get());
  LayerColor* curtain = LayerColor::create(Color4B(255, 255, 255, 0));
  scene->addChild(curtain);
  director->replaceScene(scene);
  frame(director);
  int opacity = 0;
  for (auto _ : state) {
    opacity = opacity % 250 + 4;  // a fade's steps, each frame a new one
    curtain->setOpacity(uint8_t(opacity));
    frame(director);
  }
  leave(director);
}

}  // namespace

BENCHMARK(BM_FadeFrame_KeptPicture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FadeFrame_ScreenRedrawn)->Unit(benchmark::kMillisecond)->UseRealTime();
