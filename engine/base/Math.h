// Plane geometry and colours in design units (origin bottom left, y up).
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  Vec2 operator-() const { return {-x, -y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Zero is not checked for: dividing by it gives infinities, or NaN where the component is zero
  // too.
  Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(const Vec2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Exact, with no tolerance: two routes to the same place can differ in the last bit and compare
  // unequal.
  bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Vec2& o) const { return !(*this == o); }
  float length() const { return std::sqrt(x * x + y * y); }
  float distance(const Vec2& o) const { return (*this - o).length(); }
  float dot(const Vec2& o) const { return x * o.x + y * o.y; }
  // Only declared, because Vec2 is still incomplete here; one source file has to define it.
  static const Vec2 ZERO;
};
using Point = Vec2;

struct Size {
  float width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  bool operator!=(const Size& o) const { return !(*this == o); }
  Size operator*(float s) const { return {width * s, height * s}; }
  static const Size ZERO;
};

// Kept as a corner and a size, with the far edges computed on demand. Sizes are not checked: a
// negative width puts getMaxX() left of getMinX(), and containsPoint() then holds for no point.
struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
  float getMinX() const { return origin.x; }
  float getMaxX() const { return origin.x + size.width; }
  float getMidX() const { return origin.x + size.width / 2; }
  float getMinY() const { return origin.y; }
  float getMaxY() const { return origin.y + size.height; }
  float getMidY() const { return origin.y + size.height / 2; }
  // Edges count as inside, as a finger on the border of a picture should.
  bool containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  bool intersectsRect(const Rect& r) const {
    // A gap on either axis is enough to part them. The comparisons are strict, so touching counts:
    // spans 0 to 10 and 10 to 15 meet, as 10 < 10 is false.
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  // The smallest rectangle holding both.
  Rect unionWithRect(const Rect& r) const {
    // Works on corners, then turns them back into a size. A rectangle of no size still counts as a
    // point: Rect() with Rect(5, 5, 2, 2) gives Rect(0, 0, 7, 7).
    float x0 = std::min(getMinX(), r.getMinX()), y0 = std::min(getMinY(), r.getMinY());
    float x1 = std::max(getMaxX(), r.getMaxX()), y1 = std::max(getMaxY(), r.getMaxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
  }
  bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
  static const Rect ZERO;
};

// A rectangle of whole pixels, GL's way up (origin bottom left).
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  // The empty test comes first because two negative sides would multiply to a positive area. One
  // side is widened to long so that the product is too.
  long area() const { return empty() ? 0 : long(x1 - x0) * (y1 - y0); }
  void add(const PixelBox& o);                   // the box around both
  PixelBox within(int width, int height) const;  // clipped to (0, 0, width, height)
  PixelBox common(const PixelBox& o) const;      // the part in both; empty if none
};

// The constructor takes bytes, so an int variable outside 0 to 255 passed in parentheses wraps:
// 256 becomes 0.
struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr Color3B() = default;
  constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
  bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  static const Color3B WHITE, BLACK, GRAY;
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color4B() = default;
  constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  static const Color4B WHITE, BLACK, TRANSPARENT_BLACK;
};

// Full strength is 1 here where Color4B has 255; both default to opaque white.
struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color4F() = default;
  constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
  // (a, b) is where the unit x vector goes and (c, d) where the unit y vector goes, before the
  // offset; the defaults leave points unchanged.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  // The offset is added last, unscaled: {2, 0, 0, 3, 10, 20} takes (1, 1) to (12, 23).
  Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this ∘ o: apply o first, then this.
  AffineTransform concat(const AffineTransform& o) const;
  AffineTransform inverse() const;
  Rect applyToRect(const Rect& r) const;
  static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static const AffineTransform IDENTITY;
};

constexpr float kPi = 3.14159265358979323846f;
inline float degToRad(float d) { return d * kPi / 180.0f; }
inline float radToDeg(float r) { return r * 180.0f / kPi; }
// NaN fails both comparisons and comes back unchanged. Callers keep lo at or below hi for a result
// inside the range.
inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace engine
