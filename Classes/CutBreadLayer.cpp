#include "CutBreadLayer.h"

#include <algorithm>

#include "AdapterScreen.h"
#include "GameData.h"
#include "HandTip.h"
#include "SceneManager.h"
#include "SpokenText.h"
#include "StringFormat.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {
constexpr int kTopZ = 32767;

void place(Node* node, const Vec2& p) { ::place(node, p.x, p.y); }

// Wait, then glide 800 to the right: the bread coming in from the left.
ActionInterval* slideIn() {
  return Sequence::create(
      {DelayTime::create(0.2f), EaseExponentialOut::create(MoveBy::create(0.8f, Vec2(800, 0)))});
}

ActionInterval* blinkLine(float delay) {
  ActionInterval* blink = Sequence::create({Blink::create(1.8f, 3), DelayTime::create(4.0f)});
  return Sequence::create({DelayTime::create(delay), FadeIn::create(0.3f), DelayTime::create(0.3f),
                           Repeat::create(blink, 2)});
}

// The eight one-cut breads; the cinnamon swirl row (4) has its own set-up
// and is never read.
const CutBreadLayer::OneCutPlace kOneCutPlaces[kBreadCount] = {
    {{-550, 500}, {-550, 500}, {250, 500}, {1430, 470}},  // rye
    {{-550, 500}, {-550, 500}, {250, 500}, {1412, 470}},  // white
    {{-550, 500}, {-550, 500}, {250, 500}, {1420, 470}},  // whole wheat
    {{-550, 500}, {-547, 546}, {249, 501}, {1420, 470}},  // italian
    {{0, 0}, {0, 0}, {0, 0}, {0, 0}},                     // cinnamon swirl
    {{-580, 530}, {-580, 530}, {220, 530}, {1420, 500}},  // honey oat
    {{-550, 500}, {-550, 500}, {250, 500}, {1420, 470}},  // italian herb cheese
    {{-550, 500}, {-550, 500}, {250, 500}, {1435, 470}},  // parmsan oregano
    {{-550, 500}, {-550, 500}, {250, 500}, {1455, 470}},  // pumpernickel
};
const CutBreadLayer::OneCutPlace* oneCutPlace(int bread) { return &kOneCutPlaces[bread]; }

constexpr int kHoneyOatBread = 5;
// One-cut knife: drift divisor (pushes left) and where a finger holds it,
// from the knife's position: the level knife's handle, the upright one's.
constexpr float kOneCutDrift = -40;
const Vec2 kLevelHandle(-15, 22);
const Vec2 kUprightHandle(0, 50);
// How far the level knife's handle reaches right of its position, outline
// included: the knife stops there short of the screen's right edge.
constexpr float kLevelHandleReach = 68;
// A knife gliding in takes a finger this long after it set off (it is most
// of the way there); the finger puts it at rest at once.
constexpr float kArmAfter = 0.4f;
constexpr int kSettleTag = 0x6b6e;
// The knife comes in while the bread settles: it waits, then glides in.
constexpr float kKnifeDelay = 0.5f, kKnifeMove = 0.9f;
constexpr float kLineDelay = 1.0f;  // the cut line starts to blink
// The hint's stroke along the line, each way.
constexpr float kHintStroke = 120;
}  // namespace

bool CutBreadLayer::init() { return BaseLayer::init() && initData() && initUI(); }

bool CutBreadLayer::initData() { return true; }

bool CutBreadLayer::initUI() {
  m_iBread = g_iBreadIndex;
  if (m_iBread < 0 || m_iBread >= kBreadCount) {
    // Only reachable without a choice; show the first bread rather than
    // read past the tables.
    log("CutBreadLayer: no bread chosen (%d), showing bread 0", g_iBreadIndex);
    m_iBread = 0;
  }

  addLockScreenLayer(kTopZ);
  m_pBackground = Sprite::create("cutBread_bg.jpg");
  if (m_pBackground) {
    place(m_pBackground, 320, 480);
    AdapterScreen::getInstance()->coverVisibleArea(m_pBackground);
    addChild(m_pBackground, 0);
  }
  addTitle();
  if (!isCinnamon()) addOneCutPictures();

  // A switch rather than a table of member pointers: GCC's sanitizer build
  // warns (falsely) about calls through such a table.
  switch (m_iBread) {
    case 0:
      cutRyeBread();
      break;
    case 1:
      cutWhiteBread();
      break;
    case 2:
      cutWholeWheatBread();
      break;
    case 3:
      cutItalianBread();
      break;
    case 4:
      cutCinnamonSwirlBread();
      break;
    case 5:
      cutHoneyOatBread();
      break;
    case 6:
      cutItalianHerbCheeseBread();
      break;
    case 7:
      cutParmsanOreganoBread();
      break;
    default:
      cutPumpernickelBread();
      break;
  }

  initHandTip(Sprite::create("tips_hand.png"), 320, 340);
  return true;
}

