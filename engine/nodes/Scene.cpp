#include "engine/nodes/Scene.h"

#include "engine/director/Director.h"
#include "engine/renderer/Renderer.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
  ignoreAnchor_ = true;
  anchor_ = Vec2(0.5f, 0.5f);
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
  ignoreAnchor_ = true;
  anchor_ = Vec2(0.5f, 0.5f);
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
  Size s = Director::getInstance()->getWinSize();
  return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  auto* l = new LayerColor();
  if (l->initWithColor(color, width, height)) {
    l->autorelease();
    return l;
  }
  delete l;
  return nullptr;
}

bool LayerColor::init() {
  Size s = Director::getInstance()->getWinSize();
  return initWithColor(Color4B(0, 0, 0, 0), s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  Layer::init();
  setContentSize(Size(width, height));
  setColor(Color3B(color.r, color.g, color.b));
  setOpacity(color.a);
  return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& t) {
  float a = displayedOpacity_ / 255.0f;
  Vertex v;
  v.r = uint8_t(displayedColor_.r * a);
  v.g = uint8_t(displayedColor_.g * a);
  v.b = uint8_t(displayedColor_.b * a);
  v.a = displayedOpacity_;
  Quad q{v, v, v, v};
  float w = contentSize_.width, h = contentSize_.height;
  Vec2 p[4] = {t.apply({0, 0}), t.apply({w, 0}), t.apply({0, h}), t.apply({w, h})};
  Vertex* corners[4] = {&q.bl, &q.br, &q.tl, &q.tr};
  for (int i = 0; i < 4; ++i) {
    corners[i]->x = p[i].x;
    corners[i]->y = p[i].y;
  }
  renderer->drawQuad(q, nullptr, programState_, BlendFunc::ALPHA_PREMULTIPLIED);
}

}  // namespace engine
