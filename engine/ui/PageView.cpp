/*
 * Scrolls a row of pages by moving inner_, the node that holds them, and decides where the row
 * comes to rest. A touch sets dragging_ and moves the row directly; its end goes through
 * pageForRelease and scrollToPage to settleOn, which records the move. The timer then calls step
 * each frame until the row is in place and the callback is raised. Starting a drag clears
 * settling_, so the finger and the timer do not both move the row.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/Touch.h"
#include "engine/ui/ClipRect.h"

namespace engine {
namespace {
constexpr float kMaxScrollDuration = 0.3f;
constexpr float kMinScrollDuration = 0.08f;
const char* const kSettleKey = "PageView.settle";

double now() { return Director::getInstance()->getElapsedTime(); }
}  // namespace

PageView* PageView::create() { return createAutoreleased<PageView>(); }

PageView::~PageView() {
  for (Node* page : pages_) page->release();
}

bool PageView::init() {
  inner_ = Node::create();
  addChild(inner_);
  if (!Widget::init()) return false;
  anchor_ = Vec2::ZERO;
  return true;
}

void PageView::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  layoutPages();
  // Only a row at rest is moved to fit: with page 2 on show, a width going from 320 to 480 takes
  // it from -640 to -960.
  if (!settling_ && !dragging_ && current_ >= 0) inner_->setPositionX(restOffsetFor(current_));
}

// ---- pages

void PageView::placePage(Node* page, int index) {
  Vec2 slot(float(index) * contentSize_.width, 0);
  if (!page->isIgnoreAnchorPointForPosition()) {
    // Adding the scaled anchor offset puts the page's bottom left corner on the slot's corner. At
    // width 320, page 1 with its anchor 160 units in and scale 0.5 is placed at 320 + 80 = 400.
    Vec2 a = page->getAnchorPointInPoints();
    slot += Vec2(a.x * page->getScaleX(), a.y * page->getScaleY());
  }
  page->setPosition(slot);
}

void PageView::layoutPages() {
  for (size_t i = 0; i < pages_.size(); ++i) placePage(pages_[i], int(i));
}

void PageView::addPage(Node* page) { insertPage(page, int(pages_.size())); }

void PageView::insertPage(Node* page, int index) {
  if (!page || page->getParent()) {
    log("PageView: a page must be a node without a parent");
    return;
  }
  index = std::max(0, std::min(index, int(pages_.size())));
  // This reference is separate from the tree's; removeAllPages or the destructor gives it back.
  page->retain();
  pages_.insert(pages_.begin() + index, page);
  inner_->addChild(page);
  layoutPages();
  if (current_ < 0) {
    current_ = 0;
    inner_->setPositionX(0);
  } else if (index <= current_) {
    // Keep the page on show in view.
    float w = contentSize_.width;
    // At width 320 with page 1 on show at x = -320, inserting at 0 makes it page 2 at x = -640.
    // Shifting from_ and to_ as well lets a running move go on to the same page.
    ++current_;
    inner_->setPositionX(inner_->getPositionX() - w);
    from_ -= w;
    to_ -= w;
  }
}

void PageView::removeAllPages() {
  for (Node* page : pages_) {
    inner_->removeChild(page, true);
    page->release();
  }
  pages_.clear();
  current_ = -1;
  // Drops a move under way together with its event; the timer removes itself at its next step.
  settling_ = false;
  dragging_ = false;
  inner_->setPositionX(0);
}

Node* PageView::getPage(int index) const {
  return index >= 0 && index < int(pages_.size()) ? pages_[size_t(index)] : nullptr;
}

// ---- scrolling

void PageView::scrollToPage(int index) {
  if (pages_.empty()) return;
  index = std::max(0, std::min(index, int(pages_.size()) - 1));
  float w = contentSize_.width;
  // The time grows with the distance, within limits. At width 320, 160 units take 0.15 s, 32 units
  // are raised from 0.03 to 0.08 s, and three pages are cut from 0.9 to 0.3 s. No distance gives
  // no duration, but still settles and raises the event.
  float distance = std::fabs(restOffsetFor(index) - inner_->getPositionX());
  float duration = 0;
  if (distance > 0 && w > 0)
    duration = clampf(kMaxScrollDuration * distance / w, kMinScrollDuration, kMaxScrollDuration);
  settleOn(index, duration);
}

void PageView::setCurrentPageIndex(int index) {
  if (pages_.empty()) return;
  settleOn(std::max(0, std::min(index, int(pages_.size()) - 1)), 0);
}

void PageView::settleOn(int index, float duration) {
  current_ = index;
  from_ = inner_->getPositionX();
  to_ = restOffsetFor(index);
  time_ = 0;
  duration_ = duration;
  // Set even for a jump: the row moves below at once, while the event waits for step.
  settling_ = true;
  if (duration <= 0) inner_->setPositionX(to_);
  ensureTimer();
}

void PageView::ensureTimer() {
  if (!isScheduled(kSettleKey)) schedule([this](float dt) { step(dt); }, 0, kSettleKey);
}

void PageView::onEnter() {
  Widget::onEnter();
  if (settling_) ensureTimer();  // cleanup may have dropped the timer
}

void PageView::step(float dt) {
  if (!settling_) {
    unschedule(kSettleKey);
    return;
  }
  time_ += dt;
  // A zero duration counts as finished, which also avoids dividing by it.
  float k = duration_ > 0 ? std::min(1.0f, time_ / duration_) : 1.0f;
  // Cubic easing out: halfway in time, e = 1 - 0.125 = 0.875 of the way.
  float e = 1 - (1 - k) * (1 - k) * (1 - k);
  inner_->setPositionX(k >= 1 ? to_ : from_ + (to_ - from_) * e);
  if (k < 1) return;
  // Cleared before the callback, which may start a new move; the timer is dropped below only if it
  // did not.
  settling_ = false;
  retain();  // the callback may remove the view
  if (eventCallback_) {
    EventCallback callback = eventCallback_;
    callback(this, EventType::TURNING);
  }
  if (!settling_) unschedule(kSettleKey);
  release();
}

int PageView::pageForRelease(float velocityX) const {
  if (pages_.empty()) return -1;
  float w = contentSize_.width;
  int target = current_;
  if (w > 0) {
    // Position in pages. At width 320 with page 1 current, x = -500 gives 1.56, so d is 0.56 and
    // page 2 is nearest. At x = -380 the row is only 60 units along: a velocity of -500 turns to
    // page 2, while +500 runs against the drag and stays on page 1.
    float position = -inner_->getPositionX() / w;
    float d = position - float(current_);  // > 0: dragged towards later pages
    if (std::fabs(d) >= 0.5f) {
      target = int(std::lround(position));
    } else if (std::fabs(velocityX) >= kFlickSpeed && std::fabs(d * w) >= kFlickDistance &&
               (d > 0) == (velocityX < 0)) {
      target = current_ + (d > 0 ? 1 : -1);
    }
  }
  return std::max(0, std::min(target, int(pages_.size()) - 1));
}

// ---- touches

bool PageView::beganWhereSeen(Touch* touch, Event* event) {
  if (!Widget::beganWhereSeen(touch, event)) return false;
  settling_ = false;  // the finger catches the row; the interrupted move raises nothing
  dragging_ = true;
  // View space stays put while the row moves, so differences between touches are the finger's own
  // movement.
  lastTouch_ = convertToNodeSpace(touch->getLocation());
  tracker_.reset(lastTouch_, now());
  return true;
}

void PageView::onTouchMoved(Touch* touch, Event* event) {
  retain();
  Widget::onTouchMoved(touch, event);
  // Tested after the base call, since a callback there may have switched touch off and so ended
  // the drag.
  if (dragging_) {
    Vec2 p = convertToNodeSpace(touch->getLocation());
    float dx = p.x - lastTouch_.x;
    lastTouch_ = p;
    tracker_.add(p, now());
    float x = inner_->getPositionX(), next = x + dx;
    float last = pages_.empty() ? 0 : restOffsetFor(int(pages_.size()) - 1);
    // Only movement away from the pages is halved. With three pages of 320 the last rests at -640;
    // a further -20 moves the row to -650, and the way back runs at full speed.
    if ((dx > 0 && next > 0) || (dx < 0 && next < last)) next = x + dx * 0.5f;
    inner_->setPositionX(next);
  }
  release();
}

void PageView::onTouchEnded(Touch* touch, Event* event) {
  retain();
  Widget::onTouchEnded(touch, event);
  if (dragging_) {
    dragging_ = false;
    if (!pages_.empty()) scrollToPage(pageForRelease(tracker_.velocity(now()).x));
  }
  release();
}

void PageView::onTouchCancelled(Touch* touch, Event* event) {
  retain();
  Widget::onTouchCancelled(touch, event);
  abandonDrag();
  release();
}

void PageView::abandonDrag() {
  // Lets cancel, switching touch off and leaving the scene follow one another while the row
  // settles only once.
  if (!dragging_) return;
  dragging_ = false;
  if (!pages_.empty()) scrollToPage(pageForRelease(0));
}

void PageView::setTouchEnabled(bool enabled) {
  Widget::setTouchEnabled(enabled);
  if (!enabled) abandonDrag();  // the end of the touch will not arrive any more
}

void PageView::onExit() {
  // The move started here stays recorded in settling_, and onEnter brings its timer back if
  // needed.
  abandonDrag();
  Widget::onExit();
}

// ---- drawing

void PageView::visit(Renderer* renderer, const AffineTransform& parentTransform) {
  if (!visible_) return;
  if (!clipping_) {
    Widget::visit(renderer, parentTransform);
    return;
  }
  // The clip needs the view's full transform, while Widget::visit is given the parent's.
  beginClipRect(renderer, parentTransform.concat(getNodeToParentTransform()), contentSize_);
  Widget::visit(renderer, parentTransform);
  endClipRect(renderer);
}

}  // namespace engine
