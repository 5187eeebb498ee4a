// The game's entry into the engine: the start sequence once the window
// exists, and what happens when the app leaves and returns to the foreground.
#pragma once
#include <string>
#include <vector>

#include "engine/platform/Application.h"

class AppDelegate : public engine::Application {
 public:
  // Design resolution, 60 fps, the resource search paths, then the loading
  // screen. Never fails.
  bool applicationDidFinishLaunching() override;
  // Stops the frame loop, then pauses the music; effects keep playing.
  void applicationDidEnterBackground() override;
  // Restarts the frame loop, then resumes the music.
  void applicationWillEnterForeground() override;

  // The folders every bare file name is looked up in, in order (English;
  // Language::searchPaths puts a language's own folders before them).
  static const std::vector<std::string>& searchPaths();
};
