#include "engine/director/TransitionFade.h"

#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

TransitionScene::~TransitionScene() {
  if (in_) in_->release();
  if (out_) out_->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
  if (!scene || !Scene::init()) return false;
  duration_ = duration;
  in_ = scene;
  in_->retain();
  // Null when no scene runs yet, which is why each use of out_ is checked.
  out_ = Director::getInstance()->getRunningScene();
  if (out_) out_->retain();
  return true;
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  // The director sends the old scene nothing when a transition takes over, so its exit begins here
  // and ends in onExit.
  if (out_) out_->onExitTransitionDidStart();
  in_->onEnter();
  start();
}

void TransitionScene::finish() {
  // Hand the stack slot back to the real scene; the director sees it leave
  // a transition and does not enter it twice.
  Director::getInstance()->replaceScene(in_);
}

void TransitionScene::onExit() {
  Scene::onExit();
  if (out_ && out_->isRunning()) out_->onExit();
  in_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
  Scene::cleanup();
  // The outgoing scene dies here unless it stays under a pushed scene.
  if (out_ && !Director::getInstance()->isSceneInStack(out_)) out_->cleanup();
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parent) {
  Scene* shown = showInScene_ ? in_ : out_;
  if (shown) shown->visit(renderer, parent);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
  auto* t = new TransitionFade();
  if (!t->initWithDuration(duration, scene)) {
    delete t;
    return nullptr;
  }
  t->color_ = color;
  t->curtain_ = LayerColor::create(Color4B(color.r, color.g, color.b, 0));
  // The transition's own reference keeps the curtain until the destructor, apart from the one its
  // parent holds.
  t->curtain_->retain();
  t->autorelease();
  return t;
}

TransitionFade::~TransitionFade() {
  if (curtain_) curtain_->release();
  Renderer::getInstance()->deleteKeptPicture(picture_);
}

void TransitionFade::start() {
  float half = duration_ / 2;
  showInScene_ = false;
  addChild(curtain_);
  curtain_->setOpacity(0);
  curtain_->runAction(Sequence::create({
      FadeIn::create(half),
      CallFunc::create([this] {
        // The new screen shows whole: what it loads on workers is in by now.
        TextureCache::getInstance()->uploadFinished(true);
        showInScene_ = true;
      }),
      FadeOut::create(half),
      CallFunc::create([this] { finish(); }),
  }));
}

void TransitionFade::keepShownScene(Renderer* renderer, int width, int height,
                                    const std::function<void(Scene*)>& drawScreen) {
  Scene* shown = showInScene_ ? in_ : out_;
  pictureReady_ = false;
  // At its full colour the curtain hides the scene whole.
  if (!shown || curtain_->getOpacity() == 255) return;
  if (!picture_) picture_ = renderer->newKeptPicture();
  pictureReady_ = renderer->drawKept(picture_, width, height, [&] { drawScreen(shown); });
}

void TransitionFade::visit(Renderer* renderer, const AffineTransform& parent) {
  // At its full colour the curtain hides the scene whole.
  if (curtain_->getOpacity() < 255) {
    if (pictureReady_) {
      renderer->showKept(picture_);
    } else {
      TransitionScene::visit(renderer, parent);
    }
  }
  curtain_->visit(renderer, parent);
}

}  // namespace engine
