// The first flip's lesson: a card above the pan ("Flip it!" and its words,
// for the grown-up) beside the two moves played for a child who cannot
// read: a device that shakes and a hand that taps the piece.
//
// - It takes no touch: the tap on the piece and the jerk it teaches go to
//   the pan as always, and the flip they make closes it (close()).
// - It shows until the child has flipped once in the run (learned()), not
//   on every sandwich.
#pragma once
#include "engine/base/Math.h"
#include "engine/nodes/Node.h"

namespace engine {
class Sprite;
}

class FlipLesson : public engine::Node {
 public:
  // `tap`: where the hand's fingertip taps, in the layout area.
  static FlipLesson* create(const engine::Vec2& tap);

  // Fades away and removes itself; the lesson is learned for the run.
  void close();

  static bool learned() { return s_bLearned; }
  static void forget() { s_bLearned = false; }  // as in a new run

  engine::Sprite* getCard() const { return m_pCard; }
  engine::Sprite* getDevice() const { return m_pDevice; }
  engine::Sprite* getHand() const { return m_pHand; }

 private:
  bool initLesson(const engine::Vec2& tap);

  static bool s_bLearned;
  engine::Sprite* m_pCard = nullptr;
  engine::Sprite* m_pDevice = nullptr;
  engine::Sprite* m_pHand = nullptr;
};
