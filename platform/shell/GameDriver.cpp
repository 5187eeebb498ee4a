#include "platform/shell/GameDriver.h"

#include <cmath>
#include <cstdlib>

#include "AdapterScreen.h"
#include "FavoriteStorageWorker.h"
#include "SandwichHandOff.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "platform/shell/Input.h"
#include "platform/shell/SdlView.h"
#include "platform/shell/Signals.h"

using engine::Director;

namespace shell {

bool GameDriver::boot(const BootOptions& o, const std::function<engine::Application*()>& makeApp) {
  if (!o.storage.empty()) {
    engine::FileUtils::createDirectories(o.storage, 0700);
    engine::FileUtils::getInstance()->setWritablePath(o.storage);
  }
  // An application that asks for a view of its own gets one like it.
  engine::GLView::setMaker([o](const std::string& title, const engine::Size& frame) {
    return SdlView::create(title, frame, o.headless, o.windowScale);
  });
  // One GL view per process; a later boot reuses it at the new frame size.
  view_ = SdlView::current();
  if (view_ && !view_->setFrameSize(o.frame)) view_ = nullptr;
  if (!view_ && !SdlView::current())
    view_ = SdlView::create(o.title, o.frame, o.headless, o.windowScale);
  if (!view_) {
    engine::log("GameDriver: no GL view for a %gx%g frame", o.frame.width, o.frame.height);
    return false;
  }
  Director::getInstance()->setOpenGLView(view_);
  app_.reset(makeApp ? makeApp() : nullptr);
  if (app_) app_->applicationDidFinishLaunching();
  return true;
}

void GameDriver::shutdown() {
  // Once only: after the front end quits SDL, touching the audio engine again
  // would make a new, unopened one.
  if (!view_) return;
  view_ = nullptr;
  SandwichHandOff::getInstance()->clear();  // its textures go with this GL context
  Director::getInstance()->reset();
  app_.reset();
  engine::AudioEngine::getInstance()->stopAllEffects();
  engine::AudioEngine::getInstance()->stopBackgroundMusic(true);
}

GameDriver::~GameDriver() { shutdown(); }

void GameDriver::step(int frames) {
  auto frame = [] { Director::getInstance()->mainLoop(kStep); };
  for (int i = 0; i < frames && !stopRequested(); ++i) {
    if (stepWatch_)
      stepWatch_(frame);
    else
      frame();
  }
}

void GameDriver::wait(float seconds) {
  int frames = int(std::lround(seconds / kStep));
  if (frames <= 0) return;
  // Game time here runs far ahead of the clock: the storage worker gets the
  // time a device would give it, each job done within a tenth of a second
  // of game time and everything before the last frame.
  for (int i = 1; i < frames; ++i) {
    step(1);
    if (i % 6 == 0) FavoriteStorageWorker::getInstance()->finishAll();
  }
  FavoriteStorageWorker::getInstance()->finishAll();
  step(1);
}

engine::Vec2 GameDriver::toDesign(float x, float y) const {
  return AdapterScreen::getInstance()->getExactPostion(engine::Vec2(x, y));
}

void GameDriver::press(float x, float y) {
  if (pressed_) release();
  finger_ = toDesign(x, y);
  pressed_ = true;
  shell::input::touchBegan(finger_);
}

void GameDriver::move(float x, float y) {
  if (!pressed_) return;
  finger_ = toDesign(x, y);
  shell::input::touchMoved(finger_);
}

void GameDriver::release() {
  if (!pressed_) return;
  pressed_ = false;
  shell::input::touchEnded(finger_);
}

void GameDriver::tap(float x, float y) {
  press(x, y);
  step(2);
  release();
  step(1);
}

void GameDriver::drag(float x1, float y1, float x2, float y2, float seconds) {
  press(x1, y1);
  step(1);
  int frames = std::max(1, int(std::lround(seconds / kStep)));
  for (int i = 1; i <= frames; ++i) {
    float t = float(i) / frames;
    move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    step(1);
  }
  release();
  step(1);
}

void GameDriver::keyBack() {
  shell::input::keyReleased(engine::KeyCode::KEY_BACK);
  step(1);
}

void GameDriver::shake() {
  for (const engine::Acceleration& a : shell::input::jerkReadings()) {
    shell::input::acceleration(a.x, a.y, a.z);
    step(1);
  }
}

bool GameDriver::screenshot(const std::string& path) {
  if (!view_) return false;
  Director::getInstance()->renderFrame();
  engine::Image image;
  if (!engine::Renderer::getInstance()->readWindow(view_->getDrawableSize(), image)) return false;
  return image.saveToFile(path, true);
}

void GameDriver::background() {
  if (app_) app_->applicationDidEnterBackground();
}

void GameDriver::foreground() {
  if (app_) app_->applicationWillEnterForeground();
}

engine::Rect GameDriver::screenInLayout() const {
  Director* d = Director::getInstance();
  engine::Vec2 layoutOrigin = toDesign(0, 0);
  engine::Vec2 origin = d->getVisibleOrigin() - layoutOrigin;
  return engine::Rect(origin.x, origin.y, d->getVisibleSize().width, d->getVisibleSize().height);
}

engine::Scene* GameDriver::runningScene() const {
  return Director::getInstance()->getRunningScene();
}

}  // namespace shell
