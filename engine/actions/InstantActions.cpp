/*
 * Builds actions that do their work in one execute call on the target. The factories return
 * autoreleased objects, so a caller that wants to keep one must retain it or hand it to an owner
 * that does. The execute methods that touch the node need the action to have been started, since
 * they use target_ unchecked.
 */
#include "engine/actions/InstantActions.h"

#include "engine/nodes/Node.h"

namespace engine {

namespace {
// Shared by the factories, which then fill in their own fields.
template <typename T>
T* make() {
  T* a = new T();
  a->autorelease();
  return a;
}
}  // namespace

CallFunc* CallFunc::create(const std::function<void()>& fn) {
  CallFunc* a = make<CallFunc>();
  a->fn_ = fn;
  return a;
}
void CallFunc::execute() {
  // An empty function is allowed and does nothing.
  if (fn_) fn_();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& fn) {
  CallFuncN* a = make<CallFuncN>();
  a->fn_ = fn;
  return a;
}
void CallFuncN::execute() {
  if (fn_) fn_(target_);
}

Show* Show::create() { return make<Show>(); }
void Show::execute() { target_->setVisible(true); }
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return make<Hide>(); }
void Hide::execute() { target_->setVisible(false); }
ActionInstant* Hide::reverse() const { return Show::create(); }

Place* Place::create(const Vec2& position) {
  Place* a = make<Place>();
  a->position_ = position;
  return a;
}
void Place::execute() { target_->setPosition(position_); }

RemoveSelf* RemoveSelf::create(bool cleanup) {
  RemoveSelf* a = make<RemoveSelf>();
  a->cleanup_ = cleanup;
  return a;
}
// Removing the node may stop this very action, so nothing is read from the object afterwards.
void RemoveSelf::execute() { target_->removeFromParentAndCleanup(cleanup_); }

}  // namespace engine
