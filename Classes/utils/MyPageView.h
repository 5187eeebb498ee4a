// MyPageView: the engine's horizontal page view that also tells a delegate
// about the touch on it, so a choose screen can darken the card under the
// finger, pause its hint and tell a tap from a swipe. Paging itself stays
// the page view's.
//
// For each touch that reaches the view:
// - began: isCancelTouch(false); when it lies inside the view, touchBegin();
// - every move: isCancelTouch(true) when that event moved 2 points or more
//   on either axis, else isCancelTouch(false);
// - ended or cancelled: touchEnd() when touchBegin() was heard, always
//   before the page view acts on the release (and so before any turning).
// Each handler then runs the page view's own one. A touch the page view
// refuses although it began inside (view disabled or hidden) ends at once
// with touchEnd(), so touchBegin() and touchEnd() always come in pairs.
#pragma once
#include "engine/ui/PageView.h"

class MyPageViewDelegate {
 public:
  virtual void isCancelTouch(bool /*moved*/) {}
  virtual void touchBegin() {}
  virtual void touchEnd() {}

 protected:
  ~MyPageViewDelegate() = default;
};

class MyPageView : public engine::PageView {
 public:
  static MyPageView* create();

  void setMyPageViewDelegate(MyPageViewDelegate* delegate) { m_pMyPageViewDelegate = delegate; }
  MyPageViewDelegate* getMyPageViewDelegate() const { return m_pMyPageViewDelegate; }

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

 protected:
  void endInsideTouch();

  MyPageViewDelegate* m_pMyPageViewDelegate = nullptr;
  bool m_bTouchInside = false;
};
