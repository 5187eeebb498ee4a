#include "engine/base/Ref.h"

#include <algorithm>

#include "engine/base/Context.h"
#include "engine/base/Log.h"

namespace engine {

void Ref::release() {
  ENGINE_RETURN_IF(refCount_ == 0, "the object is already gone");
  if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::getInstance()->addObject(this);
  return this;
}

AutoreleasePool* AutoreleasePool::getInstance() {
  return Context::current()->get<AutoreleasePool>(Context::Service::Pool,
                                                  [] { return new AutoreleasePool(); });
}

AutoreleasePool::~AutoreleasePool() {
  // Objects pooled while the pool drains are drained too.
  while (!objects_.empty()) clear();
}

void AutoreleasePool::clear() {
  std::vector<Ref*> drained;
  drained.swap(objects_);
  for (Ref* object : drained) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
