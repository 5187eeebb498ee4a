// KDGridView: a fixed-size rectangle that shows one menu item per entry of a
// KDAdapter in rows and columns inside a scroll view, scrolls by dragging
// and tells a tap on an item from a drag.
//
// The grid drives the scroll view and the menu by hand (their own listeners
// are removed); its listener hangs on the background layer. Per touch:
// - began: refused while the grid (or an ancestor) is hidden, while locked,
//   or outside the grid's rectangle; otherwise the menu and (when scrolling
//   is enabled) the scroll view get it;
// - moved: sets GameData2's scroll flag; a step of 3 points or more on
//   either axis goes to the scroll view and cancels the menu's item; smaller
//   steps reach neither;
// - ended: clears the flag; without scrolling the menu's item is activated;
//   with scrolling, a release 16 points or more from the start (along the
//   direction) cancels the item, a shorter one activates it;
// - cancelled: clears the flag too, cancels the item and puts the content
//   back into its range (short content where the layout put it).
// So a tap that moved less than 3 points per event and less than 16 in all
// clicks; any single step of 3 points cancels the click for good.
//
// Snapping (m_bAdjustEnabled, on by default; the screens turn it off): a
// drag within the content's range ends by moving it to the nearest whole
// step, and the grid refuses touches until that move is over. A release
// that starts no snap leaves the grid unlocked.
//
// Layout: horizontal grids fill column by column (m_iRow rows), vertical
// ones row by row (m_iCol columns); a count below 1 counts as 1. The first
// row shows at the top, the first column at the left. Set the public layout
// fields before setAdapter. Items the adapter does not give (null) are
// skipped with a log line and leave a null in getMenuItemsVector.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/events/EventListener.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/ScrollView.h"
#include "utils/KDAdapter.h"
#include "utils/KSSimpleAdapter.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Menu;
class MenuItem;
class Touch;
}  // namespace engine

// Optional listener of the content offset.
class KDGridViewScrollCallback {
 public:
  virtual void gridViewDidScroll(float /*offsetX*/, float /*offsetY*/) {}  // every scroll
  virtual void gridViewDidStop(float /*offsetX*/, float /*offsetY*/) {}    // layout, unlock

 protected:
  ~KDGridViewScrollCallback() = default;
};

// The user object of every item: its index as text ("%d").
class KDItemIndex : public engine::Ref {
 public:
  static KDItemIndex* create(int index);
  const std::string& getString() const { return m_sText; }
  int intValue() const;

 private:
  std::string m_sText;
};

class KDGridView : public engine::Layer, public engine::ScrollViewDelegate {
 public:
  using ItemClick = std::function<void(int gridTag, engine::MenuItem* item, int index)>;

  static KDGridView* create(const engine::Size& size);
  ~KDGridView() override;

  virtual bool initWithSize(const engine::Size& size);
  virtual bool TouchBegan(engine::Touch* touch, engine::Event* event);
  virtual void TouchMoved(engine::Touch* touch, engine::Event* event);
  virtual void TouchEnded(engine::Touch* touch, engine::Event* event);
  virtual void TouchCancelled(engine::Touch* touch, engine::Event* event);
  void scrollViewDidScroll(engine::ScrollView* view) override;
  void scrollViewDidZoom(engine::ScrollView* view) override;

  // Null is ignored; otherwise replaces the adapter and lays out at once.
  void setAdapter(KDAdapter* adapter);
  KDAdapter* getAdapter() const { return m_pAdapter; }
  void refresh() { layoutView(); }
  // Lays out again where the reader was: as far from the first row or column
  // as before, as far as the new content reaches (after a delete, say).
  void refreshInPlace();
  void setItemClickCall(const ItemClick& callback) { m_fnItemClick = callback; }
  void setDirection(engine::ScrollView::Direction direction);
  engine::ScrollView::Direction getDirection() const;
  void setSwallowEvent(bool swallow);
  void setScrollEnable(bool enable) { m_bScrollEnable = enable; }
  bool isScrollEnable() const { return m_bScrollEnable; }
  void setLock(bool lock) { m_bLock = lock; }
  bool isLock() const { return m_bLock; }
  void unlock();
  void setScrollCallback(KDGridViewScrollCallback* callback);
  KDGridViewScrollCallback* getScrollCallback() const { return m_pScrollCallback; }
  const std::vector<engine::MenuItem*>& getMenuItemsVector() const { return m_vMenuItems; }
  // Negative: the layout sets the step to item size + gap.
  void setAdjustStep(float step);
  float getAdjustStep() const { return m_fAdjustStep; }
  void setBackground(engine::Node* node);  // at the centre, z -1
  bool canScroll() const { return m_bCanScroll; }
  engine::ScrollView* getScrollView() const { return m_pScrollView; }
  engine::Menu* getMenu() const { return m_pMenu; }
  // Touches are taken this far below and above the grid's rectangle, and
  // every item's touch area reaches as far (a row of small tabs made
  // finger-sized where nothing lies next to them). Set before the adapter.
  void setTouchPadding(float below, float above);
  engine::TouchArea getTouchArea() const;

  // One step along the direction over 0.5 s, when not locked.
  void moveNextStep();
  void movePreStep();
  bool isNearToLeftTopSide();
  bool isNearToRightBottomSide();
  // Offset that centres item `index` in the view (horizontal grids; 0 else).
  float getAdjustToCenterOfSceen(int index);
  int calculateRow(int index);
  int calculateColumn(int index);
  void loadLayoutConfig(const std::string& name, int value);

  // Layout fields: set before setAdapter.
  float m_fMarginTop = 0, m_fMarginLeft = 0, m_fMarginRight = 0, m_fMarginBottom = 0;
  float m_fHSpace = 0, m_fVSpace = 0;
  int m_iCol = 0;  // columns of a vertical grid
  int m_iRow = 0;  // rows of a horizontal grid
  bool m_bAdjustEnabled = true;

 private:
  void padItem(engine::MenuItem* item, const engine::Size& box, float height);

 protected:
  void layoutView();
  void menuCallback(engine::Ref* sender);
  void adjustScrollView(float distance);
  bool isHorizontal() const;
  float offsetAlong() const;  // content offset along the direction (0 for both)
  float minOffsetAlong() const;
  void setOffsetAlong(float value, float duration);
  int rowsOrColumns(bool horizontal) const;  // m_iRow or m_iCol, at least 1
  void scheduleUnlock(float delay);

  ItemClick m_fnItemClick;
  KDGridViewScrollCallback* m_pScrollCallback = nullptr;
  bool m_bScrollEnable = true;
  bool m_bLock = false;
  bool m_bMenuTouched = false;
  bool m_bCanScroll = false;
  KDAdapter* m_pAdapter = nullptr;
  engine::Layer* m_pBgLayer = nullptr;
  engine::ScrollView* m_pScrollView = nullptr;
  engine::Layer* m_pContainer = nullptr;
  engine::Vec2 m_oBeginPoint;
  engine::Menu* m_pMenu = nullptr;
  float m_fBeginOffset = 0;
  std::vector<engine::MenuItem*> m_vMenuItems;
  float m_fAdjustStep = 0;
  float m_fMinOffsetY = 0, m_fMinOffsetX = 0;
  bool m_bAutoStep = true;
  bool m_bSwallow = true;
  engine::EventListenerTouchOneByOne* m_pTouchListener = nullptr;  // owned by the dispatcher
  float m_fPadBelow = 0, m_fPadAbove = 0;
  bool m_bSnapping = false;  // a snap or step move will unlock
};
