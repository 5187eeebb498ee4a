// The pointing hand's hint: when it shows, and what the screens play with it.
//
// A screen with a hint derives from HandTip beside its layer base and hands
// it itself, whose scheduler counts. The hint counts idle seconds on the
// screen's "addHandTip" timer, one a second from m_iTipCount; on the fifth
// the screen's onHandTipDue plays something, usually through playHandTip,
// which ends by counting again from zero. A touch hides the hand and starts
// the count again: setHandTipHand(false), then scheduleHandTip().
#pragma once
#include "engine/base/Math.h"

namespace engine {
class ActionInterval;
class Node;
class Sprite;
}  // namespace engine

class HandTip {
 public:
  static const int kTipSeconds = 5;

  // Scheduled every 1.0 s while the hint is armed; the fifth call is due.
  void addHandTip(float dt);
  // true: stop counting; the hand visible at opacity 0, ready to fade in.
  // false: stop counting and the hand's hint; hide it; count from zero.
  void setHandTipHand(bool show);
  engine::Sprite* getHandTip() const { return m_pHandTip; }

 protected:
  explicit HandTip(engine::Node* screen) : m_pScreen(screen) {}
  virtual ~HandTip() = default;

  // The hand, hidden, its fingertip (anchor (0, 1)) at (x, y) in the layout
  // area, above everything on the screen. Null is no hand: no hint shows.
  void initHandTip(engine::Sprite* hand, float x, float y);
  void scheduleHandTip();  // counts on from m_iTipCount
  void unscheduleHandTip();
  // Fades the hand in over 0.25 s, plays `body`, fades it out over 0.2 s,
  // then rearmHandTip. Nothing without a hand.
  void playHandTip(engine::ActionInterval* body);
  void rearmHandTip();  // setHandTipHand(false), then scheduleHandTip()
  // Every touch on the screen, wherever it lands, hides the hint and counts
  // from zero once the count has begun; the touch is only listened to.
  void countIdleFromTouches();
  // The count has reached kTipSeconds.
  virtual void onHandTipDue() = 0;

  int m_iTipCount = 0;
  engine::Sprite* m_pHandTip = nullptr;  // owned by the scene graph

 private:
  engine::Node* const m_pScreen;
};

// One tap of the pointing hand: the fingertip presses in and lifts, then a
// pause; 1.1 s.
engine::ActionInterval* handTipTap();

// The hand pressed down on its place and kept there, as a finger holds:
// 2.4 s.
engine::ActionInterval* handTipHold();

// One jerk of the device picture, tilted to and fro; 0.8 s.
engine::ActionInterval* handTipShake();

// Grows to 1.2 and back twice, 1.1 s each way.
engine::ActionInterval* handTipBreath();

// Twice moves by `stroke` and back, 0.6 s each way: the hand shows a sawing
// motion.
engine::ActionInterval* handTipStroke(const engine::Vec2& stroke);
