// Device switches the game may flip.
#pragma once

namespace engine {

class Device {
 public:
  // Acceleration events reach listeners only while this is on (off at start).
  static void setAccelerometerEnabled(bool on);
  static bool isAccelerometerEnabled();
  static void setAccelerometerInterval(float seconds);
  static float getAccelerometerInterval();
};

}  // namespace engine
