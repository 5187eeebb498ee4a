// The fry meat screen: pour oil into the pan, light the stove, then fry three
// pieces of the chosen meat (g_iMeatIndex) one after the other, and turn the
// stove off to go on to the decoration screen.
//
// One piece's road:
// - it arrives on a plate from the left and is dragged into the flame's box
//   (dropped elsewhere it glides back to the plate);
// - in the pan it is flipped three times, each time by a tap on it or by a
//   jerk of the device (a fall of more than 0.3 g in y between two readings;
//   the first reading after arming never flips). Until the child has
//   flipped once in the run, the flip lesson (FlipLesson) shows the two
//   moves above the pan, taking no touch; the first flip closes it;
// - fried, it is dragged onto a plate that comes in from the right and takes
//   it away (dropped elsewhere it goes back into the pan, sizzling again).
//
// The three tool sprites are told apart by tag: 0 knob, 1 bottle, 2 meat.
// A pointing hand teaches each action (the flip lesson, while it shows, is
// the flip's); an ignored hint repeats. The next button stays hidden here.
#pragma once
#include "BaseLayer.h"
#include "GameScreen.h"
#include "HandTip.h"
#include "utils/ToolSprite.h"

namespace engine {
struct Acceleration;
class Event;
class Sprite;
}  // namespace engine

class FlipLesson;

class fryMeatLayer : public GameScreen<fryMeatLayer>, public ToolSpriteDelegate, public HandTip {
 public:
  enum { kTagSwitch = 0, kTagBottle = 1, kTagMeat = 2 };
  // Where the plate for the fried pieces comes to rest (layout units).
  static constexpr float kPlateDownX = 212, kPlateDownY = 128;

  fryMeatLayer() : HandTip(this) {}

  // BaseLayer::init, then initData, then initUI; false when one fails.
  bool init() override;
  // Accelerometer off and the acceleration listener on the layer.
  bool initData();
  // Stove, pan and bottle arriving; locked until the bottle has arrived.
  bool initUI();

  // Stops every sound effect and the accelerometer.
  void onExit() override;
  void onNextCallback() override {}

  // Each calls the BaseLayer version and clears the dialog flag.
  void onNegativeClick(void* code) override;
  void onPositiveClick(void* code) override;

  void onTouchDown(ToolSprite* sprite, engine::Touch* touch) override;
  void onTouchUp(ToolSprite* sprite, engine::Touch* touch) override;
  void onTouchMove(ToolSprite* sprite, engine::Touch* touch) override;
  void onTouchMoveInRect(ToolSprite* sprite, engine::Touch* touch, const engine::Rect& rect,
                         int index) override;
  void onMoveBackCallback(ToolSprite* sprite) override;

  void onAcceleration(engine::Acceleration* acc, engine::Event* event);

  // Steps.
  void pourOil();
  void addPlateUp();    // the next raw piece on its plate (nothing after three)
  void addPlateDown();  // the plate that takes the fried piece
  void addOilBubbles();
  void shimmerOil();
  void fryMeat();  // after landing and after each flip
  void flipMeat();

  // What is on screen now, for inspection.
  ToolSprite* getMeat() const { return m_pMeat; }
  ToolSprite* getSwitch() const { return m_pSwitch; }
  engine::Sprite* getFlame() const { return m_pFlame; }
  engine::Sprite* getBubbles() const { return m_pBubbles; }
  engine::Sprite* getOilInPan() const { return m_pOilInPan; }
  FlipLesson* getLesson() const { return m_pLesson; }
  engine::Sprite* getPlateUp() const { return m_pPlateUp; }
  engine::Sprite* getPlateDown() const { return m_pPlateDown; }
  int getMeatCount() const { return m_iMeatCount; }
  int getFryFrame() const { return m_iFryFrame; }
  bool isFried() const { return m_bIsFried; }
  bool canFlip() const { return m_bCanFlip; }
  bool isFireOn() const { return m_bIsFireOn; }

 protected:
  // Stands in for a missing picture, so a lost file never takes the screen down.
  static engine::Sprite* picture(const char* name);

  void bottleArrived();
  void pourStarted();
  void pourFinished();
  void fireOn();
  void fireOff();
  void fireGone();
  void rawPieceArrived();
  void pieceIntoPan();
  void pieceLanded();
  void pieceOntoPlate();
  void pieceCarriedOff();
  void pieceGone();
  void plateDownArrived();
  void showFlipLesson();
  engine::Vec2 tapPoint() const;
  void addHeat();
  void armFlip(int tipCount);
  void showNextFrame();
  void onHandTipDue() override;  // the hint m_iTipType names
  void playHint();
  void stopEffect(unsigned& id);
  bool isFirstMeat() const { return m_iMeatCount == 1; }

  engine::Sprite* m_pFlame = nullptr;
  bool m_bIsFireOn = false;
  ToolSprite* m_pSwitch = nullptr;
  engine::Sprite* m_pDisplayLamp = nullptr;
  ToolSprite* m_pOilBottle = nullptr;
  engine::Sprite* m_pPlateUp = nullptr;
  engine::Sprite* m_pPlateDown = nullptr;
  ToolSprite* m_pMeat = nullptr;
  engine::Sprite* m_pOilInPan = nullptr;
  engine::Sprite* m_pBubbles = nullptr;
  int m_iMeatCount = 0;
  bool m_bIsFried = false;
  double m_dAccelY = 0;
  double m_dLastAccelY = 0;
  int m_iFryFrame = 0;
  unsigned m_iFireSoundId = 0;
  unsigned m_iFrySoundId = 0;
  unsigned m_iPourSoundId = 0;
  int m_iTipType = 1;
  int m_iMoveCount = 0;
  bool m_bCanFlip = false;
  // A reading has come since the flip was armed. A reading of exactly 0 g
  // (a device at rest, flat) is a real reading, not "none yet".
  bool m_bHasAccelY = false;

  engine::Sprite* m_pPourStream = nullptr;
  engine::Sprite* m_pHeat = nullptr;  // the steam over the pan while the fire burns
  FlipLesson* m_pLesson = nullptr;    // owned by the scene graph; null once closed
};
