#include "DecorationLayer.h"

#include <algorithm>

#include "AdapterScreen.h"
#include "GameData.h"
#include "Guest.h"
#include "Kitchen.h"
#include "SandwichHandOff.h"
#include "SceneManager.h"
#include "SoundPlayer.h"
#include "SpokenText.h"
#include "StringFormat.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/MenuItemSprite.h"
#include "utils/FileUtility.h"
#include "utils/FillMaterialModel.h"
#include "utils/KDGridView.h"
#include "utils/KSSimpleAdapter.h"
#include "utils/SpriteButton.h"
#include "utils/TouchTarget.h"
#include "utils/UnitScrollView.h"

using namespace engine;

namespace {
constexpr int kTopZ = 32767;
// The cup stands in the UI layer over the bread top (z 3), under the bars.
constexpr int kCupZ = 4;
// Room kept between the top edge and the cup, for the buttons there.
constexpr float kTopButtonsRoom = 130;
// Where a new cup stands (layout units), before the bar's top lifts it.
constexpr float kCupX = 560, kCupY = 400;

void play(const char* name) { SoundPlayer::getInstance()->playEffect(name); }

}  // namespace

bool DecorationLayer::init() { return BaseLayer::init() && initData() && initUI(); }

bool DecorationLayer::initData() {
  const Vec2& offset = g_oOffset;
  m_oMoveRect = Rect(80, 340, 480 + 2 * offset.x, 360 + 2 * offset.y);
  Kitchen::Kind kitchen = Kitchen::current();
  m_bMeatFreeTab = kitchen == Kitchen::kMeatFree;
  m_vTypeSprites.clear();
  for (int i = 0; i < kCategoryCount; ++i)
    if (Sprite* s = Sprite::create(tabPicture(i, false))) m_vTypeSprites.push_back(s);
  static const char* const names[kCategoryCount] = {"bg", "cheese", "meat", "vegetable", "drink"};
  static const int counts[kCategoryCount] = {20, 20, 19, 20, 20};
  for (int i = 0; i < kCategoryCount; ++i) {
    CATEGORY_NAME[i] = names[i];
    CATEGORY_NUMS[i] = counts[i];
    CATEGORY_UNITS[i].clear();
  }
  // The meat tab offers what the kitchen serves.
  CATEGORY_UNITS[2] = Kitchen::meatUnits(kitchen);
  CATEGORY_NUMS[2] = int(CATEGORY_UNITS[2].size());
  return true;
}

bool DecorationLayer::initUI() {
  addLockScreenLayer(kTopZ);
  m_pUILayer = Layer::create();
  m_pFoodLayer = Layer::create();
  m_pDecLayer = Layer::create();
  addChild(m_pUILayer, 300);
  addChild(m_pFoodLayer, 10);
  addChild(m_pDecLayer, 100);

  m_pBg = Sprite::create("dec_bg.jpg");
  if (m_pBg) {
    place(m_pBg, 320, 480);
    AdapterScreen::getInstance()->coverVisibleArea(m_pBg);
    addChild(m_pBg);
  }
  if (ToolSprite* reset = ToolSprite::create("public_btn_reset.png")) {
    Size s = reset->getContentSize();
    AdapterScreen::getInstance()->setExactPosition(reset, s.width / 2 + 18 - 123, s.height / 2 + 18,
                                                   Vec2(0.5f, 0.5f), kBorderLeft, kBorderTop);
    reset->setTag(kResetTag);
    reset->setDelegate(this);
    reset->setScaleBtn(true);
    reset->setShadeBtn(true);
    reset->setSpriteEnabled(false);
    m_pUILayer->addChild(reset, kTopZ);
    reset->runAction(Sequence::create(
        {DelayTime::create(1.0f), EaseExponentialOut::create(MoveBy::create(1.0f, Vec2(123, 0))),
         CallFunc::create([reset] { reset->setSpriteEnabled(true); })}));
  }
  initBars();
  if (Sprite* plate = Sprite::create("dec/plate.png")) {
    place(plate, 320, 420);
    addChild(plate, 1);
  }
  if ((m_pGuest = Guest::create())) {
    // Peeks in from the right edge, between the bread top and the arrow.
    m_pGuest->setScale(0.7f);
    AdapterScreen::getInstance()->setExactPosition(m_pGuest, 60, 735, Vec2(0.5f, 0.5f),
                                                   kBorderRight, kBorderNone);
    addChild(m_pGuest, 2);
  }
  initFood();
  initHandTip(Sprite::create("tips_hand.png"), 201.5f, 147);
  countIdleFromTouches();
  scheduleOnce([this](float) { removeLockScreenLayer(); }, 0.95f, "unlockSetUp");
  return true;
}

