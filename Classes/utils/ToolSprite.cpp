/*
 * A sprite that can be pressed or dragged and reports to a delegate. Entering the scene records
 * the home position and makes the listener; a drag then moves the sprite freely, along one axis or
 * within a move rectangle. Drop areas and limits are compared with the judge position, a chosen
 * point of the sprite less the layout offset, and not with the position itself. A lift may start a
 * glide home, during which m_bCancelEvent refuses new presses and drag steps until moveOver clears
 * it.
 */
#include "utils/ToolSprite.h"

#include <cmath>

#include "AdapterScreen.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "utils/TouchTarget.h"

using namespace engine;

namespace {
Vec2 layoutOffset() { return g_oOffset; }

EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

}  // namespace

// Halves each channel, dropping the lowest bit: 255 becomes 127 and returns as 254, while 166
// becomes 83 and returns exactly.
Color3B pressedColor(const Color3B& c) { return Color3B(c.r >> 1, c.g >> 1, c.b >> 1); }

// Meant for a colour that pressedColor made. A channel above 127 wraps: 200 doubled is 400, stored
// as 144.
Color3B releasedColor(const Color3B& c) {
  return Color3B(uint8_t(c.r << 1), uint8_t(c.g << 1), uint8_t(c.b << 1));
}

ToolSprite* ToolSprite::create(const std::string& picture, const char* second) {
  return create(picture, std::string(second ? second : ""));
}

ToolSprite* ToolSprite::create(const std::string& picture, const std::string& second) {
  return engine::buildAutoreleased<ToolSprite>(
      [&](ToolSprite* s) { return s->initToolSprite(picture, second); });
}

ToolSprite* ToolSprite::createWithTexture(Texture2D* texture) {
  return engine::buildAutoreleased<ToolSprite>(
      [&](ToolSprite* s) { return s->initToolSpriteWithTexture(texture); });
}

ToolSprite::~ToolSprite() {
  logDebug("%s", "~ToolSprite");
  if (m_pListener) m_pListener->release();
}

bool ToolSprite::initToolSprite(const std::string& picture, const std::string& second) {
  if (!initWithFile(picture)) return false;
  m_oMoveRect = Rect::ZERO;
  m_oOrginOffset = Vec2::ZERO;
  m_oResponsePoint = getAnchorPoint();
  // Without a second picture both slots hold the first one.
  setTextureByFileName(picture, second.empty() ? picture : second);
  m_oOriginSize = getContentSize();
  return true;
}

bool ToolSprite::initToolSpriteWithTexture(Texture2D* texture) {
  if (!initWithTexture(texture)) return false;
  m_oMoveRect = Rect::ZERO;
  m_oOrginOffset = Vec2::ZERO;
  m_oResponsePoint = getAnchorPoint();
  m_pNormalTexture.reset(texture);
  m_pSecondTexture.reset(texture);
  m_oNormalSize = m_oSecondSize = texture->getContentSize();
  m_oOriginSize = getContentSize();
  return true;
}

// A null from swap leaves that slot alone. The shown texture is swapped separately from the two
// stored ones. The stored sizes are not touched, so they stay right only if the replacement
// measures the same.
void ToolSprite::swapPictures(const std::function<Texture2D*(Texture2D*)>& swap) {
  if (Texture2D* t = swap(getTexture())) setTexture(t);
  if (Texture2D* t = swap(m_pNormalTexture.get())) m_pNormalTexture.reset(t);
  if (Texture2D* t = swap(m_pSecondTexture.get())) m_pSecondTexture.reset(t);
}

// Only fills the two slots and their sizes; the texture on show does not change. A picture that
// cannot be loaded leaves its former size.
void ToolSprite::setTextureByFileName(const std::string& picture, const std::string& second) {
  TextureCache* cache = TextureCache::getInstance();
  m_pNormalTexture.reset(cache->addImage(picture));
  m_pSecondTexture.reset(cache->addImage(second));
  if (m_pNormalTexture) m_oNormalSize = m_pNormalTexture->getContentSize();
  if (m_pSecondTexture) m_oSecondSize = m_pSecondTexture->getContentSize();
}

void ToolSprite::onEnter() {
  Sprite::onEnter();
  // Worked out again because the size or anchor may have changed since the point was set.
  setResponsePoint(m_oResponsePoint);
  if (getParent()) {
    m_oOrginOffset = -layoutOffset();
    logDebug("m_oOrginOffset.x==========%f", m_oOrginOffset.x);
    logDebug("m_oOrginOffset.y==========%f", m_oOrginOffset.y);
  }
  // The place at each entry becomes home, the goal of moveBack and the middle of the axis limits,
  // so the sprite should be positioned before it enters.
  m_oHomePoint = getPosition();
  makeListener();
}

