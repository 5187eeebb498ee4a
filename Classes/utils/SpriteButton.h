// SpriteButton: a picture that behaves like a push button on its own touch
// listener (no menu needed).
//
// - Press on the picture: press effect (grey tint or grow to 1.1).
// - Slide off while pressed: the effect is undone and not shown again; the
//   touch stays with the button.
// - Lift (or cancel) over the picture: the callback runs with the button.
//   Lifting anywhere undoes the effect: the scale it had before the press
//   and white, whichever effect was used.
// - The hit test is in the sprite's own space (its scale and rotation count,
//   its children do not), the picture grown about its centre to at least
//   kMinTouchSide on the screen. A touch that misses, or where the button
//   is not seen (TouchTarget.h), is never taken, whatever the swallow
//   setting.
#pragma once
#include <functional>
#include <string>

#include "engine/events/EventListener.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class SpriteButton : public engine::Sprite {
 public:
  using Callback = std::function<void(engine::Ref*)>;

  // Null when the picture cannot be loaded.
  static SpriteButton* create(const std::string& picture, const Callback& callback, bool swallow,
                              bool grayPress);
  using engine::Sprite::init;
  virtual bool init(const std::string& picture, const Callback& callback, bool swallow,
                    bool grayPress);

  bool onBtnTouchBegan(engine::Touch* touch, engine::Event* event);
  void onBtnTouchMove(engine::Touch* touch, engine::Event* event);
  void onBtnTouchEnd(engine::Touch* touch, engine::Event* event);
  void onBtnTouchCancel(engine::Touch* touch, engine::Event* event);
  engine::TouchArea getTouchArea() const;
  engine::EventListenerTouchOneByOne* getTouchListener() const { return m_pListener; }

 protected:
  bool hit(engine::Touch* touch) const;
  void undoPressEffect();

  Callback m_callback;
  bool m_bGrayPress = false;
  float m_fRestScale = 1;                                     // the scale a press returns to
  engine::EventListenerTouchOneByOne* m_pListener = nullptr;  // owned by the dispatcher
};
