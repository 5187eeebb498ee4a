// Menu items: tappable nodes that a Menu hit-tests and activates.
//
// MenuItem carries the callback, the enabled flag and the selected state;
// MenuItemSprite shows one of three pictures for those states:
//   - normal: always given; sets the item's content size,
//   - selected: shown while a finger is down on the item (normal if null),
//   - disabled: shown while the item is disabled (normal if null).
// Colour and opacity set on the item reach its pictures (cascading is on).
// The user object (Node::setUserObject) is free for the owner, e.g. an index.
#pragma once
#include <functional>

#include "engine/nodes/Node.h"

namespace engine {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref* sender)>;

  static MenuItem* create(const Callback& callback = nullptr);
  bool initWithCallback(const Callback& callback);

  void setCallback(const Callback& callback) { callback_ = callback; }
  // Runs the callback with this item as sender, when enabled. The item stays
  // alive for the call even if the callback removes it.
  virtual void activate();
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  bool isSelected() const { return selected_; }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // Whether a point in world space lies on the item's touch rectangle: its
  // content rectangle, unless a larger one was set (a small picture given a
  // finger-sized area where its neighbours leave room).
  bool containsWorldPoint(const Vec2& world) const;
  void setTouchRect(const Rect& rect) { touchRect_ = rect; }
  // Each side of the touch rectangle at least this long on the screen,
  // grown about its middle, however the item is scaled (0: as it is).
  void setMinTouchSide(float side) { minTouchSide_ = side; }
  Rect getTouchRect() const;

 protected:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
  Rect touchRect_;  // zero: the content rectangle
  float minTouchSide_ = 0;
};

class MenuItemSprite : public MenuItem {
 public:
  // Null when `normal` is null.
  static MenuItemSprite* create(Node* normal, Node* selected = nullptr, Node* disabled = nullptr,
                                const Callback& callback = nullptr);
  static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback) {
    return create(normal, selected, nullptr, callback);
  }
  bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback);

  // A picture that still sits in another node is moved here. Null is
  // refused for the normal picture and clears the other two.
  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);
  Node* getNormalImage() const { return normal_; }
  Node* getSelectedImage() const { return selectedImage_; }
  Node* getDisabledImage() const { return disabled_; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

  // A picture taken out of the item (or moved into another node) is forgotten.
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;

 private:
  void replaceImage(Node*& slot, Node* image);
  void updateImagesVisibility();
  Node* normal_ = nullptr;  // children of this item (the tree owns them)
  Node* selectedImage_ = nullptr;
  Node* disabled_ = nullptr;
};

}  // namespace engine
