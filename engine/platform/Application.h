// The game's entry into the engine: one instance, made by the platform's
// entry point, told when the window exists and when the app leaves or
// returns to the foreground.
#pragma once

namespace engine {

class Application {
 public:
  static Application* getInstance();  // the instance made last, or null
  Application();
  virtual ~Application();
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
  // Waits up to `seconds` of real time for the work the app does beside its
  // frames (files being written) and finishes what is done; true when
  // nothing is left. A driver that runs game time far ahead of the clock
  // calls it, so that such work takes the game time a device would give it.
  virtual bool settle(double seconds) {
    (void)seconds;
    return true;
  }

 private:
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
};

}  // namespace engine
