/*
 * Runs the frying screen as a chain of steps, each started by a touch, a shake or the callback at
 * the end of an animation. The oil is poured, the stove is lit, three pieces in turn go into the
 * pan, are flipped three times and go onto a plate, and turning the stove off leads to the
 * decoration screen. m_iMeatCount, m_iFryFrame, m_bIsFried and m_bCanFlip hold the progress and
 * decide what a touch means. Lock layers and disabled sprites keep touches out while a step is
 * moving, and m_iTipType selects the hint for the step now expected.
 */
#include "fryMeatLayer.h"

#include <functional>
#include <string>

#include "AdapterScreen.h"
#include "FlipLesson.h"
#include "GameData.h"
#include "SceneManager.h"
#include "SoundPlayer.h"
#include "SpokenText.h"
#include "StringFormat.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Device.h"

using namespace engine;

namespace {
const int kTopZ = 32767;

SoundPlayer* sound() { return SoundPlayer::getInstance(); }

// A layout point as a move target: the offset added by hand.
Vec2 layoutPoint(float x, float y) { return g_oOffset + Vec2(x, y); }

// n × (scale to `to` over `half`, back to 1.0 over `half`).
ActionInterval* pulse(unsigned times, float to, float half) {
  return Repeat::create(Sequence::create({ScaleTo::create(half, to), ScaleTo::create(half, 1.0f)}),
                        times);
}

ActionInterval* call(const std::function<void()>& fn) { return CallFunc::create(fn); }

// The meat row chosen on the previous screen. Reaching this screen without
// a choice would index past the tables, so that case fries row 0.
int meatRow() {
  if (g_iMeatIndex >= 0 && g_iMeatIndex < kMeatCount) return g_iMeatIndex;
  log("fryMeatLayer: no meat chosen (%d), frying row 0", g_iMeatIndex);
  return 0;
}

std::string fryFrameName(int frame) {
  return stringFormat("%s%d.png", meat_prefix[meatRow()], frame);
}

// Gives null when no Animate can be made, so the caller has to check before running the result.
ActionInterval* loopFrames(const char* first, const char* second, float delay) {
  Animation* animation = Animation::create();
  animation->addSpriteFrameWithFile(first);
  animation->addSpriteFrameWithFile(second);
  animation->setDelayPerUnit(delay);
  Animate* animate = Animate::create(animation);
  return animate ? RepeatForever::create(animate) : nullptr;
}
}  // namespace

bool fryMeatLayer::init() { return BaseLayer::init() && initData() && initUI(); }

bool fryMeatLayer::initData() {
  // The listener stays for the whole life of the layer, but the sensor is switched on only by
  // armFlip() and off again by the flip.
  Device::setAccelerometerEnabled(false);
  auto* listener = EventListenerAcceleration::create(
      [this](Acceleration* acc, Event* event) { onAcceleration(acc, event); });
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                        this);
  return true;
}

// Falls back to an empty sprite, so the layout code can use the result without a null check. The
// switch and the bottle are created directly instead, and init() fails without them, because the
// game cannot go on without them.
Sprite* fryMeatLayer::picture(const char* name) {
  if (Sprite* sprite = Sprite::create(name)) return sprite;
  return Sprite::create();
}

