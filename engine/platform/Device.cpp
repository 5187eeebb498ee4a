/*
 * Keeps the accelerometer switch and interval as process-wide values; the setters just store them,
 * starting from a sixtieth of a second.
 */
#include "engine/platform/Device.h"

namespace engine {
namespace {
bool g_enabled = false;
float g_interval = 1.0f / 60;
}  // namespace

void Device::setAccelerometerEnabled(bool on) { g_enabled = on; }
bool Device::isAccelerometerEnabled() { return g_enabled; }
void Device::setAccelerometerInterval(float s) { g_interval = s; }
float Device::getAccelerometerInterval() { return g_interval; }

}  // namespace engine
