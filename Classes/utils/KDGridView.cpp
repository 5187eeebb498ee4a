/*
 * Places the items of a KDAdapter in a scrolling grid and turns one stream of touches into clicks,
 * drags and snaps. layoutView asks the adapter for its items, hangs them in a menu inside the
 * scroll container and works out the lowest offset, which the scrolling and snapping code reads
 * afterwards. The touch handlers pass events on to the menu and the scroll view and settle at
 * release whether the touch was a click. m_bLock refuses new touches and steps while a move runs,
 * and a timer calls unlock when it is over. Layout fields have to be set before the adapter, since
 * setAdapter lays out at once.
 */
#include "utils/KDGridView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "GameData2.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "utils/TouchTarget.h"

using namespace engine;

namespace {
const char* const kUnlockKey = "KDGridView.unlock";
const float kMoveThreshold = 3;   // per event: a step this long is a scroll
const float kClickDistance = 16;  // overall: a release this far is no click

EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
}  // namespace

// Wraps the index in a reference-counted object, because an item's user object must be a Ref and a
// bare int is not. It is autoreleased, so the item has to hold on to it.
KDItemIndex* KDItemIndex::create(int index) {
  auto* object = new KDItemIndex();
  object->m_sText = std::to_string(index);
  object->autorelease();
  return object;
}

// Reads back the number that create wrote as text; menuCallback uses it to tell which entry was
// clicked.
int KDItemIndex::intValue() const { return std::atoi(m_sText.c_str()); }

KDGridView* KDGridView::create(const Size& size) {
  auto* grid = new KDGridView();
  if (grid->initWithSize(size)) {
    grid->autorelease();
    return grid;
  }
  // Autorelease has not been called on this path, so the half-built grid is deleted directly.
  delete grid;
  return nullptr;
}

// Gives back the reference that setAdapter took.
KDGridView::~KDGridView() {
  if (m_pAdapter) m_pAdapter->release();
}

bool KDGridView::initWithSize(const Size& size) {
  if (!Layer::init()) return false;
  setContentSize(size);
  // With the anchor point respected and set to the middle, the grid's position means its centre,
  // not its lower left corner.
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint(Vec2(0.5f, 0.5f));

  // The grid decides between click and scroll, so menu and scroll view only
  // hear what it forwards.
  m_pMenu = Menu::create();
  m_pMenu->setPosition(Vec2::ZERO);
  dispatcher()->removeEventListener(m_pMenu->getTouchListener());

  m_pContainer = Layer::create();
  m_pScrollView = ScrollView::create(size, m_pContainer);
  if (!m_pMenu || !m_pContainer || !m_pScrollView) return false;
  m_pScrollView->setPosition(Vec2::ZERO);
  m_pScrollView->setTouchEnabled(true);
  m_pScrollView->setDelegate(this);
  m_pScrollView->setDirection(ScrollView::Direction::VERTICAL);
  m_pScrollView->setBounceable(true);
  addChild(m_pScrollView, 1);
  dispatcher()->removeEventListener(m_pScrollView->getTouchListener());

  m_pBgLayer = Layer::create();
  m_pBgLayer->setContentSize(size);
  m_pBgLayer->setPosition(Vec2::ZERO);
  addChild(m_pBgLayer, 0);

  // The listener hangs on the background layer, which has the grid's size, and calls the virtual
  // Touch methods, so a subclass can override them.
  m_pTouchListener = EventListenerTouchOneByOne::create();
  m_pTouchListener->setSwallowTouches(m_bSwallow);
  m_pTouchListener->onTouchBegan = [this](Touch* t, Event* e) { return TouchBegan(t, e); };
  m_pTouchListener->onTouchMoved = [this](Touch* t, Event* e) { TouchMoved(t, e); };
  m_pTouchListener->onTouchEnded = [this](Touch* t, Event* e) { TouchEnded(t, e); };
  m_pTouchListener->onTouchCancelled = [this](Touch* t, Event* e) { TouchCancelled(t, e); };
  // The area is computed whenever it is asked for, so a later setTouchPadding takes effect here
  // without registering the listener again.
  m_pTouchListener->touchArea = [this] { return getTouchArea(); };
  dispatcher()->addEventListenerWithSceneGraphPriority(m_pTouchListener, m_pBgLayer);

  // The menu sits inside the container, so the items move with the scrolled content.
  m_pContainer->addChild(m_pMenu);
  return true;
}

// ---- settings

void KDGridView::setTouchPadding(float below, float above) {
  m_fPadBelow = below;
  m_fPadAbove = above;
}

