#include "engine/director/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Scheduler.h"
#include "engine/director/TransitionFade.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

Director* Director::getInstance() {
  static Director* instance = new Director();  // lives for the whole process
  return instance;
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      dispatcher_(new EventDispatcher()) {
  scheduler_->setActionManager(actionManager_);
}

Renderer* Director::getRenderer() const { return Renderer::getInstance(); }

void Director::setOpenGLView(GLView* view) {
  view_ = view;
  if (view_) {
    Renderer::getInstance()->init();
    // The off-screen surface is single-buffered: presenting keeps its pixels.
    // A window is drawn through a kept picture of it instead.
    Renderer::getInstance()->setWindowKeepsPixels(view_->isHeadless());
    // Passes the current design size through the setter again, so a size chosen before the view
    // existed is kept.
    setDesignResolutionSize(designSize_.width, designSize_.height, ResolutionPolicy::SHOW_ALL);
  }
}

Size Director::getFrameSize() const { return view_ ? view_->getFrameSize() : designSize_; }

void Director::setDesignResolutionSize(float w, float h, ResolutionPolicy) {
  if (w <= 0 || h <= 0) {
    log("Director: design resolution %gx%g is invalid", w, h);
    return;
  }
  designSize_ = Size(w, h);
}

Rect Director::getViewport() const {
  Size drawable = view_ ? view_->getDrawableSize() : designSize_;
  // A minimised or not yet sized window could give a zero viewport, and drawableToDesign divides
  // by its width and height.
  if (drawable.width < 1 || drawable.height < 1) return Rect(0, 0, 1, 1);
  // Show all: the whole design area fits; the backdrop fills what is left.
  float scale = std::min(drawable.width / designSize_.width, drawable.height / designSize_.height);
  // A 640x960 design in a 1000x1000 drawable gets scale 1.0417, so w is 667 and h is 1000, placed
  // at x 166, y 0.
  float w = std::round(designSize_.width * scale), h = std::round(designSize_.height * scale);
  return Rect(std::floor((drawable.width - w) / 2), std::floor((drawable.height - h) / 2), w, h);
}

bool Director::drawableToDesign(const Vec2& px, Vec2& design) const {
  Size drawable = view_ ? view_->getDrawableSize() : designSize_;
  Rect v = getViewport();
  // Flips y to the viewport's bottom-left origin: in a drawable 960 high, y 100 becomes 860.
  Vec2 up(px.x, drawable.height - px.y);
  // The design point is written even when the result is false, so it may lie outside the design
  // area.
  design = Vec2((up.x - v.origin.x) * designSize_.width / v.size.width,
                (up.y - v.origin.y) * designSize_.height / v.size.height);
  return v.containsPoint(up);
}

bool Director::isTransitionRunning() const {
  return dynamic_cast<TransitionScene*>(running_) != nullptr ||
         dynamic_cast<TransitionScene*>(next_) != nullptr;
}

// A transition starts in the frame after the one it was asked for: the new
// screen is built in that one (at a tap, or in a callback), and the first
// frame of a fade redraws the whole window; the two in one frame would be
// twice a frame's work.
bool Director::nextSceneWaits() const {
  return next_ == transitionAsked_ && transitionAskedIn_ == frames_;
}

void Director::noteAsked(Scene* scene) {
  if (!dynamic_cast<TransitionScene*>(scene)) return;
  transitionAsked_ = scene;
  transitionAskedIn_ = frames_;
}

void Director::finishTransition() {
  if (dynamic_cast<TransitionScene*>(next_)) setNextScene();  // asked for, not yet started
  auto* transition = dynamic_cast<TransitionScene*>(running_);
  if (!transition) return;
  replaceScene(transition->getInScene());
  setNextScene();
}

bool Director::isSceneInStack(const Scene* scene) const {
  return std::find(stack_.begin(), stack_.end(), scene) != stack_.end();
}

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (running_ || !stack_.empty()) {
    log("Director: a scene is already running; use replaceScene");
    return;
  }
  pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  if (stack_.empty()) {
    pushScene(scene);
    return;
  }
  scene->retain();
  stack_.back()->release();
  stack_.back() = scene;
  sendCleanupToScene_ = true;
  next_ = scene;
  noteAsked(scene);
}

void Director::pushScene(Scene* scene) {
  if (!scene) return;
  scene->retain();
  stack_.push_back(scene);
  sendCleanupToScene_ = false;
  next_ = scene;
  noteAsked(scene);
}