bool fryMeatLayer::initUI() {
  // Stays until bottleArrived(), so nothing can be touched while the pan and the bottle slide in.
  addLockScreenLayer(kTopZ);

  Sprite* background = picture("fryMeat_bg.jpg");
  place(background, 320, 480);
  addChild(background);
  Sprite* lower = picture("fryMeat_bg_1.png");
  lower->setAnchorPoint(Vec2(0.5f, 0));
  lower->setPosition(background->getContentSize().width / 2, 0);
  background->addChild(lower);
  AdapterScreen::getInstance()->coverVisibleArea(background);

  m_pSwitch = ToolSprite::create("off.png");
  if (!m_pSwitch) return false;
  place(m_pSwitch, 428, 167.5f);
  m_pSwitch->setTag(kTagSwitch);
  m_pSwitch->setDelegate(this);
  // Enabled in pourFinished(): the stove cannot be lit before there is oil in the pan.
  m_pSwitch->setSpriteEnabled(false);
  addChild(m_pSwitch);

  m_pDisplayLamp = picture("display_lamp_0.png");
  place(m_pDisplayLamp, 500, 165.5f);
  addChild(m_pDisplayLamp);

  m_pFlame = picture("flame.png");
  place(m_pFlame, 320, 460);
  m_pFlame->setScale(0.4f);
  m_pFlame->setVisible(false);
  addChild(m_pFlame);

  Sprite* pan = picture("pan_0.png");
  place(pan, -470, 460);
  addChild(pan);
  Sprite* panFront = picture("pan_1.png");
  place(panFront, -470, 460);
  // The pan is two pictures so that things can lie in it: the back has z 0, the bubbles 3, a piece
  // 4 and this front 10.
  addChild(panFront, 10);
  ActionInterval* panIn = Sequence::create(
      {DelayTime::create(0.2f), EaseExponentialOut::create(MoveBy::create(0.75f, Vec2(700, 0)))});
  // An action instance drives one node, so the front gets a clone; with equal timing both halves
  // move as one pan, from x -470 to 230.
  panFront->runAction(panIn->clone());
  pan->runAction(panIn);

  m_pOilInPan = picture("oil_in_pan.png");
  m_pOilInPan->setPosition(pan->getContentSize().width / 2 + 75,
                           pan->getContentSize().height / 2 + 30);
  // Invisible at scale 0 until pourStarted() lets it grow.
  m_pOilInPan->setScale(0);
  pan->addChild(m_pOilInPan);

  m_pOilBottle = ToolSprite::create("oil_bottle.png");
  if (!m_pOilBottle) return false;
  // Starts off to the right; the move by -600 brings it to x 320, where bottleArrived() puts the
  // hand.
  place(m_pOilBottle, 920, 774);
  m_pOilBottle->setTag(kTagBottle);
  m_pOilBottle->setDelegate(this);
  addChild(m_pOilBottle, 20);
  m_pOilBottle->runAction(Sequence::create(
      {DelayTime::create(0.4f), EaseExponentialOut::create(MoveBy::create(0.8f, Vec2(-600, 0))),
       call([this] { bottleArrived(); })}));
  return true;
}

void fryMeatLayer::bottleArrived() {
  removeLockScreenLayer();
  initHandTip(picture("tips_hand.png"), 320, 774);
  m_iTipCount = 4;
  m_iTipType = 1;
  scheduleHandTip();
}

void fryMeatLayer::onExit() {
  BaseLayer::onExit();
  // Loops such as the fire and the sizzle repeat until stopped and would otherwise sound on in the
  // next screen.
  sound()->stopAllEffect();
  // The sensor is only wanted while a flip is armed on this screen.
  Device::setAccelerometerEnabled(false);
}

void fryMeatLayer::onNegativeClick(void* code) {
  BaseLayer::onNegativeClick(code);
  m_bDialogShowing = false;
}

void fryMeatLayer::onPositiveClick(void* code) {
  BaseLayer::onPositiveClick(code);
  m_bDialogShowing = false;
}

// ---- touches ----

void fryMeatLayer::onTouchDown(ToolSprite* sprite, Touch*) {
  if (sprite->getTag() == kTagBottle) {
    setHandTipHand(false);
    pourOil();
  } else if (sprite->getTag() == kTagMeat) {
    // The order of the two tests matters: while a flip is armed a touch flips the piece, and only
    // a fried piece is treated as lifted. A raw piece still on its plate needs nothing here.
    if (m_bCanFlip) {
      flipMeat();
    } else if (m_bIsFried) {
      // Lifted out of the pan: the sizzle and the bubbles stop.
      m_pMeat->setLocalZOrder(40);
      stopEffect(m_iFrySoundId);
      if (m_pBubbles) {
        m_pBubbles->pause();
        m_pBubbles->setVisible(false);
      }
    }
  }
}

void fryMeatLayer::onTouchUp(ToolSprite* sprite, Touch*) {
  if (sprite->getTag() != kTagSwitch) return;
  sound()->playEffect("open_fire.mp3");
  setHandTipHand(false);
  // One tap, one turn. The switch is enabled again only after the pouring and after the third
  // piece, so the first tap lights the fire and the second puts it out.
  m_pSwitch->setSpriteEnabled(false);
  if (!m_bIsFireOn) {
    m_bIsFireOn = true;
    m_pSwitch->runAction(
        Sequence::create({RotateBy::create(0.4f, 90), call([this] { fireOn(); })}));
  } else {
    stopEffect(m_iFireSoundId);
    m_pSwitch->runAction(
        Sequence::create({RotateBy::create(0.4f, -90), call([this] { fireOff(); })}));
  }
}

