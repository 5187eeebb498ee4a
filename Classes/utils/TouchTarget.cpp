#include "utils/TouchTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Node.h"

using namespace engine;

bool isNodeShown(const Node* node) {
  if (!node || node->getDisplayedOpacity() == 0) return false;
  for (const Node* n = node; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

bool touchAreaContains(const TouchArea& area, const Vec2& world) {
  if (!area.space) return true;
  if (area.rect.size.width <= 0 || area.rect.size.height <= 0) return false;
  return area.rect.containsPoint(area.space->convertToNodeSpace(world));
}

Size touchAreaSides(const TouchArea& area) {
  if (!area.space) return Director::getInstance()->getVisibleSize();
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
  return isNodeShown(node) && touchAreaContains(front->touchArea(), world);
}
}  // namespace

bool isTouchSeenAt(const EventListenerTouchOneByOne* listener, const Vec2& world) {
  if (!listener) return false;
  TouchArea area = listener->touchArea ? listener->touchArea() : TouchArea{};
  Node* node = listener->sceneGraphNode() ? listener->sceneGraphNode() : area.space;
  if (node && !isNodeShown(node)) return false;
  return touchAreaContains(area, world) && !isTouchCoveredAt(listener, world);
}

bool isTouchCoveredAt(const EventListenerTouchOneByOne* listener, const Vec2& world) {
  for (const EventListenerTouchOneByOne* l :
       Director::getInstance()->getEventDispatcher()->touchListenersInOrder()) {
    if (l == listener) return false;
    if (covers(l, world)) return true;
  }
  return false;
}

Rect growToTouchSize(const Rect& rect, float scaleToScreen) {
  float side = scaleToScreen > 0 ? kTouchSide / scaleToScreen : kTouchSide;
  float w = std::max(rect.size.width, side), h = std::max(rect.size.height, side);
  return Rect(rect.getMidX() - w / 2, rect.getMidY() - h / 2, w, h);
}

float screenScaleOf(const Node* node) {
  AffineTransform t = node->getNodeToWorldTransform();
  return std::sqrt(t.a * t.a + t.b * t.b);
}
