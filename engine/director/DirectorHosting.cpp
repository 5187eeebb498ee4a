// The director as the nodes' host: each call goes to the manager that holds
// that part of a node.
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"

namespace engine {
namespace {
// Made on a node's first call, as through getInstance.
NodeHost* director() { return Director::getInstance(); }
// The comma expression runs setSource while this file's globals are initialised. Only the
// function's address is handed over, so no Director is built at that point.
const bool g_hosting = (NodeHost::setSource(&director), true);
}  // namespace

// All three managers know a node by its bare address, so each must drop it, or an entry would
// still point at the node after it is gone.
void Director::forgetTarget(Node* node) {
  actionManager_->removeAllActionsFromTarget(node);
  scheduler_->unscheduleAllForTarget(node);
  dispatcher_->removeEventListenersForTarget(node);
}

void Director::pauseTarget(Node* node) {
  actionManager_->pauseTarget(node);
  scheduler_->pauseTarget(node);
  dispatcher_->pauseEventListenersForTarget(node);
}

// Clears the paused flag on every listener of the node, including one paused on its own through
// setPaused.
void Director::resumeTarget(Node* node) {
  actionManager_->resumeTarget(node);
  scheduler_->resumeTarget(node);
  dispatcher_->resumeEventListenersForTarget(node);
}

void Director::addAction(Action* action, Node* target, bool paused) {
  actionManager_->addAction(action, target, paused);
}
void Director::removeAction(Action* action) { actionManager_->removeAction(action); }
void Director::removeAllActionsFromTarget(Node* target) {
  actionManager_->removeAllActionsFromTarget(target);
}
void Director::removeActionByTag(int tag, Node* target) {
  actionManager_->removeActionByTag(tag, target);
}
Action* Director::getActionByTag(int tag, const Node* target) const {
  return actionManager_->getActionByTag(tag, target);
}
size_t Director::getNumberOfRunningActionsInTarget(const Node* target) const {
  return actionManager_->getNumberOfRunningActionsInTarget(target);
}

// The target is compared as an address only. forgetTarget passes a Node pointer, so it clears just
// the timers scheduled under that same address.
void Director::schedule(const std::function<void(float)>& cb, const void* target, float interval,
                        unsigned repeat, float delay, bool paused, const std::string& key) {
  scheduler_->schedule(cb, target, interval, repeat, delay, paused, key);
}
void Director::unschedule(const std::string& key, const void* target) {
  scheduler_->unschedule(key, target);
}
void Director::unscheduleAllForTarget(const void* target) {
  scheduler_->unscheduleAllForTarget(target);
}
bool Director::isScheduled(const std::string& key, const void* target) const {
  return scheduler_->isScheduled(key, target);
}

// Null while no scene runs; the event dispatcher then has no drawing order, and scene-graph
// listeners go by arrival alone, latest first.
Node* Director::getShownScene() const { return running_; }

}  // namespace engine