// In a horizontal row, an item takes the touches of the whole height the
// grid takes them in, and half the gap on either side.
void KDGridView::padItem(MenuItem* item, const Size& box, float height) {
  if (m_fPadBelow <= 0 && m_fPadAbove <= 0) return;
  float scale = item->getScale() > 0 ? item->getScale() : 1;
  // Lower edge of the item in the content; this needs the centred anchor and final position that
  // layoutView sets before calling. The touch rectangle is in the item's own unscaled space, hence
  // the divisions by scale. Example at scale 1: content 100 high, an item 60 high centred at 50
  // and padding 10 both ways give bottom 20, so the rectangle starts at -30 and is 120 high,
  // reaching from -10 to 110 in the content.
  float bottom = item->getPositionY() - box.height / 2;
  item->setTouchRect(Rect(-m_fHSpace / 2 / scale, (-m_fPadBelow - bottom) / scale,
                          (box.width + m_fHSpace) / scale,
                          (height + m_fPadBelow + m_fPadAbove) / scale));
}

// The rectangle is in the background layer's space and grows only vertically: a height of 60 with
// 10 below and 15 above gives y from -10 to 75.
TouchArea KDGridView::getTouchArea() const {
  const Size& s = m_pBgLayer->getContentSize();
  return TouchArea{m_pBgLayer,
                   Rect(0, -m_fPadBelow, s.width, s.height + m_fPadBelow + m_fPadAbove)};
}

void KDGridView::setAdapter(KDAdapter* adapter) {
  if (!adapter) return;
  // Retained before the old one is released, so setting the same adapter again cannot destroy it
  // in between.
  adapter->retain();
  if (m_pAdapter) m_pAdapter->release();
  m_pAdapter = adapter;
  layoutView();
}

void KDGridView::setDirection(ScrollView::Direction direction) {
  m_pScrollView->setDirection(direction);
}

ScrollView::Direction KDGridView::getDirection() const { return m_pScrollView->getDirection(); }

void KDGridView::setSwallowEvent(bool swallow) {
  m_bSwallow = swallow;
  m_pTouchListener->setSwallowTouches(swallow);
}

// Ends a step or snap, either from the timer or at once when there was nowhere to move, and
// reports the resting offset to the callback.
void KDGridView::unlock() {
  m_bLock = false;
  m_bSnapping = false;
  if (m_pScrollCallback) {
    Vec2 o = m_pScrollView->getContentOffset();
    m_pScrollCallback->gridViewDidStop(o.x, o.y);
  }
}

void KDGridView::setScrollCallback(KDGridViewScrollCallback* callback) {
  if (callback) m_pScrollCallback = callback;
}

// A negative step only switches to automatic; the value itself changes at the next layout. A step
// of 0 turns snapping off, because adjustScrollView then returns early.
void KDGridView::setAdjustStep(float step) {
  if (step < 0) {
    m_bAutoStep = true;
    return;
  }
  m_fAdjustStep = step;
  m_bAutoStep = false;
}

void KDGridView::setBackground(Node* node) {
  if (!node) return;
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  node->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
  addChild(node, -1);
}

void KDGridView::loadLayoutConfig(const std::string&, int) {}

// ---- layout

int KDGridView::rowsOrColumns(bool horizontal) const {
  int n = horizontal ? m_iRow : m_iCol;
  if (n >= 1) return n;
  log("KDGridView: %s is %d, laid out as 1", horizontal ? "m_iRow" : "m_iCol", n);
  return 1;
}

bool KDGridView::isHorizontal() const {
  return m_pScrollView->getDirection() == ScrollView::Direction::HORIZONTAL;
}