void fryMeatLayer::onTouchMove(ToolSprite* sprite, Touch*) {
  // Counts the moves of the current drag only as far as needed: the fifth hides the hand, so a
  // slight touch does not take the hint away, and after the sixth the counting stops.
  if (sprite->getTag() != kTagMeat || m_iMoveCount >= 6) return;
  ++m_iMoveCount;
  logDebug("m_iMoveCount=============%d", m_iMoveCount);
  if (m_iMoveCount == 5) setHandTipHand(false);
}

void fryMeatLayer::onTouchMoveInRect(ToolSprite* sprite, Touch*, const Rect&, int) {
  if (sprite->getTag() != kTagMeat) return;
  // The piece now moves by itself, so it must not be grabbed again on the way. Whether it is fried
  // tells which target it has reached, the plate or the pan.
  m_pMeat->setSpriteEnabled(false);
  if (m_bIsFried)
    pieceOntoPlate();
  else
    pieceIntoPan();
  if (isFirstMeat()) setHandTipHand(false);
}

void fryMeatLayer::onMoveBackCallback(ToolSprite* sprite) {
  if (sprite->getTag() != kTagMeat) return;
  // A raw piece is back on its plate and only needs its scale there. A fried one is back in the
  // pan, so what onTouchDown() changed when it was lifted is undone: the sizzle, the z order and
  // the bubbles.
  if (!m_bIsFried) {
    m_pMeat->setScale(0.8f);
    return;
  }
  m_iFrySoundId = sound()->playEffectLoop("fry_meat.mp3");
  m_pMeat->setLocalZOrder(4);
  m_pMeat->setScale(0.85f);
  if (m_pBubbles) {
    m_pBubbles->resume();
    m_pBubbles->setVisible(true);
  }
}

void fryMeatLayer::onAcceleration(Acceleration* acc, Event*) {
  m_dLastAccelY = m_dAccelY;
  m_dAccelY = acc->y;
  bool hadReading = m_bHasAccelY;
  m_bHasAccelY = true;
  // Two readings are needed, and only a drop of more than 0.3 from one to the next counts: 0.1 to
  // -0.3 drops by 0.4 and flips, the same change upwards does not. The first reading after arming
  // serves only as the starting value.
  if (!hadReading || m_dLastAccelY - m_dAccelY <= 0.3) return;
  // Switched off and forgotten at once, so that one shake makes one flip and the next flip starts
  // from a fresh reading.
  Device::setAccelerometerEnabled(false);
  m_dAccelY = m_dLastAccelY = 0;
  m_bHasAccelY = false;
  if (m_bCanFlip) flipMeat();
}

// ---- oil and stove ----

void fryMeatLayer::pourOil() {
  // Disabled for good: the bottle is poured once and then leaves the screen.
  m_pOilBottle->setSpriteEnabled(false);
  m_pOilBottle->runAction(
      Sequence::create({MoveBy::create(0.2f, Vec2(167, 0)), RotateBy::create(0.45f, -80),
                        call([this] { pourStarted(); })}));
}

void fryMeatLayer::pourStarted() {
  m_iPourSoundId = sound()->playEffectLoop("pour_oil.mp3");
  // The tilted upright bottle is exchanged for a picture already lying down, so the rotation goes
  // back to 0 and the size and the position are set to suit the new picture.
  m_pOilBottle->setRotation(0);
  m_pOilBottle->setTexture("oil_bottle_h.png");
  m_pOilBottle->setContentSize(Size(408, 155));
  place(m_pOilBottle, 505, 764);

  m_pPourStream = picture("oil_pour0.png");
  m_pPourStream->setAnchorPoint(Vec2(1, 1));
  m_pPourStream->setPosition(18, 134);
  m_pOilBottle->addChild(m_pPourStream, 2);
  if (ActionInterval* stream = loopFrames("oil_pour0.png", "oil_pour1.png", 0.3f))
    m_pPourStream->runAction(stream);

  // The growth of the oil times the pouring: after 1.1 s its callback ends the stream and the
  // sound.
  m_pOilInPan->runAction(
      Sequence::create({ScaleTo::create(1.1f, 1.1f), call([this] { pourFinished(); })}));
}

