// The grown-ups' gate: before anything leaves the game (e-mail, the photo
// album, more games) or a grown-up's setting changes, it asks for three
// numbers written as words ("seven one four"), answered on a keypad of
// digits. A child who cannot read yet is unlikely to pass by chance (one in
// a thousand), and needs no reading to leave: the usual back arrow in the
// top-left corner closes the gate and nothing happens.
//
// - Every gate asks a new question, drawn from the game's random source
//   (engine::Random::game(); PLATTERY_SEED fixes it for tests and scripts).
// - After the third digit: the right answer closes the gate and runs the
//   action; a wrong one shakes the answer slots with a soft "uh-oh"
//   (through the sound player, so the sound switch holds), clears the
//   digits and asks a new question, and nothing else happens.
// - Two wrong answers in a row close the keypad: a sleeping hourglass fills
//   for 10 s, then 30 s, then 60 s each time after, before the next try.
//   The wait is the game's, not the gate's: leaving and opening the gate
//   again shows the same hourglass. The right answer forgets the waits.
//   With a try every 1.5 s that makes a chance pass take about 8.7 hours.
// - The gate dims the screen and takes every touch while it is up.
#pragma once
#include <functional>
#include <vector>

#include "LockScreenLayer.h"
#include "utils/ToolSprite.h"

class GrownUpsGate : public LockScreenLayer, public ToolSpriteDelegate {
 public:
  enum Tag {
    kTagBack = 1,
    kTagKey = 100,  // + digit
  };
  static const int kDigits = 3;

  // Puts a gate over `screen` (at the top z-order); `passed` runs once the
  // right answer is given, after the gate has gone.
  static GrownUpsGate* open(engine::Node* screen, const std::function<void()>& passed);
  static GrownUpsGate* create(const std::function<void()>& passed);

  void onTouchUp(ToolSprite* sprite, engine::Touch* touch) override;

  const std::vector<int>& getQuestion() const { return m_vQuestion; }
  const std::vector<int>& getEntered() const { return m_vEntered; }
  ToolSprite* getKey(int digit) const;
  ToolSprite* getBackButton() const { return m_pBack; }
  const std::vector<engine::Sprite*>& getSlots() const { return m_vSlots; }
  // Leaves the gate with nothing done, as its back arrow and the back key do.
  void close();

  // Seconds of game time before the keypad opens again (0 when it is open).
  static float lockoutLeft();
  // The waits begin again at 10 s, as in a new run of the game.
  static void forgetLockout();
  bool isLockedOut() const { return m_bLockedOut; }

 private:
  GrownUpsGate() = default;
  bool initGate(const std::function<void()>& passed);
  void addKeypad();
  void newQuestion();
  void showEntered();
  void press(int digit);
  void shakeSlots();
  void wrongAnswer();
  void showLockout();
  void waitStep();
  void endLockout();
  void showKeypad(bool shown);
  void sayAsk();  // once, when the keypad is there to answer on

  std::function<void()> m_fPassed;
  std::vector<int> m_vQuestion;
  std::vector<int> m_vEntered;
  std::vector<engine::Sprite*> m_vWords;  // the question, owned by the scene graph
  std::vector<engine::Sprite*> m_vSlots;  // the answer so far
  ToolSprite* m_pBack = nullptr;
  engine::Sprite* m_pAsk = nullptr;
  bool m_bLockedOut = false;
  bool m_bAskSaid = false;
  engine::Sprite* m_pWait = nullptr;     // the hourglass, while the keypad is closed
  engine::Sprite* m_pSandTop = nullptr;  // its sand, running down
  engine::Sprite* m_pSandBottom = nullptr;
};
