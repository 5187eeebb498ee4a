#include "support/EngineFixture.h"

#include "engine/director/Director.h"
#include "engine/renderer/Texture2D.h"

using namespace engine;

namespace {
// Bookkeeping-only texture: no GL name, so it draws nothing.
class FakeTexture : public Texture2D {
 public:
  FakeTexture() { width_ = height_ = 1; }
};
}  // namespace

void EngineFixture::SetUp() {
  context_ = std::make_unique<Context>();
  Director* d = Director::getInstance();
  scene_ = Scene::create();
  d->runWithScene(scene_);
  d->mainLoop(1.0f / 60);
}

void EngineFixture::TearDown() { context_.reset(); }

void EngineFixture::step(int frames) {
  for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(1.0f / 60);
}

Node* EngineFixture::addToScene(Node* n, int z) {
  scene_->addChild(n, z);
  return n;
}

Texture2D* EngineFixture::whiteTexture() {
  auto* t = new FakeTexture();
  t->autorelease();
  return t;
}
