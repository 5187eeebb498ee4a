// The goodnight that ends a day's play once its sandwiches are eaten
// (PlayLimit): the kitchen's lights dim, a moon comes up, the empty plate
// waves and a voice says the kitchen is closed until tomorrow.
//
// It takes the touches that reach it, so nothing under it is bitten or
// started; the screen's own buttons lie in front of it and stay usable
// (the favourites, home, the eat screen's top row).
#pragma once
#include "LockScreenLayer.h"

namespace engine {
class Sprite;
}

class Goodnight : public LockScreenLayer {
 public:
  static const int kTag = 7001;
  // Where its pictures stand on a screen (layout units).
  struct Places {
    engine::Vec2 moon, plate, words;
  };
  static const Places kEatPlaces;
  static const Places kHomePlaces;  // clear of the logo and the play button

  // Puts the goodnight on `screen` at `z`; one already there says its words
  // again.
  static Goodnight* show(engine::Node* screen, int z, const Places& places);
  static Goodnight* create(const Places& places);

  engine::Sprite* getPlate() const { return m_pPlate; }

 private:
  Goodnight() = default;
  bool initGoodnight(const Places& places);

  engine::Sprite* m_pPlate = nullptr;  // owned by the scene graph
};
