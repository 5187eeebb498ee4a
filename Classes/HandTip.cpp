/*
 * Counts idle seconds on a screen's scheduler and plays a hand animation when the count is
 * reached. Counting and playing take turns: playHandTip() stops the timer, and the last step of
 * its sequence rearms it from zero. A touch can rearm it early through a listener on a topmost
 * empty node. The free functions build the movements that go between the fade in and the fade out.
 */
#include "HandTip.h"

#include "AdapterScreen.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {
const char* const kTipKey = "addHandTip";
constexpr float kTipInterval = 1.0f;
constexpr int kTopZ = 32767;
}  // namespace

void HandTip::initHandTip(Sprite* hand, float x, float y) {
  m_pHandTip = hand;
  if (!hand) return;
  place(hand, x, y, Vec2(0, 1));
  hand->setVisible(false);
  m_pScreen->addChild(hand, kTopZ);
}

void HandTip::scheduleHandTip() {
  m_pScreen->schedule([this](float dt) { addHandTip(dt); }, kTipInterval, kTipKey);
}

void HandTip::unscheduleHandTip() { m_pScreen->unschedule(kTipKey); }

void HandTip::addHandTip(float /*dt*/) {
  // Equality makes this fire once: if nothing rearms the count, it runs on to 6, 7 and so on
  // without calling again.
  if (++m_iTipCount == kTipSeconds) onHandTipDue();
}

// Showing leaves m_iTipCount as it is; only hiding clears it. The timer stops either way, so after
// hiding, scheduleHandTip() is needed to count again.
void HandTip::setHandTipHand(bool show) {
  unscheduleHandTip();
  if (!show) m_iTipCount = 0;
  if (!m_pHandTip) return;
  // A hint cut short must not rearm the count when its own end comes.
  if (!show) m_pHandTip->stopAllActions();
  m_pHandTip->setOpacity(0);
  m_pHandTip->setVisible(show);
}

void HandTip::playHandTip(ActionInterval* body) {
  // Without a hand the timer is left running, past the due second.
  if (!m_pHandTip) return;
  setHandTipHand(true);
  m_pHandTip->runAction(Sequence::create({
      FadeIn::create(0.25f),
      body,
      FadeOut::create(0.2f),
      CallFunc::create([this] { rearmHandTip(); }),
  }));
}

void HandTip::countIdleFromTouches() {
  // An empty node at the top of the drawing order, so its listener hears a touch before those of
  // the nodes beneath.
  Node* front = Node::create();
  m_pScreen->addChild(front, kTopZ);
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](Touch*, Event*) {
    // At count 0 with no hand showing there is nothing to restart, so a touch does not start a
    // hint the screen has not yet scheduled.
    if (m_iTipCount > 0 || (m_pHandTip && m_pHandTip->isVisible())) rearmHandTip();
    return false;
  };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                        front);
}

void HandTip::rearmHandTip() {
  setHandTipHand(false);
  scheduleHandTip();
}

// The second move undoes the first, so the hand ends where it began and the next hint starts from
// the same place.
ActionInterval* handTipTap() {
  return Sequence::create(
      {Spawn::create({MoveBy::create(0.15f, Vec2(-8, 8)), ScaleTo::create(0.15f, 0.9f)}),
       Spawn::create({MoveBy::create(0.15f, Vec2(8, -8)), ScaleTo::create(0.15f, 1.0f)}),
       DelayTime::create(0.8f)});
}

ActionInterval* handTipHold() {
  return Sequence::create(
      {Spawn::create({MoveBy::create(0.2f, Vec2(-8, 8)), ScaleTo::create(0.2f, 0.9f)}),
       DelayTime::create(2.0f),
       Spawn::create({MoveBy::create(0.2f, Vec2(8, -8)), ScaleTo::create(0.2f, 1.0f)})});
}

ActionInterval* handTipShake() {
  // The speed is even: 14 degrees in 0.1 s, 28 in 0.2, then 14 in 0.1.
  return Sequence::create({RotateTo::create(0.1f, 14), RotateTo::create(0.2f, -14),
                           RotateTo::create(0.1f, 0), DelayTime::create(0.4f)});
}

ActionInterval* handTipBreath() {
  ActionInterval* breathe =
      Sequence::create({ScaleTo::create(1.1f, 1.2f), ScaleTo::create(1.1f, 1.0f)});
  return Repeat::create(breathe, 2);
}

ActionInterval* handTipStroke(const Vec2& stroke) {
  ActionInterval* saw = Sequence::create({EaseSineInOut::create(MoveBy::create(0.6f, stroke)),
                                          EaseSineInOut::create(MoveBy::create(0.6f, -stroke))});
  return Repeat::create(saw, 2);
}
