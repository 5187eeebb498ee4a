// What the report measures along a road, each figure with its reference
// taken right beside it:
// - at rest on every screen: whole frames (Director::mainLoop, then a wait
//   for the GPU), the frame's draw calls, and, with a reference, the frame
//   recorded and drawn alone by us and by SDL2's renderer;
// - the decoration's next button (the finger leaving it runs
//   DecorationLayer::onNextCallback) beside
//   a libdeflate level 1 save of the same two pictures;
// - on the eat screen: the game's eaten-share measurement after a bite beside a
//   read-back of a visible-size canvas and the vectorised count; a bite (a
//   finger coming down through the input path: a stamp into each canvas)
//   beside two plain stamps of the masks into canvases of those sizes; the
//   favourite save (FavoriteManager::saveToFavorite of a 640 x 960 canvas)
//   beside a libdeflate level 1 save of the picture and its thumbnail;
// - for the hand-off, a bite and the favourite (kept as a child keeps it:
//   its question, the save and its notice), the whole frames they land in.
// Samples add up over the roads played.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Road.h"
#include "SdlReference.h"

namespace perf {

struct ScreenSamples {
  std::vector<double> frameCpu, frameFinished;  // frames at rest, as presented
  // What those frames drew: nothing (the window shows the last one), part
  // of the window (the share of its pixels, summed), or all of it.
  int skipped = 0, partial = 0, whole = 0;
  double partialShare = 0;
  int drawCalls = -1, quads = 0, textureChanges = -1;
  int wholeDrawCalls = -1;  // when the frame is drawn whole
  DrawSamples ours, sdl;    // drawing alone (with a reference)
};

struct HitchSamples {
  std::vector<double> ms, referenceMs;
  std::vector<double> frameMs;  // the worst whole frame it lands in, each time
  std::string what;             // a note on the figure, e.g. the picture sizes
  std::string referenceWhat;    // and on the reference
  std::string note;             // printed after the reference
};

class Measurements {
 public:
  struct Settings {
    int restFrames = 120;  // per screen and road
    int drawFrames = 60;   // the recorded frame, drawn by us and by SDL2, in turns
    int repeats = 5;       // of each hitch per road
  };
  // sdl null: no reference drawing (the memory roads).
  Measurements(shell::GameDriver& driver, const Settings& settings, SdlReference* sdl);
  Road::Hooks hooks();

  std::map<std::string, ScreenSamples> screens;
  HitchSamples handOff, favourite, share, bite;
  std::string problem;  // the first thing that could not be measured

 private:
  void atRest(const std::string& screen);
  void recordAndDraw(ScreenSamples& s);
  static void countDrawn(ScreenSamples& s);
  void measureHandOff(const std::function<void()>& release);
  void measureEat(EatLayer* eat);
  void measureShare(EatLayer* eat);
  void measureBites(EatLayer* eat);
  void measureFavourite(EatLayer* eat);
  void measureFavouriteFrames(EatLayer* eat);
  void note(const std::string& what);

  shell::GameDriver& driver_;
  Settings settings_;
  SdlReference* sdl_;
  std::string scratch_;  // where the reference saves go
};

}  // namespace perf
