/*
 * Holds the named blend functions, the content stamp counter and the quad builder that turns a
 * rectangle into four world-space vertices sharing one premultiplied colour.
 */
#include "engine/renderer/Types.h"

namespace engine {

const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED = {gl::ONE, gl::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED = {gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE = {gl::SRC_ALPHA, gl::ONE};
const BlendFunc BlendFunc::DISABLE = {gl::ONE, gl::ZERO};

uint64_t nextContentStamp() {
  static uint64_t last = 0;  // main thread only, like all drawing
  return ++last;
}

Quad makeQuad(const AffineTransform& t, const Rect& area, float u0, float v0, float u1, float v1,
              const Color3B& color, uint8_t opacity) {
  float a = opacity / 255.0f;
  Vertex v;
  // The cast drops the fraction: 200 at opacity 128 is 100.39, stored as 100.
  v.r = uint8_t(color.r * a);
  v.g = uint8_t(color.g * a);
  v.b = uint8_t(color.b * a);
  v.a = opacity;
  Quad q{v, v, v, v};
  auto corner = [&t](Vertex& out, float x, float y, float u, float vv) {
    Vec2 p = t.apply({x, y});
    out.x = p.x;
    out.y = p.y;
    out.u = u;
    out.v = vv;
  };
  // y grows upwards but v grows downwards, so the bottom corners take v1.
  corner(q.bl, area.getMinX(), area.getMinY(), u0, v1);
  corner(q.br, area.getMaxX(), area.getMinY(), u1, v1);
  corner(q.tl, area.getMinX(), area.getMaxY(), u0, v0);
  corner(q.tr, area.getMaxX(), area.getMaxY(), u1, v0);
  return q;
}

}  // namespace engine
