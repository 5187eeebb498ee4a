/*
 * Runs the eating screen: the child bites a sandwich away by touch, empties a cup by holding it,
 * and can then eat again or send and keep a picture of the table. initUI stacks the layers and
 * fills them from the global choices for background, bread and cup. Bites report their progress to
 * getEatPercentageCallback and the cup ends in onDrinkEnd; whichever finishes last calls
 * addEatAgainBtn, which offers a new round or, on a closed day, the goodnight. Sharing draws the
 * table off screen under a touch lock, and dialog answers come back through onPositiveClick and
 * onNegativeClick.
 */
#include "EatLayer.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "AdapterScreen.h"
#include "BiteFromEdge.h"
#include "CFSystemFunction.h"
#include "Dialog.h"
#include "FavoriteManager.h"
#include "GameData.h"
#include "Goodnight.h"
#include "GrownUpsGate.h"
#include "Guest.h"
#include "PlayLimit.h"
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
#include "engine/events/Touch.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"
#include "utils/FileUtility.h"
#include "utils/Scribble/ScribbleNode.h"

using namespace engine;

namespace {

constexpr int kTopZ = 32767;
// Ten below kTopZ, so the lock covers the screen and its buttons while a dialog added at kTopZ
// still lies above it and can be answered.
constexpr int kShareLockZ = 32757;
constexpr int kGoodnightZ = 190;  // over the meal and the cup, under the buttons
const char* const kButtonSound = "all_button_sound.mp3";
const char* const kDrinkSound = "drink.mp3";
const char* const kSipKey = "sip";
// How far inside the edge a bite's centre stays, of the bite picture's
// smaller side: a little under half of the toothed rim hangs over the edge.
constexpr float kBiteInset = 0.2f;

// Cup types 2 and 3 are the tall glasses: a lower touch area, a shorter sip.
bool isTallCup(int cupType) { return cupType == 2 || cupType == 3; }

// Picks the number of the shade picture that bounds the liquid: cup 0 uses shade1.png, the two
// tall cups share shade3.png, and a type not listed gets shade4.png.
int shadeFor(int cupType) {
  switch (cupType) {
    case 0:
      return 1;
    case 1:
      return 2;
    case 2:
    case 3:
      return 3;
    default:
      return 4;
  }
}

// The middle in the node's own coordinates, for placing its children: a 200 x 300 node gives (100,
// 150).
Vec2 centreOf(Node* node) {
  const Size& s = node->getContentSize();
  return Vec2(s.width / 2, s.height / 2);
}

}  // namespace

bool EatLayer::init() {
  if (!BaseLayer::init()) return false;
  // Remembers which hand-off this screen was opened with; onExit gives the number back, so that
  // the drop concerns this meal's pictures.
  m_iHandOff = SandwichHandOff::getInstance()->generation();
  setNextBtnIsVisible(false, true);
  initUI();
  return true;
}

