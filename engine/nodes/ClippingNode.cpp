/*
 * Draws a stencil node into a mask and then the node's own children through it. visit brackets the
 * two passes with the renderer's clip calls, and alphaTestState supplies the program state for the
 * mask pass. Because the stencil is not in the child list, this class retains it and passes the
 * enter and exit calls on by hand.
 */
#include "engine/nodes/ClippingNode.h"

#include "engine/base/Log.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/Renderer.h"

namespace engine {
namespace {

constexpr const char* kAlphaTestKey = "engine.alpha_test";

const char* kAlphaTestSource = R"(
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alpha_value;
void main() {
  vec4 c = texture2D(u_texture, v_texCoord);
  if (c.a <= u_alpha_value) discard;
  gl_FragColor = v_color * c;
}
)";

}  // namespace

const char* ClippingNode::alphaTestFragmentSource() { return kAlphaTestSource; }

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
  auto* node = new ClippingNode();
  if (!node->init(stencil)) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
  setStencil(stencil);
  return true;
}

ClippingNode::~ClippingNode() {
  if (stencil_) {
    if (stencil_->isRunning()) stencil_->onExit();
    stencil_->release();
  }
  if (alphaState_) alphaState_->release();
}

void ClippingNode::setStencil(Node* stencil) {
  if (stencil == stencil_) return;
  // The new stencil is retained before the old one is released, in case the old one holds the only
  // reference to it.
  if (stencil) stencil->retain();
  if (stencil_) {
    if (stencil_->isRunning()) stencil_->onExit();
    stencil_->release();
  }
  stencil_ = stencil;
  // A stencil set while this node is running has missed the enter calls, so they are made here.
  if (stencil_ && isRunning()) {
    stencil_->onEnter();
    stencil_->onEnterTransitionDidFinish();
  }
}

void ClippingNode::setAlphaThreshold(float threshold) { alphaThreshold_ = clampf(threshold, 0, 1); }

// The program is shared by all clipping nodes through the cache, while the state is kept per node
// because it carries this node's threshold. Returns null when the program cannot be built; visit
// then passes null, just as it does for a threshold of 1.
ProgramState* ClippingNode::alphaTestState() {
  if (!alphaState_) {
    ProgramCache* cache = ProgramCache::getInstance();
    Program* program = cache->getProgram(kAlphaTestKey);
    if (!program) {
      program = Program::createWithFragmentSource(kAlphaTestSource);
      if (!program) return nullptr;
      cache->addProgram(program, kAlphaTestKey);
    }
    alphaState_ = ProgramState::create(program);
    alphaState_->retain();
  }
  // Written on each call, so a changed threshold counts from the next visit.
  alphaState_->setUniformFloat("u_alpha_value", alphaThreshold_);
  return alphaState_;
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform) {
  if (!visible_) return;
  if (!stencil_ || !stencil_->isVisible()) {
    // Nothing marks the mask: an inverted clip shows everything, a plain one nothing.
    if (inverted_ || !stencil_) Node::visit(renderer, parentTransform);
    return;
  }
  // The stencil has no parent to place it, so this node's own transform is added here; Node::visit
  // below gets parentTransform as it came.
  AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
  renderer->beginClipStencil(inverted_, alphaThreshold_ < 1 ? alphaTestState() : nullptr);
  stencil_->visit(renderer, transform);
  renderer->beginClipContent();
  Node::visit(renderer, parentTransform);
  renderer->endClip();
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
  Node::onEnterTransitionDidFinish();
  if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
  if (stencil_) stencil_->onExitTransitionDidStart();
  Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
  if (stencil_) stencil_->onExit();
  Node::onExit();
}

}  // namespace engine