void DecorationLayer::initBars() {
  const Vec2& offset = g_oOffset;
  m_pTypeAdapter = KSSimpleAdapter::create(m_vTypeSprites, {});
  m_pTypeGrid = KDGridView::create(Size(575, 73));
  if (m_pTypeGrid && m_pTypeAdapter) {
    AdapterScreen::getInstance()->setExactPosition(m_pTypeGrid, 320, 110, Vec2(0.5f, 0),
                                                   kBorderNone, kBorderBottom);
    m_pUILayer->addChild(m_pTypeGrid, kTopZ);
    m_pTypeGrid->setDirection(ScrollView::Direction::HORIZONTAL);
    m_pTypeGrid->m_iRow = 1;
    m_pTypeGrid->m_fHSpace = 8;
    m_pTypeGrid->m_fMarginLeft = 5;
    m_pTypeGrid->m_fMarginRight = 5;
    m_pTypeGrid->m_fMarginTop = 1;
    m_pTypeGrid->m_fMarginBottom = 1;
    // Finger-sized tabs: the free strip below them takes their touches too.
    m_pTypeGrid->setTouchPadding(kTouchSide - m_pTypeGrid->getContentSize().height, 0);
    m_pTypeGrid->setAdapter(m_pTypeAdapter);
    m_pTypeGrid->setItemClickCall(
        [this](int tag, MenuItem* item, int index) { onTypeItemClick(tag, item, index); });
    m_pTypeGrid->m_bAdjustEnabled = false;
    // What lies on top takes the touch: nothing under the tabs gets it too.
    m_pTypeGrid->setSwallowEvent(true);
    // The tabs roll in from the right.
    m_pTypeGrid->getScrollView()->setContentOffset(Vec2(2 * offset.x - 380, 0));
    m_pTypeGrid->getScrollView()->setContentOffsetInDuration(Vec2(0, 0), 0.9f);
  }
  m_pBar = Sprite::create("dec_bar.png");
  if (!m_pBar) return;
  AdapterScreen::getInstance()->setExactPosition(m_pBar, 320, 107, Vec2(0.5f, 0), kBorderNone,
                                                 kBorderBottom);
  m_pBar->setVisible(false);
  m_pUILayer->addChild(m_pBar, kTopZ - 1);
  m_pUnitView = UnitScrollView::create(Size(575, 124), "dec_frame.png");
  if (!m_pUnitView) return;
  Size bar = m_pBar->getContentSize();
  m_pUnitView->setAnchorPoint(Vec2(0.5f, 1));
  m_pUnitView->setPosition(bar.width / 2, bar.height - 8);
  m_pUnitView->setDirection(ScrollView::Direction::HORIZONTAL);
  m_pUnitView->m_iRow = 1;
  m_pUnitView->m_fHSpace = 5;
  m_pUnitView->m_fMarginLeft = 5;
  m_pUnitView->m_fMarginRight = 5;
  m_pUnitView->m_fMarginTop = 2;
  m_pUnitView->m_fMarginBottom = 2;
  m_pUnitView->setItemClickCall(
      [this](int tag, MenuItem* item, int index) { onGridItemCallback(tag, item, index); });
  m_pUnitView->m_bAdjustEnabled = false;
  m_pUnitView->setIsNeedClickEffect(true);
  m_pUnitView->setSwallowEvent(true);
  m_pBar->addChild(m_pUnitView);
  swallowTouchesOn(m_pBar);
}

