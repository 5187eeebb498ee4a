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

 private:
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
};

}  // namespace engine