void EatLayer::initUI() {
  AdapterScreen* adapter = AdapterScreen::getInstance();
  m_pBtnLayer = Layer::create();
  m_pScribbleLayer = Layer::create();
  m_pPlateLayer = Layer::create();
  m_pDrinkLayer = Layer::create();
  // From back to front the z values run: background 0, guest 5, plate 10, sandwich 100, cup 150,
  // goodnight 190, buttons 200.
  addChild(m_pBtnLayer, 200);
  // The cup stands in front of the sandwich, where the child put it: never
  // hidden by a wide bread, and in the pictures that are sent and kept.
  addChild(m_pDrinkLayer, 150);
  addChild(m_pScribbleLayer, 100);
  addChild(m_pPlateLayer, 10);

  m_pBg = Sprite::create(g_iBgIndex == -1 ? std::string("dec_bg.jpg")
                                          : stringFormat("bg%d.jpg", g_iBgIndex));
  if (!m_pBg) m_pBg = Sprite::create();  // keeps the picture steps valid
  adapter->setExactPosition(m_pBg, 320, 480);
  adapter->coverVisibleArea(m_pBg);
  addChild(m_pBg, 0);

  // A sandwich served after the day's last one (back to the decoration and
  // on again) is not eaten: the goodnight is already there.
  const bool closed = PlayLimit::isClosed();
  if (!closed) addBanner();

  ToolSprite* back = addButton("public_btn_back.png", kTagBack);
  ToolSprite* album = addButton("public_btn_album.png", kTagAlbum);
  ToolSprite* email = addButton("public_btn_email.png", kTagEmail);
  ToolSprite* home = addButton("public_btn_home.png", kTagHome);
  ToolSprite* fav = addButton("public_btn_fav.png", kTagFavorite);
  // Half the button plus 18 leaves a gap of 18 to both edges: a 100 x 100 button gets its centre
  // 68 from each.
  auto corner = [](ToolSprite* b) {
    return Vec2(b->getContentSize().width / 2 + 18, b->getContentSize().height / 2 + 18);
  };
  if (back) {
    Vec2 p = corner(back);
    adapter->setExactPosition(back, p.x, p.y, Vec2(0.5f, 0.5f), kBorderLeft, kBorderTop);
  }
  if (album) {
    adapter->setExactPosition(album, 320, corner(album).y, Vec2(0.5f, 0.5f), kBorderNone,
                              kBorderTop);
  }
  if (home) {
    Vec2 p = corner(home);
    adapter->setExactPosition(home, p.x, p.y, Vec2(0.5f, 0.5f), kBorderRight, kBorderTop);
  }
  // The e-mail and favourite buttons sit halfway between their neighbours, so they can be placed
  // only after back, album and home have their positions.
  if (back && album && email)
    email->setPosition((album->getPositionX() + back->getPositionX()) / 2, back->getPositionY());
  if (back && album && home && fav)
    fav->setPosition((album->getPositionX() + home->getPositionX()) / 2, back->getPositionY());

  if (Sprite* plate = Sprite::create("dec/plate.png")) {
    adapter->setExactPosition(plate, 320, 420);
    m_pPlateLayer->addChild(plate, 1);
  }
  addGuest();

  // Without bread there is neither sandwich nor drink. The small node goes in before the main one,
  // because both use the same z and the later one is drawn on top.
  if (g_iBreadIndex != -1) {
    if (g_iCupType != -1) addDrink();
    addSmallScribbleNode();
    addScribbleNode();
  }
  initHandTip(Sprite::create("tips_hand.png"), 320, 480);
  countIdleFromTouches();
  if (closed) Goodnight::show(this, kGoodnightZ, Goodnight::kEatPlaces);
}

// What to do next: bite the sandwich; once it is eaten, hold the cup; with
// both done, eat again.
void EatLayer::onHandTipDue() {
  if (!m_pHandTip) return;
  Node* again = m_pBtnLayer->getChildByTag(kTagEatAgain);
  // One spot serves both cases: the sandwich is centred at (320, 480), and the eat-again button
  // comes to rest there too, as it starts at 1280 and moves down 800.
  if (!m_bEatFinished || again) {
    place(m_pHandTip, 320, 480, Vec2(0, 1));
    playHandTip(Repeat::create(handTipTap(), 3));
  } else if (m_pDrinkBtn && !m_bDrinkFinished) {
    const Size& s = m_pDrinkBtn->getContentSize();
    // The cup's place is found in world coordinates; taking off g_oOffset turns it into the layout
    // coordinates used for the fixed spot above.
    Vec2 at = m_pDrinkBtn->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)) - g_oOffset;
    place(m_pHandTip, at.x, at.y, Vec2(0, 1));
    playHandTip(handTipHold());
  } else {
    // Nothing to point at just now, for example while the goodnight stands in place of the button,
    // so the tip only waits for another turn.
    rearmHandTip();
  }
}

// Creates a top button without placing it; a missing picture gives null, which initUI checks
// before each use.
ToolSprite* EatLayer::addButton(const std::string& picture, int tag) {
  ToolSprite* button = ToolSprite::create(picture);
  if (!button) return nullptr;
  button->setTag(tag);
  button->setDelegate(this);
  button->setScaleBtn(true);
  button->setShadeBtn(true);
  m_pBtnLayer->addChild(button, kTopZ);
  return button;
}

