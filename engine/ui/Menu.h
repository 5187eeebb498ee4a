// Menu: a layer of menu items that turns touches into item activations.
//
// Touch rules (one finger):
//   - began: claims the touch when the menu and all its ancestors are
//     visible, the menu is enabled and a visible, enabled item lies under the
//     finger (the front-most one); that item is selected;
//   - moved: the pressed item shows selected while the finger is on it and
//     unselected while it is off; other items are not picked up on the way;
//   - ended: unselects; activates the pressed item only when the finger is
//     still on it;
//   - cancelled: unselects; never activates.
// The menu's own listener swallows the touches it claims. The four handlers
// are public so that an owner (a scrolling grid) can remove that listener
// (getTouchListener) and drive them by hand. A began while a touch is still
// being tracked cancels the old one first.
//
// Position: like a layer the menu is placed by its corner and starts at the
// centre of the window; items are laid out around its origin.
#pragma once
#include <initializer_list>
#include <vector>

#include "engine/nodes/Scene.h"

namespace engine {

class EventListenerTouchOneByOne;
class MenuItem;
class Touch;
class Event;

class Menu : public Layer {
 public:
  static Menu* create();
  static Menu* create(std::initializer_list<MenuItem*> items);  // null entries are skipped
  static Menu* createWithArray(const std::vector<MenuItem*>& items);
  Menu() = default;
  ~Menu() override;
  bool init() override;
  bool initWithArray(const std::vector<MenuItem*>& items);

  // Items in a row centred on the menu's origin, `padding` units apart, each
  // at y = 0 (by bounding-box width, so scaled items keep their gaps).
  void alignItemsHorizontallyWithPadding(float padding);

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  bool isTracking() const { return tracked_ != nullptr; }
  MenuItem* getSelectedItem() const { return tracked_; }

  bool onTouchBegan(Touch* touch, Event* event);
  void onTouchMoved(Touch* touch, Event* event);
  void onTouchEnded(Touch* touch, Event* event);
  void onTouchCancelled(Touch* touch, Event* event);

  // The menu's own listener (registered at scene-graph priority on the menu).
  EventListenerTouchOneByOne* getTouchListener() const { return listener_; }

  void onExit() override;

 protected:
  // Front-most visible, enabled item under a world point, or null.
  MenuItem* itemForTouch(const Vec2& world) const;
  bool isShownInTree() const;
  void stopTracking();

  EventListenerTouchOneByOne* listener_ = nullptr;  // retained
  MenuItem* tracked_ = nullptr;                     // retained while tracking
  bool enabled_ = true;
};

}  // namespace engine
