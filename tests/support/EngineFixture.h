// Fixture for engine tests that need scenes, time and input but no
// pictures: a running scene on the director, without a GL view.
#pragma once
#include <gtest/gtest.h>

#include "engine/nodes/Scene.h"

namespace engine {
class Texture2D;
}

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void step(int frames = 1);
  engine::Scene* scene() const { return scene_; }
  engine::Node* addToScene(engine::Node* n, int z = 0);
  // A texture object with no GL behind it, for frame bookkeeping only.
  engine::Texture2D* whiteTexture();

 private:
  engine::Scene* scene_ = nullptr;
};