void Director::popScene() {
  if (stack_.empty()) return;
  // Gives up only the stack's reference; if this is the running scene, running_ still holds it for
  // its exit callbacks.
  stack_.back()->release();
  stack_.pop_back();
  if (stack_.empty()) {
    end();
    next_ = nullptr;
    return;
  }
  sendCleanupToScene_ = true;
  next_ = stack_.back();
}

void Director::popToRootScene() {
  if (stack_.size() <= 1) return;
  while (stack_.size() > 1) {
    Scene* top = stack_.back();
    // The running scene is left out because setNextScene sends it onExit and then cleanup, in that
    // order.
    stack_.pop_back();
    // Scenes below the running one were already told onExit when covered.
    if (top != running_) top->cleanup();
    top->release();
  }
  sendCleanupToScene_ = true;
  next_ = stack_.back();
}

void Director::setNextScene() {
  // Cleared before the callbacks run, so a scene change requested inside onEnter or onExit is
  // recorded and not overwritten afterwards.
  Scene* next = next_;
  next_ = nullptr;
  // Both tests must be made before running_ is replaced below.
  bool leavingTransition = dynamic_cast<TransitionScene*>(running_) != nullptr;
  bool enteringTransition = dynamic_cast<TransitionScene*>(next) != nullptr;
  // A transition tells the old scene to exit itself when it ends.
  if (running_ && !enteringTransition) {
    running_->onExitTransitionDidStart();
    running_->onExit();
    if (sendCleanupToScene_) running_->cleanup();
  }
  if (running_) running_->release();
  running_ = next;
  if (running_) {
    running_->retain();
    // After a transition the new scene has already had both calls: onEnter when the transition
    // started, onEnterTransitionDidFinish from the transition's onExit.
    if (!leavingTransition) {
      running_->onEnter();
      running_->onEnterTransitionDidFinish();
    }
  }
}

void Director::mainLoop(float dt) {
  if (!animating_) return;
  if (next_ && !nextSceneWaits()) setNextScene();
  // Pictures the workers have decoded, in time for this frame's timers.
  TextureCache* cache = TextureCache::getInstance();
  if (cache->pendingCount() > 0) cache->uploadFinished();
  scheduler_->update(dt);
  elapsed_ += dt;
  if (next_ && !nextSceneWaits()) setNextScene();
  if (drawsFrames_) drawScene();
  ++frames_;
  AutoreleasePool::getInstance()->clear();
}

void Director::drawScene() {
  if (!view_) return;
  bool drawn = drawFrame(false);
  Renderer::getInstance()->endFrame();
  if (!drawn) return;  // the window still shows the same frame
  Renderer::getInstance()->presentWindow();
  view_->swapBuffers();
}

void Director::renderFrame() {
  if (!view_) return;
  Renderer* r = Renderer::getInstance();
  // Read back after a present, a window that forgets its pixels holds none.
  if (!r->windowKeepsPixels()) r->invalidateWindow();
  TextureCache::getInstance()->uploadFinished(true);  // a read-back shows whole pictures
  drawFrame(true);
}

bool Director::drawFrame(bool readBack) {
  Renderer* r = Renderer::getInstance();
  r->beginFrame();
  Rect viewport = getViewport();
  Renderer::View v;
  v.left = 0;
  v.right = designSize_.width;
  v.bottom = 0;
  v.top = designSize_.height;
  v.vx = int(viewport.origin.x);
  v.vy = int(viewport.origin.y);
  v.vw = int(viewport.size.width);
  v.vh = int(viewport.size.height);
  Size window = view_->getDrawableSize();
  int w = int(window.width), h = int(window.height);
  auto drawScreen = [&](Scene* scene) {
    // The backdrop first, over the whole drawable; the scene covers its part.
    r->clear(backdrop_);
    r->pushView(v);
    if (scene) scene->visit(r, AffineTransform::IDENTITY);
    r->popView();
  };
  auto* fade = dynamic_cast<TransitionFade*>(running_);
  if (fade) fade->keepShownScene(r, w, h, drawScreen);
  // Each fade frame is drawn whole: a window drawn through its kept picture
  // takes it straight, without the copy, except where it is read back.
  return r->drawWindowFrame(
      w, h, [&] { drawScreen(running_); }, fade && !readBack);
}

void Director::reset() {
  next_ = nullptr;
  if (running_) {
    // A scene that has already left must not get onExit a second time.
    if (running_->isRunning()) running_->onExit();
    running_->cleanup();
    running_->release();
    running_ = nullptr;
  }
  for (Scene* s : stack_) {
    s->cleanup();
    s->release();
  }
  stack_.clear();
  ended_ = false;
  animating_ = true;
  AutoreleasePool::getInstance()->clear();
}

}  // namespace engine