// The open bar takes every touch inside its rectangle, also beside the list.
void DecorationLayer::swallowTouchesOn(Node* node) {
  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->touchArea = [node] {
    const Size& s = node->getContentSize();
    return TouchArea{node, Rect(0, 0, s.width, s.height)};
  };
  listener->onTouchBegan = [listener](Touch* touch, Event*) {
    return isTouchSeenAt(listener, touch->getLocation());
  };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                        node);
}

void DecorationLayer::initFood() {
  if (g_iBreadIndex < 0 || g_iBreadIndex >= kBreadCount) return;
  std::string stem = bread_file[g_iBreadIndex];
  m_pBreadDown = Sprite::create(stringFormat("%s/down.png", stem.c_str()));
  if (m_pBreadDown) {
    place(m_pBreadDown, 320, 470);
    m_pFoodLayer->addChild(m_pBreadDown, 1);
  }
  m_pBreadUp = ToolSprite::create(stringFormat("%s/on.png", stem.c_str()));
  if (m_pBreadUp) {
    place(m_pBreadUp, 320, 630);
    m_pBreadUp->setDelegate(this);
    m_pBreadUp->setDrag(true);
    m_pBreadUp->setLimitDirection(eDirectionVertical);
    m_pBreadUp->setScale(0.94f);
    m_pUILayer->addChild(m_pBreadUp, 3);
  }
  if (g_iMeatIndex < 0 || g_iMeatIndex >= kMeatCount) return;
  m_pMeat = ToolSprite::create(meat_path[g_iMeatIndex]);
  if (m_pMeat) {
    place(m_pMeat, 320, 500);
    m_pMeat->setDelegate(this);
    m_pMeat->setDrag(true);
    m_pMeat->setLimitDirection(eDirectionVertical);
    m_pMeat->setScale(1.12f);
    m_pFoodLayer->addChild(m_pMeat, 2);
    fitMeatOnBread();
  }
}

// A tall piece (the T-bone, the drumstick, the meatballs) would hang below
// the lower bread half at the usual size: it is made smaller until it lies
// on the bread.
void DecorationLayer::fitMeatOnBread() {
  if (!m_pBreadDown || !m_pMeat) return;
  const float margin = 16;
  Rect bread = m_pBreadDown->getBoundingBox();
  Rect meat = m_pMeat->getBoundingBox();
  float fit = 1;
  float below = meat.getMidY() - meat.getMinY();
  float room = meat.getMidY() - (bread.getMinY() + margin);
  if (below > room && below > 0) fit = room / below;
  if (meat.size.width * fit > bread.size.width) fit = bread.size.width / meat.size.width;
  if (fit < 1) m_pMeat->setScale(m_pMeat->getScale() * fit);
}

void DecorationLayer::onEnter() {
  BaseLayer::onEnter();
  // Back from the eat screen: the next button was used up and the screen locked.
  if (!getNextBtnEnabled()) {
    setNextBtnIsEnabled(true);
    removeLockScreenLayer();
    if (m_pMeat) m_pMeat->setOriginPoint(g_oOffset + Vec2(320, 500));
    if (m_pBreadUp) m_pBreadUp->setOriginPoint(g_oOffset + Vec2(320, 630));
  }
}

void DecorationLayer::onEnterTransitionDidFinish() {
  BaseLayer::onEnterTransitionDidFinish();
  if (!getNextBtnVisible()) setNextBtnIsVisible(true, true);
  prepareCanvases();
  rearmHandTip();
}

