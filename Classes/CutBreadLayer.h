// The second step of a sandwich: the chosen bread (g_iBreadIndex) slides in
// from the left, a cut line blinks on it and a knife slides in from the
// right. The player saws with the knife until it reports a cut; the piece
// tips away, a particle effect plays, the knife leaves and the choose meat
// screen fades in.
//
// - Eight breads need one cut. The cinnamon swirl bread (index 4) needs two,
//   with its own upright knife and five picture states: whole, first touch,
//   first cut, second touch, second cut.
// - The touch lock stays up until the knife has arrived; the knife is
//   disabled from each cut until it is set up for the next one, and for
//   good after the last.
// - The pointing hand shows on the knife's handle after five idle seconds,
//   counted from two seconds after the screen starts and again after each
//   touch, and saws along the line as the finger should.
// - Bread pictures come from the bread's folder, bread_prefix[index].
#pragma once
#include <functional>
#include <string>

#include "BaseLayer.h"
#include "GameScreen.h"
#include "HandTip.h"
#include "utils/KnifeSprite.h"
#include "utils/ToolSprite.h"

namespace engine {
class ActionInterval;
class Sprite;
}  // namespace engine

class CutBreadLayer : public GameScreen<CutBreadLayer>,
                      public ToolSpriteDelegate,
                      public KnifeSpriteDelegate,
                      public HandTip {
 public:
  static const int kCinnamonSwirlBread = 4;

  CutBreadLayer() : HandTip(this) {}

  bool init() override;
  bool initData();
  bool initUI();

  void onEnter() override;  // arms the hint two seconds in
  void onNextCallback() override {}
  void onTouchUp(ToolSprite* /*sprite*/, engine::Touch* /*touch*/) override {}

  // The knife's reports.
  void touchDown() override;
  void cut() override;
  void touchEnd() override {}

  // One set-up per bread, by g_iBreadIndex 0..8.
  void cutRyeBread();
  void cutWhiteBread();
  void cutWholeWheatBread();
  void cutItalianBread();
  void cutCinnamonSwirlBread();
  void cutHoneyOatBread();
  void cutItalianHerbCheeseBread();
  void cutParmsanOreganoBread();
  void cutPumpernickelBread();

  // Read-only views for the screen's tests.
  KnifeSprite* getKnife() const { return m_pKnife; }
  engine::Sprite* getBreadMain() const { return m_pBreadMain; }
  engine::Sprite* getBreadPiece() const { return m_pBreadPiece; }
  engine::Sprite* getBreadExtra() const { return m_pBreadExtra; }
  engine::Sprite* getCutLine() const { return m_pCutLine; }  // null after the last cut
  int getCutCount() const { return m_iCutCount; }
  int getBreadIndex() const { return m_iBread; }

  // Where a one-cut bread's pictures start (layout units).
  struct OneCutPlace {
    engine::Vec2 main, piece, line, knife;
  };

 private:
  void addTitle();
  void addOneCutPictures();
  void setUpOneCutBread(const OneCutPlace& place);
  void oneCutKnifeArrived();
  void cinnamonKnifeArrived();
  void cinnamonFirstCut();
  void cinnamonSecondCut();
  void tipPiece();
  void removeCutLine();
  void leave(float pause);
  void onHandTipDue() override;  // the hand saws along the line
  void placeHandTip();
  engine::Vec2 hintStroke() const;
  void settleKnife(float delay, engine::ActionInterval* glide, const engine::Vec2& rest,
                   float armAfter, std::function<void()> arrive);
  void finishSettling();
  float knifeMaxX() const;
  // Pictures of the bread's own folder, by file name.
  engine::Sprite* addBread(const char* file, int z);
  void show(engine::Sprite* sprite, const char* file) const;
  std::string breadFile(const char* file) const;
  bool isCinnamon() const { return m_iBread == kCinnamonSwirlBread; }

  engine::Sprite* m_pBackground = nullptr;
  engine::Sprite* m_pBreadMain = nullptr;
  engine::Sprite* m_pBreadPiece = nullptr;
  engine::Sprite* m_pBreadExtra = nullptr;
  engine::Sprite* m_pCutLine = nullptr;
  KnifeSprite* m_pKnife = nullptr;
  std::function<void()> m_fnKnifeArrives;  // while the knife glides to its place
  engine::Vec2 m_oKnifeRest;
  int m_iCutCount = 0;
  int m_iBread = 0;  // g_iBreadIndex when the screen was built, kept in range
};
