// Scene transitions. The new scene enters when the transition starts; the
// old one exits when it ends, then the new one gets
// onEnterTransitionDidFinish.
#pragma once
#include <functional>

#include "engine/nodes/Scene.h"

namespace engine {

class LayerColor;
struct KeptPicture;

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
//
// The scene under the curtain is kept in a picture, redrawn only where it
// changed (what moves in it keeps moving), and each frame shows that picture
// with the curtain over it: two plain passes over the window instead of the
// whole scene. The director draws the picture before the window frame.
class TransitionFade : public TransitionScene {
 public:
  static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
  static TransitionFade* create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
  }
  // `drawScreen` draws a scene as a window frame does (backdrop and view).
  void keepShownScene(Renderer* renderer, int width, int height,
                      const std::function<void(Scene*)>& drawScreen);
  void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

 protected:
  ~TransitionFade() override;
  void start() override;
  Color3B color_;
  LayerColor* curtain_ = nullptr;
  KeptPicture* picture_ = nullptr;
  bool pictureReady_ = false;  // this frame shows the picture, not the scene
};

}  // namespace engine
