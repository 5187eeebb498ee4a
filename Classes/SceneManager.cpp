/*
 * Sends the screen changes down one path: enter() refuses while a transition runs, build() makes
 * the scene, and fadeTo() gives it to the director inside a fade, pushed or replacing.
 * enterHomeScene() and popToRootScene() are not refused, because they finish the running
 * transition first. replaceScene() and showScene() pass a ready scene straight to fadeTo(),
 * without the check for a running transition.
 */
#include "SceneManager.h"

#include "ChooseBreadLayer.h"
#include "ChooseMeatLayer.h"
#include "CutBreadLayer.h"
#include "DecorationLayer.h"
#include "EatLayer.h"
#include "FavoriteLayer.h"
#include "HomeLayer.h"
#include "LoadingLayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/renderer/TextureCache.h"
#include "fryMeatLayer.h"

using engine::Director;

namespace {
constexpr float kFadeSeconds = 1.0f;
}

bool SceneManager::changing() { return Director::getInstance()->isTransitionRunning(); }

void SceneManager::enter(Factory factory, bool push, const char* name) {
  if (changing()) {
    engine::log("SceneManager: a screen change is under way; %s is not shown", name);
    return;
  }
  engine::Scene* scene = build(factory);
  if (!scene) {
    // An empty screen would leave the child with nothing to tap.
    engine::log("SceneManager: the %s screen could not be set up; going home", name);
    // enterHomeScene() does not come back through enter(), so a home screen that fails as well
    // cannot loop: fadeTo() then gets null and the running screen stays.
    enterHomeScene();
    return;
  }
  fadeTo(scene, push);
}

// The screen's pictures decode on workers while the last screen fades out;
// the fade shows the new one once they are in.
engine::Scene* SceneManager::build(Factory factory) {
  if (!Director::getInstance()->getRunningScene()) return factory();  // shown at once
  auto* cache = engine::TextureCache::getInstance();
  // The default belongs to the shared cache, so it is changed only while the factory runs and put
  // back afterwards; pictures loaded later decode as before.
  auto was = cache->setDefaultDecode(engine::TextureCache::Decode::OnWorker);
  engine::Scene* scene = factory();
  cache->setDefaultDecode(was);
  return scene;
}

void SceneManager::enterLoadingScene() { enter(&LoadingLayer::scene, false, "loading"); }

void SceneManager::enterHomeScene() {
  Director::getInstance()->finishTransition();
  engine::Scene* home = build(&HomeLayer::scene);
  if (!home) engine::log("SceneManager: the home screen could not be set up");
  replaceScene(home);
}

void SceneManager::enterDecorationScene() { enter(&DecorationLayer::scene, false, "decoration"); }

void SceneManager::enterEatScene() { enter(&EatLayer::scene, true, "eat"); }

void SceneManager::enterChooseBreadScene() {
  enter(&ChooseBreadLayer::scene, false, "choose bread");
}

void SceneManager::enterCutBreadScene() { enter(&CutBreadLayer::scene, false, "cut bread"); }

void SceneManager::enterChooseMeatScene() { enter(&ChooseMeatLayer::scene, false, "choose meat"); }

void SceneManager::enterFryMeatScene() { enter(&fryMeatLayer::scene, false, "fry meat"); }

void SceneManager::enterFavScene() { enter(&FavoriteLayer::scene, false, "favourites"); }

void SceneManager::popToRootScene() {
  Director* director = Director::getInstance();
  // The order matters: the fade under way is finished before the stack is popped, and
  // enterHomeScene() then replaces the root scene that is left.
  director->finishTransition();
  director->popToRootScene();
  enterHomeScene();
}

void SceneManager::popScene() {
  if (changing()) {
    engine::log("SceneManager: a screen change is under way; nothing is popped");
    return;
  }
  Director::getInstance()->popScene();
}

void SceneManager::replaceScene(engine::Scene* scene) { fadeTo(scene, false); }

void SceneManager::showScene(engine::Scene* scene) { fadeTo(scene, true); }

void SceneManager::fadeTo(engine::Scene* scene, bool push) {
  if (!scene) return;
  Director* director = Director::getInstance();
  // With no running scene there is nothing to fade from, so the scene runs directly and `push`
  // makes no difference.
  if (!director->getRunningScene()) {
    director->runWithScene(scene);
    return;
  }
  auto* fade = engine::TransitionFade::create(kFadeSeconds, scene, engine::Color3B::WHITE);
  push ? director->pushScene(fade) : director->replaceScene(fade);
}
