// The common base of every game screen.
//
// It gives a screen:
// - the visible size, window size and visible origin (read at init);
// - a "next" button (tag 100, z 32747) parked beyond the top right corner,
//   which slides in when the screen allows the player to go on; one press
//   per showing, then onNextCallback;
// - the back key: a yes/no dialog (code 101) that, on yes, resets the play
//   state and fades to a fresh home screen; one dialog at a time. A
//   screen's own step to the next screen (leadOn) waits while a question is
//   open: "yes, go home" drops it, any other answer lets it run;
// - a touch lock (LockScreenLayer) screens put up while an animation runs.
//   Locks do not nest: one remove undoes any number of adds.
//
// A screen derives from GameScreen<itself> (its create() and scene()), a
// BaseLayer; it calls BaseLayer::init first in its own init, and the base
// onEnter / onEnterTransitionDidFinish first.
#pragma once
#include <functional>

#include "Dialog.h"
#include "engine/base/Math.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"

class LockScreenLayer;
namespace engine {
class Sprite;
}

class BaseLayer : public engine::Layer, public DialogCallback {
 public:
  // Dialog codes shared by the screens.
  static const int kDialogInfo = 100;
  static const int kDialogBackHome = 101;
  static const int kNextButtonTag = 100;

  ~BaseLayer() override;
  bool init() override;
  void onEnter() override;  // also drops textures nothing uses any more
  // Once the screen before has gone (a frame later), drops its textures too.
  void onEnterTransitionDidFinish() override;

  // The step to the next screen when the next button is pressed.
  virtual void onNextCallback();
  // Closes the base dialog: the screen goes on.
  void onNegativeClick(void* code) override;
  // Code 101: lock, reset the play state, fade to a new home screen.
  void onPositiveClick(void* code) override;

  // The back key (code 6) opens the back-to-home question.
  virtual void onKeyReleased(engine::KeyCode code, engine::Event* event);

  engine::Button* getNextButton() const { return m_pNextButton; }
  bool getNextBtnVisible() const;
  bool getNextBtnEnabled() const;
  // Stores the state the button returns to after a slide-in, and applies it.
  void setNextBtnIsEnabled(bool enabled);
  // Shown + animate: slides 123 units left over 1 s from wherever it is.
  // Shown at once: 18 units from the top right corner. Hidden: parked again.
  void setNextBtnIsVisible(bool visible, bool animate);
  // True makes the base back-key handling do nothing.
  void setKeyEnabled(bool ignoreBackKey) { m_bIgnoreBackKey = ignoreBackKey; }

  void addLockScreenLayer(int zOrder);
  void removeLockScreenLayer();
  LockScreenLayer* getLockScreenLayer() const { return m_pLockScreenLayer; }

  void onButtontouchCallback(engine::Ref* sender, engine::Widget::TouchEventType type);

 protected:
  bool initNecessary();
  void initUI();  // the next button; screens have their own initUI
  void registEvent();
  // The back-to-home question (code 101) at the top of `parent`, unless a
  // base dialog is open already.
  void openBackHomeDialog(engine::Node* parent);
  // The back-to-home question's picture: leaving the sandwich in play.
  virtual const char* backHomeQuestion() const { return "dialog/text_4.png"; }
  // A step is done: "pass.mp3" and a burst of stars over the middle of the
  // layout area, at the top of `parent`; the stars remove themselves.
  void celebrate(engine::Node* parent);
  // A screen's title, standing beyond the right edge: after `delay` it
  // slides 650 units in over 0.35 s ("note_swish.mp3" 0.05 s into the
  // slide), stays 4 s, slides on out over 1.2 s and removes itself.
  static void slideTitle(engine::Sprite* title, float delay);
  static constexpr float kTitleLands = 0.35f;  // after the delay, the title is in place
  // The screen's own change to the next screen: now, or once the open
  // question is answered other than with "yes, go home".
  void leadOn(std::function<void()> change);

  engine::Size m_oVisibleSize;
  engine::Size m_oWinSize;
  engine::Vec2 m_oVisibleOrigin;
  bool m_bDialogShowing = false;
  LockScreenLayer* m_pLockScreenLayer = nullptr;  // owned by the scene graph
  engine::Button* m_pNextButton = nullptr;        // owned by the scene graph
  bool m_bIgnoreBackKey = false;
  bool m_bNextBtnEnabled = true;
  bool m_bLocked = false;

 private:
  void runHeldChange();
  std::function<void()> m_fHeldChange;  // a leadOn waiting for an answer
};
