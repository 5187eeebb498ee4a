// Listens to the engine's log for the lines a player would pay for: a
// picture, sound, sheet or font that was not found or could not be loaded, a
// failed assertion, an error reported by GL. Every line still reaches
// standard error. It also notes the debugging noise a player should never
// see in the log (values dumped between "====", objects saying goodbye, a
// line that names no speaker). One canary at a time; it stops listening when
// destroyed.
#pragma once
#include <string>
#include <vector>

namespace testing_support {

class LogCanary {
 public:
  LogCanary();
  ~LogCanary();
  LogCanary(const LogCanary&) = delete;
  LogCanary& operator=(const LogCanary&) = delete;

  // The alarming lines heard so far, in order.
  const std::vector<std::string>& alarms() const { return alarms_; }
  // The alarms joined one per line, for a failure message.
  std::string report() const;

  // Debugging lines heard so far, in order.
  const std::vector<std::string>& noise() const { return noise_; }
  std::string noiseReport() const;

  static bool isAlarm(const std::string& line);
  // A line for a developer, not for a player or a bug report: a run of "==",
  // or no "Speaker: " (or "P/tag: ") at its head.
  static bool isNoise(const std::string& line);

 private:
  std::vector<std::string> alarms_;
  std::vector<std::string> noise_;
};

}  // namespace testing_support
