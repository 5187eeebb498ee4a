/*
 * Gives each engine test a fresh running scene and moves time on in steps of 1/60 second, so
 * step(60) is one second of engine time.
 */
#include "support/EngineFixture.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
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
  Director* d = Director::getInstance();
  // The director is shared by the whole process, so anything an earlier test left in it is cleared
  // before the new scene runs.
  d->reset();
  scene_ = Scene::create();
  d->runWithScene(scene_);
  d->mainLoop(1.0f / 60);
}

void EngineFixture::TearDown() {
  Director::getInstance()->reset();
  Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
}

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
