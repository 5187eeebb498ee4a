// Interval actions on position, scale, rotation, opacity and visibility.
#pragma once
#include "engine/actions/Action.h"
#include "engine/base/Math.h"

namespace engine {

// Moves the node by an offset, and can run beside other moves on the same node.
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveBy* reverse() const override;
  MoveBy* clone() const override;

 protected:
  // start_ is where the node would be without this action's own share; previous_ is the position
  // this action last set, used to notice changes made by others.
  Vec2 delta_, start_, previous_;
};

// Moves to a fixed point by turning it into an offset at the start.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveTo* reverse() const override;  // null: an absolute move has no inverse
  MoveTo* clone() const override;

 private:
  // Kept apart from delta_, which is worked out anew on each start, so the action can be repeated
  // or cloned.
  Vec2 end_;
};

// Scales to absolute values, with separate ones for x and y.
class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float s) { return create(duration, s, s); }
  static ScaleTo* create(float duration, float sx, float sy);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ScaleTo* reverse() const override;  // null
  ScaleTo* clone() const override;

 protected:
  // The start and delta values are filled in by startWithTarget; update must not run before it.
  float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the current scale. It changes only how the deltas are computed and inherits update.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float s) { return create(duration, s, s); }
  static ScaleBy* create(float duration, float sx, float sy);
  void startWithTarget(Node* target) override;
  ScaleBy* reverse() const override;
  ScaleBy* clone() const override;
};

// Turns by an angle in degrees, which may exceed a full turn.
class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateBy* reverse() const override;
  RotateBy* clone() const override;

 protected:
  // The rotation is set as start_ plus a share of delta_, so a rotation made by others during the
  // run is overwritten.
  float delta_ = 0, start_ = 0;
};

// Turns to an angle by the shorter way, at most 180 degrees.
class RotateTo : public RotateBy {
 public:
  static RotateTo* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  RotateTo* reverse() const override;  // null
  RotateTo* clone() const override;

 private:
  // The requested angle as given; it is reduced to a short turn at each start.
  float end_ = 0;
};

// Fades from the opacity found at the start to to_.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FadeTo* reverse() const override;  // null
  FadeTo* clone() const override;

 protected:
  uint8_t to_ = 255, from_ = 255;
};

// A FadeTo with the end fixed at 255.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeTo* reverse() const override;  // a FadeOut
  FadeIn* clone() const override;
};

// A FadeTo with the end fixed at 0. Its reverse fades to 255, not to the opacity the node had
// before.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeTo* reverse() const override;  // a FadeIn
  FadeOut* clone() const override;
};

// Toggles visibility `times` times over the duration; restores it at the end.
class Blink : public ActionInterval {
 public:
  static Blink* create(float duration, int times);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Blink* reverse() const override;
  Blink* clone() const override;

 private:
  // Kept at 1 or more by create.
  int times_ = 1;
  // Visibility found at the start, put back at the end or on stop.
  bool originalVisible_ = true;
};

// Changes nothing and only lets time pass, for a pause between the steps of a Sequence. Its
// reverse is an equal delay, so a reversed sequence keeps its timing.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  void update(float) override {}
  DelayTime* reverse() const override;
  DelayTime* clone() const override;
};

}  // namespace engine