void CutBreadLayer::addTitle() {
  Sprite* title = Sprite::create("text_3.png");
  if (!title) return;
  place(title, 970, 840);
  addChild(title, 100);
  slideTitle(title, 1.0f);
  SpokenText::speak(title, "text_3.png", 1.0f + kTitleLands);
}

std::string CutBreadLayer::breadFile(const char* file) const {
  return stringFormat("%s/%s", bread_prefix[m_iBread], file);
}

Sprite* CutBreadLayer::addBread(const char* file, int z) {
  Sprite* sprite = Sprite::create(breadFile(file));
  if (sprite) addChild(sprite, z);
  return sprite;
}

void CutBreadLayer::show(Sprite* sprite, const char* file) const {
  if (sprite) sprite->setTexture(breadFile(file));
}

void CutBreadLayer::addOneCutPictures() {
  m_pBreadMain = addBread("bread_0.png", 0);
  m_pBreadPiece = addBread("bread_1.png", 20);
  m_pKnife = KnifeSprite::create("bread_knife_2.png");
  if (m_pKnife) {
    m_pKnife->setDelegate(this);
    addChild(m_pKnife, 10);
    m_pKnife->setResLength(300);
  }
  m_pCutLine = addBread("line.png", 21);
  if (m_pCutLine) m_pCutLine->setOpacity(0);
}

// ---- set-ups

void CutBreadLayer::cutRyeBread() { setUpOneCutBread(*oneCutPlace(0)); }
void CutBreadLayer::cutWhiteBread() { setUpOneCutBread(*oneCutPlace(1)); }
void CutBreadLayer::cutWholeWheatBread() { setUpOneCutBread(*oneCutPlace(2)); }
void CutBreadLayer::cutItalianBread() { setUpOneCutBread(*oneCutPlace(3)); }
void CutBreadLayer::cutHoneyOatBread() { setUpOneCutBread(*oneCutPlace(5)); }
void CutBreadLayer::cutItalianHerbCheeseBread() { setUpOneCutBread(*oneCutPlace(6)); }
void CutBreadLayer::cutParmsanOreganoBread() { setUpOneCutBread(*oneCutPlace(7)); }
void CutBreadLayer::cutPumpernickelBread() { setUpOneCutBread(*oneCutPlace(8)); }

void CutBreadLayer::setUpOneCutBread(const OneCutPlace& p) {
  for (Sprite* bread : {m_pBreadMain, m_pBreadPiece}) {
    if (!bread) continue;
    place(bread, bread == m_pBreadMain ? p.main : p.piece);
    bread->runAction(slideIn());
  }
  if (m_pCutLine) {
    place(m_pCutLine, p.line);
    m_pCutLine->runAction(blinkLine(kLineDelay));
  }
  if (!m_pKnife) return;
  place(m_pKnife, p.knife.x, p.knife.y, Vec2(0.84f, 0.72f));
  m_pKnife->setRotation(-30);
  // Sawing pushes the knife along the level line into the loaf; the line
  // is level, so its window needs no drift.
  m_pKnife->setPosRate(kOneCutDrift, 0);
  m_pKnife->setPosYMaxAndMin(590, 410);
  m_pKnife->setPosXMax(knifeMaxX());
  Vec2 rest = m_pKnife->getPosition() + Vec2(-800, 0);
  rest.x = std::min(rest.x, knifeMaxX());
  settleKnife(kKnifeDelay, EaseExponentialOut::create(MoveTo::create(kKnifeMove, rest)), rest,
              kArmAfter, [this] { oneCutKnifeArrived(); });
}

// The level knife's handle whole on the screen (world x of its position).
float CutBreadLayer::knifeMaxX() const {
  Director* d = Director::getInstance();
  return d->getVisibleOrigin().x + d->getVisibleSize().width - kLevelHandleReach;
}

