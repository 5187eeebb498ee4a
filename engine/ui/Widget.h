// Widget: the touch plumbing shared by Button, PageView and ScrollView.
//
// Each widget owns one one-by-one touch listener (scene-graph priority on the
// widget, swallowing) whose four callbacks call the virtual handlers below,
// so a subclass can override a handler and call on to the base. The listener
// is registered while touch is enabled (the default); an owner that drives
// the handlers by hand may remove it (getTouchListener) without disabling
// the widget.
//
// Base handler rules:
//   - began: claimed when touch and the widget are enabled, the widget and
//     all its ancestors are visible, and hitTest passes; raises BEGAN;
//   - moved: raises MOVED; highlighted follows whether the finger is inside;
//   - ended: ENDED when released inside, CANCELED otherwise;
//   - cancelled: CANCELED.
// Touch callbacks may remove or disable the widget; it stays alive until the
// handler returns.
#pragma once
#include <functional>

#include "engine/nodes/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;
class Event;

class Widget : public Node {
 public:
  enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
  enum class TextureResType { LOCAL, PLIST };  // plain file / sprite-frame name
  using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

  Widget() = default;
  ~Widget() override;
  bool init() override;

  void addTouchEventListener(const TouchCallback& callback) { touchCallback_ = callback; }

  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  bool isHighlighted() const { return highlighted_; }

  // Whether a world point lies on the widget (its content rectangle).
  virtual bool hitTest(const Vec2& worldPoint) const;

  EventListenerTouchOneByOne* getTouchListener() const { return listener_; }

  // Claims a touch only where the widget is seen (engine/events/TouchRule.h).
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);

 protected:
  // Began, once the touch is known to be seen: a subclass that tells others
  // of the touch first (who may put something over the widget) decides that
  // before it tells them.
  virtual bool beganWhereSeen(Touch* touch, Event* event);
  virtual void onHighlightChanged() {}
  void setHighlighted(bool highlighted);
  void raiseTouchEvent(TouchEventType type);

  EventListenerTouchOneByOne* listener_ = nullptr;  // retained
  TouchCallback touchCallback_;
  bool touchEnabled_ = false;
  bool enabled_ = true;
  bool highlighted_ = false;
};

}  // namespace engine
