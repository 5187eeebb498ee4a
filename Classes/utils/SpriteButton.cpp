/*
 * Makes a picture act as a push button: create builds it, init wires four touch handlers to one
 * listener, and hit decides at each stage whether the finger is over the picture. A press that
 * begins on the visible picture shows one of two effects, and moving off or lifting undoes it. The
 * end of a touch runs the callback last, and a cancel takes the same path.
 */
#include "utils/SpriteButton.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"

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
  // The picture loads first, so a failed load leaves no listener registered for an object that
  // create then deletes.
  if (!initWithFile(picture)) return false;
  m_bGrayPress = grayPress;
  m_pListener = EventListenerTouchOneByOne::create();
  m_pListener->onTouchBegan = [this](Touch* t, Event* e) { return onBtnTouchBegan(t, e); };
  m_pListener->onTouchMoved = [this](Touch* t, Event* e) { onBtnTouchMove(t, e); };
  m_pListener->onTouchEnded = [this](Touch* t, Event* e) { onBtnTouchEnd(t, e); };
  m_pListener->onTouchCancelled = [this](Touch* t, Event* e) { onBtnTouchCancel(t, e); };
  m_pListener->setSwallowTouches(swallow);
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_pListener,
                                                                                        this);
  m_callback = callback;
  return true;
}

bool SpriteButton::hit(Touch* touch) const {
  // Going through node space keeps the test rectangle at 0,0 whatever the anchor or scale: a
  // 100-wide picture grown to 1.1 still tests 0 to 100 here.
  Vec2 p = convertToNodeSpace(touch->getLocation());
  const Size& s = getContentSize();
  return Rect(0, 0, s.width, s.height).containsPoint(p);
}

void SpriteButton::undoPressEffect() {
  setScale(1.0f);
  setColor(Color3B(255, 255, 255));
}

bool SpriteButton::onBtnTouchBegan(Touch* touch, Event*) {
  // The dispatcher does not look at visibility: a hidden button (the close
  // cross of a decoration whose tips are hidden) must not be pressed.
  if (!isVisible() || !hit(touch)) return false;
  if (m_bGrayPress)
    setColor(Color3B(166, 166, 166));
  else
    setScale(1.1f);
  return true;
}

void SpriteButton::onBtnTouchMove(Touch* touch, Event*) {
  if (!hit(touch)) undoPressEffect();
}

void SpriteButton::onBtnTouchEnd(Touch* touch, Event*) {
  // Restored before the hit test, so that lifting outside the picture, or having no callback, also
  // ends the effect.
  undoPressEffect();
  if (!hit(touch) || !m_callback) return;
  RefPtr<SpriteButton> keep(this);  // the callback may remove the button (delete crosses do)
  m_callback(this);
}

void SpriteButton::onBtnTouchCancel(Touch* touch, Event* event) { onBtnTouchEnd(touch, event); }