bool DecorationLayer::hasDecoration() const {
  return m_pDecLayer->getChildrenCount() > 0 || m_pCup || g_iBgIndex != -1;
}

void DecorationLayer::onHandTipDue() {
  if (!m_pHandTip) return;
  Vec2 at;
  if (hasDecoration() && getNextButton() && getNextBtnVisible()) {
    Node* next = getNextButton();
    const Size& s = next->getContentSize();
    at = next->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)) - g_oOffset;
    // The hand lies below the arrow's middle, its fingertip on it.
    place(m_pHandTip, at.x - 50, at.y, Vec2(0, 1));
  } else {
    // A tab, or with one open, the first thing on its bar (the bar stands on
    // the bottom edge).
    bool open = m_pBar && m_pBar->isVisible();
    place(m_pHandTip, open ? 93.5f : 201.5f, open ? 253 : 147, Vec2(0, 1), kBorderNone,
          kBorderBottom);
  }
  playHandTip(Repeat::create(handTipTap(), 3));
}

// The meat-free kitchen's meat tab shows a meat-free piece, not a drumstick.
const char* DecorationLayer::tabPicture(int category, bool open) const {
  if (category == 2 && m_bMeatFreeTab)
    return open ? "dec_icon_meatfree_u.png" : "dec_icon_meatfree_d.png";
  return open ? listItem_h[category] : listItem[category];
}

void DecorationLayer::onTypeItemClick(int, MenuItem* item, int index) {
  m_iCurType = index;
  auto* tab = dynamic_cast<MenuItemSprite*>(item);
  if (index < 0 || index >= kCategoryCount) return;
  if (item == m_pSelectedTypeItem) {
    if (tab) tab->setNormalImage(Sprite::create(tabPicture(index, false)));
    if (m_pBar) m_pBar->setVisible(false);
    m_iSelectedType = -1;
    m_pSelectedTypeItem = nullptr;
    return;
  }
  play("select.mp3");
  if (m_pGuest) m_pGuest->leanIn();
  if (tab) tab->setNormalImage(Sprite::create(tabPicture(index, true)));
  if (auto* old = dynamic_cast<MenuItemSprite*>(m_pSelectedTypeItem))
    old->setNormalImage(Sprite::create(tabPicture(m_iSelectedType, false)));
  m_pSelectedTypeItem = item;
  m_iSelectedType = index;
  if (m_pUnitView) {
    m_pUnitView->setScale(1.0f);
    m_pUnitView->loadingUnitScrollViewWithType(index, true);
  }
  if (m_pBar) m_pBar->setVisible(true);
}

void DecorationLayer::addSparkle(Node* parent) {
  ParticleSystem* sparkle = ParticleSystem::create("plists/decorateParticle.plist");
  if (!sparkle) return;
  Size s = parent->getContentSize();
  sparkle->setPosition(s.width / 2, s.height / 2);
  sparkle->setAutoRemoveOnFinish(true);
  parent->addChild(sparkle, 100);
}

void DecorationLayer::onGridItemCallback(int, MenuItem*, int index) {
  int c = m_iCurType;
  if (c < 0 || c >= kCategoryCount) return;
  int unit = categoryUnit(c, index);
  std::string name = c == 0 ? stringFormat("%s%d.jpg", CATEGORY_NAME[c].c_str(), unit)
                            : stringFormat("%s%d.png", CATEGORY_NAME[c].c_str(), unit);
  if (c == 0) {
    if (m_pBg) m_pBg->setTexture(name);
    g_iBgIndex = index;
  } else if (c == 4) {
    addCup(index);
    g_iJuiceIndex = index;
    if (m_pGuest) m_pGuest->reactToFilling(c, index);
  } else if (FillMaterialModel* item = FillMaterialModel::create(name)) {
    placeNewItem(item);
    item->setMoveRect(m_oMoveRect);
    m_pDecLayer->addChild(item, 1);
    play("decoration.mp3");
    addSparkle(item);
    if (m_pGuest) m_pGuest->reactToFilling(c, index);
  }
}

