/*
 * Moves a container node inside a fixed view rectangle, by finger, by leftover speed and by timed
 * animation. Touch handlers change the offset directly and feed the velocity tracker; a release
 * starts deceleration or a spring back if one is needed. Both timed motions share one scheduled
 * step and the motion_ state, so a new motion or touch replaces the running one. Dragging and
 * motion set the offset through applyOffset, which tells the delegate.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/ui/ClipRect.h"

namespace engine {
namespace {
constexpr float kFriction = 0.92f;    // speed kept per 1/60 s
constexpr float kOutFriction = 0.5f;  // extra, per 1/60 s, beyond the rest range
constexpr float kRestSpeed = 20.0f;   // units per second
constexpr float kMaxSpeed = 4000.0f;
constexpr float kBounceDuration = 0.3f;
constexpr float kAnimatedSetDuration = 0.15f;
const char* const kMotionKey = "ScrollView.motion";

double now() { return Director::getInstance()->getElapsedTime(); }
// Scales a factor given per 1/60 s to the real frame time, so motion does not depend on the frame
// rate: 0.92 over 1/30 s becomes 0.92 squared, about 0.846.
float perFrame(float factor, float dt) { return std::pow(factor, dt * 60.0f); }
}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
  auto* view = new ScrollView();
  if (view->initWithViewSize(viewSize, container)) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

ScrollView::~ScrollView() {
  if (listener_) listener_->release();
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
  Layer::init();
  viewSize_ = viewSize;
  if (!container) {
    container = Layer::create();
    container->setContentSize(viewSize);
  }
  setContainer(container);

  // setTouchEnabled works on listener_, so the listener has to be created first.
  listener_ = EventListenerTouchOneByOne::forwardingTo(this);
  listener_->retain();
  setTouchEnabled(true);
  return true;
}

void ScrollView::setContainer(Node* container) {
  if (!container || container == container_) return;
  if (container_) Layer::removeChild(container_, true);
  container_ = container;
  // With the anchor ignored, the container's position is its lower left corner, which the offset
  // arithmetic relies on.
  container_->setIgnoreAnchorPointForPosition(true);
  container_->setPosition(Vec2::ZERO);
  if (container_->getParent()) container_->removeFromParentAndCleanup(false);
  Layer::addChild(container_, 0, container_->getTag());
  contentSize_ = container_->getContentSize();
}

void ScrollView::setContentSize(const Size& size) {
  contentSize_ = size;
  if (container_) container_->setContentSize(size);
}

void ScrollView::addChild(Node* child, int z, int tag) {
  if (container_ && child != container_)
    container_->addChild(child, z, tag);
  else
    Layer::addChild(child, z, tag);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
  if (child && container_ && child->getParent() == container_) {
    container_->removeChild(child, cleanup);
    return;
  }
  // Forgotten before the removal, which may delete it; until a new container is set, the offset
  // getters return zero.
  if (child && child == container_) container_ = nullptr;
  Layer::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
  if (container_) container_->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::setTouchEnabled(bool enabled) {
  touchEnabled_ = enabled;
  EventDispatcher* d = Director::getInstance()->getEventDispatcher();
  // An owner may have removed the listener by hand, so its registration is checked rather than
  // touchEnabled_.
  if (enabled && !listener_->isRegistered())
    d->addEventListenerWithSceneGraphPriority(listener_, this);
  if (!enabled && listener_->isRegistered()) d->removeEventListener(listener_);
  if (!enabled) dragging_ = false;
}

// ---- offsets

Vec2 ScrollView::getContentOffset() const {
  return container_ ? container_->getPosition() : Vec2::ZERO;
}

Vec2 ScrollView::minContainerOffset() const {
  if (!container_) return Vec2::ZERO;
  const Size& c = container_->getContentSize();
  float w = c.width * container_->getScaleX(), h = c.height * container_->getScaleY();
  // For a 200 x 300 view, 500 x 800 content gives a minimum of (-300, -500) and a maximum of (0,
  // 0). Content 100 high gives 200 for both y limits, which pins it to the top. The container's
  // scale counts in its size.
  return Vec2(std::min(viewSize_.width - w, 0.0f), viewSize_.height - h);
}

Vec2 ScrollView::maxContainerOffset() const {
  if (!container_) return Vec2::ZERO;
  float h = container_->getContentSize().height * container_->getScaleY();
  return Vec2(0, std::max(viewSize_.height - h, 0.0f));
}

Vec2 ScrollView::axisMask() const {
  switch (direction_) {
    case Direction::HORIZONTAL:
      return Vec2(1, 0);
    case Direction::VERTICAL:
      return Vec2(0, 1);
    default:
      return Vec2(1, 1);
  }
}

Vec2 ScrollView::clampToRest(const Vec2& o) const {
  // A locked axis keeps its value even outside the range, so a vertical view does not pull its
  // content back sideways.
  Vec2 lo = minContainerOffset(), hi = maxContainerOffset(), mask = axisMask();
  return Vec2(mask.x > 0 ? clampf(o.x, lo.x, hi.x) : o.x,
              mask.y > 0 ? clampf(o.y, lo.y, hi.y) : o.y);
}

bool ScrollView::isOutOfRest(const Vec2& o) const { return clampToRest(o) != o; }

void ScrollView::applyOffset(const Vec2& offset) {
  // Setting the same position again is not reported. The step methods update motion_ before this
  // call, because the delegate may start or stop a motion from inside it.
  if (!container_ || container_->getPosition() == offset) return;
  container_->setPosition(offset);
  if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
  if (animated) {
    setContentOffsetInDuration(offset, kAnimatedSetDuration);
    return;
  }
  stopAnimatedContentOffset();
  applyOffset(bounceable_ ? offset : clampToRest(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
  // Sends zero durations to the immediate path, which also keeps stepAnimation from dividing by
  // zero.
  if (duration <= 0) {
    setContentOffset(offset, false);
    return;
  }
  animFrom_ = getContentOffset();
  animTo_ = bounceable_ ? offset : clampToRest(offset);
  animTime_ = 0;
  animDuration_ = duration;
  animEaseOut_ = false;
  startMotion(Motion::Animating);
}

void ScrollView::stopAnimatedContentOffset() {
  motion_ = Motion::None;
  velocity_ = Vec2::ZERO;
  unschedule(kMotionKey);
}

// ---- motion

void ScrollView::startMotion(Motion motion) {
  motion_ = motion;
  if (!isScheduled(kMotionKey)) schedule([this](float dt) { step(dt); }, 0, kMotionKey);
}

void ScrollView::onEnter() {
  Layer::onEnter();
  if (motion_ != Motion::None) startMotion(motion_);  // cleanup may have dropped the timer
}

void ScrollView::relocate() {
  Vec2 target = clampToRest(getContentOffset());
  if (target == getContentOffset()) return;
  animFrom_ = getContentOffset();
  animTo_ = target;
  animTime_ = 0;
  animDuration_ = kBounceDuration;
  animEaseOut_ = true;
  startMotion(Motion::Animating);
}

void ScrollView::step(float dt) {
  retain();  // the delegate may remove the view
  if (motion_ == Motion::Decelerating)
    stepDeceleration(dt);
  else if (motion_ == Motion::Animating)
    stepAnimation(dt);
  if (motion_ == Motion::None) unschedule(kMotionKey);
  release();
}

void ScrollView::stepDeceleration(float dt) {
  Vec2 mask = axisMask();
  Vec2 o = getContentOffset() + Vec2(velocity_.x * mask.x, velocity_.y * mask.y) * dt;
  Vec2 rest = clampToRest(o);
  // Without bounce, an axis that hits its limit loses its speed while the other runs on. With
  // bounce, an axis beyond its range keeps 0.5 x 0.92 = 0.46 of its speed per 1/60 s instead of
  // 0.92, which keeps the overshoot short.
  if (!bounceable_) {
    if (rest.x != o.x) velocity_.x = 0;
    if (rest.y != o.y) velocity_.y = 0;
    o = rest;
  } else {
    if (rest.x != o.x) velocity_.x *= perFrame(kOutFriction, dt);
    if (rest.y != o.y) velocity_.y *= perFrame(kOutFriction, dt);
  }
  velocity_ = velocity_ * perFrame(kFriction, dt);
  bool stopped = velocity_.length() < kRestSpeed;
  // Ended before the delegate is told: if the delegate starts a new motion, the test below sees it
  // and no spring back overrides it.
  if (stopped) motion_ = Motion::None;
  applyOffset(o);
  if (stopped && motion_ == Motion::None) relocate();
}

void ScrollView::stepAnimation(float dt) {
  animTime_ += dt;
  float k = std::min(1.0f, animTime_ / animDuration_);
  float e = animEaseOut_ ? 1 - (1 - k) * (1 - k) * (1 - k) : k;
  bool done = k >= 1;
  // Same order as in stepDeceleration, so a motion started by the delegate is not cleared
  // afterwards. The last frame takes animTo_ itself, free of rounding.
  if (done) motion_ = Motion::None;
  applyOffset(done ? animTo_ : animFrom_ + (animTo_ - animFrom_) * e);
}

// ---- touches

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
  for (const Node* n = this; n; n = n->getParent())
    if (!n->isVisible()) return false;
  Vec2 p = convertToNodeSpace(touch->getLocation());
  if (!Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(p)) return false;
  stopAnimatedContentOffset();  // the finger catches the content
  dragging_ = true;
  touchMoved_ = false;
  lastTouch_ = p;
  tracker_.reset(p, now());
  return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
  if (!dragging_) return;
  Vec2 p = convertToNodeSpace(touch->getLocation());
  Vec2 mask = axisMask();
  // From the last position seen, so moves an owner did not forward still count.
  Vec2 d = p - lastTouch_;
  d = Vec2(d.x * mask.x, d.y * mask.y);
  lastTouch_ = p;
  tracker_.add(p, now());
  if (d == Vec2::ZERO) return;
  touchMoved_ = true;
  Vec2 o = getContentOffset();
  Vec2 target = o + d;
  // Steps leading further out are halved as a whole, including the part inside the range: with an
  // upper limit of 0, a step of 20 from -4 gives 6. Steps back towards the range are followed in
  // full.
  if (bounceable_) {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    if ((d.x > 0 && target.x > hi.x) || (d.x < 0 && target.x < lo.x)) target.x = o.x + d.x * 0.5f;
    if ((d.y > 0 && target.y > hi.y) || (d.y < 0 && target.y < lo.y)) target.y = o.y + d.y * 0.5f;
  } else {
    target = clampToRest(target);
  }
  applyOffset(target);
}

void ScrollView::onTouchEnded(Touch*, Event*) {
  if (!dragging_) return;
  dragging_ = false;
  Vec2 mask = axisMask();
  Vec2 v = tracker_.velocity(now());
  v = Vec2(v.x * mask.x, v.y * mask.y);
  // Shortens the vector without turning it: (3000, 4000) has length 5000 and becomes (2400, 3200).
  if (v.length() > kMaxSpeed) v = v * (kMaxSpeed / v.length());
  if (touchMoved_ && v.length() > kRestSpeed) {
    velocity_ = v;
    startMotion(Motion::Decelerating);
  } else {
    // Also covers a touch that caught the content during a bounce and let go without moving it:
    // the spring back starts anew.
    relocate();
  }
}

void ScrollView::onTouchCancelled(Touch*, Event*) {
  if (!dragging_) return;
  dragging_ = false;
  relocate();
}

// ---- drawing

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform) {
  if (!visible_) return;
  if (!clipping_) {
    Layer::visit(renderer, parentTransform);
    return;
  }
  // The clip uses viewSize_, since contentSize_ holds the container's size.
  beginClipRect(renderer, parentTransform.concat(getNodeToParentTransform()), viewSize_);
  Layer::visit(renderer, parentTransform);
  endClipRect(renderer);
}

}  // namespace engine
