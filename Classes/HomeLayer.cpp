/*
 * Builds the title screen, keeps it locked while the logo drops, then routes taps by button tag.
 * initUI() puts the lock on first, and the callback at the end of the logo's fall takes it off and
 * starts the bobbing. onTouchUp() then leads to another screen, to the goodnight or to the gate,
 * which gets the next step as a callback. The back key goes its own way, through a dialog whose
 * answer returns to the click handlers.
 */
#include "HomeLayer.h"

#include "AdapterScreen.h"
#include "CFSystemFunction.h"
#include "Goodnight.h"
#include "GrownUpsGate.h"
#include "GrownUpsPanel.h"
#include "PlayLimit.h"
#include "SceneManager.h"
#include "SoundPlayer.h"
#include "SpokenText.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {
// Ten below the dialog, so a quit question asked while the screen is locked is still drawn above
// the lock.
constexpr int kLockZ = 32757;
constexpr int kDialogZ = 32767;
constexpr int kGoodnightZ = 19;  // over the table, under every button

struct Decor {
  const char* picture;
  float x, y;
  int z;
};
// The table picture, back to front.
const Decor kDecor[] = {
    {"drink.png", 112, 522, 0},  // the whole glass in sight, clear of the left edge
    {"home_plate.png", 321.5f, 280.5f, 1},
    {"sandwich.png", 314.5f, 355.5f, 2},
    {"tableware.png", 515, 134, 3},
};

// Stars over the sandwich, each twinkling on its own beat, so that one
// changes at a time and a frame redraws one star's box.
struct Star {
  float x, y, scale;
};
const Star kStars[] = {{408, 508, 1.0f},  {293, 398, 0.9f},  {240, 382, 0.6f},
                       {220, 362, 0.75f}, {143, 282, 0.65f}, {432, 292, 0.85f}};
constexpr float kTwinkleSeconds = 0.3f;  // each look of a star
}  // namespace

bool HomeLayer::init() {
  if (!BaseLayer::init()) return false;
  initUI();
  SoundPlayer::getInstance()->playBackGroundMusic("background.mp3");
  return true;
}

void HomeLayer::initUI() {
  AdapterScreen* adapter = AdapterScreen::getInstance();
  // Goes on before any button exists; startLogo() sees to its removal.
  addLockScreenLayer(kLockZ);

  m_pHomeBg = Sprite::create("home_bg.jpg");
  adapter->setExactPosition(m_pHomeBg, 320, 480);
  adapter->coverVisibleArea(m_pHomeBg);
  addChild(m_pHomeBg, 0);

  // Starts above the layout area and drops in.
  Sprite* logo = Sprite::create("home_logo.png");
  // The fall in startLogo() is 400 units, so the logo comes to rest at y 810. Change the two
  // together.
  adapter->setExactPosition(logo, 320, 1210);
  addChild(logo, 99);

  // A button that leads nowhere is not shown.
  if (CFSystemFunction().hasMoreGames())
    addButton("home_btn_more.png", kMoreTag, kBorderLeft, 30, 20);
  addButton("home_btn_play.png", kPlayTag, kBorderNone, 90, 100);
  addButton("home_btn_fav.png", kFavTag, kBorderRight, 30, 20);
  if (ToolSprite* grownUps = ToolSprite::create("grownups_btn.png")) {
    const Size& s = grownUps->getContentSize();
    // Half the picture plus 18 places the centre, which leaves a gap of 18 between the button and
    // the two borders.
    adapter->setExactPosition(grownUps, s.width / 2 + 18, s.height / 2 + 18, Vec2(0.5f, 0.5f),
                              kBorderRight, kBorderTop);
    grownUps->setTag(kGrownUpsTag);
    grownUps->setDelegate(this);
    grownUps->setShadeBtn(true);
    addChild(grownUps, 100);
  }

  for (const Decor& d : kDecor) {
    Sprite* sprite = Sprite::create(d.picture);
    adapter->setExactPosition(sprite, d.x, d.y);
    addChild(sprite, d.z);
  }
  const int stars = int(sizeof kStars / sizeof kStars[0]);
  for (int i = 0; i < stars; ++i) {
    Sprite* star = Sprite::create("flash_0.png");
    // All the stars share this picture, so if it fails for one there is no use trying the rest.
    if (!star) break;
    adapter->setExactPosition(star, kStars[i].x, kStars[i].y);
    star->setScale(kStars[i].scale);
    addChild(star, 4);
    // Spreads the starts over one look: with six stars the delays are 0, 0.05, 0.10 and so on to
    // 0.25 s. The sixth has started before the first changes at 0.3 s.
    startTwinkle(star, kTwinkleSeconds * float(i) / float(stars));
  }

  startLogo(logo);
}