void EatLayer::addBanner() {
  Sprite* banner = Sprite::create("text_4.png");
  if (!banner) return;
  AdapterScreen::getInstance()->setExactPosition(banner, 1220, 750);
  m_pBtnLayer->addChild(banner);
  // The swish runs as a separate sequence because it sounds at 0.65 s, just after the slide has
  // begun at 0.6 s.
  banner->runAction(Sequence::create({
      DelayTime::create(0.65f),
      CallFunc::create([] { SoundPlayer::getInstance()->playEffect("note_swish.mp3"); }),
  }));
  // Slides from x 1220 to 320, rests for 3 s and leaves to -580. The banner removes itself after
  // 0.6 + 0.55 + 3 + 1.2 = 5.35 s.
  banner->runAction(Sequence::create({
      DelayTime::create(0.6f),
      EaseSineIn::create(MoveBy::create(0.55f, Vec2(-900, 0))),
      DelayTime::create(3.0f),
      EaseSineOut::create(MoveBy::create(1.2f, Vec2(-900, 0))),
      RemoveSelf::create(),
  }));
  // The delay comes to 1.15 s, the moment the banner stops in the middle.
  SpokenText::speak(banner, "text_4.png", 0.6f + 0.55f);
}

// Behind the plate, its head above the sandwich; every bite that reaches
// the sandwich (a touch no button took) it shares.
void EatLayer::addGuest() {
  m_pGuest = Guest::create();
  if (!m_pGuest) return;
  m_pGuest->setScale(0.7f);
  AdapterScreen::getInstance()->setExactPosition(m_pGuest, 500, 745);
  addChild(m_pGuest, 5);
  // The tagged node is looked up at every touch, since eatAgain replaces it; without a sandwich on
  // the plate the guest does not munch.
  m_pGuest->onTouchBeside = [this] {
    if (m_pScribbleLayer->getChildByTag(kTagScribble)) m_pGuest->munch();
  };
}

// ---- the meal

MyScribbleTouchNode* EatLayer::makeScribbleNode(const std::string& picture,
                                                const std::string& mask) {
  // Builds one layer of the sandwich: the picture is first painted whole onto a canvas of the
  // visible size, then the brush is switched to the bite mask, which erases. Painting has to come
  // before the move to the table and before touches are enabled.
  MyScribbleTouchNode* node =
      MyScribbleTouchNode::create(int(m_oVisibleSize.width), int(m_oVisibleSize.height));
  if (!node) return nullptr;
  node->getScribble()->antiAliasing(node->getCanvas());
  // A picture handed over in memory is preferred, together with the facts that came with it; the
  // stored file is the fallback.
  if (const SandwichHandOff::Picture* handed = SandwichHandOff::getInstance()->picture(picture)) {
    node->useTarget(handed->texture.get(), handed->facts);
    node->useBrush(handed->texture.get(), Scribble::Paint);
  } else {
    std::string path = FileUtility::getStoragePath() + picture;
    // The decoration screen rewrites the file each time: never use a cached copy.
    TextureCache::getInstance()->removeTextureForKey(path);
    node->useTarget(path);
    node->useBrush(path, Scribble::Paint);
  }
  node->paint(Vec2(0, 0));  // still at the origin: the whole picture, centred
  AdapterScreen::getInstance()->setExactPosition(node, 320, 480);
  node->enable();
  // From here on a stamp removes the mask's shape from the picture instead of adding to it.
  node->useBrush(mask, Scribble::Erase);
  node->enableTouchMoved(false);
  node->m_stampAt = [this](Touch* touch) { return biteAt(touch); };
  return node;
}

// Moves a touch to the place where the bite should land, measured against what is left of the
// upper picture. If that picture or its brush isn't there, the bite stays under the finger.
Vec2 EatLayer::biteAt(Touch* touch) {
  const Vec2 finger = touch->getLocation();
  const unsigned frame = Director::getInstance()->getTotalFrames();
  // Both sandwich layers ask about the same touch. Repeating the first answer within the frame
  // keeps their bites in one place, even when the first stamp has already changed what is left.
  if (m_oLastBite.touch == touch && m_oLastBite.frame == frame && m_oLastBite.from == finger)
    return m_oLastBite.to;
  Vec2 bite = finger;
  auto* upper = dynamic_cast<MyScribbleTouchNode*>(m_pScribbleLayer->getChildByTag(kTagScribble));
  const engine::Image* left = upper ? upper->leftNow() : nullptr;
  Sprite* brush = upper ? upper->getScribble()->getBrush() : nullptr;
  if (left && brush) {
    Sprite* canvas = upper->getCanvas()->getSprite();
    const Size& b = brush->getContentSize();
    // The search works in the canvas sprite's coordinates, so the finger is converted on the way
    // in and the result on the way out. For a 100 x 80 brush the inset is 0.2 x 80 = 16.
    Vec2 at = biteFromEdge(*left, canvas->convertToNodeSpace(finger),
                           kBiteInset * std::min(b.width, b.height));
    bite = canvas->convertToWorldSpace(at);
  }
  m_oLastBite = {touch, frame, finger, bite};
  return bite;
}

