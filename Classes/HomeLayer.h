// The title screen: a plate with a sandwich, a drink and tableware, a
// twinkling stars over the sandwich, and the logo that drops in and bobs.
//
// - The buttons (tool sprites by tag: 0 play, 2 more games, 4 favourites,
//   6 grown-ups) are locked out until the logo has landed (about 1.9 s).
//   More games and the grown-ups' panel are behind the grown-ups' gate;
//   more games is there only where the platform has other games to show
//   (CFSystemFunction::hasMoreGames).
// - It starts the background music (kept, not restarted, across screens).
// - The back key asks whether to quit (code 107); yes ends the app.
// - Play leads to the goodnight instead while the day's sandwiches are
//   eaten (PlayLimit); the favourites stay open.
// - Nothing here asks for the platform's news announcement: only the
//   grown-ups' panel does.
#pragma once
#include "AdapterScreen.h"
#include "BaseLayer.h"
#include "GameScreen.h"
#include "utils/ToolSprite.h"

namespace engine {
class Sprite;
}

class HomeLayer : public GameScreen<HomeLayer>, public ToolSpriteDelegate {
 public:
  static const int kPlayTag = 0;
  static const int kMoreTag = 2;
  static const int kFavTag = 4;
  static const int kGrownUpsTag = 6;  // the padlock: the grown-ups' panel, behind the gate
  static const int kQuitDialog = 107;

  bool init() override;
  void initUI();

  void onEnterTransitionDidFinish() override;

  void onTouchDown(ToolSprite* sprite, engine::Touch* touch) override;
  void onTouchUp(ToolSprite* sprite, engine::Touch* touch) override;

  void onKeyReleased(engine::KeyCode code, engine::Event* event) override;
  void onNegativeClick(void* code) override;
  void onPositiveClick(void* code) override;

 private:
  void addButton(const char* picture, int tag, BorderType horizontal, float bottomGap, int z);
  void startLogo(engine::Sprite* logo);
  void startTwinkle(engine::Sprite* star, float delay);

  engine::Sprite* m_pHomeBg = nullptr;  // owned by the scene graph
};
