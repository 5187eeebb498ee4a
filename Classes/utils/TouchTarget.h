// What a child can touch: the rule that a control takes a touch only where
// it is seen is the engine's (engine/events/TouchRule.h); here is how large
// a target must be for a small hand.
#pragma once

#include "engine/base/Math.h"
#include "engine/events/TouchRule.h"

using engine::isNodeInSight;
using engine::isNodeShown;
using engine::isTouchCoveredAt;
using engine::isTouchSeenAt;
using engine::screenScaleOf;
using engine::touchAreaContains;
using engine::touchAreaSides;

// The smallest side, in layout units, of anything a child taps or drags
// (48 dp on a 360-dp phone).
constexpr float kMinTouchSide = 86;
// What a small picture's touch area is grown to: a little over the least.
constexpr float kTouchSide = 90;

// The rectangle grown about its centre so that, at the given scale to the
// screen, each side is at least kTouchSide.
engine::Rect growToTouchSize(const engine::Rect& rect, float scaleToScreen = 1);
