#include "utils/KnifeSprite.h"

#include <algorithm>
#include <cmath>

#include "AdapterScreen.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "utils/TouchTarget.h"

using namespace engine;

KnifeSprite* KnifeSprite::create(const std::string& picture) {
  auto* knife = new KnifeSprite();
  if (knife->initKnife(picture)) {
    knife->autorelease();
    return knife;
  }
  delete knife;
  return nullptr;
}

bool KnifeSprite::initKnife(const std::string& picture) {
  if (!initWithFile(picture)) return false;
  m_pListener = EventListenerTouchOneByOne::create();
  m_pListener->setSwallowTouches(false);
  m_pListener->onTouchBegan = [this](Touch* t, Event* e) { return onKnifeTouchBegan(t, e); };
  m_pListener->onTouchMoved = [this](Touch* t, Event* e) { onKnifeTouchMove(t, e); };
  m_pListener->onTouchEnded = [this](Touch* t, Event* e) { onKnifeTouchEnd(t, e); };
  m_pListener->onTouchCancelled = [this](Touch* t, Event* e) { onKnifeTouchCancel(t, e); };
  m_pListener->touchArea = [this] {
    const Size& s = getContentSize();
    return TouchArea{this, Rect(0, 0, s.width, s.height)};
  };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_pListener,
                                                                                        this);
  m_oStartPoint = m_oEndVec = m_oLine = Vec2::ZERO;
  m_fSpriteRotate = getRotation();
  return true;
}

// Reads the rotation again because it may have been set after create(); the release of an uncut
// stroke turns the knife back to this angle.
void KnifeSprite::onEnter() {
  Sprite::onEnter();
  m_fSpriteRotate = getRotation();
}

void KnifeSprite::setOriginalPoint(const Vec2& p) { m_oStartPoint = p + g_oOffset; }

void KnifeSprite::setEndVec(const Vec2& p) { m_oEndVec = p + g_oOffset; }

void KnifeSprite::setPosRate(float x, float y) {
  m_fPosRateX = x;
  m_fPosRateY = y;
}

void KnifeSprite::setPosYMaxAndMin(float max, float min) {
  m_fPosYMax = g_oOffset.y + max;
  m_fPosYMin = g_oOffset.y + min;
}

// Example: v (3, 4) on line (10, 0) gives 30 / 100 of the line, which is (3, 0); the line's length
// cancels out, so only its direction matters.
Vec2 KnifeSprite::getShadow(const Vec2& v, const Vec2& line) const {
  float len2 = line.dot(line);
  if (len2 == 0) return Vec2::ZERO;  // no line: nowhere to slide
  return line * (v.dot(line) / len2);
}

// The result length, the vertical window and both enable flags stay as they were.
void KnifeSprite::clearData() {
  m_oStartPoint = m_oEndVec = m_oLine = Vec2::ZERO;
  m_fLength = 0;
  m_fPosRateX = 0;
  m_fPosRateY = 0;
  m_fSpriteRotate = 0;
}

bool KnifeSprite::hit(Touch* touch) const {
  Vec2 p = convertToNodeSpace(touch->getLocation());
  const Size& s = getContentSize();
  return Rect(0, 0, s.width, s.height).containsPoint(p);
}

bool KnifeSprite::onKnifeTouchBegan(Touch* touch, Event*) {
  if (!m_bSpriteEnabled || !m_bFlag || !isTouchSeenAt(m_pListener, touch->getLocation()))
    return false;
  if (m_pDelegate) m_pDelegate->touchDown();
  return true;
}

void KnifeSprite::onKnifeTouchMove(Touch* touch, Event*) {
  // A move whose finger is off the knife is skipped without ending the stroke, which goes on once
  // the finger is back on it.
  if (!m_bFlag || !hit(touch)) return;
  follow(getPosition() + getShadow(touch->getDelta(), m_oLine));
  if (farEnough() && m_pDelegate) {
    // Lowering the flag first makes the remaining moves of this touch return at once.
    m_bFlag = false;
    m_pDelegate->cut();
  }
}

// Example: with x rate -20, end x 300 and result length 50, x 240 gives 60 and cuts, while x 360
// gives -60 and does not.
bool KnifeSprite::farEnough() const {
  float out = getPositionX() - m_oEndVec.x;
  if (m_fPosRateX == 1.0f || m_fPosRateX == 0) return std::fabs(out) > m_fResLength;
  // Sawing drifts the knife one way; only that side counts, so pulling the
  // knife back out of the bread is never a cut.
  return (m_fPosRateX < 0 ? -out : out) > m_fResLength;
}

void KnifeSprite::follow(const Vec2& next) {
  float lineLength = (m_oEndVec - m_oStartPoint).length();
  float d = (next - m_oEndVec).length();
  if (d > m_fLength + lineLength || next.y < m_fPosYMin || next.y > m_fPosYMax) return;
  if (m_fPosRateX == 1.0f) {
    setPosition(std::min(next.x, m_fPosXMax), next.y);
    return;
  }
  // A rate of 0 (also left by clearData until the screen sets new ones)
  // gives no drift on its axis instead of an infinite push.
  float driftX = m_fPosRateX != 0 ? d / m_fPosRateX : 0;
  float driftY = m_fPosRateY != 0 ? d / m_fPosRateY : 0;
  setPosition(std::min(next.x + driftX, m_fPosXMax), next.y);
  m_fPosYMin += driftY;
  m_fPosYMax += driftY;
}

void KnifeSprite::onKnifeTouchEnd(Touch*, Event*) {
  if (!m_bFlag) {
    m_bFlag = true;  // a cut ended this stroke already
    return;
  }
  setRotation(m_fSpriteRotate);
  if (m_pDelegate) m_pDelegate->touchEnd();
}

void KnifeSprite::onKnifeTouchCancel(Touch* touch, Event* event) { onKnifeTouchEnd(touch, event); }
