// The eat screen: the finished sandwich on a plate, eaten bite by bite.
//
// Pushed above the decoration screen (SceneManager::enterEatScene), so its
// back button pops back to that same screen.
// - Two scribble touch nodes lie on top of each other: the upper one shows
//   "plattery.png" and bites with "eat_mask.png", the lower one the darker
//   "plattery_h.png" with "eat_mask_small.png"; each tap bites both, so a
//   bite shows a darker rim. A bite comes from the edge of what is left
//   nearest the finger (BiteFromEdge), as a child bites a sandwich. Both pictures are the
//   decoration screen's hand-off in memory (SandwichHandOff); without one, the files of those names
//   in the writable directory, read afresh each time.
// - Every 2.5 s the upper node reports the eaten share; from 0.9 eating is
//   finished. Holding a finger on the cup drinks (4 s in all); lifting it
//   freezes the level, once at least a sip (0.8 s) has gone down, so that
//   a child who taps the cup empties it too. With both done (or eating
//   alone, without a cup) an eat-again button drops in that rebuilds the
//   meal; after the day's last allowed sandwich (PlayLimit), a goodnight
//   comes instead.
// - After five idle seconds a hand shows what to do: it taps the sandwich;
//   once it is eaten it holds the cup; then it taps the eat-again button.
// - Buttons along the top: back (1), e-mail (2), album (3), favourite (4),
//   home (5). They take their touches before the bites can.
// - The guest (Guest) sits behind the plate and shares the meal: it munches
//   at every touch that reaches the sandwich, slurps when the cup is held,
//   and cheers as the eat-again button drops in. It takes no touch away.
// - E-mail and album pictures are the visible area; the favourite is exactly
//   the 640 x 960 layout area. A failed save says so.
#pragma once
#include "BaseLayer.h"
#include "GameScreen.h"
#include "HandTip.h"
#include "utils/ToolSprite.h"

namespace engine {
class Image;
class Layer;
class RenderTexture;
class Sprite;
}  // namespace engine

class Guest;
class MyScribbleTouchNode;

class EatLayer : public GameScreen<EatLayer>, public ToolSpriteDelegate, public HandTip {
 public:
  EatLayer() : HandTip(this) {}

  enum Tag {
    kTagBack = 1,
    kTagEmail = 2,
    kTagAlbum = 3,
    kTagFavorite = 4,
    kTagHome = 5,
    kTagEatAgain = 6,
    kTagScribble = 7,  // the upper node
    kTagDrink = 8,     // the cup's touch area
    kTagClipping = 9,
  };
  static const int kDialogFavorite = 105;
  static constexpr float kEatenShare = 0.9f;
  static constexpr float kSipSeconds = 0.8f;  // of the 4 s a full cup takes

  bool init() override;
  void initUI();
  void onEnter() override;                     // freezes the drink and its sound
  void onEnterTransitionDidFinish() override;  // the hint starts counting
  void onExit() override;                      // stops the drinking sound, lets go of the hand-off

  void addDrink();
  void addSmallScribbleNode();
  void addScribbleNode();
  void getEatPercentageCallback(float share);
  void drinkCallback();
  void addEatAgainBtn();

  void onTouchDown(ToolSprite* sprite, engine::Touch* touch) override;
  void onTouchUp(ToolSprite* sprite, engine::Touch* touch) override;
  void onPositiveClick(void* code) override;
  void onNegativeClick(void* code) override;
  void addFavoriteCallback(bool ok);
  void saveToAlbumCallback(bool ok);

  // Read-only views for tests.
  engine::Layer* getBtnLayer() const { return m_pBtnLayer; }
  engine::Layer* getScribbleLayer() const { return m_pScribbleLayer; }
  engine::Layer* getPlateLayer() const { return m_pPlateLayer; }
  engine::Layer* getDrinkLayer() const { return m_pDrinkLayer; }
  engine::Sprite* getDrink() const { return m_pDrink; }
  ToolSprite* getDrinkBtn() const { return m_pDrinkBtn; }
  bool isEatFinished() const { return m_bEatFinished; }
  bool isDrinkFinished() const { return m_bDrinkFinished; }
  bool isDrinkStarted() const { return m_bDrinkStarted; }
  Guest* getGuest() const { return m_pGuest; }

 private:
  ToolSprite* addButton(const std::string& picture, int tag);
  void addBanner();
  void addGuest();
  MyScribbleTouchNode* makeScribbleNode(const std::string& picture, const std::string& mask);
  // Where a touch-down bites both nodes (world): worked out once a touch.
  engine::Vec2 biteAt(engine::Touch* touch);
  void startDrinkSound();
  void stopDrinkSound();
  void onDrinkEnd();
  void onTouchUpDrink();
  void sipStep(float dt);
  void pauseDrink();
  void onHandTipDue() override;
  void eatAgain(ToolSprite* button);
  void sendEmail(ToolSprite* button);
  // The notice of where the e-mail went (or that its picture could not be
  // written), or the lock lifted.
  void emailSent(bool written);
  void saveToAlbum();
  void saveFavorite();
  void showDialog(int code, int buttons, const char* content, const char* title);
  void showNotice(const std::string& text);  // an OK notice in words, for the grown-up
  void lockForSharing();
  void unlockSharing();
  // The background, the plate and the meal (not the buttons) drawn into a
  // canvas of the given size, for the layout area when shifted by -g_oOffset.
  engine::RenderTexture* renderScreen(int width, int height, bool layoutArea);
  engine::Image* screenImage();  // the visible area, upright; caller deletes

  engine::Layer* m_pBtnLayer = nullptr;
  engine::Layer* m_pScribbleLayer = nullptr;
  engine::Layer* m_pPlateLayer = nullptr;
  engine::Layer* m_pDrinkLayer = nullptr;  // the cup, in front of the sandwich
  engine::Sprite* m_pBg = nullptr;
  bool m_bShareLocked = false;
  engine::Sprite* m_pDrinkHolder = nullptr;
  engine::Sprite* m_pDrink = nullptr;
  ToolSprite* m_pDrinkBtn = nullptr;
  bool m_bDrinkStarted = false;
  bool m_bDrinkFinished = false;
  bool m_bEatFinished = false;
  unsigned m_iDrinkSoundId = 0;
  bool m_bDrinkSoundPlaying = false;
  bool m_bDrinkHeld = false;  // a finger is on the cup
  float m_fSipLeft = 0;       // of the sip the last touch on the cup started
  unsigned m_iHandOff = 0;    // the hand-off the meal came from
  Guest* m_pGuest = nullptr;  // behind the plate, sharing the meal
  struct Bite {
    const engine::Touch* touch = nullptr;
    unsigned frame = 0;
    engine::Vec2 from, to;
  } m_oLastBite;  // both nodes hear a touch; the second takes the first's bite
};
