// ScrollView: a rectangle (the view) that shows part of a larger container
// and moves it with the finger.
//
// Geometry: the view is placed by its corner like a layer; its rectangle is
// (0, 0, view width, view height) in its own space. The content offset is the
// container's position in that space, so offset (0, 0) shows the container's
// bottom-left corner at the view's. setContentSize sizes the container.
// Children added to the view go into the container.
//
// Rest range per axis, [minContainerOffset, maxContainerOffset]:
//   x: [min(view − content, 0), 0]          (short content rests at the left)
//   y: [view − content, max(view − content, 0)] (short content rests at the top)
//
// Motion, frame by frame while the view is running:
//   - dragging follows the finger along the view's direction; beyond the rest
//     range it follows at half speed when bounceable and stops when not;
//   - after a release with speed the content decelerates (friction per frame;
//     even the fastest fling rests in about a second), then springs back into
//     the rest range when bounceable (0.3 s);
//   - setContentOffsetInDuration moves linearly and exactly to its target.
// The delegate hears scrollViewDidScroll after every change of the offset,
// whatever caused it (finger, deceleration, bounce, animation, setter).
//
// Touch: the view's own listener (scene-graph priority, swallowing) calls the
// public handlers; an owner may remove it (getTouchListener) and call them
// by hand. began claims touches inside the view when the view and its
// ancestors are visible; it stops any running motion.
//
// Drawing is clipped to the view's rectangle (setClippingToBounds).
#pragma once
#include "engine/nodes/Scene.h"
#include "engine/ui/VelocityTracker.h"

namespace engine {

class EventListenerTouchOneByOne;
class ScrollView;
class Touch;
class Event;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView* /*view*/) {}
  virtual void scrollViewDidZoom(ScrollView* /*view*/) {}  // the view never zooms
};

class ScrollView : public Layer {
 public:
  enum class Direction { HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

  // container null: an empty layer of the view's size.
  static ScrollView* create(const Size& viewSize, Node* container = nullptr);
  ScrollView() = default;
  ~ScrollView() override;
  bool init() override { return initWithViewSize(Size(200, 200), nullptr); }
  bool initWithViewSize(const Size& viewSize, Node* container);

  void setViewSize(const Size& size) { viewSize_ = size; }
  const Size& getViewSize() const { return viewSize_; }
  Node* getContainer() const { return container_; }
  void setContainer(Node* container);  // replaces (and removes) the old one; null is ignored
  void setContentSize(const Size& size) override;  // the container's size
  void setDirection(Direction d) { direction_ = d; }
  Direction getDirection() const { return direction_; }
  void setBounceable(bool v) { bounceable_ = v; }
  bool isBounceable() const { return bounceable_; }
  void setClippingToBounds(bool v) { clipping_ = v; }
  bool isClippingToBounds() const { return clipping_; }
  void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }  // not owned
  ScrollViewDelegate* getDelegate() const { return delegate_; }

  Vec2 getContentOffset() const;
  // Immediate (stops any motion; clamped to the rest range when not
  // bounceable) or animated over 0.15 s.
  void setContentOffset(const Vec2& offset, bool animated = false);
  void setContentOffsetInDuration(const Vec2& offset, float duration);
  void stopAnimatedContentOffset();  // stops animation, deceleration and bounce
  bool isScrolling() const { return motion_ != Motion::None; }
  Vec2 minContainerOffset() const;
  Vec2 maxContainerOffset() const;

  void setTouchEnabled(bool enabled);  // registers or removes the own listener
  bool isTouchEnabled() const { return touchEnabled_; }
  EventListenerTouchOneByOne* getTouchListener() const { return listener_; }
  bool isDragging() const { return dragging_; }      // a finger is on the view
  bool isTouchMoved() const { return touchMoved_; }  // ... and has moved it

  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);

  using Layer::addChild;
  void addChild(Node* child, int localZOrder, int tag) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;  // empties the container
  void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
  void onEnter() override;

 private:
  enum class Motion { None, Decelerating, Animating };
  void applyOffset(const Vec2& offset);        // moves the container, tells the delegate
  Vec2 clampToRest(const Vec2& offset) const;  // along the scroll axes only
  bool isOutOfRest(const Vec2& offset) const;
  Vec2 axisMask() const;
  void startMotion(Motion motion);
  void step(float dt);
  void stepDeceleration(float dt);
  void stepAnimation(float dt);
  void relocate();  // springs back into the rest range when outside it

  Size viewSize_;
  Node* container_ = nullptr;  // child
  Direction direction_ = Direction::BOTH;
  bool bounceable_ = true;
  bool clipping_ = true;
  bool touchEnabled_ = false;
  ScrollViewDelegate* delegate_ = nullptr;
  EventListenerTouchOneByOne* listener_ = nullptr;  // retained

  bool dragging_ = false;
  bool touchMoved_ = false;
  Vec2 lastTouch_;  // view space
  VelocityTracker tracker_;

  Motion motion_ = Motion::None;
  Vec2 velocity_;  // units per second, while decelerating
  Vec2 animFrom_, animTo_;
  float animTime_ = 0, animDuration_ = 0;
  bool animEaseOut_ = false;
};

}  // namespace engine
