// Easing wrappers: the inner action runs over the same duration with its
// progress reshaped.
#pragma once
#include "engine/actions/Action.h"

namespace engine {

// Base of the easings. It takes its duration from the inner action, and a subclass supplies only
// the curve.
class EaseAction : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInnerAction() const { return inner_; }

 protected:
  ~EaseAction() override;
  // Call once, right after construction; on false the object has no inner action and must be
  // discarded.
  bool initWithAction(ActionInterval* action);
  // Maps linear progress to eased progress; update does not ask it for t = 1.
  virtual float ease(float t) const = 0;
  // Retained from initWithAction until the destructor; the start, stop and update calls need it
  // set.
  ActionInterval* inner_ = nullptr;
};

// The return type of reverse is the base class because an In easing reverses to an Out.
#define ENGINE_DECLARE_EASE(Name)                \
  class Name : public EaseAction {               \
   public:                                       \
    static Name* create(ActionInterval* action); \
    EaseAction* reverse() const override;        \
    Name* clone() const override;                \
                                                 \
   protected:                                    \
    float ease(float t) const override;          \
  };

ENGINE_DECLARE_EASE(EaseExponentialIn)
ENGINE_DECLARE_EASE(EaseExponentialOut)
ENGINE_DECLARE_EASE(EaseExponentialInOut)
ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)
ENGINE_DECLARE_EASE(EaseBackOut)
ENGINE_DECLARE_EASE(EaseBackIn)

#undef ENGINE_DECLARE_EASE

}  // namespace engine
