// Vertex formats and blend functions shared by nodes and the renderer.
#pragma once
#include <cstdint>

#include "engine/base/Math.h"

namespace engine {

// One vertex in world (design) units; colour premultiplied by opacity.
struct Vertex {
  float x = 0, y = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
  Vertex bl, br, tl, tr;
};

// The quad over the rectangle (x0, y0)-(x1, y1) of a node's own space, taken
// to world units by t; (u0, v0) is the texture corner at the top left,
// (u1, v1) at the bottom right. The colour is premultiplied by the opacity.
Quad makeQuad(const AffineTransform& t, const Rect& area, float u0, float v0, float u1, float v1,
              const Color3B& color, uint8_t opacity);

// GL blend factors (GL_ONE, GL_ONE_MINUS_SRC_ALPHA, ...) without the GL header.
struct BlendFunc {
  unsigned src = 1, dst = 0x0303;
  bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
  bool operator!=(const BlendFunc& o) const { return !(*this == o); }
  static const BlendFunc ALPHA_PREMULTIPLIED;      // (ONE, ONE_MINUS_SRC_ALPHA), the default
  static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // (SRC_ALPHA, ONE_MINUS_SRC_ALPHA)
  static const BlendFunc ADDITIVE;                 // (SRC_ALPHA, ONE)
  static const BlendFunc DISABLE;                  // (ONE, ZERO)
};

// A new number on every call, never 0: names one content of a texture or of
// a program state's values, so that a frame record can tell them apart.
uint64_t nextContentStamp();

namespace gl {
constexpr unsigned ZERO = 0, ONE = 1, SRC_ALPHA = 0x0302, ONE_MINUS_SRC_ALPHA = 0x0303,
                   DST_ALPHA = 0x0304, ONE_MINUS_DST_ALPHA = 0x0305, SRC_COLOR = 0x0300,
                   ONE_MINUS_SRC_COLOR = 0x0301, DST_COLOR = 0x0306;
}  // namespace gl

}  // namespace engine