// The open bar's top edge, in layout units (0 without a bar).
float DecorationLayer::barTop() const {
  return m_pBar ? m_pBar->getBoundingBox().getMaxY() - g_oOffset.y : 0;
}

// The bread top's lower edge, in layout units (the top of the room for
// fillings; without a bread, the top of the move area).
float DecorationLayer::breadTopBottom() const {
  if (m_pBreadUp) return m_pBreadUp->getBoundingBox().getMinY() - g_oOffset.y;
  return m_oMoveRect.getMaxY() - g_oOffset.y;
}

// A new filling lands in view between the open bar and the bread top, at a
// size that shows most of it there with its handle clear of the bar, on the
// free spot farthest from the fillings already placed (never on the last
// one's spot while that one is still there). The room is measured from where
// the bar stands on a 2:3 screen, so a filling arrives at one size and place
// beside the bread on every shape (a taller screen's bar is only lower).
void DecorationLayer::placeNewItem(FillMaterialModel* item) {
  const float handleRoom = kTouchSide / 2 + 4;
  const float frameHalf = item->getContentSize().height / 2;
  float contentHalf = frameHalf;
  if (Sprite* content = item->getContent()) contentHalf = content->getBoundingBox().size.height / 2;
  // Up to 30 % of the filling's height may go under the bread's edge.
  const float topReach = contentHalf * 0.4f;
  const float below = Director::getInstance()->getVisibleOrigin().y - g_oOffset.y;  // 0 or less
  const float barAt = barTop() - std::min(0.0f, below);
  float room = breadTopBottom() - barAt - handleRoom;
  float scale = std::max(0.4f, std::min(0.95f, room / (frameHalf + topReach)));
  float y = barAt + handleRoom + frameHalf * scale;
  float halfWidth = contentHalf;
  if (Sprite* content = item->getContent()) halfWidth = content->getBoundingBox().size.width / 2;
  halfWidth *= scale;
  static const float spots[] = {320, 190, 450, 255, 385};
  float bestX = spots[0], bestGap = -1;
  for (float spotX : spots) {
    float x = std::max(halfWidth, std::min(640 - halfWidth, spotX));
    Vec2 spot = g_oOffset + Vec2(x, y);
    float gap = 1e9f;
    for (Node* other : m_pDecLayer->getChildren())
      gap = std::min(gap, other->getPosition().distance(spot));
    if (gap > bestGap + 1) {
      bestGap = gap;
      bestX = x;
    }
  }
  place(item, bestX, y);
  item->setScale(scale);
}

// Where the cup's centre may go (layout units): the whole cup on screen,
// above the open bar and clear of the buttons along the top.
Rect DecorationLayer::cupMoveRect(const Size& cup) const {
  Director* director = Director::getInstance();
  Vec2 origin = director->getVisibleOrigin() - g_oOffset;
  Size visible = director->getVisibleSize();
  float minX = origin.x + cup.width / 2, maxX = origin.x + visible.width - cup.width / 2;
  float minY = barTop() + cup.height / 2;
  float maxY = std::max(minY, origin.y + visible.height - kTopButtonsRoom - cup.height / 2);
  return Rect(minX, minY, std::max(0.0f, maxX - minX), maxY - minY);
}

int DecorationLayer::cupTypeForDrink(int index) {
  switch (index) {
    case 0:
    case 1:
    case 2:
    case 8:
    case 9:
      return 0;
    case 3:
    case 10:
    case 11:
    case 12:
    case 13:
      return 1;
    case 14:
    case 15:
      return 3;
    case 16:
      return 2;
    case 17:
    case 18:
      return 3;
    default:
      return 4;
  }
}