void HomeLayer::addButton(const char* picture, int tag, BorderType horizontal, float bottomGap,
                          int z) {
  ToolSprite* button = ToolSprite::create(picture);
  if (!button) return;
  // Corner buttons keep 18 units to their side edge; play is centred.
  const Size& s = button->getContentSize();
  // The position is that of the centre, hence the half width: a corner button 100 wide gets x =
  // 68. The bottom gap is added to half the height in the same way.
  float x = horizontal == kBorderNone ? 320 : s.width / 2 + 18;
  AdapterScreen::getInstance()->setExactPosition(button, x, s.height / 2 + bottomGap,
                                                 Vec2(0.5f, 0.5f), horizontal, kBorderBottom);
  button->setTag(tag);
  button->setDelegate(this);
  button->setShadeBtn(true);
  addChild(button, z);
}

// Both paths end in the same callback after 0.2 + 1.0 s. It is the one place here that lifts the
// opening lock, so a path that skipped it would leave the buttons dead.
void HomeLayer::startLogo(Sprite* logo) {
  auto landed = CallFunc::create([this, logo] {
    removeLockScreenLayer();
    if (!logo) return;
    MoveBy* bob = MoveBy::create(0.95f, Vec2(0, 25));
    // Up 25 and back down by the reversed move, so the logo does not drift however long it
    // repeats.
    logo->runAction(RepeatForever::create(Sequence::create({bob, bob->reverse()})));
  });
  if (!logo) {
    // Without the logo picture the lock still comes off when it would have landed.
    runAction(Sequence::create({DelayTime::create(0.2f + 1.0f), landed}));
    return;
  }
  logo->runAction(Sequence::create(
      {DelayTime::create(0.2f), EaseBackOut::create(MoveBy::create(1.0f, Vec2(0, -400))), landed}));
}

// Each look lasts 0.3 s, so a full twinkle takes 0.6 s. The delayed start runs as an action of the
// star itself, so the captured pointer is used only while the star is there to run it.
void HomeLayer::startTwinkle(Sprite* star, float delay) {
  auto twinkle = [star] {
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithFile("flash_0.png");
    animation->addSpriteFrameWithFile("flash_1.png");
    animation->setDelayPerUnit(kTwinkleSeconds);
    if (Animate* animate = Animate::create(animation))
      star->runAction(RepeatForever::create(animate));
  };
  if (delay <= 0) return twinkle();
  star->runAction(Sequence::create({DelayTime::create(delay), CallFunc::create(twinkle)}));
}

void HomeLayer::onEnterTransitionDidFinish() { BaseLayer::onEnterTransitionDidFinish(); }

void HomeLayer::onTouchDown(ToolSprite*, Touch*) {}

void HomeLayer::onTouchUp(ToolSprite* sprite, Touch*) {
  switch (sprite->getTag()) {
    case kPlayTag:
      // The day's sandwiches are eaten: the kitchen stays closed.
      if (PlayLimit::isClosed()) {
        SoundPlayer::getInstance()->playEffect("all_button_sound.mp3");
        Goodnight::show(this, kGoodnightZ, Goodnight::kHomePlaces);
        break;
      }
      // Locked until the fade has replaced this screen.
      addLockScreenLayer(kLockZ);
      SoundPlayer::getInstance()->playEffect("play.mp3");
      leadOn([] { SceneManager::getInstance()->enterChooseBreadScene(); });
      break;
    case kMoreTag:
      SoundPlayer::getInstance()->playEffect("all_button_sound.mp3");
      // The work is passed in as a callback, so opening the gate does not itself show the other
      // games. The grown-ups' button does the same with its panel.
      GrownUpsGate::open(this, [] { CFSystemFunction().showMoreGame(); });
      break;
    case kGrownUpsTag:
      SoundPlayer::getInstance()->playEffect("all_button_sound.mp3");
      GrownUpsGate::open(this, [this] { GrownUpsPanel::open(this); });
      break;
    case kFavTag:
      SoundPlayer::getInstance()->playEffect("all_button_sound.mp3");
      leadOn([] { SceneManager::getInstance()->enterFavScene(); });
      break;
    default:
      break;
  }
}

void HomeLayer::onKeyReleased(KeyCode code, Event*) {
  // The flag keeps a second press from stacking another dialog on the first.
  if (code != KeyCode::KEY_BACK || m_bDialogShowing) return;
  m_bDialogShowing = true;
  // The dialog code is a plain number carried in a pointer; it must be compared or cast back,
  // never dereferenced.
  Dialog* dialog =
      Dialog::create(reinterpret_cast<void*>(intptr_t(kQuitDialog)), 2, kDialogPortrait, 0.7f, 0.3f,
                     true, Sprite::create("dialog/text_16.png"));
  dialog->setCallback(this);
  addChild(dialog, kDialogZ);
  SpokenText::speakDialog(dialog, nullptr, "dialog/text_16.png");
}

void HomeLayer::onNegativeClick(void* code) { BaseLayer::onNegativeClick(code); }

// Takes any yes as the answer to the quit question, since the code is not looked at. Another
// dialog on this screen would need telling apart here first.
void HomeLayer::onPositiveClick(void*) {
  m_bDialogShowing = false;
  CFSystemFunction system;
  // The session is closed before the director is told to end, while the app is still running.
  system.endSession();
  Director::getInstance()->end();
}
