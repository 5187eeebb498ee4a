// How every screen is made: `XxxLayer::create()` and `XxxLayer::scene()`,
// written once. A screen derives from GameScreen<itself, its base>; the base is
// BaseLayer unless said otherwise:
//
//   class HomeLayer : public GameScreen<HomeLayer> { ... };
//   class ChooseBreadLayer : public GameScreen<ChooseBreadLayer, ChoosePageLayer> { ... };
#pragma once
#include "engine/base/Ref.h"
#include "engine/nodes/Scene.h"

class BaseLayer;

template <typename T, typename Base = BaseLayer>
class GameScreen : public Base {
 public:
  // Constructs and runs init(); handed to the autorelease pool, or null
  // (and deleted) when init fails.
  static T* create() { return engine::createAutoreleased<T>(); }

  // An empty scene with a new screen as its only child; null when the
  // screen cannot be made (the scene manager logs it and goes home).
  static engine::Scene* scene() {
    T* screen = create();
    if (!screen) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(screen);
    return scene;
  }

 protected:
  using Base::Base;
};