// The lower layer is bitten with its own smaller mask. It has no tag and no progress callback, so
// it doesn't count towards the eaten share.
void EatLayer::addSmallScribbleNode() {
  if (MyScribbleTouchNode* node = makeScribbleNode("plattery_h.png", "eat_mask_small.png"))
    m_pScribbleLayer->addChild(node, 2);
}

void EatLayer::addScribbleNode() {
  MyScribbleTouchNode* node = makeScribbleNode("plattery.png", "eat_mask.png");
  if (!node) return;
  // The tag is how biteAt, the guest and the progress callback find this node, so it must stay
  // unique in the layer.
  m_pScribbleLayer->addChild(node, 2, kTagScribble);
  node->m_percentCallback = [this](float share) { getEatPercentageCallback(share); };
}

void EatLayer::getEatPercentageCallback(float share) {
  logDebug("ft================%f", share);
  // Below the threshold nothing happens. Once it is reached the measuring is stopped, so that one
  // sandwich is counted once.
  if (share < kEatenShare) return;
  if (auto* node =
          dynamic_cast<MyScribbleTouchNode*>(m_pScribbleLayer->getChildByTag(kTagScribble)))
    node->stopPercentSchedule();
  m_bEatFinished = true;
  // Must come before addEatAgainBtn, which asks PlayLimit whether this sandwich was the day's
  // last.
  PlayLimit::countEaten();  // the plate is empty: one sandwich of the day's
  // With a drink still in the cup nothing is offered yet; onDrinkEnd then adds the button.
  if (g_iCupType == -1 || m_bDrinkFinished) addEatAgainBtn();
}

// ---- the drink

void EatLayer::addDrink() {
  const int t = g_iCupType;
  m_pDrinkHolder = Sprite::create("dec_temp.png");
  if (!m_pDrinkHolder) m_pDrinkHolder = Sprite::create();
  m_pDrinkHolder->setPosition(g_fDrinkX, g_fDrinkY);
  m_pDrinkLayer->addChild(m_pDrinkHolder);
  // A rebuilt cup must not leave pointers to the nodes that went with the old holder, and the
  // early return below would otherwise keep them.
  m_pDrink = nullptr;
  m_pDrinkBtn = nullptr;

  Sprite* cup = Sprite::create(stringFormat("cup%d.png", t));
  if (!cup) return;
  cup->setPosition(centreOf(m_pDrinkHolder));
  cup->setScale(kCupScale);
  m_pDrinkHolder->addChild(cup);

  Sprite* shade = Sprite::create(stringFormat("shade%d.png", shadeFor(t)));
  // The shade picture is the stencil: the liquid is a child of the clip, so moving it down makes
  // the level sink inside the cup's outline.
  ClippingNode* clip = shade ? ClippingNode::create(shade) : ClippingNode::create();
  if (shade) shade->setPosition(centreOf(cup));
  clip->setTag(kTagClipping);
  clip->setContentSize(cup->getContentSize());
  clip->setInverted(false);
  clip->setAlphaThreshold(0);
  clip->setAnchorPoint(Vec2(0.5f, 0.5f));
  clip->setIgnoreAnchorPointForPosition(false);
  clip->setPosition(centreOf(cup));
  cup->addChild(clip);

  m_pDrink = Sprite::create(stringFormat("drink%d.png", g_iJuiceIndex));
  if (m_pDrink) {
    m_pDrink->setPosition(centreOf(cup));
    clip->addChild(m_pDrink);
  }

  m_pDrinkBtn = ToolSprite::create("drinkTemp.png");
  if (m_pDrinkBtn) {
    m_pDrinkBtn->setTag(kTagDrink);
    m_pDrinkBtn->setDelegate(this);
    m_pDrinkBtn->setAnchorPoint(Vec2(0.5f, 1.0f));
    const Size& c = cup->getContentSize();
    // The touch area hangs from its top edge. In a cup 400 high that edge lies at 300 for a tall
    // cup and at 405 for the others.
    m_pDrinkBtn->setPosition(c.width / 2, isTallCup(t) ? c.height - 100 : c.height + 5);
    cup->addChild(m_pDrinkBtn);
  }

  // The front picture goes over the cup and its liquid, at the same place and scale as the cup so
  // that the two line up.
  if (Sprite* front = Sprite::create(stringFormat("cup%d_h.png", t))) {
    front->setPosition(centreOf(m_pDrinkHolder));
    front->setScale(kCupScale);
    m_pDrinkHolder->addChild(front, 20);
  }
}

