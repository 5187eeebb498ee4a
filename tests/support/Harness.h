// Test harness: boots the engine headless (real GL through the offscreen
// driver) at a chosen frame size with a fresh storage directory (album
// copies go to its "Pictures/") and the recording audio backend, steps game
// time at 1/60 s, injects input the way the platform does, and reads pixels.
//
// One GL view serves the whole test process; each Harness resets the
// director, the caches, the settings, the sound player's reading of them and
// what the game learns once a run (the flip lesson) when it is made, and ends a voice still
// speaking and puts the view's frame, the design area, the backdrop and the audio engine's volumes
// back when it is destroyed, so that no test depends on the one run before it in the same process.
//
// With PLATTERY_TEST_QUICK=1 (scripts/test --quick) the frames between
// read-backs are updated but not drawn: capture() and screenshot() draw the
// frame they read. A test that looks at what the drawing of every frame
// leaves (draw calls, a canvas drawn into by the scene's visit) calls
// drawEveryFrame().
#pragma once
#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Image.h"
#include "platform/shell/GameDriver.h"

namespace engine {
class Application;
class RecordingBackend;
}  // namespace engine

namespace testing_support {

class Harness {
 public:
  // How the storage directory is handed to the game at boot: as an absolute
  // path, or (like `--storage st` typed in a shell) relative to the current
  // directory, which is then the harness's temporary directory until it goes.
  enum class StorageArg { Absolute, Relative };

  // makeApp null: the engine only; the test runs its own scenes.
  explicit Harness(engine::Size frame = engine::Size(640, 960),
                   std::function<engine::Application*()> makeApp = nullptr,
                   StorageArg storageArg = StorageArg::Absolute);
  ~Harness();

  shell::GameDriver& driver() { return driver_; }
  // The storage directory, absolute, with a trailing slash.
  const std::string& storage() const { return storage_; }
  bool booted() const { return booted_; }
  // Every sound asked for since boot (or since audio().clear()).
  engine::RecordingBackend& audio() { return *audio_; }

  void step(int frames = 1) { driver_.step(frames); }
  void wait(float seconds) { driver_.wait(seconds); }
  // Layout-area coordinates (640 × 960 centred in the design area).
  void tap(float x, float y) { driver_.tap(x, y); }
  void press(float x, float y) { driver_.press(x, y); }
  void move(float x, float y) { driver_.move(x, y); }
  void release() { driver_.release(); }
  void drag(float x1, float y1, float x2, float y2, float s) { driver_.drag(x1, y1, x2, y2, s); }
  void keyBack() { driver_.keyBack(); }
  void shake() { driver_.shake(); }

  engine::Scene* runningScene() const { return driver_.runningScene(); }
  // First node of type T in the running scene (depth first), or null.
  template <typename T>
  T* find() const;

  // Frame pixels of the current picture (upright).
  engine::Image capture();
  engine::Color4B pixelAt(const engine::Image& image, int x, int y) const;  // frame px, top-left
  // Saves the current picture as shotPath(name); true when it was written.
  bool screenshot(const std::string& name);
  // $PLATTERY_TEST_SHOTS/NAME.png when that is set, else a file in the
  // harness's temporary directory.
  std::string shotPath(const std::string& name) const;

  // Draws every frame for the rest of this harness, even on a quick pass.
  void drawEveryFrame() { engine::Director::getInstance()->setDrawsFrames(true); }
  static bool quickPass();

  static std::string makeTempDir(const std::string& prefix);
  static void removeTree(const std::string& dir);

 private:
  shell::GameDriver driver_;
  std::string root_;  // the temporary directory, removed at the end
  std::string storage_;
  std::string cwd_;                            // restored at the end when the storage was relative
  engine::RecordingBackend* audio_ = nullptr;  // owned by the audio engine
  bool booted_ = false;
};

engine::Node* findNode(engine::Node* root, const std::function<bool(engine::Node*)>& test);

template <typename T>
T* Harness::find() const {
  engine::Node* n =
      findNode(runningScene(), [](engine::Node* x) { return dynamic_cast<T*>(x) != nullptr; });
  return dynamic_cast<T*>(n);
}

}  // namespace testing_support
