// A front end's input routed into the engine's event dispatcher, shared by
// the window loop, the browser loop, the script runner and the test harness,
// so all of them drive the game alike.
#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/events/Touch.h"

namespace shell {
namespace input {
// Locations in design units.
void touchBegan(const engine::Vec2& p);
void touchMoved(const engine::Vec2& p);
void touchEnded(const engine::Vec2& p);
void touchCancelled(const engine::Vec2& p);
void keyReleased(engine::KeyCode code);
void acceleration(double x, double y, double z);

// A jerk of the device: the readings, one per frame, a shake sends
// (y falls by 0.5 g from rest and comes back).
std::vector<engine::Acceleration> jerkReadings();
}  // namespace input
}  // namespace shell
