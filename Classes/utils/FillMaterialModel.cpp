/*
 * Shows one filling picture in a frame that the child can drag, resize, turn and delete. Both ways
 * of creating it build the frame and its touch listener first, then fit the picture and add the
 * cross and the handle. Where a touch begins decides what its moves do: on the visible handle they
 * scale and rotate, elsewhere on the item they drag. A second listener, registered between onEnter
 * and onExit, hides the frame and buttons when a touch lands elsewhere, and the next touch on the
 * item brings them back.
 */
#include "utils/FillMaterialModel.h"

#include <algorithm>
#include <cmath>

#include "GameData2.h"
#include "SoundPlayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "utils/SpriteButton.h"
#include "utils/TouchTarget.h"

using namespace engine;

namespace {
const char* const kFrame = "dec_zoom_box.png";
const char* const kFrameClear = "dec_zoom_box_clear.png";
const float kFrameWidth = 480;
const float kFrameHeight = 452;
const float kGrabMargin = 27;
const int kRaise = 50;

}  // namespace

FillMaterialModel* FillMaterialModel::create(const std::string& name) {
  return engine::buildAutoreleased<FillMaterialModel>(
      [&](FillMaterialModel* m) { return m->init(name); });
}

FillMaterialModel* FillMaterialModel::createWithTexture(Texture2D* texture) {
  return engine::buildAutoreleased<FillMaterialModel>(
      [&](FillMaterialModel* m) { return m->initWithTexture(texture); });
}

bool FillMaterialModel::init(const std::string& name) {
  if (!initFrame()) return false;
  m_sPicName = name;
  return addParts(Sprite::create(name), 0.05f);
}

bool FillMaterialModel::initWithTexture(Texture2D* texture) {
  if (!texture || !initFrame()) return false;
  return addParts(Sprite::createWithTexture(texture), 0.1f);
}

bool FillMaterialModel::initFrame() {
  if (!initWithFile(kFrame)) return false;
  m_pTouchListener = EventListenerTouchOneByOne::create();
  m_pTouchListener->setSwallowTouches(true);
  m_pTouchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  m_pTouchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  m_pTouchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  m_pTouchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  m_pTouchListener->touchArea = [this] { return TouchArea{this, grabArea()}; };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      m_pTouchListener, this);
  return true;
}

bool FillMaterialModel::addParts(Sprite* content, float scaleCut) {
  m_pCloseBtn = SpriteButton::create(
      "dec_btn_close.png", [this](Ref* sender) { deleteSelf(sender); }, true, true);
  m_pZoomBtn = Sprite::create("dec_btn_zoom.png");
  m_pContent = content;
  if (!m_pCloseBtn || !m_pZoomBtn || !m_pContent) return false;
  const Size& s = m_pContent->getContentSize();
  // The side that overshoots the frame most sets the scale, so the whole picture fits. A 960 by
  // 452 picture gives k = max(2, 1) = 2, and with a cut of 0.05 a scale of 0.45, which leaves a
  // small border. An empty picture gives k = 0 and skips the division.
  float k = std::max(s.width / kFrameWidth, s.height / kFrameHeight);
  if (k > 0) m_pContent->setScale(1 / k - scaleCut);
  // The middle of the 480 by 452 frame; the cross goes to its top left corner and the handle to
  // its bottom right.
  m_pContent->setPosition(Vec2(240, 226));
  m_pCloseBtn->setPosition(Vec2(0, 452));
  m_pZoomBtn->setPosition(Vec2(480, 0));
  addChild(m_pContent);
  addChild(m_pCloseBtn);
  addChild(m_pZoomBtn);
  keepTipsSize();
  return true;
}

void FillMaterialModel::setScale(float s) {
  Sprite::setScale(s);
  keepTipsSize();
}

// The cross and the handle keep their picture's size on the screen however
// small or large the filling is made.
void FillMaterialModel::keepTipsSize() {
  // The buttons are null until addParts has run, and a scale of 0 can't be inverted. At a scale of
  // 0.5 the buttons get 2, so the two cancel out.
  if (!m_pCloseBtn || !m_pZoomBtn || getScale() <= 0) return;
  m_pCloseBtn->setScale(1 / getScale());
  m_pZoomBtn->setScale(1 / getScale());
}

// A touch anywhere else, where the child sees something other than this
// filling, leaves it: the frame and the buttons go. Heard before every
// other listener, and never claimed.
void FillMaterialModel::onEnter() {
  Sprite::onEnter();
  m_pSelectionWatch = EventListenerTouchOneByOne::create();
  m_pSelectionWatch->onTouchBegan = [this](Touch* t, Event*) {
    Vec2 at = t->getLocation();
    // The cross counts as part of the item: otherwise this listener, which hears the touch first,
    // would hide the cross just as it is being pressed.
    bool onMe = isTouchOnItem(at) || isTouchSeenAt(m_pCloseBtn->getTouchListener(), at);
    if (m_bTipsShown && !onMe) showTips(false);
    return false;
  };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
      m_pSelectionWatch, -1);
}

void FillMaterialModel::onExit() {
  if (m_pSelectionWatch)
    Director::getInstance()->getEventDispatcher()->removeEventListener(m_pSelectionWatch);
  // The listener isn't bound to the node, so it has to be removed by hand; onEnter makes a new one
  // each time.
  m_pSelectionWatch = nullptr;
  Sprite::onExit();
}

