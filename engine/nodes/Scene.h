// Scenes and layers: full-window containers placed by their corner.
#pragma once
#include "engine/nodes/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
};

class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;
};

// A rectangle of one colour (premultiplied on the way to the renderer).
class LayerColor : public Layer {
 public:
  static LayerColor* create();
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  bool init() override;
  bool initWithColor(const Color4B& color, float width, float height);
  void draw(Renderer* renderer, const AffineTransform& transform) override;
};

}  // namespace engine
