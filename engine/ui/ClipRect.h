// Clipping a widget's drawing to its rectangle, through the renderer's
// stencil clip (rotated and scaled rectangles clip exactly). Without a
// ready renderer, or on a target without a stencil buffer, content draws
// unclipped.
#pragma once
#include "engine/base/Math.h"

namespace engine {

class Renderer;

// `transform` maps the rectangle's space (origin bottom left) to the target.
void beginClipRect(Renderer* renderer, const AffineTransform& transform, const Size& size);
void endClipRect(Renderer* renderer);

}  // namespace engine