void KDGridView::layoutView() {
  m_pMenu->removeAllChildrenWithCleanup(true);
  // The vector holds plain pointers to the items just removed, so it is emptied with them, before
  // the early return for an empty adapter.
  m_vMenuItems.clear();
  if (!m_pContainer || !m_pAdapter || m_pAdapter->getCount() <= 0 || !m_pScrollView) return;
  const float W = m_pAdapter->getItemWidth(), H = m_pAdapter->getItemHeight();
  const int n = m_pAdapter->getCount();
  const bool horizontal = isHorizontal();
  const int per = rowsOrColumns(horizontal);
  const Size view = getContentSize();
  Size content;
  if (horizontal) {
    // Rounds up, so a partly filled last column counts. Seven items in 2 rows make 4 columns; with
    // width 100, gap 10 and no margins the content is 430 wide. In a view 300 wide the lowest
    // offset is -130, which is negative, so the grid can scroll.
    int cols = (n + per - 1) / per;
    logDebug("col:%d", cols);
    content = Size(m_fMarginLeft + cols * W + m_fHSpace * (cols - 1) + m_fMarginRight, view.height);
    if (m_bAutoStep) m_fAdjustStep = m_fHSpace + W;
    m_fMinOffsetX = view.width - content.width;
    m_bCanScroll = m_fMinOffsetX < 0;
  } else {
    int rows = (n + per - 1) / per;
    content = Size(view.width, m_fMarginTop + rows * H + m_fVSpace * (rows - 1) + m_fMarginBottom);
    if (m_bAutoStep) m_fAdjustStep = m_fVSpace + H;
    m_fMinOffsetY = view.height - content.height;
    m_bCanScroll = m_fMinOffsetY < 0;
  }
  m_pContainer->setContentSize(content);
  m_pScrollView->setContentSize(content);
  // A vertical grid starts at its lowest offset because y grows upwards and the first row lies at
  // the top of the content.
  m_pScrollView->setContentOffset(horizontal ? Vec2::ZERO : Vec2(0, m_fMinOffsetY), false);

  const float startX = m_fMarginLeft;
  const float startY = content.height - m_fMarginTop;
  logDebug("startY = %f", startY);
  for (int i = 0; i < n; ++i) {
    MenuItem* item = m_pAdapter->getView(i, nullptr, m_pMenu);
    // Stored before the null check, so a position in the vector stays equal to the adapter's
    // index.
    m_vMenuItems.push_back(item);
    if (!item) {
      log("KDGridView: the adapter gave no item for index %d of %d", i, n);
      continue;
    }
    item->setCallback([this](Ref* sender) { menuCallback(sender); });
    item->setUserObject(KDItemIndex::create(i));
    item->setAnchorPoint(Vec2(0.5f, 0.5f));
    int row = horizontal ? i % per : i / per;
    int col = horizontal ? i / per : i % per;
    // Positions come from the item's own scaled box, while the content size came from the
    // adapter's item size; the two agree only if items have that size. Example: content 500 high,
    // top margin 10, item height 80 and gap 20 put row 0 at y 450 and row 1 at 350.
    Size box = item->getBoundingBox().size;
    float x = startX + col * (box.width + m_fHSpace) + box.width * 0.5f;
    float y = startY - row * (box.height + m_fVSpace) - box.height * 0.5f;
    logDebug("nodeX = %f, nodeY = %f", x, y);
    item->setPosition(Vec2(x, y));
    if (horizontal) padItem(item, box, content.height);
    m_pMenu->addChild(item);
  }
  if (m_pScrollCallback) {
    Vec2 o = m_pScrollView->getContentOffset();
    m_pScrollCallback->gridViewDidStop(o.x, o.y);
  }
}

void KDGridView::refreshInPlace() {
  if (!m_pScrollView) return layoutView();
  // The first row shows at the lowest offset of a vertical grid, the first
  // column at 0 of a horizontal one.
  // Content shorter than the view stays where the layout puts it.
  const bool horizontal = isHorizontal();
  // Measured before layoutView, which overwrites both the offset and the minimum. Example,
  // vertical: minimum -700 and offset -500 are 200 from the first row; if the new minimum is -600,
  // the offset becomes -400. The clamp holds the result inside the new range when the content has
  // shrunk.
  const float fromStart = horizontal ? -offsetAlong() : offsetAlong() - m_fMinOffsetY;
  layoutView();
  if (horizontal)
    setOffsetAlong(std::clamp(-fromStart, std::min(m_fMinOffsetX, 0.0f), 0.0f), 0);
  else
    setOffsetAlong(
        std::clamp(m_fMinOffsetY + fromStart, m_fMinOffsetY, std::max(m_fMinOffsetY, 0.0f)), 0);
}

// With 3 per line, index 7 is in row 1 of a horizontal grid and row 2 of a vertical one;
// calculateColumn gives 2 and 1. layoutView uses the same arithmetic.
int KDGridView::calculateRow(int index) {
  bool horizontal = isHorizontal();
  int per = rowsOrColumns(horizontal);
  return horizontal ? index % per : index / per;
}

int KDGridView::calculateColumn(int index) {
  bool horizontal = isHorizontal();
  int per = rowsOrColumns(horizontal);
  return horizontal ? index / per : index % per;
}