void fryMeatLayer::pourFinished() {
  stopEffect(m_iPourSoundId);
  m_pPourStream->stopAllActions();
  m_pPourStream->removeFromParent();
  m_pPourStream = nullptr;
  ToolSprite* bottle = m_pOilBottle;
  // The member is cleared before the bottle slides out, because RemoveSelf takes the node away and
  // the pointer must not outlive it.
  m_pOilBottle = nullptr;
  bottle->runAction(Sequence::create(
      {EaseExponentialIn::create(MoveBy::create(0.7f, Vec2(600, 0))), RemoveSelf::create()}));
  m_iTipType = 2;
  m_iTipCount = 4;
  scheduleHandTip();
  m_pSwitch->setSpriteEnabled(true);
  shimmerOil();
}

// The poured oil lives: it swells and settles a little, and a glint glides
// over it and back, brighter and fainter.
void fryMeatLayer::shimmerOil() {
  // Both scales stay close to the 1.1 at which the pouring ended, so the swelling starts without a
  // jump.
  ScaleTo* wide = ScaleTo::create(1.6f, 1.115f, 1.09f);
  ScaleTo* tall = ScaleTo::create(1.6f, 1.09f, 1.11f);
  m_pOilInPan->runAction(RepeatForever::create(
      Sequence::create({EaseSineInOut::create(wide), EaseSineInOut::create(tall)})));
  Sprite* glint = picture("oil_glint.png");
  const Size& oil = m_pOilInPan->getContentSize();
  // The glint goes from 0.36 to 0.66 of the oil's width and back by the same amount, so the
  // endless loop does not drift. Each fade lasts 1.1 s, half of the 2.2 s glide beside it.
  glint->setPosition(oil.width * 0.36f, oil.height * 0.64f);
  glint->setOpacity(150);
  m_pOilInPan->addChild(glint);
  glint->runAction(RepeatForever::create(Sequence::create({
      Spawn::create({EaseSineInOut::create(MoveBy::create(2.2f, Vec2(oil.width * 0.3f, -12))),
                     FadeTo::create(1.1f, 255)}),
      Spawn::create({EaseSineInOut::create(MoveBy::create(2.2f, Vec2(-oil.width * 0.3f, 12))),
                     FadeTo::create(1.1f, 150)}),
  })));
}

// The first piece is on its way while the flame grows.
void fryMeatLayer::fireOn() {
  m_pDisplayLamp->setTexture("display_lamp_1.png");
  m_pFlame->setVisible(true);
  m_pFlame->runAction(Sequence::create({ScaleTo::create(1.0f, 1.0f), call([this] {
                                          // The fire is heard, and the steam added, only when the
                                          // flame has reached full size.
                                          m_iFireSoundId = sound()->playEffectLoop("fire.mp3");
                                          addHeat();
                                        })}));
  addPlateUp();
}

// The steam rises behind the pieces (z 4 in the pan, more when lifted), so a
// piece tossed up by a flip is seen in front of it.
void fryMeatLayer::addHeat() {
  m_pHeat = picture("heat.png");
  place(m_pHeat, 339, 681.5f);
  m_pHeat->setOpacity(0);
  addChild(m_pHeat, 2);
  m_pHeat->runAction(Sequence::create({DelayTime::create(0.4f), FadeIn::create(0.3f)}));
}

void fryMeatLayer::fireOff() {
  if (m_pMeat) m_pMeat->runAction(FadeOut::create(0.4f));
  if (m_pHeat) {
    // No fire, no steam.
    m_pHeat->stopAllActions();
    m_pHeat->runAction(Sequence::create({FadeOut::create(0.4f), RemoveSelf::create()}));
    // The action sequence still owns the fading and the removal; clearing the member keeps other
    // code from reaching a node about to go.
    m_pHeat = nullptr;
  }
  if (m_pBubbles) {
    m_pBubbles->stopAllActions();
    m_pBubbles->removeFromParent();
    m_pBubbles = nullptr;
  }
  m_pDisplayLamp->setTexture("display_lamp_0.png");
  m_pFlame->runAction(Sequence::create({ScaleTo::create(0.5f, 0), call([this] { fireGone(); })}));
}

void fryMeatLayer::fireGone() {
  celebrate(this);
  scheduleOnce(
      [this](float) { leadOn([] { SceneManager::getInstance()->enterDecorationScene(); }); }, 0.3f,
      "enterDecorationScene");
}

// Takes the id by reference and sets it to 0, so stopping twice, or stopping a loop that never
// started, does nothing.
void fryMeatLayer::stopEffect(unsigned& id) {
  if (id) sound()->stopEffectLoop(id);
  id = 0;
}

