#include "utils/MyPageView.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchRule.h"

using namespace engine;

MyPageView* MyPageView::create() {
  auto* view = new MyPageView();
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool MyPageView::onTouchBegan(Touch* touch, Event* event) {
  bool began = false;
  // Decided before the delegate hears of the touch: it puts its lock up
  // over the screen, this view included. A hidden or covered view tells no
  // one.
  bool seen = isTouchSeenAt(getTouchListener(), touch->getLocation());
  if (m_pMyPageViewDelegate) {
    m_pMyPageViewDelegate->isCancelTouch(false);
    Vec2 p = convertToNodeSpace(touch->getLocation());
    const Size& s = getContentSize();
    if (seen && Rect(0, 0, s.width, s.height).containsPoint(p) && !m_bTouchInside) {
      m_bTouchInside = true;
      began = true;
      m_pMyPageViewDelegate->touchBegin();
    }
  }
  bool claimed = seen && beganWhereSeen(touch, event);
  // Unclaimed, this touch sends no end: close the pair now.
  if (began && !claimed) endInsideTouch();
  return claimed;
}

void MyPageView::onTouchMoved(Touch* touch, Event* event) {
  Vec2 delta = touch->getDelta();
  logDebug("delta.x========%f", delta.x);
  if (m_pMyPageViewDelegate)
    m_pMyPageViewDelegate->isCancelTouch(std::fabs(delta.x) >= 2 || std::fabs(delta.y) >= 2);
  PageView::onTouchMoved(touch, event);
}

void MyPageView::endInsideTouch() {
  if (m_pMyPageViewDelegate && m_bTouchInside) {
    // Cleared before the call, so a repeated call finds nothing left to end.
    m_bTouchInside = false;
    m_pMyPageViewDelegate->touchEnd();
  }
}

void MyPageView::onTouchEnded(Touch* touch, Event* event) {
  endInsideTouch();
  PageView::onTouchEnded(touch, event);
}

void MyPageView::onTouchCancelled(Touch* touch, Event* event) {
  endInsideTouch();
  PageView::onTouchCancelled(touch, event);
}
