// The body shared by the two choose screens (bread and meat): nine cards,
// one per page, in a page view that the player swipes or turns with two
// arrows; a tap on the current card chooses it.
//
// What a screen sees, in order:
// - opening: the touch lock is up, the pages run by themselves from the
//   last page to the first (one page every 0.14 s) while the title slides
//   in; then the lock goes, the next arrow shows and the hint is armed;
// - browsing: every page change pulses the new card; the pointing hand
//   shows after five idle seconds and never while a finger is on the pages;
// - choosing: a release that leaves the pages on the same page, with a last
//   move under 2 points, chooses the card: page view and arrows go off, the
//   card bounces and lifts, a particle effect plays, then onChosen(page)
//   stores the choice and changes the screen. The back key still works;
//   while its question is open the screen waits for the answer before it
//   leads on, so "yes, go home" always ends at home.
//
// A screen supplies its pictures and numbers in a ChoosePageStyle and the
// last step in onChosen; the rest is here.
#pragma once
#include "BaseLayer.h"
#include "HandTip.h"
#include "engine/base/Math.h"
#include "engine/ui/PageView.h"
#include "utils/MyPageView.h"
#include "utils/ToolSprite.h"

namespace engine {
class Layer;
class Node;
class Sprite;
}  // namespace engine

// Where the two choose screens differ.
struct ChoosePageStyle {
  const char* background;    // full-screen picture at (320, 480)
  const char* title;         // slides in from (970, 710)
  engine::Size pageSize;     // also the page view's size
  const char* card;          // basket or plate, tag = page index
  float cardScale;           // the card's rest scale
  float cardY;               // card centre height inside its page
  const char* const* items;  // pictures, indexed by itemRow(page)
  engine::Vec2 itemOffset;   // from the card's centre
  float itemScale;
  float pulseScale;                    // the card grows to this and back to cardScale
  const char* arrowSound;              // played by an arrow press; null: none
  bool soundBeforeHidingArrows;        // order of the two steps on choosing
  const char* const* cards = nullptr;  // page i's own card picture, nine entries; null: card
};

class ChoosePageLayer : public BaseLayer,
                        public ToolSpriteDelegate,
                        public MyPageViewDelegate,
                        public HandTip {
 public:
  static const int kPageCount = 9;
  static const int kPrePageTag = 1;
  static const int kNextPageTag = 2;

  bool init() override;     // BaseLayer::init, initData, initUI
  void onEnter() override;  // page view touch on, both arrows enabled
  void onNextCallback() override {}
  // The back key opens the back-to-home question above everything
  // (in the top layer); other keys do nothing.
  void onKeyReleased(engine::KeyCode code, engine::Event* event) override;

  void pageViewCallback(engine::Ref* sender, engine::PageView::EventType type);
  void isCancelTouch(bool moved) override;
  void touchBegin() override;
  void touchEnd() override;
  void onTouchUp(ToolSprite* sprite, engine::Touch* touch) override;  // the arrows

  void scrollScreen(float dt);  // one step of the opening

  // Read-only views for the screen's tests.
  MyPageView* getPageView() const { return m_pPageView; }
  int getCurPage() const { return m_iCurPage; }
  engine::Node* getCard(int page) const;  // null when out of range
  ToolSprite* getPrePage() const { return m_pPrePage; }
  ToolSprite* getNextPage() const { return m_pNextPage; }
  engine::Layer* getTopLayer() const { return m_pTopLayer; }

 protected:
  explicit ChoosePageLayer(const ChoosePageStyle& style) : HandTip(this), m_oStyle(style) {}
  bool initData();
  bool initUI();
  // Stores the chosen page in the play state and leaves for the next screen.
  virtual void onChosen(int page) = 0;
  // The row of m_oStyle.items that page shows.
  virtual int itemRow(int page) const { return page; }
  void onHandTipDue() override;  // the hand breathes over the card

 private:
  engine::Node* makePage(int index) const;
  void addArrows();
  void setArrowsEnabled(bool enabled);
  void updateArrows();
  void shadeCard(bool dark);
  void pulseCard(engine::Node* card);
  void chooseCard();
  void showLock(bool shown);

  const ChoosePageStyle m_oStyle;

  MyPageView* m_pPageView = nullptr;
  int m_iCurPage = 8;
  int m_iLastPage = -1;
  bool m_bTouchMoved = false;
  bool m_bIntroScrolling = true;
  ToolSprite* m_pPrePage = nullptr;
  ToolSprite* m_pNextPage = nullptr;
  engine::Layer* m_pTopLayer = nullptr;
};
