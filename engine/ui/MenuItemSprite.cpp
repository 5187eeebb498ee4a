/*
 * Runs an item's callback, works out its touch area and keeps the right one of up to three
 * pictures visible. Each change of state or picture ends in updateImagesVisibility, which derives
 * the visible picture from enabled_, selected_ and the three slots. The slots are plain pointers
 * to children, so replaceImage and the two removal overrides must keep them in step with the child
 * list.
 */
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

MenuItem* MenuItem::create(const Callback& callback) {
  auto* item = new MenuItem();
  if (item->initWithCallback(callback)) {
    item->autorelease();
    return item;
  }
  delete item;
  return nullptr;
}

bool MenuItem::initWithCallback(const Callback& callback) {
  anchor_ = Vec2(0.5f, 0.5f);
  callback_ = callback;
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  return true;
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  retain();
  Callback callback = callback_;  // the callback may replace itself
  callback(this);
  release();
}

bool MenuItem::containsWorldPoint(const Vec2& world) const {
  return getTouchRect().containsPoint(convertToNodeSpace(world));
}

Rect MenuItem::getTouchRect() const {
  Rect r =
      touchRect_ == Rect::ZERO ? Rect(0, 0, contentSize_.width, contentSize_.height) : touchRect_;
  if (minTouchSide_ <= 0) return r;
  AffineTransform t = getNodeToWorldTransform();
  // The length of the transformed x axis is the item's scale in world units, whatever its
  // rotation, and serves for both sides. At scale 0.5 a minimum of 44 becomes 88 in node units: a
  // 60 x 100 item gets an 88 x 100 area starting at x = 30 - 44 = -14.
  float toScreen = std::sqrt(t.a * t.a + t.b * t.b);
  // An item scaled to nothing would divide by zero below.
  if (toScreen <= 0) return r;
  float w = std::max(r.size.width, minTouchSide_ / toScreen);
  float h = std::max(r.size.height, minTouchSide_ / toScreen);
  return Rect(r.getMidX() - w / 2, r.getMidY() - h / 2, w, h);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const Callback& callback) {
  auto* item = new MenuItemSprite();
  if (item->initWithNormalSprite(normal, selected, disabled, callback)) {
    item->autorelease();
    return item;
  }
  delete item;
  return nullptr;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const Callback& callback) {
  if (!normal) {
    log("MenuItemSprite: the normal picture is null");
    return false;
  }
  initWithCallback(callback);
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
  if (image == slot) return;
  Node* old = slot;
  // The slot changes first, so that the test below compares the old picture with the slots as they
  // will be.
  slot = image;
  // One picture may serve several states; it leaves only when no slot has it.
  if (old && old != normal_ && old != selectedImage_ && old != disabled_) removeChild(old, true);
  // A picture already used for another state is a child by now and must not be added twice.
  if (!image || image->getParent() == this) return;
  if (image->getParent()) image->removeFromParentAndCleanup(false);
  // With anchor and position at zero the picture's bottom left corner lies on the item's origin,
  // so an unscaled normal picture covers the content rectangle.
  image->setAnchorPoint(Vec2::ZERO);
  image->setPosition(Vec2::ZERO);
  addChild(image);
}

void MenuItemSprite::setNormalImage(Node* image) {
  if (!image) {
    log("MenuItemSprite: a null normal picture is ignored");
    return;
  }
  replaceImage(normal_, image);
  // Done even when the same node is set again, which picks up a changed picture size.
  setContentSize(image->getContentSize());
  updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
  replaceImage(selectedImage_, image);
  updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
  replaceImage(disabled_, image);
  updateImagesVisibility();
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  updateImagesVisibility();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  updateImagesVisibility();
}

void MenuItemSprite::removeChild(Node* child, bool cleanup) {
  // All slots are checked because one picture may fill several; they are cleared before the base
  // call, which may free the node.
  for (Node** slot : {&normal_, &selectedImage_, &disabled_})
    if (*slot == child) *slot = nullptr;
  MenuItem::removeChild(child, cleanup);
}

void MenuItemSprite::removeAllChildrenWithCleanup(bool cleanup) {
  normal_ = selectedImage_ = disabled_ = nullptr;
  MenuItem::removeAllChildrenWithCleanup(cleanup);
}

void MenuItemSprite::updateImagesVisibility() {
  // Disabled wins over selected, and a missing picture falls back to the normal one. Comparing
  // pointers below gives a shared picture the same answer for each of its slots.
  Node* shown = normal_;
  if (!enabled_ && disabled_)
    shown = disabled_;
  else if (enabled_ && selected_ && selectedImage_)
    shown = selectedImage_;
  for (Node* n : {normal_, selectedImage_, disabled_})
    if (n) n->setVisible(n == shown);
}

}  // namespace engine