void EatLayer::startDrinkSound() {
  // A second loop would overwrite the stored id, and the first could then no longer be stopped.
  if (m_bDrinkSoundPlaying) return;
  m_iDrinkSoundId = SoundPlayer::getInstance()->playEffectLoop(kDrinkSound);
  m_bDrinkSoundPlaying = true;
}

void EatLayer::stopDrinkSound() {
  if (!m_bDrinkSoundPlaying) return;
  SoundPlayer::getInstance()->stopEffectLoop(m_iDrinkSoundId);
  m_bDrinkSoundPlaying = false;
}

// Starts the liquid's one long movement. It is run once for each filling; later touches merely
// pause and resume it.
void EatLayer::drinkCallback() {
  if (!m_pDrink) {
    onDrinkEnd();  // no liquid could be shown: the cup counts as empty
    return;
  }
  startDrinkSound();
  // Over the 4 s the level sinks 55 units a second in a tall cup and 80 in the others, counting
  // only the time it isn't paused.
  float drop = isTallCup(g_iCupType) ? -220.0f : -320.0f;
  m_pDrink->runAction(Sequence::create({
      MoveBy::create(4.0f, Vec2(0, drop)),
      CallFunc::create([this] { onDrinkEnd(); }),
  }));
}

void EatLayer::onDrinkEnd() {
  m_bDrinkFinished = true;
  unschedule(kSipKey);
  // The empty cup takes no more touches, so the finished movement can't be started again.
  if (m_pDrinkBtn) m_pDrinkBtn->setSpriteEnabled(false);
  stopDrinkSound();
  if (m_bEatFinished) addEatAgainBtn();
}

// A lifted finger stops the drink once its sip is down.
void EatLayer::onTouchUpDrink() {
  // Lifting early only clears the mark; sipStep then stops the drink when the rest of the sip has
  // run out.
  m_bDrinkHeld = false;
  if (m_fSipLeft <= 0) pauseDrink();
}

// Runs every frame while drinking. If the finger lifts with 0.2 s of the sip left, the liquid
// sinks for that long and then stops; a finger still down keeps it going past the end of the sip.
void EatLayer::sipStep(float dt) {
  m_fSipLeft -= dt;
  if (!m_bDrinkHeld && m_fSipLeft <= 0) pauseDrink();
}

// The movement is paused, not removed, so the next touch goes on from the same level.
void EatLayer::pauseDrink() {
  unschedule(kSipKey);
  stopDrinkSound();
  if (m_pDrink) m_pDrink->pause();
}

void EatLayer::addEatAgainBtn() {
  // The day's last sandwich: no new one, a goodnight (the top buttons stay).
  if (PlayLimit::isClosed()) {
    if (m_pGuest) m_pGuest->wave();
    Goodnight::show(this, kGoodnightZ, Goodnight::kEatPlaces);
    return;
  }
  if (m_pGuest) m_pGuest->cheer();  // the plate is empty
  ToolSprite* button = ToolSprite::create("public_eat_again.png");
  if (!button) return;
  button->setTag(kTagEatAgain);
  button->setDelegate(this);
  button->setScaleBtn(true);
  button->setShadeBtn(true);
  AdapterScreen::getInstance()->setExactPosition(button, 320, 1280);
  m_pBtnLayer->addChild(button);
  // Disabled until the slide ends, because a touch stops all of the button's actions and would
  // leave it stuck halfway.
  button->setSpriteEnabled(false);
  button->runAction(Sequence::create({
      EaseExponentialOut::create(MoveBy::create(0.8f, Vec2(0, -800))),
      CallFunc::create([button] {
        button->setSpriteEnabled(true);
        ScaleBy* grow = ScaleBy::create(1.25f, 1.15f);
        // Growing by 1.15 and shrinking back take 1.25 s each, so the pulse repeats every 2.5 s
        // without drifting in size.
        button->runAction(RepeatForever::create(Sequence::create({grow, grow->reverse()})));
      }),
  }));
}