// ---- the pieces ----

void fryMeatLayer::addPlateUp() {
  if (m_iMeatCount >= 3) return;
  // Everything that belongs to one piece starts anew here; only m_iMeatCount carries over and ends
  // the supply after three.
  m_iMoveCount = 0;
  m_bIsFried = false;
  m_bCanFlip = false;
  m_iFryFrame = 0;
  m_dAccelY = m_dLastAccelY = 0;
  m_bHasAccelY = false;
  ++m_iMeatCount;
  addLockScreenLayer(kTopZ);

  m_pPlateUp = picture("freMeat_plate.png");
  place(m_pPlateUp, -380, 780);
  m_pPlateUp->setScale(0.8f);
  addChild(m_pPlateUp, 2);

  // The previous piece was only moved off the screen in pieceCarriedOff(), so it is removed here
  // before its pointer is replaced.
  if (m_pMeat) m_pMeat->removeFromParent();
  m_pMeat = ToolSprite::create(meatPath[meatRow()]);
  if (!m_pMeat) {
    log("fryMeatLayer: no picture for %s", meatPath[meatRow()]);
    return;
  }
  place(m_pMeat, -372, 790);
  m_pMeat->setDelegate(this);
  m_pMeat->setTag(kTagMeat);
  m_pMeat->setDrag(true);
  m_pMeat->setScale(0.8f);
  // Above the pan's front (10), so the piece passes over the pan while it is dragged there.
  addChild(m_pMeat, 21);

  // The sequence with the callback uses the original and the plate a clone, so both travel 700 to
  // the right together, the plate from x -380 to 320 and the piece from -372 to 328.
  ActionInterval* slideIn = Sequence::create(
      {DelayTime::create(0.1f), EaseExponentialOut::create(MoveBy::create(0.7f, Vec2(700, 0)))});
  m_pPlateUp->runAction(slideIn->clone());
  m_pMeat->runAction(Sequence::create({slideIn, call([this] { rawPieceArrived(); })}));
}

void fryMeatLayer::rawPieceArrived() {
  // Set on arrival, so that a piece let go outside the target returns to the plate, not to its
  // starting point off the screen.
  m_pMeat->setOriginPoint(m_pMeat->getPosition());
  m_pMeat->setDragBack(true);
  m_pMeat->clearRect();
  // The flame's area serves as the target for a raw piece; plateDownArrived() replaces it with the
  // plate.
  m_pMeat->addRectByNode(m_pFlame);
  m_iTipCount = isFirstMeat() ? 3 : 0;
  m_iTipType = 3;
  scheduleHandTip();
  removeLockScreenLayer();
}

void fryMeatLayer::pieceIntoPan() {
  // Lowered from 21, so that the piece slides in behind the pan's front.
  m_pMeat->setLocalZOrder(4);
  m_pMeat->runAction(Sequence::create(
      {MoveTo::create(0.3f, layoutPoint(310, 490)), call([this] { pieceLanded(); })}));
}

void fryMeatLayer::pieceLanded() {
  Sprite* plate = m_pPlateUp;
  m_pPlateUp = nullptr;
  plate->runAction(Sequence::create(
      {EaseExponentialIn::create(MoveBy::create(0.8f, Vec2(750, 0))), RemoveSelf::create()}));
  m_pMeat->setTexture(fryFrameName(0));
  m_pMeat->setScale(0.85f);
  m_pMeat->setContentSize(meat_size[meatRow()]);
  // Also starts the frying: addOilBubbles() ends with fryMeat(), which arms the first flip.
  addOilBubbles();
  m_iFrySoundId = sound()->playEffectLoop("fry_meat.mp3");
}

// Two sets of bubbles fade into each other and drift, so the oil boils
// smoothly instead of stepping between two pictures.
void fryMeatLayer::addOilBubbles() {
  m_pBubbles = picture("bubble_0.png");
  place(m_pBubbles, 310, 475);
  addChild(m_pBubbles, 3);
  Sprite* other = picture("bubble_1.png");
  const Size& s = m_pBubbles->getContentSize();
  other->setPosition(s.width / 2, s.height / 2);
  other->setOpacity(0);
  m_pBubbles->addChild(other);
  // Builds a new action on each call: a 0.45 s fade in and a 0.45 s fade out, half the 1.8 s cycle
  // of the swelling below.
  auto swap = [] {
    return Sequence::create({EaseSineInOut::create(FadeTo::create(0.45f, 255)),
                             EaseSineInOut::create(FadeTo::create(0.45f, 0))});
  };
  other->runAction(RepeatForever::create(swap()));
  m_pBubbles->runAction(RepeatForever::create(Sequence::create({
      EaseSineInOut::create(ScaleTo::create(0.9f, 1.03f, 0.98f)),
      EaseSineInOut::create(ScaleTo::create(0.9f, 0.98f, 1.03f)),
  })));
  fryMeat();
}