void ToolSprite::makeListener() {
  // A sprite that leaves and re-enters (a scene pushed over it) keeps its
  // listener registered, so the old one goes before the new one is made.
  if (m_pListener) {
    dispatcher()->removeEventListener(m_pListener);
    m_pListener->release();
  }
  m_pListener = EventListenerTouchOneByOne::create();
  m_pListener->retain();
  m_pListener->setSwallowTouches(m_bSwallow);
  m_pListener->onTouchBegan = [this](Touch* t, Event*) { return TouchBegan(t); };
  m_pListener->onTouchMoved = [this](Touch* t, Event*) { TouchMoved(t); };
  m_pListener->onTouchEnded = [this](Touch* t, Event*) { TouchEnded(t); };
  m_pListener->onTouchCancelled = [this](Touch* t, Event*) { TouchCancelled(t); };
  m_pListener->touchArea = [this] { return getTouchArea(); };
  dispatcher()->addEventListenerWithSceneGraphPriority(m_pListener, this);
}

// The point is a fraction of the size, like an anchor. With anchor (0.5, 0.5), size 80 x 60 and p
// (0.5, 1) the offset is (0, 30), the middle of the top edge. Scale and rotation do not enter into
// it.
void ToolSprite::setResponsePoint(const Vec2& p) {
  m_oResponsePoint = p;
  const Size& size = getContentSize();
  m_oResponseOffset =
      Vec2((p.x - getAnchorPoint().x) * size.width, (p.y - getAnchorPoint().y) * size.height);
}

Vec2 ToolSprite::getJudgePosition() const {
  return getPosition() + m_oResponseOffset + m_oOrginOffset;
}

// Where rectangles overlap, the lowest index wins.
int ToolSprite::isInRect(const Vec2& p) const {
  for (size_t i = 0; i < m_vRects.size(); ++i)
    if (m_vRects[i].containsPoint(p)) return int(i);
  return -1;
}

Rect ToolSprite::worldBox(Node* node) const {
  const Size& s = node->getContentSize();
  return node->getNodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
}

// dx and dy move the origin, dw and dh add to the size without recentring: growing by 10 on every
// side takes dx = dy = -10 and dw = dh = 20. The layout offset is subtracted to match
// getJudgePosition. The node's box is taken now, so moving the node later does not move the
// rectangle.
void ToolSprite::addRectByNode(Node* node, float dx, float dy, float dw, float dh,
                               Node* debugParent) {
  if (!node) return;
  if (!node->getParent()) log("this node has not been added to parent,rect maybe incorrect!");
  Rect r = worldBox(node);
  Vec2 off = layoutOffset();
  Rect rect(r.origin.x + dx - off.x, r.origin.y + dy - off.y, r.size.width + dw,
            r.size.height + dh);
  logDebug("====================>minX:%f  minY:%f  maxX:%f    maxY:%f", rect.getMinX(),
           rect.getMinY(), rect.getMaxX(), rect.getMaxY());
  if (debugParent) {
    LayerColor* mark =
        LayerColor::create(Color4B(255, 0, 0, 100), rect.size.width, rect.size.height);
    mark->setPosition(rect.origin);
    debugParent->addChild(mark);
  }
  addRect(rect);
}

void ToolSprite::setMoveRectByNode(Node* node, float dx, float dy, float dw, float dh) {
  if (!node) return;
  Rect r = worldBox(node);
  Vec2 off = layoutOffset();
  // Unlike a drop area, the size also grows by twice the offset. With an offset of (30, 0) and a
  // node from x 0 to 960 the limit runs from -30 to 990.
  m_oMoveRect = Rect(r.origin.x + dx - off.x, r.origin.y + dy - off.y,
                     r.size.width + dw + 2 * off.x, r.size.height + dh + 2 * off.y);
}

// The unscaled, unrotated picture in the parent's space (a sprite grown to
// 1.1 by a press does not widen its own hit area), grown about its middle
// to a finger's size on the screen where it is smaller. Without a delegate
// it takes no touch, so it covers nothing either.
TouchArea ToolSprite::getTouchArea() const {
  if (!m_pDelegate || !getParent()) return TouchArea{getParent(), Rect::ZERO};
  // At position (100, 100) with a centred anchor and a size of 80 x 60 the area starts at (60,
  // 70).
  Rect hit(getPositionX() - m_oOriginSize.width * getAnchorPoint().x,
           getPositionY() - m_oOriginSize.height * getAnchorPoint().y, m_oOriginSize.width,
           m_oOriginSize.height);
  return TouchArea{getParent(), growToTouchSize(hit, screenScaleOf(getParent()))};
}

bool ToolSprite::TouchBegan(Touch* touch) {
  if (!m_bAllowTouch || m_bCancelEvent) return false;
  if (!m_pDelegate || !isTouchSeenAt(m_pListener, touch->getLocation())) return false;
  RefPtr<ToolSprite> keep(this);  // a delegate may remove the sprite
  // A sprite that cannot be dragged sends onTouchCancel before every onTouchDown, so a delegate
  // must expect it at the start of a press.
  if (!m_bDrag) m_pDelegate->onTouchCancel(this, touch);
  // The scale is absolute, not relative: TouchEnded sets 1.0 whatever it was before the press.
  if (m_bScaleBtn) setScale(1.1f);
  if (m_bShadeBtn) {
    setColor(pressedColor(getColor()));
  }
  m_pDelegate->onTouchDown(this, touch);
  return true;
}