// Every item shares this handler, and the index attached during layout tells them apart. An item
// without that index, or a grid without a click callback, is ignored.
void KDGridView::menuCallback(Ref* sender) {
  auto* item = dynamic_cast<MenuItem*>(sender);
  if (!item || !m_fnItemClick) return;
  auto* index = dynamic_cast<KDItemIndex*>(item->getUserObject());
  if (!index) return;
  if (m_pAdapter && m_pAdapter->getCount() > 0) m_fnItemClick(getTag(), item, index->intValue());
}

// ---- offsets and steps

float KDGridView::offsetAlong() const {
  Vec2 o = m_pScrollView->getContentOffset();
  switch (m_pScrollView->getDirection()) {
    case ScrollView::Direction::HORIZONTAL:
      return o.x;
    case ScrollView::Direction::VERTICAL:
      return o.y;
    default:
      return 0;
  }
}

float KDGridView::minOffsetAlong() const { return isHorizontal() ? m_fMinOffsetX : m_fMinOffsetY; }

void KDGridView::setOffsetAlong(float value, float duration) {
  // Starts from the current offset so that the other axis keeps its value.
  Vec2 o = m_pScrollView->getContentOffset();
  if (isHorizontal())
    o.x = value;
  else
    o.y = value;
  if (duration > 0)
    m_pScrollView->setContentOffsetInDuration(o, duration);
  else
    m_pScrollView->setContentOffset(o, false);
}

// m_bSnapping tells TouchEnded that a timer will lift the lock, so it must not lift it itself.
void KDGridView::scheduleUnlock(float delay) {
  m_bSnapping = true;
  scheduleOnce([this](float) { unlock(); }, delay, kUnlockKey);
}

// Lowers the offset by one step, which in a horizontal grid brings later columns into view. The
// lock lasts as long as the animation, so calls made meanwhile are dropped, not queued.
void KDGridView::moveNextStep() {
  if (m_bLock) return;
  m_bLock = true;
  if (offsetAlong() > minOffsetAlong()) {
    setOffsetAlong(offsetAlong() - m_fAdjustStep, 0.5f);
    scheduleUnlock(0.5f);
  } else {
    unlock();
  }
}

void KDGridView::movePreStep() {
  if (m_bLock) return;
  m_bLock = true;
  if (offsetAlong() < 0) {
    setOffsetAlong(offsetAlong() + m_fAdjustStep, 0.5f);
    scheduleUnlock(0.5f);
  } else {
    unlock();
  }
}

bool KDGridView::isNearToLeftTopSide() { return offsetAlong() >= 0; }

bool KDGridView::isNearToRightBottomSide() { return offsetAlong() <= minOffsetAlong(); }

// Takes the width of the first item that exists as the width of all. With a view 480 wide, width
// 100, gap 20 and no margin, index 3 has its centre at 410 and gives -170. The result is not
// limited to the scroll range: index 0 gives 190.
float KDGridView::getAdjustToCenterOfSceen(int index) {
  if (!isHorizontal()) return 0;
  float w = 0;
  for (MenuItem* item : m_vMenuItems) {
    if (!item) continue;
    w = item->getBoundingBox().size.width;
    break;
  }
  float centre = m_fMarginLeft + index * (w + m_fHSpace) + w / 2;
  return getContentSize().width / 2 - centre;
}

void KDGridView::adjustScrollView(float distance) {
  if (!m_bAdjustEnabled || m_fAdjustStep == 0) return;
  m_bLock = true;
  const float step = m_fAdjustStep;
  const float offset = offsetAlong();
  // The part of the drag beyond whole steps, with the drag's sign. Below half a step it is undone,
  // otherwise the step is completed. With step 100, a drag of -130 leaves -30 and moves back to
  // -100 from the start; a drag of -170 leaves -70 and goes on to -200.
  float rest = distance - std::trunc(distance / step) * step;
  float target;
  if (std::trunc(std::fabs(rest) / step + 0.5f) == 0)
    target = offset - rest;
  else if (rest > 0)
    target = offset + (step - rest);
  else
    target = offset - (step - std::fabs(rest));
  // Speed is one step per second, so a remaining 30 of 100 takes 0.3 s, and the lock ends 0.2 s
  // after that.
  float duration = std::fabs(target - offset) / step;
  // Stops an offset animation that is still running, so that it does not work against the one
  // started next.
  m_pScrollView->stopAnimatedContentOffset();
  setOffsetAlong(target, duration);
  scheduleUnlock(duration + 0.2f);
}

// ---- touches