// Resets the round: the old sandwich and cup are removed before the new ones are built, so that
// lookups by tag find the new node, and the three flags return to their starting state.
void EatLayer::eatAgain(ToolSprite* button) {
  SoundPlayer::getInstance()->playEffect(kButtonSound);
  // Keeps a second tap from restarting the meal while the button slides away.
  button->setSpriteEnabled(false);
  m_pScribbleLayer->removeAllChildrenWithCleanup(true);
  m_bEatFinished = false;
  m_bDrinkFinished = false;
  m_bDrinkStarted = false;
  if (g_iCupType != -1) {
    stopDrinkSound();
    if (m_pDrinkHolder) m_pDrinkHolder->removeFromParentAndCleanup(true);
    m_pDrinkHolder = nullptr;
    addDrink();
  }
  addSmallScribbleNode();
  addScribbleNode();
  button->runAction(Sequence::create({
      EaseExponentialIn::create(MoveBy::create(0.6f, Vec2(0, -800))),
      RemoveSelf::create(),
  }));
}

// ---- lifecycle

void EatLayer::onEnter() {
  BaseLayer::onEnter();
  // Coming back to the screen, no finger counts as holding the cup, so the liquid waits for the
  // next touch.
  m_bDrinkHeld = false;
  if (m_pDrink) pauseDrink();
}

void EatLayer::onEnterTransitionDidFinish() {
  BaseLayer::onEnterTransitionDidFinish();
  if (g_iBreadIndex == -1) return;
  // When the goodnight is up the guest waves, and no hand tip is scheduled, as there is nothing
  // left to do.
  if (getChildByTag(Goodnight::kTag)) {
    if (m_pGuest) m_pGuest->wave();
    return;
  }
  scheduleHandTip();
  if (m_pGuest) m_pGuest->leanIn();  // the meal has come
}

// The meal's pictures go with the screen: the next decoration would find
// them still held otherwise, and two sandwiches would share the memory.
void EatLayer::onExit() {
  // The sound loops until told otherwise, so leaving in the middle of a sip has to end it.
  stopDrinkSound();
  SandwichHandOff::getInstance()->dropIfCurrent(m_iHandOff);
  BaseLayer::onExit();
}

// ---- buttons

void EatLayer::onTouchDown(ToolSprite* sprite, Touch* /*touch*/) {
  switch (sprite->getTag()) {
    case kTagEatAgain:
      // Ends the pulse and restores the plain size, so the button doesn't slide away later at a
      // chance scale.
      sprite->stopAllActions();
      sprite->setScale(1.0f);
      break;
    case kTagDrink:
      if (m_bDrinkFinished) break;
      m_bDrinkHeld = true;
      m_fSipLeft = kSipSeconds;
      if (m_pGuest) m_pGuest->slurp();
      // Scheduled before drinkCallback on purpose: without a liquid picture that call ends the
      // drink at once, and onDrinkEnd can then remove this timer again.
      schedule([this](float dt) { sipStep(dt); }, 0, kSipKey);
      if (!m_bDrinkStarted) {
        m_bDrinkStarted = true;
        drinkCallback();
      } else {
        startDrinkSound();
        if (m_pDrink) m_pDrink->resume();
      }
      break;
    default:
      break;
  }
}

void EatLayer::onTouchUp(ToolSprite* sprite, Touch* /*touch*/) {
  switch (sprite->getTag()) {
    case kTagBack:
      SoundPlayer::getInstance()->playEffect("previous.mp3");
      // The lock goes on first, so no other button can be pressed while the screen is being left.
      addLockScreenLayer(kTopZ);
      g_bEatSoundPlaying = false;
      leadOn([] { SceneManager::getInstance()->popScene(); });
      break;
    // Nothing leaves the game before a grown-up has answered the gate.
    case kTagEmail:
      SoundPlayer::getInstance()->playEffect(kButtonSound);
      GrownUpsGate::open(this, [this, sprite] { sendEmail(sprite); });
      break;
    case kTagAlbum:
      SoundPlayer::getInstance()->playEffect(kButtonSound);
      GrownUpsGate::open(this, [this] { saveToAlbum(); });
      break;
    case kTagFavorite:
      // The flag admits one dialog at a time, and it is set before the dialog is built.
      if (m_bDialogShowing) break;
      SoundPlayer::getInstance()->playEffect(kButtonSound);
      m_bDialogShowing = true;
      showDialog(kDialogFavorite, 2, "dialog/text_6.png", "dialog/text_2.png");
      break;
    case kTagHome:
      if (m_bDialogShowing) break;
      SoundPlayer::getInstance()->playEffect(kButtonSound);
      m_bDialogShowing = true;
      showDialog(kDialogBackHome, 2, "dialog/text_4.png", "dialog/text_0.png");
      break;
    case kTagEatAgain:
      eatAgain(sprite);
      break;
    case kTagDrink:
      onTouchUpDrink();
      break;
    default:
      break;
  }
}

