/*
 * Draws the rectangle's four transformed corners as an untextured mask quad between
 * beginClipStencil and beginClipContent; content drawn before the matching endClipRect is held to
 * that mask.
 */
#include "engine/ui/ClipRect.h"

#include "engine/renderer/Renderer.h"

namespace engine {

void beginClipRect(Renderer* renderer, const AffineTransform& t, const Size& size) {
  if (!renderer || !renderer->isReady()) return;
  renderer->beginClipStencil(false, nullptr);
  Vertex v;
  Quad q{v, v, v, v};
  Vec2 p[4] = {t.apply({0, 0}), t.apply({size.width, 0}), t.apply({0, size.height}),
               t.apply({size.width, size.height})};
  // Same corner order as p, so each point lands in its own vertex.
  Vertex* corners[4] = {&q.bl, &q.br, &q.tl, &q.tr};
  for (int i = 0; i < 4; ++i) {
    corners[i]->x = p[i].x;
    corners[i]->y = p[i].y;
  }
  renderer->drawQuad(q, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
  renderer->beginClipContent();
}

void endClipRect(Renderer* renderer) {
  if (!renderer || !renderer->isReady()) return;
  renderer->endClip();
}

}  // namespace engine