void fryMeatLayer::fryMeat() {
  // Called once when the piece lands and once after each flip. Frames 0, 1 and 2 arm another flip
  // and frame 3 is done, so each piece takes three flips.
  if (m_iFryFrame == 3) {
    sound()->playEffect("finish.mp3");
    m_bIsFried = true;
    // Not to be touched until plateDownArrived() gives it a target to be dragged to.
    m_pMeat->setSpriteEnabled(false);
    addPlateDown();
  } else {
    armFlip(0);
    if (m_iFryFrame == 0 && !FlipLesson::learned()) showFlipLesson();
  }
}

// The lesson plays the two moves while the flip is armed; it is itself the
// hint, so no other counts meanwhile.
void fryMeatLayer::showFlipLesson() {
  m_pLesson = FlipLesson::create(tapPoint());
  if (!m_pLesson) return;
  addChild(m_pLesson, kTopZ - 1);
  // Has to come after armFlip(), which has just scheduled the flip hint.
  unscheduleHandTip();
}

// The fingertip of a tap on the piece (layout): at its lower right edge, so
// that the hand lies beside the piece, not over it.
Vec2 fryMeatLayer::tapPoint() const {
  // Without a piece the hand points at the middle of the pan.
  if (!m_pMeat) return Vec2(320, 460);
  Rect box = m_pMeat->getBoundingBox();
  // The box includes the screen offset, so it is taken off again to give a layout point. With an
  // offset of 0, a right edge at 440 and a lower edge at 390 give (370, 430).
  return Vec2(box.getMaxX() - 70, box.getMinY() + 40) - g_oOffset;
}

void fryMeatLayer::armFlip(int tipCount) {
  Device::setAccelerometerEnabled(true);
  m_bCanFlip = true;
  // Dragging is off while a flip is armed, so a touch tosses the piece and cannot pull it out of
  // the pan.
  m_pMeat->setDrag(false);
  m_pMeat->setSpriteEnabled(true);
  m_iTipType = 4;
  m_iTipCount = tipCount;
  scheduleHandTip();
}

void fryMeatLayer::flipMeat() {
  addLockScreenLayer(kTopZ);
  setHandTipHand(false);
  // Tap and shake both lead here, so the flip is disarmed before the toss begins; otherwise the
  // second of them could start another toss in mid-air.
  m_bCanFlip = false;
  Device::setAccelerometerEnabled(false);
  m_dAccelY = m_dLastAccelY = 0;
  m_bHasAccelY = false;
  if (m_pLesson) {
    m_pLesson->close();
    m_pLesson = nullptr;
  }
  ActionInterval* grow = ScaleBy::create(0.35f, 1.3f);
  // The rise and the fall take 0.35 s each, like the growing and shrinking beside them. The
  // picture changes at the top, and the piece lands at its old place and scale.
  ActionInterval* toss =
      Sequence::create({MoveBy::create(0.35f, Vec2(0, 170)), call([this] { showNextFrame(); }),
                        MoveBy::create(0.35f, Vec2(0, -170))});
  m_pMeat->runAction(
      Sequence::create({Spawn::create({Sequence::create({grow, grow->reverse()}), toss}),
                        DelayTime::create(0.3f), call([this] {
                          // The next step is set up while the screen is still locked, after a
                          // short rest of 0.3 s.
                          fryMeat();
                          removeLockScreenLayer();
                        })}));
}

void fryMeatLayer::showNextFrame() {
  ++m_iFryFrame;
  m_pMeat->setTexture(fryFrameName(m_iFryFrame));
  // Set again after each change of texture, so the piece keeps the size given by the table for its
  // row.
  m_pMeat->setContentSize(meat_size[meatRow()]);
}

