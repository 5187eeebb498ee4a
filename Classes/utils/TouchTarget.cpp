/*
 * Sizes touch areas in layout units: at scale 0.5 the least side is 90 / 0.5 = 180.
 */
#include "utils/TouchTarget.h"

#include <algorithm>

using namespace engine;

Rect growToTouchSize(const Rect& rect, float scaleToScreen) {
  // A zero or negative scale counts as 1.
  float side = scaleToScreen > 0 ? kTouchSide / scaleToScreen : kTouchSide;
  float w = std::max(rect.size.width, side), h = std::max(rect.size.height, side);
  return Rect(rect.getMidX() - w / 2, rect.getMidY() - h / 2, w, h);
}
