// Intrusive reference counting. Objects start with one reference owned by
// their creator; `autorelease` hands that reference to the pool, which the
// director drains at the end of every frame.
#pragma once
#include <vector>

namespace engine {

class Ref {
 public:
  void retain() { ++refCount_; }
  void release();
  Ref* autorelease();
  unsigned getReferenceCount() const { return refCount_; }

 protected:
  Ref() = default;
  virtual ~Ref() = default;

 private:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  unsigned refCount_ = 1;
};

class AutoreleasePool {
 public:
  static AutoreleasePool* getInstance();
  void addObject(Ref* object) { objects_.push_back(object); }
  // Releases every pooled object; objects released during the drain and
  // pooled again are kept for the next drain.
  void clear();
  bool contains(const Ref* object) const;

 private:
  std::vector<Ref*> objects_;
};

// Builds T with its two-phase init; null when init fails (never throws).
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
  T* object = new T();
  if (object->init(static_cast<Args&&>(args)...)) {
    object->autorelease();
    return object;
  }
  delete object;
  return nullptr;
}

// Builds T with any init step given as a callable taking T*; null when it
// fails. For classes with several init forms.
template <typename T, typename Init>
T* buildAutoreleased(Init&& init) {
  T* object = new T();
  if (init(object)) {
    object->autorelease();
    return object;
  }
  delete object;
  return nullptr;
}

// Retaining smart handle for members that own a node or texture.
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) {
    if (p_) p_->retain();
  }  // NOLINT: implicit by design
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr& operator=(const RefPtr& o) {
    reset(o.p_);
    return *this;
  }
  ~RefPtr() {
    if (p_) p_->release();
  }
  void reset(T* p = nullptr) {
    if (p) p->retain();
    if (p_) p_->release();
    p_ = p;
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

}  // namespace engine