void fryMeatLayer::addPlateDown() {
  addLockScreenLayer(kTopZ);
  // From now on a missed drop brings the piece back into the pan, no longer to the first plate's
  // place.
  m_pMeat->setOriginPoint(m_pMeat->getPosition());
  // Lower left, where it leaves the knob, the lamp and the oven door in sight.
  m_pPlateDown = picture("freMeat_plate.png");
  place(m_pPlateDown, kPlateDownX + 700, kPlateDownY);
  m_pPlateDown->setScale(0.7f);
  // Above the piece in the pan (4) but below a lifted one (40), so the piece is carried over the
  // plate.
  addChild(m_pPlateDown, 30);
  m_pPlateDown->runAction(
      Sequence::create({EaseExponentialOut::create(MoveBy::create(0.7f, Vec2(-700, 0))),
                        call([this] { plateDownArrived(); })}));
}

void fryMeatLayer::plateDownArrived() {
  m_pMeat->clearRect();
  m_pMeat->addRectByNode(m_pPlateDown);
  m_pMeat->setSpriteEnabled(true);
  m_pMeat->setDrag(true);
  removeLockScreenLayer();
  m_iTipCount = isFirstMeat() ? 4 : 0;
  m_iTipType = 5;
  // Counted anew, so that the hand of this hint also stays until the fifth move of the drag.
  m_iMoveCount = 0;
  scheduleHandTip();
}

void fryMeatLayer::pieceOntoPlate() {
  // Each piece gets bubbles of its own in pieceLanded(); these were hidden when the piece was
  // lifted.
  if (m_pBubbles) {
    m_pBubbles->removeFromParent();
    m_pBubbles = nullptr;
  }
  m_pMeat->runAction(
      Sequence::create({MoveTo::create(0.3f, layoutPoint(400, 170)), DelayTime::create(0.1f),
                        call([this] { pieceCarriedOff(); })}));
}

void fryMeatLayer::pieceCarriedOff() {
  Sprite* plate = m_pPlateDown;
  m_pPlateDown = nullptr;
  // Plate and piece run the same move, one of them as a clone, so the piece seems to lie on the
  // plate while both leave to the left.
  ActionInterval* away = EaseExponentialIn::create(MoveBy::create(0.6f, Vec2(-750, 0)));
  plate->runAction(Sequence::create({away->clone(), RemoveSelf::create()}));
  m_pMeat->runAction(Sequence::create({away, call([this] { pieceGone(); })}));
}

void fryMeatLayer::pieceGone() {
  // After the third piece the switch is enabled once more. The fire is on by then, so the next tap
  // takes the branch in onTouchUp() that turns it off, and the hint is the same as for lighting
  // it.
  if (m_iMeatCount < 3) {
    addPlateUp();
    return;
  }
  m_iTipType = 2;
  m_iTipCount = 4;
  scheduleHandTip();
  m_pSwitch->setSpriteEnabled(true);
}

// ---- hints ----

void fryMeatLayer::onHandTipDue() { playHint(); }

void fryMeatLayer::playHint() {
  if (!m_pHandTip) return;
  ActionInterval* body = nullptr;
  // Each type belongs to one step: 1 the bottle, 2 the switch, 3 the drag from plate to pan, 4 the
  // flip, 5 the drag from pan to plate. The hand is placed first, because the movements start from
  // where it is.
  switch (m_iTipType) {
    case 1:
      place(m_pHandTip, 320, 774, Vec2(0, 1));
      body = pulse(3, 1.3f, 1.2f);
      break;
    case 2:
      place(m_pHandTip, 428, 167.5f, Vec2(0, 1));
      body = pulse(3, 1.2f, 1.1f);
      break;
    case 3: {
      place(m_pHandTip, 320, 780, Vec2(0, 1));
      ActionInterval* once = MoveTo::create(1.5f, layoutPoint(320, 460));
      // Shows the drag twice: the hand jumps back to the start with Place, and the second run
      // needs a clone because an action cannot stand twice in one sequence.
      body = Sequence::create({once, Place::create(layoutPoint(320, 780)), once->clone()});
      break;
    }
    case 4:
      place(m_pHandTip, tapPoint().x, tapPoint().y, Vec2(0, 1));
      body = Repeat::create(handTipTap(), 4);
      break;
    case 5: {
      place(m_pHandTip, 320, 460, Vec2(0, 1));
      ActionInterval* once = MoveTo::create(1.2f, layoutPoint(400, 170));
      body = Sequence::create({once, Place::create(layoutPoint(320, 460)), once->clone()});
      break;
    }
    default:
      return;
  }
  playHandTip(body);
}
