// Boots the engine with a GL view and an application, and drives it the way
// a person would: time in fixed 1/60 s steps, taps and drags in the 640 × 960
// layout area, the back key, jerks of the device, screenshots. The window
// loop, the script runner and the tests all go through it.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/platform/Application.h"

namespace engine {
class Scene;
}  // namespace engine

namespace shell {

class SdlView;

struct BootOptions {
  engine::Size frame{640, 960};
  bool headless = true;
  std::string storage;  // writable directory; empty = the user's data directory
  std::string title = "Plattery";
  float windowScale = 0;  // 0: fit the screen
};

class GameDriver {
 public:
  static constexpr float kStep = 1.0f / 60;

  // False when no GL view can be made (a log line says why).
  bool boot(const BootOptions& options, const std::function<engine::Application*()>& makeApp);
  void shutdown();
  ~GameDriver();

  void step(int frames = 1);
  // Runs every step's frame (a measurement times each); empty: none.
  using StepWatch = std::function<void(const std::function<void()>& frame)>;
  void setStepWatch(StepWatch watch) { stepWatch_ = std::move(watch); }
  void wait(float seconds);  // rounded to whole frames
  // Layout-area coordinates (640 × 960, centred in the design area).
  void press(float x, float y);
  void move(float x, float y);
  void release();
  void tap(float x, float y);
  void drag(float x1, float y1, float x2, float y2, float seconds);
  void keyBack();
  void shake();
  bool screenshot(const std::string& path);
  void background();
  void foreground();

  // The visible area in the layout area's coordinates (wider or taller than
  // 640 × 960 when the frame's shape differs); empty before boot.
  engine::Rect screenInLayout() const;
  engine::Scene* runningScene() const;
  SdlView* view() const { return view_; }
  engine::Application* app() const { return app_.get(); }

 private:
  engine::Vec2 toDesign(float x, float y) const;
  SdlView* view_ = nullptr;
  std::unique_ptr<engine::Application> app_;
  engine::Vec2 finger_;
  bool pressed_ = false;
  StepWatch stepWatch_;
};

}  // namespace shell
