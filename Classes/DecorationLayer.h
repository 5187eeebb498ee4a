// The decoration screen: the open sandwich on its plate, fillings from the
// category bar, a background and a drink. Its next button draws the
// sandwich into the hand-off pictures "plattery.png" and "plattery_h.png"
// (SandwichHandOff: in memory for the eat screen, written to the storage
// directory on the storage worker) and, once both files are written, pushes
// the eat screen.
//
// After five idle seconds a hand shows what to do: it taps a tab; with a tab
// open, the first thing in it; once something is on the sandwich, the next
// arrow.
//
// The guest (Guest) watches from the right edge: it leans in when a tab
// opens and answers every filling and drink that lands.
#pragma once
#include <string>
#include <vector>

#include "BaseLayer.h"
#include "GameScreen.h"
#include "HandTip.h"
#include "engine/base/Ref.h"
#include "engine/nodes/RenderTexture.h"
#include "utils/ToolSprite.h"

namespace engine {
class MenuItem;
class Sprite;
}  // namespace engine
class FillMaterialModel;
class KDGridView;
class KSSimpleAdapter;
class UnitScrollView;

class Guest;

class DecorationLayer : public GameScreen<DecorationLayer>,
                        public ToolSpriteDelegate,
                        public HandTip {
 public:
  DecorationLayer() : HandTip(this) {}

  static constexpr int kResetTag = 100;
  static constexpr int kResetDialog = 102;

  bool init() override;
  bool initData();
  bool initUI();

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onTypeItemClick(int tag, engine::MenuItem* item, int index);
  void onGridItemCallback(int tag, engine::MenuItem* item, int index);
  void addCup(int index);
  void onTouchUp(ToolSprite* sprite, engine::Touch* touch) override;
  void onNextCallback() override;
  void printScreenCallback(float dt);
  void onPositiveClick(void* data) override;
  void onNegativeClick(void* data) override;

  // Cup kind for a drink index.
  static int cupTypeForDrink(int index);
  // The sandwich (bread halves, meat, items) drawn upright into a new canvas
  // of the visible size; null (logged) when none can be made.
  engine::RenderTexture* drawSandwich();

  // For tests and the eat screen's hand-off.
  engine::Layer* getDecLayer() const { return m_pDecLayer; }
  engine::Node* getResetButton() const { return m_pUILayer->getChildByTag(kResetTag); }
  engine::Sprite* getBg() const { return m_pBg; }
  engine::Sprite* getBar() const { return m_pBar; }
  ToolSprite* getCup() const { return m_pCup; }
  ToolSprite* getMeat() const { return m_pMeat; }
  ToolSprite* getBreadUp() const { return m_pBreadUp; }
  engine::Sprite* getBreadDown() const { return m_pBreadDown; }
  KDGridView* getTypeGrid() const { return m_pTypeGrid; }
  UnitScrollView* getUnitView() const { return m_pUnitView; }
  int getSelectedType() const { return m_iSelectedType; }
  Guest* getGuest() const { return m_pGuest; }

 private:
  const char* tabPicture(int category, bool open) const;
  void initFood();
  void initBars();
  void tintFood(float factor);
  void prepareCanvases();
  std::vector<engine::Node*> sandwichParts() const;  // what the pictures show, in order
  void pauseSandwich(bool paused);
  void waitForHandOff(float dt);
  void addSparkle(engine::Node* parent);
  void swallowTouchesOn(engine::Node* node);
  void placeNewItem(FillMaterialModel* item);
  float breadTopBottom() const;
  engine::Rect cupMoveRect(const engine::Size& cup) const;
  float barTop() const;
  void fitMeatOnBread();
  void onHandTipDue() override;
  bool hasDecoration() const;

  engine::Layer* m_pUILayer = nullptr;
  engine::Layer* m_pFoodLayer = nullptr;
  engine::Layer* m_pDecLayer = nullptr;
  engine::Rect m_oMoveRect;
  engine::Sprite* m_pBg = nullptr;
  KDGridView* m_pTypeGrid = nullptr;
  KSSimpleAdapter* m_pTypeAdapter = nullptr;
  std::vector<engine::Sprite*> m_vTypeSprites;  // kept alive by the adapter
  engine::MenuItem* m_pSelectedTypeItem = nullptr;
  int m_iSelectedType = -1;
  int m_iCurType = -1;
  bool m_bMeatFreeTab = false;  // the kitchen serves no meat
  engine::Sprite* m_pBar = nullptr;
  UnitScrollView* m_pUnitView = nullptr;
  engine::Sprite* m_pBreadDown = nullptr;
  ToolSprite* m_pBreadUp = nullptr;
  ToolSprite* m_pMeat = nullptr;
  ToolSprite* m_pCup = nullptr;
  Guest* m_pGuest = nullptr;  // watches from the side, behind the food
  float m_fHandOffTime = 0;   // since the next button, while the pictures are written
  engine::RefPtr<engine::RenderTexture> m_vCanvases[2];  // for the next hand-off
};