// The knife glides to its place after `delay`; `armAfter` seconds into the
// glide the lock goes and the knife takes a finger. A stroke begun before
// it is at rest puts it there at once and counts (finishSettling).
void CutBreadLayer::settleKnife(float delay, ActionInterval* glide, const Vec2& rest,
                                float armAfter, std::function<void()> arrive) {
  m_fnKnifeArrives = std::move(arrive);
  m_oKnifeRest = rest;
  Action* move = Sequence::create(
      {DelayTime::create(delay), glide, CallFunc::create([this] { finishSettling(); })});
  move->setTag(kSettleTag);
  m_pKnife->runAction(move);
  m_pKnife->runAction(
      Sequence::create({DelayTime::create(delay + armAfter), CallFunc::create([this] {
                          removeLockScreenLayer();
                          m_pKnife->setSpriteEnabled(true);
                        })}));
}

void CutBreadLayer::finishSettling() {
  if (!m_fnKnifeArrives) return;
  m_pKnife->stopActionByTag(kSettleTag);
  m_pKnife->setPosition(m_oKnifeRest);
  std::function<void()> arrive = std::move(m_fnKnifeArrives);
  m_fnKnifeArrives = nullptr;
  arrive();
}

// The knife lies level along the dotted line, and it moves along that line:
// from where it rests (the end point) it can go 320 either way, and the cut
// comes once sawing has carried it 300 to the left, its blade through the
// loaf.
void CutBreadLayer::oneCutKnifeArrived() {
  removeLockScreenLayer();
  Vec2 rest = m_pKnife->getPosition() - g_oOffset;
  m_pKnife->setOriginalPoint(rest + Vec2(160, 0));
  m_pKnife->setEndVec(rest);
  m_pKnife->setLine(m_pKnife->getEndVec() - m_pKnife->getOriginalPoint());
  m_pKnife->setLength(160);
}

void CutBreadLayer::cutCinnamonSwirlBread() {
  m_pBreadMain = addBread("bread.png", 0);
  m_pBreadPiece = addBread("bread_temp.png", 20);
  m_pBreadExtra = addBread("bread_temp.png", 40);
  for (Sprite* bread : {m_pBreadMain, m_pBreadPiece, m_pBreadExtra}) {
    if (!bread) continue;
    place(bread, -450, 530);
    bread->runAction(slideIn());
  }
  m_pCutLine = addBread("line.png", 41);
  if (m_pCutLine) {
    place(m_pCutLine, 348, 530);
    m_pCutLine->setOpacity(0);
    m_pCutLine->runAction(blinkLine(kLineDelay));
  }
  m_pKnife = KnifeSprite::create("bread_knife_1.png");
  if (!m_pKnife) return;
  place(m_pKnife, 930, 590, Vec2(0.8f, 0.8f));
  m_pKnife->setDelegate(this);
  addChild(m_pKnife, 100);
  m_pKnife->setPosRate(600, -350);
  m_pKnife->setPosYMaxAndMin(630, 500);
  m_pKnife->setResLength(45);
  Vec2 rest = m_pKnife->getPosition() + Vec2(-600, 0);
  settleKnife(kKnifeDelay, EaseExponentialOut::create(MoveTo::create(kKnifeMove, rest)), rest,
              kArmAfter, [this] { cinnamonKnifeArrived(); });
}

void CutBreadLayer::cinnamonKnifeArrived() {
  removeLockScreenLayer();
  m_pKnife->setOriginalPoint(Vec2(370, 700));
  m_pKnife->setEndVec(Vec2(310, 390));
  m_pKnife->setLine(m_pKnife->getEndVec() - m_pKnife->getOriginalPoint());
  m_pKnife->setLength(-80);
}

// ---- the knife

void CutBreadLayer::touchDown() {
  finishSettling();
  if (isCinnamon()) {
    reorderChild(m_pKnife, 10);
    if (m_iCutCount == 0) {
      show(m_pBreadMain, "bread_0.png");
      show(m_pBreadExtra, "bread_2.png");
    } else {
      show(m_pBreadMain, "bread_h.png");
      show(m_pBreadPiece, "bread_1.png");
      if (m_pBreadPiece) {
        reorderChild(m_pBreadPiece, 40);
        place(m_pBreadPiece, 356, 528);
      }
      if (m_pBreadExtra) reorderChild(m_pBreadExtra, 20);
    }
  }
  placeHandTip();
  rearmHandTip();
}

void CutBreadLayer::cut() {
  m_pKnife->setSpriteEnabled(false);
  ++m_iCutCount;
  if (isCinnamon()) {
    if (m_iCutCount == 1)
      cinnamonFirstCut();
    else
      cinnamonSecondCut();
    return;
  }
  tipPiece();
  removeCutLine();
  celebrate(this);
  setHandTipHand(false);
  leave(0);
}

