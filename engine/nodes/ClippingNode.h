// A node whose children show only where its stencil node draws.
//
// The stencil is not a child: it is drawn (never visibly) into the target's
// stencil buffer in the clipping node's own space, then the children draw
// where it marked. With an alpha threshold below 1 the stencil's pictures
// mark only their pixels whose alpha is above the threshold (threshold 0:
// every pixel that is not fully transparent); at 1 (the default) every
// quad marks its whole rectangle. Inverted shows the children outside the
// mask instead. The stencil runs its actions like a child (enter and exit
// with the clipping node). Targets without a stencil buffer draw the
// children unclipped (render textures need DepthStencilFormat).
#pragma once
#include "engine/nodes/Node.h"

namespace engine {

class ProgramState;

class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);  // retains the stencil
  bool init() override;
  bool init(Node* stencil);

  Node* getStencil() const { return stencil_; }
  void setStencil(Node* stencil);
  float getAlphaThreshold() const { return alphaThreshold_; }
  void setAlphaThreshold(float threshold);  // clamped to [0, 1]
  bool isInverted() const { return inverted_; }
  void setInverted(bool inverted) { inverted_ = inverted; }

  void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExitTransitionDidStart() override;
  void onExit() override;

  // The fragment source of the stencil's alpha test (uniform "u_alpha_value").
  static const char* alphaTestFragmentSource();

 protected:
  ClippingNode() = default;
  ~ClippingNode() override;
  ProgramState* alphaTestState();

  Node* stencil_ = nullptr;
  ProgramState* alphaState_ = nullptr;
  float alphaThreshold_ = 1;
  bool inverted_ = false;
};

}  // namespace engine