// Opens a dialog whose text is a picture, which makes the two size ratios irrelevant here. The
// code travels as a pointer-sized number and is compared again in the answer methods.
void EatLayer::showDialog(int code, int buttons, const char* content, const char* title) {
  Dialog* dialog = Dialog::create(reinterpret_cast<void*>(intptr_t(code)), buttons, kDialogPortrait,
                                  0.7f, 0.3f, true, Sprite::create(content));
  if (!dialog) return;
  dialog->setCallback(this);
  if (title) dialog->setTitle(title);
  addChild(dialog, kTopZ);
  SpokenText::speakDialog(dialog, title, content);
}

// ---- sharing

void EatLayer::lockForSharing() {
  // The flag pairs each lock with one unlock: repeated calls add no second layer, and
  // unlockSharing does nothing when no lock is on.
  if (m_bShareLocked) return;
  addLockScreenLayer(kShareLockZ);
  m_bShareLocked = true;
}

void EatLayer::unlockSharing() {
  if (!m_bShareLocked) return;
  removeLockScreenLayer();
  m_bShareLocked = false;
}

// Draws the table into a texture from back to front. The guest, the buttons and any dialog are not
// among the parts, so they don't appear in the picture.
RenderTexture* EatLayer::renderScreen(int width, int height, bool layoutArea) {
  // The stencil buffer is needed because the liquid is cut to shape by a clipping node.
  RenderTexture* canvas = RenderTexture::create(width, height, PixelFormat::RGBA8888,
                                                DepthStencilFormat::Depth24Stencil8);
  if (!canvas) return nullptr;
  Node* parts[] = {m_pBg, m_pPlateLayer, m_pScribbleLayer, m_pDrinkLayer};
  if (layoutArea)
    for (Node* n : parts) n->setPosition(n->getPosition() - g_oOffset);
  canvas->begin();
  for (Node* n : parts) canvas->drawNode(n);
  canvas->end();
  Renderer::getInstance()->flush();
  canvas->setAntiAlias();
  if (layoutArea)
    for (Node* n : parts) n->setPosition(n->getPosition() + g_oOffset);
  return canvas;
}

// The caller owns the returned image; null means the canvas could not be made.
Image* EatLayer::screenImage() {
  RenderTexture* canvas =
      renderScreen(int(m_oVisibleSize.width), int(m_oVisibleSize.height), false);
  return canvas ? canvas->newImage() : nullptr;
}

void EatLayer::sendEmail(ToolSprite*) {
  lockForSharing();
  CFSystemFunction system;
  // Emptied first, so that a note found in emailSent comes from this sending and not from an
  // earlier one.
  CFSystemFunction::setShareNote("");
  std::string dir = system.getSDCardPath();
  if (dir.empty()) {
    // Never fall back to the file-system root.
    log("EatLayer: no storage path for the e-mail picture; nothing sent");
    emailSent(false);
    return;
  }
  // Beside the album copies: the mail program reads it after this returns.
  dir += "/Plattery";
  FileUtility::createDirectory(dir);
  // The picture must be on storage before the mail call, which receives only its path. A missing
  // image and a failed write end the same way, with a failure notice.
  std::unique_ptr<Image> image(screenImage());
  std::string path = dir + "/Plattery.png";
  if (!image || !image->saveToFile(path, false)) {
    log("EatLayer: the e-mail picture could not be written to %s; nothing sent", path.c_str());
    emailSent(false);
    return;
  }
  // The notice waits for the platform's word on where the e-mail went; the
  // screen stays alive until then.
  RefPtr<EatLayer> self(this);
  system.sendEmailAndFilePic(
      "Check out the Plattery",
      "Look at the sandwich we made in Plattery, the cooking game! The picture is attached.", path,
      [self] { self->emailSent(true); });
}