void DecorationLayer::addCup(int index) {
  g_iCupType = cupTypeForDrink(index);
  if (m_pCup) {
    m_pCup->removeFromParent();
    m_pCup = nullptr;
  }
  m_pCup = ToolSprite::create("dec_temp.png");
  if (!m_pCup) return;
  // On the table at the plate's right-hand rim, in front of the sandwich's
  // end and kept in sight: never behind the bread, the bar or the edge of
  // the screen.
  Size s = m_pCup->getContentSize();
  Rect area = cupMoveRect(s);
  place(m_pCup, std::min(std::max(kCupX, area.getMinX()), area.getMaxX()),
        std::min(std::max(kCupY, area.getMinY()), area.getMaxY()));
  m_pCup->setDelegate(this);
  m_pCup->setDrag(true);
  m_pCup->setMoveRect(area);
  m_pUILayer->addChild(m_pCup, kCupZ);
  Vec2 centre(s.width / 2, s.height / 2);
  const int kind = g_iCupType;
  std::string drinkStem = m_iCurType >= 0 ? CATEGORY_NAME[m_iCurType] : "drink";
  struct Part {
    std::string name;
    int z;
  } parts[] = {{stringFormat("cup%d.png", kind), 1},
               {stringFormat("%s%d.png", drinkStem.c_str(), index), 2},
               {stringFormat("cup%d_h.png", kind), 20}};
  for (const Part& p : parts) {
    if (Sprite* s2 = Sprite::create(p.name)) {
      s2->setPosition(centre);
      s2->setScale(kCupScale);
      m_pCup->addChild(s2, p.z);
    }
  }
  play("decoration.mp3");
  addSparkle(m_pCup);
}

void DecorationLayer::onTouchUp(ToolSprite* sprite, Touch*) {
  if (sprite->getTag() != kResetTag || m_bDialogShowing) return;
  play("all_button_sound.mp3");
  m_bDialogShowing = true;
  Dialog* dialog =
      Dialog::create(reinterpret_cast<void*>(intptr_t(kResetDialog)), 2, kDialogPortrait, 0.7f,
                     0.3f, true, Sprite::create("dialog/text_5.png"));
  if (!dialog) return;
  dialog->setTitle("dialog/text_1.png");
  dialog->setCallback(this);
  addChild(dialog, kTopZ);
  SpokenText::speakDialog(dialog, "dialog/text_1.png", "dialog/text_5.png");
}

void DecorationLayer::onPositiveClick(void* data) {
  BaseLayer::onPositiveClick(data);
  if (intptr_t(data) != kResetDialog) return;
  m_pDecLayer->removeAllChildren();
  if (m_pBg) m_pBg->setTexture("dec_bg.jpg");
  g_iBgIndex = -1;
  if (m_pCup) {
    m_pCup->removeFromParent();
    m_pCup = nullptr;
    g_iCupType = -1;
    g_iJuiceIndex = -1;
    g_fDrinkX = g_fDrinkY = 0;
  }
  if (m_pMeat) place(m_pMeat, 320, 500);
  if (m_pBreadUp) place(m_pBreadUp, 320, 630);
}

void DecorationLayer::onNegativeClick(void* data) { BaseLayer::onNegativeClick(data); }

void DecorationLayer::tintFood(float factor) {
  for (Node* n : {static_cast<Node*>(m_pBreadDown), static_cast<Node*>(m_pMeat),
                  static_cast<Node*>(m_pBreadUp)}) {
    if (!n) continue;
    Color3B c = n->getColor();
    n->setColor(Color3B(uint8_t(c.r * factor), uint8_t(c.g * factor), uint8_t(c.b * factor)));
  }
}

