// Where a bite lands: a child bites a sandwich from its edge, never through
// its middle. Given what is left (a canvas read back, GL's rows: row 0 at
// the bottom, y up) and a tap on it, the bite moves from the finger towards
// the nearest edge of what is left, so that its toothed rim breaks that
// edge. A tap near an edge bites where it is; a tap on nothing (beside the
// sandwich or on a bitten part) is left where it is.
#pragma once
#include "engine/base/Math.h"

namespace engine {
class Image;
}

// `at` and the result are canvas pixels (x, y up). `inset` is how far
// inside the edge the bite's centre stays: the bite's radius less what of
// it should hang over the edge.
engine::Vec2 biteFromEdge(const engine::Image& left, const engine::Vec2& at, float inset);
