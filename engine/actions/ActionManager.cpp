/*
 * Keeps a list of running actions and advances them by the frame time. An entry owns one reference
 * to its action until it is marked removed, and whoever sets the mark also stops and releases the
 * action. Marked entries stay listed until no walk is running, so calls made inside a step cannot
 * shift the entries under update.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"

namespace engine {

ActionManager::~ActionManager() {
  for (Entry& e : entries_)
    if (!e.removed) e.action->release();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  for (const Entry& e : entries_) {
    if (!e.removed && e.action == action) {
      log("ActionManager: action is already running");
      return;
    }
  }
  // Retained and listed before it starts, so code run by the start already finds the action here.
  action->retain();
  entries_.push_back({action, target, paused, false});
  action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  for (Entry& e : entries_) {
    if (!e.removed && e.action == action) {
      // Marked before stop, so a call back into the manager skips this entry and cannot release it
      // twice.
      e.removed = true;
      e.action->stop();
      e.action->release();
    }
  }
  purge();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  for (Entry& e : entries_) {
    if (!e.removed && e.target == target) {
      e.removed = true;
      e.action->stop();
      e.action->release();
    }
  }
  purge();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  for (Entry& e : entries_) {
    // The removed test comes first, as a removed entry's action may already be destroyed.
    if (!e.removed && e.target == target && e.action->getTag() == tag) {
      e.removed = true;
      e.action->stop();
      e.action->release();
      break;
    }
  }
  purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  for (const Entry& e : entries_)
    if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action;
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [target](const Entry& e) { return !e.removed && e.target == target; });
}

void ActionManager::pauseTarget(Node* target) {
  for (Entry& e : entries_)
    if (e.target == target) e.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  for (Entry& e : entries_)
    if (e.target == target) e.paused = false;
}

void ActionManager::purge() {
  // A count rather than a flag: a nested update must not erase entries that an outer one still
  // indexes.
  if (walking_ > 0) return;
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
      entries_.end());
}

void ActionManager::update(float dt) {
  ++walking_;
  size_t count = entries_.size();  // actions added now start next frame
  // Goes by index because addAction inside a step may reallocate the vector.
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].removed || entries_[i].paused) continue;
    Action* action = entries_[i].action;
    action->retain();  // a step may stop its own action
    action->advance(dt);
    // If the step removed its own action, the entry's reference is already gone and must not be
    // released again.
    if (!entries_[i].removed && action->isDone()) {
      entries_[i].removed = true;
      action->stop();
      action->release();
    }
    action->release();
  }
  --walking_;
  purge();
}

}  // namespace engine