// Two canvases made ahead, one a frame once the screen is in, so that the
// next button only draws; each goes with its hand-off.
void DecorationLayer::prepareCanvases() {
  for (RefPtr<RenderTexture>& canvas : m_vCanvases) {
    if (canvas) continue;
    canvas.reset(RenderTexture::create(int(m_oVisibleSize.width), int(m_oVisibleSize.height)));
    if (canvas) scheduleOnce([this](float) { prepareCanvases(); }, 0, "prepareCanvases");
    return;
  }
}

namespace {
void pauseTree(Node* node, bool paused) {
  if (paused)
    node->pause();
  else
    node->resume();
  for (Node* child : node->getChildren()) pauseTree(child, paused);
}
}  // namespace

void DecorationLayer::pauseSandwich(bool paused) {
  for (Node* n : sandwichParts())
    if (n) pauseTree(n, paused);
}

std::vector<Node*> DecorationLayer::sandwichParts() const {
  return {m_pBreadDown, m_pMeat, m_pDecLayer, m_pBreadUp};
}

RenderTexture* DecorationLayer::drawSandwich() {
  RenderTexture* canvas = nullptr;
  for (RefPtr<RenderTexture>& prepared : m_vCanvases) {
    if (!prepared) continue;
    canvas = prepared.get();
    canvas->retain();
    canvas->autorelease();
    prepared.reset();
    break;
  }
  if (!canvas)
    canvas = RenderTexture::create(int(m_oVisibleSize.width), int(m_oVisibleSize.height));
  if (!canvas) return nullptr;
  canvas->beginWithClear(0, 0, 0, 0);
  for (Node* n : sandwichParts())
    if (n) canvas->drawNodeUpright(n);
  canvas->end();
  return canvas;
}

// Only the first picture is drawn here; the second, the read-backs, the
// encoding and the disk come in the frames after (SandwichHandOff), so the
// button never holds a frame up.
void DecorationLayer::onNextCallback() {
  addLockScreenLayer(kTopZ);
  for (Node* child : m_pDecLayer->getChildren())
    if (auto* item = dynamic_cast<FillMaterialModel*>(child)) item->updateTipsFrameStatus(0);
  SandwichHandOff* handOff = SandwichHandOff::getInstance();
  handOff->start();
  // Drawn in this frame and the next: what moves on the sandwich (a
  // filling's sparkle) holds still between, so both show one moment.
  RefPtr<DecorationLayer> self(this);
  pauseSandwich(true);
  handOff->add("plattery.png", [self] { return self->drawSandwich(); });
  handOff->add("plattery_h.png", [self] {
    self->tintFood(0.8f);
    RenderTexture* canvas = self->drawSandwich();
    self->tintFood(1.25f);
    self->pauseSandwich(false);
    return canvas;
  });
  handOff->step();
  m_fHandOffTime = 0;
  schedule([this](float dt) { waitForHandOff(dt); }, 0, "handOff");
}

// Every frame from the next button: the pictures are read back one a frame;
// from 0.2 s on, once both are measured, the meal is served from memory,
// whether or not the storage took their files (a full or read-only storage
// never keeps the child from eating; the hand-off logs what it could not
// write).
void DecorationLayer::waitForHandOff(float dt) {
  SandwichHandOff* handOff = SandwichHandOff::getInstance();
  handOff->step();
  m_fHandOffTime += dt;
  if (m_fHandOffTime + 1e-4f < 0.2f || !handOff->done()) return;
  unschedule("handOff");
  if (handOff->pictured()) {
    printScreenCallback(m_fHandOffTime);
    return;
  }
  // No canvas to draw the sandwich in: an empty plate would be served. The
  // child stays with the sandwich and may press next again.
  removeLockScreenLayer();
  setNextBtnIsEnabled(true);
}

void DecorationLayer::printScreenCallback(float) {
  if (m_pCup) {
    g_fDrinkX = m_pCup->getPositionX();
    g_fDrinkY = m_pCup->getPositionY();
  }
  celebrate(this);
  runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([this] {
                                leadOn([] { SceneManager::getInstance()->enterEatScene(); });
                              })}));
}
