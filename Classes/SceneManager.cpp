#include "SceneManager.h"

#include "ChooseBreadLayer.h"
#include "ChooseMeatLayer.h"
#include "CutBreadLayer.h"
#include "DecorationLayer.h"
#include "EatLayer.h"
#include "FavoriteLayer.h"
#include "HomeLayer.h"
#include "LoadingLayer.h"
#include "fryMeatLayer.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"

using engine::Director;

namespace {
constexpr float kFadeSeconds = 1.0f;
}

void SceneManager::enterLoadingScene() { replaceScene(LoadingLayer::scene()); }

void SceneManager::enterHomeScene() { replaceScene(HomeLayer::scene()); }

void SceneManager::enterDecorationScene() { replaceScene(DecorationLayer::scene()); }

void SceneManager::enterEatScene() { showScene(EatLayer::scene()); }

void SceneManager::enterChooseBreadScene() { replaceScene(ChooseBreadLayer::scene()); }

void SceneManager::enterCutBreadScene() { replaceScene(CutBreadLayer::scene()); }

void SceneManager::enterChooseMeatScene() { replaceScene(ChooseMeatLayer::scene()); }

void SceneManager::enterFryMeatScene() { replaceScene(fryMeatLayer::scene()); }

void SceneManager::enterFavScene() { replaceScene(FavoriteLayer::scene()); }

void SceneManager::popToRootScene() {
  Director::getInstance()->popToRootScene();
  enterHomeScene();
}

void SceneManager::popScene() { Director::getInstance()->popScene(); }

void SceneManager::replaceScene(engine::Scene* scene) {
  if (!scene) return;
  Director* director = Director::getInstance();
  if (!director->getRunningScene()) {
    director->runWithScene(scene);
    return;
  }
  director->replaceScene(engine::TransitionFade::create(kFadeSeconds, scene, engine::Color3B::WHITE));
}

void SceneManager::showScene(engine::Scene* scene) {
  if (!scene) return;
  Director* director = Director::getInstance();
  if (!director->getRunningScene()) {
    director->runWithScene(scene);
    return;
  }
  director->pushScene(engine::TransitionFade::create(kFadeSeconds, scene, engine::Color3B::WHITE));
}
