#include "engine/platform/Device.h"

#include "engine/base/Context.h"

namespace engine {
namespace {
struct Switches {
  bool enabled = false;
  float interval = 1.0f / 60;
};
Switches& switches() {
  return *Context::current()->get<Switches>(Context::Service::Device,
                                            [] { return new Switches(); });
}
}  // namespace

void Device::setAccelerometerEnabled(bool on) { switches().enabled = on; }
bool Device::isAccelerometerEnabled() { return switches().enabled; }
void Device::setAccelerometerInterval(float s) { switches().interval = s; }
float Device::getAccelerometerInterval() { return switches().interval; }

}  // namespace engine
