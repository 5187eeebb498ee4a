/*
 * Counts references down to deletion, and keeps a list of objects whose one pending release waits
 * for the next drain.
 */
#include "engine/base/Ref.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

void Ref::release() {
  if (refCount_ == 0) {
    log("Ref::release on an object that is already gone");
    return;
  }
  if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::getInstance()->addObject(this);
  return this;
}

AutoreleasePool* AutoreleasePool::getInstance() {
  // Never destroyed: objects still pooled at exit stay reachable, not leaked.
  static AutoreleasePool* pool = new AutoreleasePool();
  return pool;
}

void AutoreleasePool::clear() {
  std::vector<Ref*> drained;
  // Destructors run by the releases below may pool more objects; they land in the emptied member,
  // not in the vector being walked.
  drained.swap(objects_);
  for (Ref* object : drained) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
