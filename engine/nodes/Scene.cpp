#include "engine/nodes/Scene.h"

#include "engine/nodes/NodeHost.h"
#include "engine/renderer/Renderer.h"

namespace engine {
namespace {
Size winSize() {
  NodeHost* host = NodeHost::get();
  return host ? host->getWinSize() : Size();
}
}  // namespace

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
  ignoreAnchor_ = true;
  anchor_ = Vec2(0.5f, 0.5f);
  setContentSize(winSize());
  return true;
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
  ignoreAnchor_ = true;
  anchor_ = Vec2(0.5f, 0.5f);
  setContentSize(winSize());
  return true;
}

LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
  Size s = winSize();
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
  Size s = winSize();
  return initWithColor(Color4B(0, 0, 0, 0), s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  // The class name is needed: a plain init() would reach LayerColor::init, which calls this method
  // again without end. The window size set here is replaced on the next line.
  Layer::init();
  setContentSize(Size(width, height));
  setColor(Color3B(color.r, color.g, color.b));
  setOpacity(color.a);
  return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& t) {
  // Nothing to see: an input lock or a curtain not yet drawn in costs a
  // blended window of fill and damages the whole window. A mask still
  // counts every pixel it covers.
  if (displayedOpacity_ == 0 && !programState_ && !renderer->drawsMask()) return;
  Rect area(0, 0, contentSize_.width, contentSize_.height);
  Quad q = makeQuad(t, area, 0, 0, 1, 1, displayedColor_, displayedOpacity_);
  renderer->drawQuad(q, nullptr, programState_, BlendFunc::ALPHA_PREMULTIPLIED);
}

}  // namespace engine
