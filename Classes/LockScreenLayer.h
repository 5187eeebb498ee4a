// An invisible full-screen layer that eats every touch while it is visible.
// Screens put one up (BaseLayer::addLockScreenLayer) with a high z-order
// while an animation or a screen change must not be disturbed; hiding it
// lets touches through, removing it takes its listener with it.
#pragma once
#include "engine/base/Math.h"
#include "engine/nodes/Scene.h"

namespace engine {
class EventListenerTouchOneByOne;
}

class LockScreenLayer : public engine::LayerColor {
 public:
  static LockScreenLayer* create(const engine::Color4B& color);
  bool initWithColor(const engine::Color4B& color);
  bool initLayer();

 private:
  engine::EventListenerTouchOneByOne* m_pTouchListener = nullptr;
};
