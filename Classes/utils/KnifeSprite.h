// KnifeSprite: the bread knife of the cut bread screen.
//
// The finger saws; each move carries the knife only along the cut line (the
// projection of the finger's step on it) and, unless the drift rate is
// exactly 1.0, pushes it sideways by (distance from the end point) / rate
// while the allowed vertical window drifts by distance / y rate. Moves that
// would leave the window or go farther than length + line length from the
// end point are ignored. After every followed move event the knife checks
// whether its x is more than the result length from the end point's x, on
// the side its drift pushes it to (either side without drift); the first
// time it is, it reports cut() and ignores the rest of the touch. A rate of
// 0 means no drift on that axis.
//
// Per stroke: touchDown(), then either cut() (and nothing at the release)
// or touchEnd() at the release. touchMove() is never called. Touches are
// not swallowed. Points are in the parent's space; the setters that take
// layout points add g_oOffset themselves.
#pragma once
#include <string>

#include "engine/nodes/Sprite.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

class KnifeSpriteDelegate {
 public:
  virtual void touchDown() {}
  virtual void touchMove() {}
  virtual void cut() {}
  virtual void touchEnd() {}

 protected:
  ~KnifeSpriteDelegate() = default;
};

class KnifeSprite : public engine::Sprite {
 public:
  // Null when the picture cannot be loaded.
  static KnifeSprite* create(const std::string& picture);

  void onEnter() override;

  void setDelegate(KnifeSpriteDelegate* delegate) { m_pDelegate = delegate; }
  void setOriginalPoint(const engine::Vec2& layoutPoint);
  const engine::Vec2& getOriginalPoint() const { return m_oStartPoint; }
  void setEndVec(const engine::Vec2& layoutPoint);
  const engine::Vec2& getEndVec() const { return m_oEndVec; }
  void setLine(const engine::Vec2& line) { m_oLine = line; }
  const engine::Vec2& getLine() const { return m_oLine; }
  void setLength(float length) { m_fLength = length; }
  void setResLength(float length) { m_fResLength = length; }
  void setSprtieRotate(float degrees) { m_fSpriteRotate = degrees; }
  void setFlag(bool armed) { m_bFlag = armed; }
  bool getFlag() const { return m_bFlag; }
  void setSpriteEnabled(bool enabled) { m_bSpriteEnabled = enabled; }
  bool isSpriteEnabled() const { return m_bSpriteEnabled; }
  void setPosRate(float x, float y);
  // Layout heights; g_oOffset.y is added.
  void setPosYMaxAndMin(float max, float min);
  // The highest x the knife's position may take (the parent's coordinates):
  // sawing never pushes it past, so its handle stays on the screen.
  void setPosXMax(float max) { m_fPosXMax = max; }
  float getPosXMax() const { return m_fPosXMax; }
  float getPosYMax() const { return m_fPosYMax; }
  float getPosYMin() const { return m_fPosYMin; }

  // Projection of v on line; zero for a line of zero length.
  engine::Vec2 getShadow(const engine::Vec2& v, const engine::Vec2& line) const;
  // Points, line, length, rates and the kept rotation become 0.
  void clearData();

  bool onKnifeTouchBegan(engine::Touch* touch, engine::Event* event);
  void onKnifeTouchMove(engine::Touch* touch, engine::Event* event);
  void onKnifeTouchEnd(engine::Touch* touch, engine::Event* event);
  void onKnifeTouchCancel(engine::Touch* touch, engine::Event* event);

 protected:
  bool initKnife(const std::string& picture);
  bool hit(engine::Touch* touch) const;
  void follow(const engine::Vec2& next);
  bool farEnough() const;

  KnifeSpriteDelegate* m_pDelegate = nullptr;
  engine::Vec2 m_oStartPoint;
  engine::Vec2 m_oLine;
  engine::Vec2 m_oEndVec;
  bool m_bSpriteEnabled = true;
  bool m_bFlag = true;
  float m_fLength = 0;
  float m_fSpriteRotate = 0;
  float m_fPosRateX = 1.0f;
  float m_fPosRateY = 1.0f;
  float m_fPosYMax = 550;
  float m_fPosYMin = 370;
  float m_fPosXMax = 1e9f;
  float m_fResLength = 0;
  engine::EventListenerTouchOneByOne* m_pListener = nullptr;  // owned by the dispatcher
};
