#include "BiteFromEdge.h"

#include <cmath>
#include <cstdint>

#include "engine/platform/Image.h"

using engine::Vec2;

namespace {

// As the eaten share counts: alpha not 0 and not pure black.
bool isLeft(const uint8_t* p) { return p[3] != 0 && (p[0] | p[1] | p[2]) != 0; }

}  // namespace

Vec2 biteFromEdge(const engine::Image& left, const Vec2& at, float inset) {
  const int w = left.getWidth(), h = left.getHeight();
  const uint8_t* data = left.getData();
  const int px = int(std::floor(at.x)), py = int(std::floor(at.y));
  if (!data || px < 0 || py < 0 || px >= w || py >= h) return at;
  if (!isLeft(data + (size_t(py) * size_t(w) + size_t(px)) * 4)) return at;

  // The nearest pixel that is not sandwich; past the canvas's sides there
  // is none.
  Vec2 edge(-0.5f, at.y);
  float best = (at.x + 0.5f) * (at.x + 0.5f);
  auto consider = [&](float x, float y) {
    const float d = (x - at.x) * (x - at.x) + (y - at.y) * (y - at.y);
    if (d < best) {
      best = d;
      edge = Vec2(x, y);
    }
  };
  consider(w + 0.5f, at.y);
  consider(at.x, -0.5f);
  consider(at.x, h + 0.5f);
  const uint8_t* p = data;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, p += 4)
      if (!isLeft(p)) consider(x + 0.5f, y + 0.5f);

  const float distance = std::sqrt(best);
  if (distance <= inset) return at;
  return edge + (at - edge) * (inset / distance);
}
