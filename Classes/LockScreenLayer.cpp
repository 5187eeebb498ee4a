/*
 * Covers the window with a colour layer whose one listener claims touches while the layer can be
 * seen. create() runs initWithColor(), which sizes the layer to the window at that moment and then
 * has initLayer() register the listener. The listener is bound to the layer's place in the scene
 * graph, so z-order decides what it shields.
 */
#include "LockScreenLayer.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "utils/TouchTarget.h"

using engine::Director;

LockScreenLayer* LockScreenLayer::create(const engine::Color4B& color) {
  auto* layer = new LockScreenLayer();
  if (layer->initWithColor(color)) {
    layer->autorelease();
    return layer;
  }
  layer->release();
  return nullptr;
}

bool LockScreenLayer::initWithColor(const engine::Color4B& color) {
  engine::Size win = Director::getInstance()->getWinSize();
  if (!LayerColor::initWithColor(color, win.width, win.height)) return false;
  return initLayer();
}

bool LockScreenLayer::initLayer() {
  m_pTouchListener = engine::EventListenerTouchOneByOne::create();
  m_pTouchListener->setSwallowTouches(true);
  // The whole screen, while it is in sight (it is drawn clear on purpose).
  m_pTouchListener->touchArea = [] { return engine::TouchArea{}; };
  // Returning true claims the touch, and swallowing then keeps it from listeners behind; false,
  // when the layer is not seen there, lets it pass on.
  m_pTouchListener->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
    return isTouchSeenAt(m_pTouchListener, t->getLocation());
  };
  m_pTouchListener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
  m_pTouchListener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
  m_pTouchListener->onTouchCancelled = [](engine::Touch*, engine::Event*) {};
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      m_pTouchListener, this);
  return true;
}
