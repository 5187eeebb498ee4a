/*
 * Fills a menu with items and carries one touch at a time from press to activation. onTouchBegan
 * keeps the item found by itemForTouch in tracked_, the state the other handlers share; they do
 * nothing while it is null. A new touch, a release, a cancel and leaving the scene all end
 * tracking through stopTracking, which unselects the item and gives back the reference taken in
 * onTouchBegan.
 */
#include "engine/ui/Menu.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/ui/MenuItemSprite.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
  return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  auto* menu = new Menu();
  if (menu->initWithArray(items)) {
    menu->autorelease();
    return menu;
  }
  delete menu;
  return nullptr;
}

Menu::~Menu() {
  if (tracked_) tracked_->release();
  if (listener_) listener_->release();
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
  Layer::init();
  Size win = Director::getInstance()->getWinSize();
  setPosition(win.width / 2, win.height / 2);
  int z = 0;
  // Later items get a higher z, so where two overlap the later one is hit first.
  for (MenuItem* item : items)
    if (item) addChild(item, z++);

  listener_ = EventListenerTouchOneByOne::forwardingTo(this);
  listener_->retain();
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_,
                                                                                        this);
  return true;
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
  // Starting one padding short leaves gaps only between items. Widths 40 and 60 with padding 10
  // add up to 110, so x starts at -55 and the items go to -35 and 25. This counts on the middle
  // anchor that MenuItem sets.
  float width = -padding;
  for (Node* child : children_)
    width += child->getContentSize().width * child->getScaleX() + padding;
  float x = -width / 2;
  for (Node* child : children_) {
    float w = child->getContentSize().width * child->getScaleX();
    child->setPosition(x + w / 2, 0);
    x += w + padding;
  }
}

bool Menu::isShownInTree() const {
  for (const Node* n = this; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

MenuItem* Menu::itemForTouch(const Vec2& world) const {
  // Walking the children backwards is front to back only once they are sorted.
  const_cast<Menu*>(this)->sortAllChildren();
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world))
      return item;
  }
  return nullptr;
}

void Menu::stopTracking() {
  MenuItem* item = tracked_;
  // Cleared before the virtual unselected(), so a call back into the menu finds nothing tracked.
  tracked_ = nullptr;
  if (!item) return;
  item->unselected();
  item->release();
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
  stopTracking();  // one finger: an unfinished touch counts as cancelled
  if (!enabled_ || !isShownInTree()) return false;
  MenuItem* item = itemForTouch(touch->getLocation());
  if (!item) return false;
  tracked_ = item;
  tracked_->retain();
  tracked_->selected();
  return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
  if (!tracked_) return;
  bool over = tracked_->containsWorldPoint(touch->getLocation());
  if (over && !tracked_->isSelected()) tracked_->selected();
  if (!over && tracked_->isSelected()) tracked_->unselected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
  if (!tracked_) return;
  MenuItem* item = tracked_;
  // stopTracking drops the tracking reference, so this one keeps the item alive to the end. An
  // item taken out of the menu during the touch is not activated.
  item->retain();
  bool over = item->containsWorldPoint(touch->getLocation()) && item->getParent() == this;
  stopTracking();
  // The callback may remove the menu, so no member is used after this.
  if (over && enabled_) item->activate();
  item->release();
}

void Menu::onTouchCancelled(Touch*, Event*) { stopTracking(); }

void Menu::onExit() {
  stopTracking();
  Layer::onExit();
}

}  // namespace engine
