// A running scene with one layer for widget tests, on the real headless GL
// view: the screen adapter is set up for the chosen frame (so g_oOffset is
// what the game would see), touches go through the platform input path in
// design units, and time steps at 1/60 s. Restores the 640 × 960 design
// area and a zero offset afterwards, so later tests start clean.
#pragma once
#include "AdapterScreen.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "platform/shell/Input.h"
#include "support/Harness.h"
#include "support/TestPictures.h"

class WidgetStage {
 public:
  explicit WidgetStage(engine::Size frame = engine::Size(640, 960)) : harness(frame) {
    AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
    scene = engine::Scene::create();
    layer = engine::Layer::create();
    scene->addChild(layer);
    engine::Director::getInstance()->runWithScene(scene);
    harness.step();
  }
  ~WidgetStage() {
    engine::Director::getInstance()->reset();
    engine::Director::getInstance()->setDesignResolutionSize(640, 960,
                                                             engine::ResolutionPolicy::SHOW_ALL);
    g_oOffset = engine::Vec2::ZERO;
  }
  WidgetStage(const WidgetStage&) = delete;
  WidgetStage& operator=(const WidgetStage&) = delete;

  // Design units (the touch space of the engine).
  void press(engine::Vec2 p) { shell::input::touchBegan(p); }
  void move(engine::Vec2 p) { shell::input::touchMoved(p); }
  void release(engine::Vec2 p) { shell::input::touchEnded(p); }
  void cancel(engine::Vec2 p) { shell::input::touchCancelled(p); }
  void step(int frames = 1) { harness.step(frames); }
  void wait(float seconds) { harness.wait(seconds); }

  testing_support::Harness harness;
  TestPictures pictures;
  engine::Scene* scene = nullptr;
  engine::Layer* layer = nullptr;
};
