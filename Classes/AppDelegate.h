// The game's entry into the engine: the start sequence once the window
// exists, and what happens when the app leaves and returns to the foreground.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "engine/platform/Application.h"

class AppDelegate : public engine::Application {
 public:
  AppDelegate();
  ~AppDelegate() override;  // the game goes with it

  // Design resolution, 60 fps, the resource search paths, then the loading
  // screen. Never fails.
  bool applicationDidFinishLaunching() override;
  // Stops the frame loop, then pauses the music; effects keep playing.
  void applicationDidEnterBackground() override;
  // Restarts the frame loop, then resumes the music.
  void applicationWillEnterForeground() override;
  // The storage worker's jobs: favourites and the hand-off pictures.
  bool settle(double seconds) override;

  // The folders every bare file name is looked up in, in order (English;
  // Language::searchPaths puts a language's own folders before them).
  static const std::vector<std::string>& searchPaths();

 private:
  std::unique_ptr<Game> m_pGame;
};