void ToolSprite::TouchMoved(Touch* touch) {
  if (m_bCancelEvent || !m_bDrag) return;
  RefPtr<ToolSprite> keep(this);
  Vec2 delta = touch->getDelta();
  // Steps of 5 or less on both axes are not reported, yet they still move the sprite below.
  if ((std::fabs(delta.x) > 5 || std::fabs(delta.y) > 5) && m_pDelegate)
    m_pDelegate->onTouchMove(this, touch);
  Vec2 next = getJudgePosition() + delta;
  // A zero rectangle means no limit. While pinned, the in-rect and out-rect callbacks are not
  // sent.
  if (!(m_oMoveRect == Rect::ZERO) && !m_oMoveRect.containsPoint(next)) {
    pinToMoveRect(next);
    return;
  }
  const Vec2 pos = getPosition();
  switch (m_eLimitDirection) {
    case eDirectionHorizontal:
      // A step that would reach 60 from home is dropped whole, not shortened: at 55, a step of 10
      // leaves the sprite at 55.
      if (std::fabs(pos.x + delta.x - m_oHomePoint.x) < 60) setPosition(pos.x + delta.x, pos.y);
      break;
    case eDirectionVertical: {
      float d = pos.y + delta.y - m_oHomePoint.y;
      if (d >= -80 && d <= 200) setPosition(pos.x, pos.y + delta.y);
      break;
    }
    case eDirectionFree:
      moveFree(delta, next, touch);
      break;
  }
}

void ToolSprite::moveFree(const Vec2& delta, const Vec2& next, Touch* touch) {
  setPosition(getPosition() + delta);
  // The sprite has just moved by delta, so next is now its judge position.
  int i = isInRect(next);
  if (!m_pDelegate) return;
  if (i != -1)
    m_pDelegate->onTouchMoveInRect(this, touch, m_vRects[size_t(i)], i);
  else
    m_pDelegate->onTouchMoveOutRect(this, touch);
}

void ToolSprite::pinToMoveRect(const Vec2& next) {
  // Converts a judge coordinate back to a position: with a right limit of 500 and a shift of -30,
  // x becomes 530. An axis still inside the limits keeps its present value, without this step's
  // delta.
  const Vec2 shift = m_oResponseOffset + m_oOrginOffset;
  float x = getPositionX(), y = getPositionY();
  if (next.x >= m_oMoveRect.getMaxX())
    x = m_oMoveRect.getMaxX() - shift.x;
  else if (next.x <= m_oMoveRect.getMinX())
    x = m_oMoveRect.getMinX() - shift.x;
  if (next.y >= m_oMoveRect.getMaxY())
    y = m_oMoveRect.getMaxY() - shift.y;
  else if (next.y <= m_oMoveRect.getMinY())
    y = m_oMoveRect.getMinY() - shift.y;
  setPosition(x, y);
}

void ToolSprite::TouchEnded(Touch* touch) {
  RefPtr<ToolSprite> keep(this);  // screens often remove a button in onTouchUp
  if (m_pDelegate) {
    // The press effect is undone before onTouchUp, so the delegate sees the sprite at rest and may
    // change it.
    if (m_bScaleBtn) setScale(1.0f);
    if (m_bShadeBtn) {
      setColor(releasedColor(getColor()));
    }
    m_pDelegate->onTouchUp(this, touch);
  }
  // Tested after onTouchUp: if that call started a glide home, the drop is no longer judged.
  if (m_bCancelEvent || !m_bDrag) return;
  int i = isInRect(getJudgePosition());
  if (i != -1 && m_pDelegate) {
    // Set before the callback, so a change the delegate makes there decides whether the sprite
    // glides back. A lift outside leaves the flag as it was.
    m_bDragBack = m_bNeedDragBack;
    m_pDelegate->onTouchUpInRect(this, touch, m_vRects[size_t(i)], i);
  } else if (m_pDelegate) {
    m_pDelegate->onTouchUpOutRect(this, touch);
  }
  if (m_bDragBack) moveBack();
}

void ToolSprite::TouchCancelled(Touch* touch) { TouchEnded(touch); }

void ToolSprite::moveBack() {
  if (!m_bDragBack) return;
  // Blocks presses and drag steps for the 0.2 s glide; moveOver must run to lift the block.
  m_bCancelEvent = true;
  runAction(Sequence::create(
      {MoveTo::create(0.2f, m_oHomePoint), CallFunc::create([this] { moveOver(); })}));
}

void ToolSprite::moveOver() {
  setScale(1.0f);
  m_bCancelEvent = false;
  // A glide back may be started by a screen that set no delegate.
  if (m_pDelegate) m_pDelegate->onMoveBackCallback(this);
  // Set after the callback, so touch is allowed again even if the delegate turned it off there.
  m_bAllowTouch = true;
}
