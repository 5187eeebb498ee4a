/*
 * Keeps the scene tree and carries transforms, lifecycle calls, colour and drawing down through
 * it. A parent holds one reference on each child, and the child points back without holding one;
 * adding to a running parent enters the child at once, and detaching a running child exits it
 * first. Actions, timers and pausing are passed to the NodeHost with the node as their target, and
 * without a host they do nothing. Walks that run overridable lifecycle or drawing code use a
 * retained snapshot, while colour and opacity go over the live list.
 */
#include "engine/nodes/Node.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/nodes/NodeHost.h"
#include "engine/renderer/Program.h"

namespace engine {
namespace {
NodeHost* host() { return NodeHost::get(); }
}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node() {
  for (Node* child : children_) {
    // A child may outlive this node through another reference, so its back pointer is cleared
    // before the release.
    child->parent_ = nullptr;
    child->release();
  }
  if (userObject_) userObject_->release();
  if (programState_) programState_->release();
  if (NodeHost* h = host()) h->forgetTarget(this);
}

void Node::setPosition(const Vec2& p) { position_ = p; }
void Node::setAnchorPoint(const Vec2& a) { anchor_ = a; }
void Node::setContentSize(const Size& s) { contentSize_ = s; }
Vec2 Node::getAnchorPointInPoints() const {
  return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

AffineTransform Node::getNodeToParentTransform() const {
  // translate(position) · rotate · scale · translate(−anchor)
  float rad = degToRad(rotation_);
  float cs = std::cos(rad), sn = std::sin(rad);
  AffineTransform t;
  // Clockwise rotation for positive degrees (y up).
  t.a = cs * scaleX_;
  // With scale 1 and 90 degrees, a is 0 and b is -1, so the node's x axis points down: a clockwise
  // turn with y up.
  t.b = -sn * scaleX_;
  t.c = sn * scaleY_;
  t.d = cs * scaleY_;
  Vec2 anchor = ignoreAnchor_ ? Vec2::ZERO : getAnchorPointInPoints();
  // The offset makes the anchor land on the position. A 20 by 10 node at (100, 50), anchored at
  // its middle, with scale 2 and no rotation, has its anchor at (10, 5), giving tx = 100 - 20 = 80
  // and ty = 50 - 10 = 40.
  t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor goes in front of what was gathered so far, so a point passes through the node's
  // own transform first and the root's last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
  return getNodeToWorldTransform().inverse();
}
Vec2 Node::convertToNodeSpace(const Vec2& w) const { return getWorldToNodeTransform().apply(w); }
Vec2 Node::convertToWorldSpace(const Vec2& p) const { return getNodeToWorldTransform().apply(p); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& w) const {
  return convertToNodeSpace(w) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& p) const {
  return convertToWorldSpace(p + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyToRect(
      Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- tree

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }
void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : INVALID_TAG); }

void Node::addChild(Node* child, int z, int tag) {
  if (!child) {
    log("Node::addChild: child is null");
    return;
  }
  if (child->parent_) {
    log("Node::addChild: child already has a parent");
    return;
  }
  // A loop in the tree would hang every later walk up the parents.
  for (const Node* n = this; n; n = n->parent_) {
    if (n == child) {
      log("Node::addChild: a node cannot be its own child or go below its own descendant");
      return;
    }
  }
  child->tag_ = tag;
  insertChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
  if (!child) return;
  child->name_ = name;
  addChild(child, z, child->tag_);
}

// The order matters: parent, z and inherited colour are in place before onEnter runs, so its code
// sees the final values. Under a parent that is not running, the child is entered later by the
// parent's own onEnter.
void Node::insertChild(Node* child, int z) {
  child->retain();
  child->parent_ = this;
  child->localZ_ = z;
  child->arrival_ = ++childArrivalCounter_;
  children_.push_back(child);
  reorderDirty_ = true;
  if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
  if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
  // The child's parent is still set while its exit handlers run, so a removal from inside them
  // gets this far; the child is already off the list by then, and the search ends the second call.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  if (child->running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  child->parent_ = nullptr;
  // The release comes last because it may destroy the child.
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int z) {
  if (!child || child->parent_ != this) return;
  child->localZ_ = z;
  // A fresh arrival number puts the child behind its equals even when z is unchanged: with A, B, C
  // all at z 0, reordering A to 0 gives B, C, A. The sort itself waits for sortAllChildren.
  child->arrival_ = ++childArrivalCounter_;
  reorderDirty_ = true;
}

void Node::setLocalZOrder(int z) {
  if (parent_) {
    // Going through the parent marks its order as stale; without a parent the value is just kept
    // for a later addChild.
    parent_->reorderChild(this, z);
  } else {
    localZ_ = z;
  }
}

Node* Node::getChildByTag(int tag) const {
  // Only direct children are searched, and among equal tags the first in the current list wins.
  for (Node* c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

void Node::setUserObject(Ref* object) {
  // Retaining before releasing keeps the object alive when the same one is set again.
  if (object) object->retain();
  if (userObject_) userObject_->release();
  userObject_ = object;
}

void Node::sortAllChildren() {
  if (!reorderDirty_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const Node* l, const Node* r) {
    return l->localZ_ != r->localZ_ ? l->localZ_ < r->localZ_ : l->arrival_ < r->arrival_;
  });
  reorderDirty_ = false;
}

std::vector<Node*> Node::childrenSnapshot() const {
  std::vector<Node*> copy = children_;
  // The extra reference keeps a child valid until the walk ends, even if a handler removes it
  // meanwhile.
  for (Node* c : copy) c->retain();
  return copy;
}

void Node::releaseAll(std::vector<Node*>& nodes) {
  for (Node* n : nodes) n->release();
  nodes.clear();
}

// ---- lifecycle

void Node::onEnter() {
  // The flag is set before the children are walked, so a child added by a handler enters through
  // insertChild; the test on running_ in the loop then keeps a child from entering twice.
  running_ = true;
  resume();
  std::vector<Node*> kids = childrenSnapshot();
  for (Node* c : kids)
    if (c->parent_ == this && !c->running_) c->onEnter();
  releaseAll(kids);
}

void Node::onEnterTransitionDidFinish() {
  std::vector<Node*> kids = childrenSnapshot();
  for (Node* c : kids)
    if (c->parent_ == this) c->onEnterTransitionDidFinish();
  releaseAll(kids);
}

void Node::onExitTransitionDidStart() {
  pause();
  std::vector<Node*> kids = childrenSnapshot();
  for (Node* c : kids)
    if (c->parent_ == this) c->onExitTransitionDidStart();
  releaseAll(kids);
}

void Node::onExit() {
  // Pausing again covers a node that was resumed after it began to leave.
  pause();
  // Cleared before the children exit, so a child added by an exit handler is not entered.
  running_ = false;
  std::vector<Node*> kids = childrenSnapshot();
  for (Node* c : kids)
    if (c->parent_ == this && c->running_) c->onExit();
  releaseAll(kids);
}

// Reaches the whole subtree, whether running or not.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  std::vector<Node*> kids = childrenSnapshot();
  for (Node* c : kids) c->cleanup();
  releaseAll(kids);
}

// ---- actions and timers

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  // An action given to a node that has not entered is added as paused, and the resume in onEnter
  // starts it.
  if (NodeHost* h = host()) h->addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() {
  if (NodeHost* h = host()) h->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
  if (NodeHost* h = host()) h->removeAction(action);
}
void Node::stopActionByTag(int tag) {
  if (NodeHost* h = host()) h->removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
  NodeHost* h = host();
  return h ? h->getActionByTag(tag, this) : nullptr;
}
size_t Node::getNumberOfRunningActions() const {
  NodeHost* h = host();
  return h ? h->getNumberOfRunningActionsInTarget(this) : 0;
}

void Node::pause() {
  if (NodeHost* h = host()) h->pauseTarget(this);
}

void Node::resume() {
  if (NodeHost* h = host()) h->resumeTarget(this);
}

void Node::schedule(const std::function<void(float)>& cb, float interval, const std::string& key) {
  schedule(cb, interval, REPEAT_FOREVER, 0, key);
}

void Node::schedule(const std::function<void(float)>& cb, float interval, unsigned repeat,
                    float delay, const std::string& key) {
  if (NodeHost* h = host()) h->schedule(cb, this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(const std::function<void(float)>& cb, float delay, const std::string& key) {
  // Zero repeats after the first call means a single call, once the delay has passed.
  schedule(cb, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
  if (NodeHost* h = host()) h->unschedule(key, this);
}
bool Node::isScheduled(const std::string& key) const {
  NodeHost* h = host();
  return h && h->isScheduled(key, this);
}
void Node::unscheduleAllCallbacks() {
  if (NodeHost* h = host()) h->unscheduleAllForTarget(this);
}
void Node::scheduleUpdate() {
  // The key is shared with unscheduleUpdate, so other timers of the node must not use it.
  schedule([this](float dt) { update(dt); }, 0, "__update");
}
void Node::unscheduleUpdate() { unschedule("__update"); }

// ---- colour

void Node::setColor(const Color3B& c) {
  realColor_ = c;
  // The parent's colour counts only if it cascades; white leaves the node's own colour unchanged.
  Color3B parentColor =
      parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE;
  updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& p) {
  // Channels multiply as fractions of 255 and round down: 200 under a parent's 128 gives 25600 /
  // 255, stored as 100.
  displayedColor_ = Color3B(uint8_t(realColor_.r * p.r / 255), uint8_t(realColor_.g * p.g / 255),
                            uint8_t(realColor_.b * p.b / 255));
  if (cascadeColor_)
    for (Node* c : children_) c->updateDisplayedColor(displayedColor_);
}

void Node::setOpacity(uint8_t o) {
  realOpacity_ = o;
  uint8_t parentOpacity = parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255;
  updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t p) {
  // Rounding down can reach zero: 10 under a parent's 20 gives 200 / 255, stored as 0, and
  // isNodeShown then treats the node as not shown.
  displayedOpacity_ = uint8_t(realOpacity_ * p / 255);
  if (cascadeOpacity_)
    for (Node* c : children_) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeColorEnabled(bool v) {
  cascadeColor_ = v;
  // Children are worked out again at once; when cascading is turned off they are measured against
  // white, which removes the tint they had inherited.
  for (Node* c : children_) c->updateDisplayedColor(v ? displayedColor_ : Color3B::WHITE);
}

void Node::setCascadeOpacityEnabled(bool v) {
  cascadeOpacity_ = v;
  for (Node* c : children_) c->updateDisplayedOpacity(v ? displayedOpacity_ : 255);
}

// ---- drawing

void Node::setProgramState(ProgramState* state) {
  // The new state is retained first, so setting the current one again cannot destroy it.
  if (state) state->retain();
  if (programState_) programState_->release();
  programState_ = state;
}

void Node::setProgram(Program* program) {
  setProgramState(program ? ProgramState::create(program) : nullptr);
}

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
  // A hidden node skips its whole subtree, whatever the children's own flags say.
  if (!visible_) return;
  AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
  sortAllChildren();
  std::vector<Node*> kids = childrenSnapshot();
  size_t i = 0;
  // The list is sorted by z, so one index splits it around the node's own drawing: children at -1,
  // 0 and 2 draw as -1, the node, 0, 2.
  for (; i < kids.size() && kids[i]->localZ_ < 0; ++i) kids[i]->visit(renderer, transform);
  draw(renderer, transform);
  for (; i < kids.size(); ++i) kids[i]->visit(renderer, transform);
  releaseAll(kids);
}

}  // namespace engine