// The handle grown to a finger's size on the screen, in the item's space.
Rect FillMaterialModel::zoomArea() const {
  return growToTouchSize(m_pZoomBtn->getBoundingBox(), screenScaleOf(this));
}

// The frame with a margin.
Rect FillMaterialModel::grabArea() const {
  const Size& s = getContentSize();
  // In the item's own space, so the margin shrinks and grows with the item's scale. A 480 by 452
  // frame gives a box of 534 by 506 starting at (-27, -27).
  return Rect(-kGrabMargin, -kGrabMargin, s.width + 2 * kGrabMargin, s.height + 2 * kGrabMargin);
}

// The frame, and the handle while it shows, where the child sees this item.
bool FillMaterialModel::isTouchOnItem(const Vec2& world) const {
  if (!m_bTouchEnabled || !isNodeShown(this)) return false;
  Vec2 p = convertToNodeSpace(world);
  bool inside = grabArea().containsPoint(p) || (m_bTipsShown && zoomArea().containsPoint(p));
  return inside && !isTouchCoveredAt(m_pTouchListener, world);
}

void FillMaterialModel::showTips(bool shown) {
  m_pCloseBtn->setVisible(shown);
  m_pZoomBtn->setVisible(shown);
  setTexture(std::string(shown ? kFrame : kFrameClear));
  m_bTipsShown = shown;
}

void FillMaterialModel::updateTipsFrameStatus(float) { showTips(false); }

bool FillMaterialModel::onTouchBegan(Touch* touch, Event*) {
  if (!isTouchOnItem(touch->getLocation())) return false;
  Vec2 p = convertToNodeSpace(touch->getLocation());
  // Worked out before showTips, so a touch where the hidden handle lies only selects and drags the
  // item, and doesn't resize it.
  bool onHandle = m_bTipsShown && zoomArea().containsPoint(p);
  if (!m_bTipsShown) showTips(true);
  // Lifts the item above its neighbours while it is held. onTouchEnded takes the same amount off
  // again, also for a cancelled touch, so the order is back where it was.
  if (getParent()) getParent()->reorderChild(this, getLocalZOrder() + kRaise);
  if (!onHandle) m_iTouchMode = 1;
  m_fStartRotation = getRotation();
  return true;
}

void FillMaterialModel::onTouchMoved(Touch* touch, Event*) {
  if (GameData2::getInstance()->getScroll()) return;
  // Mode 0 is no drag yet, 1 moves the item, 2 scales and turns it. onTouchBegan leaves 0 for the
  // handle, and the first move turns that into 2.
  if (m_iTouchMode == 0) m_iTouchMode = 2;  // began on the handle
  if (m_iTouchMode == 1)
    moveBy(touch->getDelta());
  else
    scaleAndRotate(touch);
}

void FillMaterialModel::moveBy(const Vec2& delta) {
  setPosition(getPosition() + delta);
  Node* parent = getParent();
  if (!parent) return;
  Vec2 world = parent->convertToWorldSpace(getPosition());
  const Rect& r = m_oMoveRect;
  Vec2 pos = getPosition();
  // The limits are in world space but the position is in the parent's, so a crossed limit is
  // converted before use. Each axis is corrected alone: with a right limit of 700, an item dragged
  // to world x 720 goes back to 700 and still follows the finger in y.
  if (world.x < r.getMinX()) pos.x = parent->convertToNodeSpace(Vec2(r.getMinX(), r.getMinY())).x;
  if (world.x > r.getMaxX()) pos.x = parent->convertToNodeSpace(Vec2(r.getMaxX(), r.getMaxY())).x;
  if (world.y < r.getMinY()) pos.y = parent->convertToNodeSpace(Vec2(r.getMinX(), r.getMinY())).y;
  if (world.y > r.getMaxY()) pos.y = parent->convertToNodeSpace(Vec2(r.getMaxX(), r.getMaxY())).y;
  setPosition(pos);
}

void FillMaterialModel::scaleAndRotate(Touch* touch) {
  Vec2 centre = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
  Vec2 finger = touch->getLocation();
  // The scale follows the finger's distance from the item's position: 329.363 units give 1. Closer
  // than about 132 it stays at 0.4, and beyond about 395 at 1.2.
  float scale = finger.distance(centre) / 329.363f;
  logDebug("m_Scale=============%f", scale);
  setScale(clampf(scale, 0.4f, 1.2f));
  // The angle is measured from where the touch began, and added to the rotation saved then, so
  // errors don't pile up from move to move. From (100, 0) to (0, 100) the cross product is 10000
  // and the dot product 0, giving 90 degrees, and the rotation becomes the starting one minus 90.
  Vec2 from = touch->getStartLocation() - centre;
  Vec2 to = finger - centre;
  // Counter-clockwise angle from `from` to `to`; rotations are clockwise.
  float ccw = radToDeg(std::atan2(from.x * to.y - from.y * to.x, from.dot(to)));
  setRotation(m_fStartRotation - ccw);
}

void FillMaterialModel::onTouchEnded(Touch*, Event*) {
  m_iTouchMode = 0;
  if (getParent()) getParent()->reorderChild(this, getLocalZOrder() - kRaise);
}

void FillMaterialModel::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

void FillMaterialModel::deleteSelf(Ref*) {
  // Through the sound player, so that sound switched off stays off.
  SoundPlayer::getInstance()->playEffect("delete.mp3");
  // The parent may hold the last reference, and removal would then destroy the item and its cross
  // while the cross's own callback is still running.
  RefPtr<FillMaterialModel> keep(this);  // lives to the end of this call
  removeFromParent();
}
