// What the report measures along a road, each figure with its reference
// taken right beside it:
// - at rest on every screen: whole frames (Director::mainLoop, then a wait
//   for the GPU), the frame's draw calls, and, with a reference, the frame
//   recorded and drawn alone by us and by SDL2's renderer;
// - the decoration's next button (DecorationLayer::onNextCallback) beside
//   libpng's default save of the same two pictures;
// - on the eat screen: the eaten-share measurement (read-back and count of
//   the upper canvas) beside a memcpy of its bytes; a bite (a finger coming
//   down through the input path: a stamp into each canvas) beside one plain
//   batched quad of the mask into a render texture; the favourite save
//   (FavoriteManager::saveToFavorite of a 640 x 960 canvas) beside libpng's
//   default save of the picture and its thumbnail.
// Samples add up over the roads played.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "Road.h"
#include "SdlReference.h"

namespace perf {

struct ScreenSamples {
  std::vector<double> frameCpu, frameFinished;  // whole frames at rest
  int drawCalls = -1, quads = 0, textureChanges = -1;
  DrawSamples ours, sdl;  // drawing alone (with a reference)
};

struct HitchSamples {
  std::vector<double> ms, referenceMs;
  std::string what;  // a note on the reference, e.g. the picture sizes
};

class Measurements {
 public:
  struct Settings {
    int restFrames = 120;  // per screen and road
    int drawFrames = 60;   // the recorded frame, drawn by us and by SDL2, in turns
    int repeats = 5;       // of each hitch per road
  };
  // sdl null: no reference drawing (the memory roads).
  Measurements(desktop::GameDriver& driver, const Settings& settings, SdlReference* sdl);
  Road::Hooks hooks();

  std::map<std::string, ScreenSamples> screens;
  HitchSamples handOff, favourite, share, bite;
  std::string problem;  // the first thing that could not be measured

 private:
  void atRest(const std::string& screen);
  void recordAndDraw(ScreenSamples& s);
  void measureHandOff(DecorationLayer* dec);
  void measureEat(EatLayer* eat);
  void measureShare(EatLayer* eat);
  void measureBites(EatLayer* eat);
  void measureFavourite(EatLayer* eat);
  void note(const std::string& what);

  desktop::GameDriver& driver_;
  Settings settings_;
  SdlReference* sdl_;
  std::string scratch_;  // where the reference saves go
};

}  // namespace perf
