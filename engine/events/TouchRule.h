// A control takes a touch only where it is seen: itself and its parents
// visible, itself not fully transparent, and no touch target drawn in
// front of it (a swallowing listener on a shown node, with a declared
// area) covering the point. A whole-screen blocker (an area with no space:
// a touch lock, a dialog's backing) needs only to be in sight, however
// clear it is drawn.
//
// Every touchable widget declares the area its listener claims in
// (EventListenerTouchOneByOne::touchArea) and asks isTouchSeenAt before it
// claims; the same areas are what targets are measured by.
#pragma once

#include "engine/base/Math.h"
#include "engine/events/EventListener.h"

namespace engine {

class Node;

// The node and every parent visible, and the node not fully transparent.
bool isNodeShown(const Node* node);
// The node and every parent visible (for what is no picture).
bool isNodeInSight(const Node* node);
// Whether a point (world coordinates) lies in the area; an empty rectangle
// holds nothing, a null space the whole screen.
bool touchAreaContains(const TouchArea& area, const Vec2& world);
// The area's two sides in world units, as turned and scaled.
Size touchAreaSides(const TouchArea& area);
// How long one unit of the node's space is on the screen (along its x).
float screenScaleOf(const Node* node);
// The rule above, for the listener's node at a point in world coordinates.
bool isTouchSeenAt(const EventListenerTouchOneByOne* listener, const Vec2& world);
// Only the last part: a target drawn in front of the listener's node takes
// touches at the point (for a widget that claims beyond its declared area).
bool isTouchCoveredAt(const EventListenerTouchOneByOne* listener, const Vec2& world);

}  // namespace engine
