/*
 * Defines the shared constants and the longer operations on transforms and pixel boxes.
 */
#include "engine/base/Math.h"

#include <algorithm>

namespace engine {

// These constants are initialised at compile time, so static objects in other files may read them
// during start-up.
const Vec2 Vec2::ZERO{0, 0};
const Size Size::ZERO{0, 0};
const Rect Rect::ZERO{0, 0, 0, 0};
const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::GRAY{166, 166, 166};
const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};
const Color4B Color4B::TRANSPARENT_BLACK{0, 0, 0, 0};
const AffineTransform AffineTransform::IDENTITY{};

AffineTransform AffineTransform::concat(const AffineTransform& o) const {
  // The last two values send o's translation through this matrix and then add this one's own.
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
  float det = a * d - b * c;
  if (det == 0) return IDENTITY;  // a zero scale has no inverse; callers get a usable value
  // Scale 2 with tx 10 has det 4 and inverts to scale 0.5 with tx -5, so 10 goes back to 0.
  float id = 1.0f / det;
  return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
  // All four corners are needed, since a rotation or flip can make any of them the outermost.
  Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
               apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vec2& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

void PixelBox::add(const PixelBox& o) {
  // Otherwise a default box would stretch the result to (0, 0).
  if (o.empty()) return;
  if (empty()) {
    *this = o;
    return;
  }
  x0 = std::min(x0, o.x0);
  y0 = std::min(y0, o.y0);
  x1 = std::max(x1, o.x1);
  y1 = std::max(y1, o.y1);
}

PixelBox PixelBox::within(int width, int height) const { return common({0, 0, width, height}); }

PixelBox PixelBox::common(const PixelBox& o) const {
  PixelBox b{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  // Boxes that do not meet give crossed edges, such as x0 = 5 and x1 = 2; these become the plain
  // zero box.
  return b.empty() ? PixelBox() : b;
}

}  // namespace engine
