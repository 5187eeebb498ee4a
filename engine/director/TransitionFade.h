// Scene transitions. The new scene enters when the transition starts; the
// old one exits when it ends, then the new one gets
// onEnterTransitionDidFinish.
#pragma once
#include "engine/nodes/Scene.h"

namespace engine {

class LayerColor;

class TransitionScene : public Scene {
 public:
  Scene* getInScene() const { return in_; }
  Scene* getOutScene() const { return out_; }
  float getDuration() const { return duration_; }
  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

 protected:
  ~TransitionScene() override;
  bool initWithDuration(float duration, Scene* scene);
  void finish();
  virtual void start() = 0;
  float duration_ = 0;
  Scene* in_ = nullptr;
  Scene* out_ = nullptr;
  bool showInScene_ = false;
};

// Fades the old scene out to a colour in the first half and the new scene in
// from it in the second.
class TransitionFade : public TransitionScene {
 public:
  static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
  static TransitionFade* create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
  }
  void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

 protected:
  ~TransitionFade() override;
  void start() override;
  Color3B color_;
  LayerColor* curtain_ = nullptr;
};

}  // namespace engine
