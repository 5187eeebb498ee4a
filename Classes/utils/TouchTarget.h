// What a child can touch. A control takes a touch only where it is seen:
// itself and its parents visible, itself not fully transparent, and no
// touch target drawn in front of it (a swallowing listener on a shown node)
// covering the point. Every touchable widget of the game declares the area
// its listener claims in (EventListenerTouchOneByOne::touchArea) and asks
// isTouchSeenAt before it claims; the same areas are what the targets are
// measured by.
#pragma once

#include "engine/base/Math.h"
#include "engine/events/EventListener.h"

namespace engine {
class Node;
}

// The smallest side, in layout units, of anything a child taps or drags
// (48 dp on a 360-dp phone).
constexpr float kMinTouchSide = 86;
// What a small picture's touch area is grown to: a little over the least.
constexpr float kTouchSide = 90;

// The node and every parent visible, and the node not fully transparent.
bool isNodeShown(const engine::Node* node);
// Whether a point (world coordinates) lies in the area.
bool touchAreaContains(const engine::TouchArea& area, const engine::Vec2& world);
// The area's two sides in world (layout) units, as turned and scaled.
engine::Size touchAreaSides(const engine::TouchArea& area);
// The rule above, for the listener's node at a point in world coordinates.
bool isTouchSeenAt(const engine::EventListenerTouchOneByOne* listener, const engine::Vec2& world);
// Only the last part: a target drawn in front of the listener's node takes
// touches at the point (for a widget that claims beyond its declared area).
bool isTouchCoveredAt(const engine::EventListenerTouchOneByOne* listener,
                      const engine::Vec2& world);
// How long one unit of the node's space is on the screen (along its x).
float screenScaleOf(const engine::Node* node);
// The rectangle grown about its centre so that, at the given scale to the
// screen, each side is at least kTouchSide.
engine::Rect growToTouchSize(const engine::Rect& rect, float scaleToScreen = 1);