void CutBreadLayer::tipPiece() {
  if (!m_pBreadPiece) return;
  bool honeyOat = m_iBread == kHoneyOatBread;
  m_pBreadPiece->runAction(Spawn::create({
      RotateBy::create(0.4f, honeyOat ? -13 : -11),
      MoveBy::create(0.4f, honeyOat ? Vec2(-65, 40) : Vec2(-65, 60)),
  }));
}

void CutBreadLayer::removeCutLine() {
  if (!m_pCutLine) return;
  m_pCutLine->stopAllActions();
  m_pCutLine->removeFromParent();
  m_pCutLine = nullptr;
}

// The knife glides off to the right, then the next screen fades in.
void CutBreadLayer::leave(float pause) {
  m_pKnife->runAction(Sequence::create({
      EaseExponentialIn::create(MoveBy::create(0.8f, Vec2(800, 0))),
      DelayTime::create(pause),
      CallFunc::create(
          [this] { leadOn([] { SceneManager::getInstance()->enterChooseMeatScene(); }); }),
  }));
}

void CutBreadLayer::cinnamonFirstCut() {
  show(m_pBreadExtra, "bread_2_h.png");
  if (m_pCutLine) {
    show(m_pCutLine, "line_1.png");
    place(m_pCutLine, 352.5f, 530);
    m_pCutLine->setOpacity(0);
    m_pCutLine->setVisible(true);
    m_pCutLine->stopAllActions();
    m_pCutLine->runAction(blinkLine(0.5f));
  }
  m_pKnife->clearData();
  m_pKnife->setPosRate(600, -350);
  m_pKnife->setPosYMaxAndMin(630, 500);
  m_pKnife->setResLength(120);
  Vec2 rest = g_oOffset + Vec2(241.5f, 610);
  settleKnife(0, MoveTo::create(0.3f, rest), rest, 0, [this] {
    m_pKnife->setSprtieRotate(m_pKnife->getRotation());
    m_pKnife->setOriginalPoint(Vec2(210, 700));
    m_pKnife->setEndVec(Vec2(150, 390));
    m_pKnife->setLine(m_pKnife->getEndVec() - m_pKnife->getOriginalPoint());
    m_pKnife->setLength(-80);
    m_pKnife->setSpriteEnabled(true);
    reorderChild(m_pKnife, 100);
  });
}

void CutBreadLayer::cinnamonSecondCut() {
  show(m_pBreadPiece, "bread_1_h.png");
  if (m_pBreadMain) reorderChild(m_pBreadMain, 60);
  reorderChild(m_pKnife, 80);
  m_pKnife->clearData();
  removeCutLine();
  celebrate(this);
  setHandTipHand(false);
  leave(0.2f);
}

// ---- hint

void CutBreadLayer::onEnter() {
  BaseLayer::onEnter();
  if (!m_pKnife) return;
  placeHandTip();
  m_pKnife->runAction(Sequence::create({
      DelayTime::create(kKnifeDelay + kKnifeMove),
      CallFunc::create([this] {
        setHandTipHand(true);
        scheduleHandTip();
      }),
  }));
}

// The fingertip (the hand's top left) on the knife's handle; where the
// hand would reach past the screen's right edge it points from the left.
void CutBreadLayer::placeHandTip() {
  if (!m_pHandTip || !m_pKnife) return;
  m_pHandTip->setAnchorPoint(Vec2(0, 1));
  Vec2 tip = m_pKnife->getPosition() + (isCinnamon() ? kUprightHandle : kLevelHandle);
  m_pHandTip->setPosition(tip);
  Director* d = Director::getInstance();
  float right = d->getVisibleOrigin().x + d->getVisibleSize().width;
  bool flip = tip.x + m_pHandTip->getContentSize().width > right;
  m_pHandTip->setScaleX(flip ? -1 : 1);
}

// One stroke of the hint: the way the knife saws along its line.
Vec2 CutBreadLayer::hintStroke() const {
  if (!isCinnamon()) return Vec2(-kHintStroke, 0);
  Vec2 line = m_pKnife ? m_pKnife->getLine() : Vec2::ZERO;
  if (line.length() == 0) line = Vec2(-60, -310);  // between its two cuts
  return line * (kHintStroke / line.length());
}

void CutBreadLayer::onHandTipDue() {
  placeHandTip();
  playHandTip(handTipStroke(hintStroke()));
}
