// The guest at the table: a bear cub who watches the sandwich being made
// and shares it, so that the child cooks for someone.
//
// - Idle it sways gently and blinks; every reaction shows its poses for a
//   moment, with a soft sound through SoundPlayer (so the sound switch
//   silences it), then goes back to idle. A new reaction cuts the last short.
// - It never takes a touch from anything else: its listener sits on the
//   guest in the scene graph, claims nothing and swallows nothing, so what
//   is drawn in front of it (buttons, fillings, the cup) gets the touch
//   first, and the sandwich's bites (listened to after the scene graph)
//   still happen. A touch on its head makes it giggle; any other touch that
//   reaches it goes to onTouchBeside, if set.
// - Fillings: it cheers for most and makes a funny "hmm" face at the few it
//   is fussy about (onions and olives); it never refuses one.
#pragma once
#include <functional>
#include <string>

#include "engine/nodes/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
}  // namespace engine

class Guest : public engine::Node {
 public:
  static Guest* create();
  ~Guest() override;
  bool init() override;

  void leanIn();                                 // eager: something is coming
  void reactToFilling(int category, int index);  // decoration's categories 1-4
  void munch();                                  // a bite shared: chews, then licks its lips
  void slurp();                                  // the child drinks
  void cheer();                                  // the plate is empty: cheers, pats its tummy
  void giggle();                                 // tapped
  void wave();                                   // goodnight

  static bool isFussyAbout(int category, int index);

  const std::string& getPose() const { return m_sPose; }  // "idle", "cheer", ...
  engine::Sprite* getBody() const { return m_pBody; }
  // Whether a point (world coordinates) is on its head, where a tap giggles.
  bool isOnHead(const engine::Vec2& world) const;
  engine::Vec2 getHeadInWorld() const;

  std::function<void()> onTouchBeside;

  void onEnter() override;  // starts the sway and the blinking

 private:
  struct Step {
    const char* pose;
    float seconds;
  };
  void play(std::initializer_list<Step> steps, const char* sound);
  void setPose(const std::string& pose);
  void idle();
  void blink();
  void bounce(float height);

  engine::Sprite* m_pBody = nullptr;
  engine::EventListenerTouchOneByOne* m_pListener = nullptr;
  std::string m_sPose;
};
