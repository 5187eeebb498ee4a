// Sawing the bread as a child does, for the tests of the cut bread screen
// and of the whole road.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "AdapterScreen.h"
#include "CutBreadLayer.h"
#include "support/Harness.h"
#include "utils/KnifeSprite.h"

namespace game_test {

// Where a child holds the knife (design units): the level knife's handle,
// the top of the upright one.
inline engine::Vec2 knifeHandle(CutBreadLayer* layer) {
  bool upright = layer->getBreadIndex() == CutBreadLayer::kCinnamonSwirlBread;
  return layer->getKnife()->getPosition() + (upright ? engine::Vec2(0, 50) : engine::Vec2(-15, 22));
}

struct SawResult {
  int cutInStroke = -1;        // 1-based stroke that cut, or -1
  std::vector<float> xBefore;  // knife x after each move before the cut
  float xAtCut = 0;            // knife x right after the cutting move
  int moves = 0;               // move events sent
  int movesFollowed = 0;       // moves that changed the knife's position
};

// The finger on the handle, strokes of `length` along the dotted line (left
// and back for the level knife, down and up for the upright one) at `step`
// units a frame, each stroke starting from wherever the handle is now.
// Stops right after the cutting move (before its frame) or after `strokes`.
inline SawResult sawFromHandle(testing_support::Harness& h, CutBreadLayer* layer, int strokes,
                               float length = 120, float step = 10, bool pressFirst = true) {
  using engine::Vec2;
  KnifeSprite* knife = layer->getKnife();
  auto handle = [&] { return knifeHandle(layer) - g_oOffset; };
  const Vec2 downLine(-60, -310);
  const Vec2 way = layer->getBreadIndex() == CutBreadLayer::kCinnamonSwirlBread
                       ? downLine * (1 / downLine.length())
                       : Vec2(-1, 0);
  SawResult r;
  Vec2 finger = handle();
  if (pressFirst) h.press(finger.x, finger.y);
  int cutsBefore = layer->getCutCount();
  for (int stroke = 1; stroke <= strokes; ++stroke) {
    Vec2 out = handle() + way * length;
    for (const Vec2& target : {out, out - way * length}) {
      int n = std::max(1, int(std::ceil((target - finger).length() / step)));
      Vec2 from = finger;
      for (int i = 1; i <= n; ++i) {
        finger = from + (target - from) * (float(i) / n);
        Vec2 before = knife->getPosition();
        h.move(finger.x, finger.y);
        ++r.moves;
        if (knife->getPosition() != before) ++r.movesFollowed;
        if (layer->getCutCount() > cutsBefore) {
          r.cutInStroke = stroke;
          r.xAtCut = knife->getPositionX();
          return r;
        }
        r.xBefore.push_back(knife->getPositionX());
        h.step(1);
      }
    }
  }
  return r;
}

}  // namespace game_test
