// PageView: pages side by side in a horizontal row, one page per view width,
// turned by swiping or by scrollToPage.
//
// Geometry: the view's content size is one page slot; page i sits at
// x = i × width inside an inner node whose x position scrolls. Pages keep
// their own content size. Anchor starts at (0, 0).
//
// Current page: the page shown or being scrolled to. scrollToPage changes it
// at once and animates there (≤ 0.3 s, easing out); setCurrentPageIndex
// jumps. A release picks the page to settle on:
//   - the nearest page when the row was dragged half a page or more,
//   - else the next / previous page on a flick (≥ kFlickSpeed units/s and
//     ≥ kFlickDistance units in the direction of the flick),
//   - else the current page;
// a cancelled touch settles like a release without a flick.
//
// TURNING: raised each time the pages come to rest after a release, a
// cancel, scrollToPage or setCurrentPageIndex, also when they rest on the
// page that was already current. It comes from the frame update (the first
// one after the pages reach their place), never from inside the call that
// started the move; a move interrupted by a new one or by a finger raises
// nothing. Callbacks may turn pages, switch touch off or remove the view.
//
// Touch: Widget rules for claiming (touch enabled, visible, inside the
// view); the handlers are virtual, so a subclass may override them and call
// on. While dragged the row follows the finger, at half speed beyond the
// first and the last page.
//
// Drawing is clipped to the view's rectangle unless clipping is switched off.
#pragma once
#include <functional>
#include <vector>

#include "engine/ui/VelocityTracker.h"
#include "engine/ui/Widget.h"

namespace engine {

class PageView : public Widget {
 public:
  enum class EventType { TURNING };
  using EventCallback = std::function<void(Ref* sender, EventType type)>;
  static constexpr float kFlickSpeed = 400.0f;
  static constexpr float kFlickDistance = 12.0f;

  static PageView* create();
  ~PageView() override;
  bool init() override;

  void setContentSize(const Size& size) override;  // lays the pages out again

  // Pages are retained by the view; a page already in another node is refused.
  void addPage(Node* page);
  void insertPage(Node* page, int index);  // index clamped to [0, count]
  void removeAllPages();
  size_t getPageCount() const { return pages_.size(); }
  const std::vector<Node*>& getPages() const { return pages_; }
  Node* getPage(int index) const;  // null when out of range

  int getCurrentPageIndex() const { return current_; }  // −1 without pages
  void scrollToPage(int index);                         // animated; index clamped
  void setCurrentPageIndex(int index);                  // jump; index clamped
  bool isScrolling() const { return settling_; }
  bool isDragging() const { return dragging_; }

  void addEventListener(const EventCallback& callback) { eventCallback_ = callback; }

  void setClippingEnabled(bool enabled) { clipping_ = enabled; }
  bool isClippingEnabled() const { return clipping_; }

  void setTouchEnabled(bool enabled) override;  // off during a drag settles the row

  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

  void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
  void onEnter() override;
  void onExit() override;

 protected:
  bool beganWhereSeen(Touch* touch, Event* event) override;

 private:
  float restOffsetFor(int index) const { return -float(index) * contentSize_.width; }
  void layoutPages();
  void placePage(Node* page, int index);
  void settleOn(int index, float duration);
  int pageForRelease(float velocityX) const;
  void abandonDrag();  // settles like a release without a flick
  void ensureTimer();
  void step(float dt);

  Node* inner_ = nullptr;     // child holding the pages
  std::vector<Node*> pages_;  // retained
  int current_ = -1;
  bool clipping_ = true;
  EventCallback eventCallback_;

  bool dragging_ = false;
  Vec2 lastTouch_;  // view space
  VelocityTracker tracker_;

  bool settling_ = false;
  float from_ = 0, to_ = 0, time_ = 0, duration_ = 0;
};

}  // namespace engine