bool KDGridView::TouchBegan(Touch* touch, Event* event) {
  if (m_bLock || !isTouchSeenAt(m_pTouchListener, touch->getLocation())) return false;
  m_oBeginPoint = touch->getLocation();
  // The snap measures the drag from this offset, so it is noted before the scroll view hears of
  // the touch.
  m_fBeginOffset = offsetAlong();
  m_bMenuTouched = m_pMenu->onTouchBegan(touch, event);
  if (m_bScrollEnable) m_pScrollView->onTouchBegan(touch, event);
  return true;
}

void KDGridView::TouchMoved(Touch* touch, Event* event) {
  // Set before the threshold test, so even a tiny movement makes the decoration items ignore their
  // moves until this touch ends or is cancelled.
  GameData2::getInstance()->setScroll(true);
  Vec2 d = touch->getDelta();
  bool step = std::fabs(d.x) >= kMoveThreshold || std::fabs(d.y) >= kMoveThreshold;
  if (!step || m_bLock || !m_bScrollEnable) return;
  m_pScrollView->onTouchMoved(touch, event);
  if (m_bMenuTouched) {
    m_pMenu->onTouchCancelled(touch, event);
    m_bMenuTouched = false;
  }
}

void KDGridView::TouchEnded(Touch* touch, Event* event) {
  // Cleared before the lock check, so the flag does not stay set when the grid was locked during
  // the drag.
  GameData2::getInstance()->setScroll(false);
  if (m_bLock) return;
  RefPtr<KDGridView> keep(this);  // a click callback may remove the grid
  // Locked before the click callback and the snap run; the last line of this method opens it again
  // if no snap started.
  if (m_bAdjustEnabled) m_bLock = true;
  if (m_bScrollEnable) m_pScrollView->onTouchEnded(touch, event);
  Vec2 end = touch->getLocation();
  // The finger's path decides between click and drag, while the snap below uses the change in
  // offset. The two can differ, since steps under the threshold never reach the scroll view.
  float distance = isHorizontal() ? end.x - m_oBeginPoint.x : end.y - m_oBeginPoint.y;
  logDebug("distance:%f", distance);
  bool menuTouched = m_bMenuTouched;
  m_bMenuTouched = false;
  if (!m_bScrollEnable || std::fabs(distance) < kClickDistance) {
    if (menuTouched) {
      logDebug("excute menu click!");
      m_pMenu->onTouchEnded(touch, event);
    }
  } else {
    if (menuTouched) {
      logDebug("cancel menu click!");
      m_pMenu->onTouchCancelled(touch, event);
    }
    float offset = offsetAlong();
    // Snaps only from inside the range; content pulled past either end is not snapped here.
    if (m_bCanScroll && offset >= minOffsetAlong() && offset <= 0) {
      adjustScrollView(offset - m_fBeginOffset);
      logDebug("m_EndOffset:%f", offset);
    }
  }
  // The lock is for a snap; with none under way it would never be lifted.
  if (m_bLock && !m_bSnapping) m_bLock = false;
}

void KDGridView::TouchCancelled(Touch* touch, Event* event) {
  // A cancelled drag is over too; a flag left set would freeze every
  // decoration item until the next grid touch ends.
  GameData2::getInstance()->setScroll(false);
  if (m_bScrollEnable) m_pScrollView->onTouchCancelled(touch, event);
  float offset = offsetAlong();
  float low = minOffsetAlong();
  if (!m_bCanScroll) {
    // Short content rests where the layout put it: first row at the top.
    setOffsetAlong(isHorizontal() ? 0 : m_fMinOffsetY, 0);
  } else if (offset < low || offset > 0) {
    // Puts the content back at the end it was pulled past, without animation. With a range of -130
    // to 0, an offset of -150 becomes -130 and 20 becomes 0.
    setOffsetAlong(offset < 0 ? low : 0, 0);
  } else {
    // Does nothing when snapping is off; otherwise a cancelled drag settles on a whole step and
    // locks the grid as a released one does.
    adjustScrollView(offset - m_fBeginOffset);
  }
  if (m_bMenuTouched) {
    m_pMenu->onTouchCancelled(touch, event);
    m_bMenuTouched = false;
  }
}

void KDGridView::scrollViewDidScroll(ScrollView* view) {
  if (!m_pScrollCallback) return;
  Vec2 o = view->getContentOffset();
  m_pScrollCallback->gridViewDidScroll(o.x, o.y);
}

void KDGridView::scrollViewDidZoom(ScrollView*) {}