void EatLayer::emailSent(bool written) {
  const std::string note = CFSystemFunction::getShareNote();
  // A notice appears for a failure or when there is a note to show, provided that no other dialog
  // is open and the screen is running. A written picture with an empty note passes silently.
  if ((!note.empty() || !written) && !m_bDialogShowing && isRunning()) {
    m_bDialogShowing = true;  // closing the notice lifts the lock
    if (written)
      showNotice(note);
    else
      showDialog(kDialogInfo, 1, "dialog/text_10.png", nullptr);  // the child asked to send it
    return;
  }
  // With no notice to close, the lock has to be lifted here.
  scheduleOnce([this](float) { unlockSharing(); }, 0.1f, "unlockSharing");
}

// Shows free text under a single OK button. Its kDialogInfo code makes the answer lift the sharing
// lock.
void EatLayer::showNotice(const std::string& text) {
  Dialog* dialog = Dialog::create(reinterpret_cast<void*>(intptr_t(kDialogInfo)), 1,
                                  kDialogPortrait, 0.8f, 0.5f, false, nullptr);
  if (!dialog) return;
  dialog->setContentText(text);
  dialog->setContentTextColor(Color3B(110, 60, 20));                    // dark on the box's cream
  if (Label* label = dialog->getContentLabel()) label->setScale(0.8f);  // room for a path
  dialog->setCallback(this);
  addChild(dialog, kTopZ);
}

void EatLayer::saveToAlbum() {
  lockForSharing();
  // The image is freed when this method returns; the callback receives the result alone.
  std::unique_ptr<Image> image(screenImage());
  CFSystemFunction().saveToAlbum(
      image.get(), [this](bool ok) { saveToAlbumCallback(ok); }, "Plattery");
}

// Drawn now, read back in the next frame (the GPU draws it meanwhile), kept
// on the storage worker; the notice comes once that is done, and the screen
// stays alive until then.
void EatLayer::saveFavorite() {
  // Uses the fixed favourite size and the layout area, so the kept picture doesn't depend on the
  // shape of the device's screen.
  RefPtr<RenderTexture> canvas(
      renderScreen(FavoriteManager::kPictureWidth, FavoriteManager::kPictureHeight, true));
  if (!canvas) {
    addFavoriteCallback(false);
    return;
  }
  scheduleOnce(
      [this, canvas](float) {
        // The scheduled step holds the canvas until the next frame; from here the saving callback
        // also holds the screen, which may be closed before the worker is done.
        RefPtr<EatLayer> self(this);
        FavoriteManager::getInstance()->saveToFavorite(
            canvas.get(), [self](bool ok) { self->addFavoriteCallback(ok); }, "plattery");
      },
      0, "saveFavorite");
}

// ---- dialog answers

void EatLayer::onPositiveClick(void* code) {
  BaseLayer::onPositiveClick(code);
  // Keeping a favourite is the one positive answer with a step of its own here; other codes are
  // left to BaseLayer.
  if (intptr_t(code) == kDialogFavorite) saveFavorite();
}

void EatLayer::onNegativeClick(void* code) {
  BaseLayer::onNegativeClick(code);
  // Info dialogs have one button, which reports as negative, so this is where the lock ends. After
  // a favourite there was no lock and the call does nothing.
  if (intptr_t(code) == kDialogInfo) unlockSharing();
}

void EatLayer::addFavoriteCallback(bool ok) {
  // The saving callback keeps the object alive after the screen is left, so it has to check that
  // it is still running before it opens a dialog.
  if (m_bDialogShowing || !isRunning()) return;
  m_bDialogShowing = true;
  // A failed save must not be reported as kept.
  showDialog(kDialogInfo, 1, ok ? "dialog/text_8.png" : "dialog/text_10.png", nullptr);
}

void EatLayer::saveToAlbumCallback(bool ok) {
  if (m_bDialogShowing) return;
  m_bDialogShowing = true;
  SoundPlayer::getInstance()->playEffect(kButtonSound);
  const std::string note = CFSystemFunction::getShareNote();
  // The note is shown only after a success; a success without a note and a failure each get a
  // fixed picture.
  if (ok && !note.empty())
    showNotice(note);  // where the grown-up finds the picture
  else
    showDialog(kDialogInfo, 1, ok ? "dialog/text_7.png" : "dialog/text_10.png", nullptr);
}
