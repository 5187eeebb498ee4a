// Platform input routed into the engine, shared by the window loop, the
// script runner and the test harness, so all three drive the game alike.
#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/events/Touch.h"

namespace engine {

namespace input {
// Locations in design units.
void touchBegan(const Vec2& p);
void touchMoved(const Vec2& p);
void touchEnded(const Vec2& p);
void touchCancelled(const Vec2& p);
void keyReleased(KeyCode code);
void acceleration(double x, double y, double z);

// A jerk of the device: the readings, one per frame, a shake sends
// (y falls by 0.5 g from rest and comes back).
std::vector<Acceleration> jerkReadings();
}  // namespace input

}  // namespace engine
