// Listens to the engine's log for the lines a player would pay for: a
// picture, sound, sheet or font that was not found or could not be loaded, a
// failed assertion, an error reported by GL. Every line still reaches
// standard error. One canary at a time; it stops listening when destroyed.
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

  static bool isAlarm(const std::string& line);

 private:
  std::vector<std::string> alarms_;
};

}  // namespace testing_support
