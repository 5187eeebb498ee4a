/*
 * Turns a sprite into a push button with its own touch listener. A press is taken only where the
 * button can be seen; it saves the scale and shows the effect, sliding off undoes it, and lifting
 * tests the place once more before running the callback. Press, move and lift share m_fRestScale,
 * which each taken press sets anew.
 */
#include "utils/SpriteButton.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "utils/TouchTarget.h"

using namespace engine;

SpriteButton* SpriteButton::create(const std::string& picture, const Callback& callback,
                                   bool swallow, bool grayPress) {
  auto* button = new SpriteButton();
  if (button->init(picture, callback, swallow, grayPress)) {
    button->autorelease();
    return button;
  }
  delete button;
  return nullptr;
}

bool SpriteButton::init(const std::string& picture, const Callback& callback, bool swallow,
                        bool grayPress) {
  // Loaded first, so a missing picture leaves no listener registered that points to a deleted
  // button.
  if (!initWithFile(picture)) return false;
  m_bGrayPress = grayPress;
  m_pListener = EventListenerTouchOneByOne::create();
  m_pListener->onTouchBegan = [this](Touch* t, Event* e) { return onBtnTouchBegan(t, e); };
  m_pListener->onTouchMoved = [this](Touch* t, Event* e) { onBtnTouchMove(t, e); };
  m_pListener->onTouchEnded = [this](Touch* t, Event* e) { onBtnTouchEnd(t, e); };
  m_pListener->onTouchCancelled = [this](Touch* t, Event* e) { onBtnTouchCancel(t, e); };
  m_pListener->touchArea = [this] { return getTouchArea(); };
  m_pListener->setSwallowTouches(swallow);
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_pListener,
                                                                                        this);
  m_callback = callback;
  return true;
}

// The picture, grown about its centre to a finger's size on the screen.
TouchArea SpriteButton::getTouchArea() const {
  const Size& s = getContentSize();
  return TouchArea{const_cast<SpriteButton*>(this),
                   growToTouchSize(Rect(0, 0, s.width, s.height), screenScaleOf(this))};
}

bool SpriteButton::hit(Touch* touch) const {
  return touchAreaContains(getTouchArea(), touch->getLocation());
}

void SpriteButton::undoPressEffect() {
  setScale(m_fRestScale);
  setColor(Color3B(255, 255, 255));
}

bool SpriteButton::onBtnTouchBegan(Touch* touch, Event*) {
  // A hidden button (the close cross of a decoration that is not selected)
  // or one under the bread top must not be pressed.
  if (!isTouchSeenAt(m_pListener, touch->getLocation())) return false;
  // Saved before growing: a button resting at 0.8 goes to 0.88 and returns to 0.8.
  m_fRestScale = getScale();
  if (m_bGrayPress)
    setColor(Color3B(166, 166, 166));
  else
    setScale(m_fRestScale * 1.1f);
  return true;
}

void SpriteButton::onBtnTouchMove(Touch* touch, Event*) {
  // May undo again on each move outside; repeating it changes nothing.
  if (!hit(touch)) undoPressEffect();
}

void SpriteButton::onBtnTouchEnd(Touch* touch, Event*) {
  // Undone before the hit test, so the lift is judged against the button's resting size and not
  // the grown one. The callback also finds the button already restored.
  undoPressEffect();
  if (!hit(touch) || !m_callback) return;
  RefPtr<SpriteButton> keep(this);  // the callback may remove the button (delete crosses do)
  m_callback(this);
}

void SpriteButton::onBtnTouchCancel(Touch* touch, Event* event) { onBtnTouchEnd(touch, event); }
