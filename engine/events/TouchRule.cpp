/*
 * Decides whether a touch at a world point belongs to a listener. isTouchSeenAt joins three tests:
 * the node is shown (or just in sight when the area has no space), the point lies in the declared
 * area, and no listener earlier in the dispatcher's order covers it. Nothing is stored here, so
 * areas and transforms are worked out anew on each call.
 */
#include "engine/events/TouchRule.h"

#include <algorithm>
#include <cmath>

#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/NodeHost.h"

namespace engine {

bool isNodeShown(const Node* node) {
  return node && node->getDisplayedOpacity() > 0 && isNodeInSight(node);
}

bool isNodeInSight(const Node* node) {
  for (const Node* n = node; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return node != nullptr;
}

namespace {
// A whole-screen blocker (a lock, a dialog's backing) is no picture: it
// blocks while it is in sight, however clear it is drawn.
bool isShownFor(const Node* node, const TouchArea& area) {
  return area.space ? isNodeShown(node) : isNodeInSight(node);
}
}  // namespace

bool touchAreaContains(const TouchArea& area, const Vec2& world) {
  if (!area.space) return true;
  if (area.rect.size.width <= 0 || area.rect.size.height <= 0) return false;
  // The point is taken into the space's own axes, so a turned or scaled area is still tested as a
  // plain rectangle.
  return area.rect.containsPoint(area.space->convertToNodeSpace(world));
}

Size touchAreaSides(const TouchArea& area) {
  if (!area.space) return NodeHost::get() ? NodeHost::get()->getVisibleSize() : Size();
  const Rect& r = area.rect;
  Vec2 a = area.space->convertToWorldSpace(Vec2(r.getMinX(), r.getMinY()));
  Vec2 b = area.space->convertToWorldSpace(Vec2(r.getMaxX(), r.getMinY()));
  Vec2 c = area.space->convertToWorldSpace(Vec2(r.getMinX(), r.getMaxY()));
  return Size(a.distance(b), a.distance(c));
}

namespace {
// A listener in front that would take the touch at this point if it wanted.
bool covers(const EventListenerTouchOneByOne* front, const Vec2& world) {
  Node* node = front->sceneGraphNode();
  if (!node || !front->isSwallowTouches() || !front->touchArea) return false;
  TouchArea area = front->touchArea();
  return isShownFor(node, area) && touchAreaContains(area, world);
}
}  // namespace

bool isTouchSeenAt(const EventListenerTouchOneByOne* listener, const Vec2& world) {
  if (!listener) return false;
  TouchArea area = listener->touchArea ? listener->touchArea() : TouchArea{};
  // The area's space stands in when the listener has no node; with neither, the visibility test is
  // skipped.
  Node* node = listener->sceneGraphNode() ? listener->sceneGraphNode() : area.space;
  if (node && !isShownFor(node, area)) return false;
  return touchAreaContains(area, world) && !isTouchCoveredAt(listener, world);
}

bool isTouchCoveredAt(const EventListenerTouchOneByOne* listener, const Vec2& world) {
  NodeHost* host = NodeHost::get();
  if (!host) return false;
  for (const EventListenerTouchOneByOne* l : host->getEventDispatcher()->touchListenersInOrder()) {
    // The walk ends at the listener itself, since those after it in the order cannot cover it.
    if (l == listener) return false;
    if (covers(l, world)) return true;
  }
  return false;
}

float screenScaleOf(const Node* node) {
  AffineTransform t = node->getNodeToWorldTransform();
  // This is the length of the transformed x unit vector: scale 2 turned by 90 degrees gives a = 0,
  // b = -2, hence 2.
  return std::sqrt(t.a * t.a + t.b * t.b);
}

}  // namespace engine
