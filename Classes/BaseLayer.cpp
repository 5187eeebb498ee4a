/*
 * Gives a screen its next button, back-key handling, touch lock and dialog answers. Initialisation
 * copies the director's sizes, builds the button and registers the key listener. After that, a
 * button press ends in onNextCallback, and the back key opens a yes/no dialog whose answer returns
 * through onPositiveClick or onNegativeClick. m_bDialogShowing ties the parts together: it keeps a
 * second base dialog from opening and makes leadOn hold a screen change until an answer has
 * cleared it.
 */
#include "BaseLayer.h"

#include "AdapterScreen.h"
#include "GameData.h"
#include "GrownUpsGate.h"
#include "LockScreenLayer.h"
#include "SceneManager.h"
#include "SoundPlayer.h"
#include "SpokenText.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/renderer/TextureCache.h"
#include "utils/ToolSprite.h"

using namespace engine;

namespace {
// The back key leaves an open grown-ups' gate, as its back arrow does,
// before the screen itself hears the key.
bool closeGrownUpsGate(Node* screen) {
  // Just the direct children are searched, and the loop ends at the first gate, so the list is not
  // walked on after close().
  for (Node* child : screen->getChildren()) {
    if (auto* gate = dynamic_cast<GrownUpsGate*>(child)) {
      gate->close();
      return true;
    }
  }
  return false;
}

// Below kTopZ, so that dialogs, the stars and the lock put up on going home lie over the button.
constexpr int kNextButtonZ = 32747;
constexpr int kTopZ = 32767;
// Parked 105 units beyond the right edge; shown 18 from the corner.
constexpr float kParkedX = -105;
constexpr float kShownX = 18;
constexpr float kEdgeY = 18;
}  // namespace

BaseLayer::~BaseLayer() = default;

bool BaseLayer::init() {
  if (!Layer::init()) return false;
  return initNecessary();
}

bool BaseLayer::initNecessary() {
  Director* director = Director::getInstance();
  m_oVisibleOrigin = director->getVisibleOrigin();
  m_oVisibleSize = director->getVisibleSize();
  m_oWinSize = director->getWinSize();
  BaseLayer::initUI();
  registEvent();
  return true;
}

void BaseLayer::initUI() {
  m_pNextButton = Button::create("public_btn_next.png", "", "", Widget::TextureResType::LOCAL);
  // Without its picture the screen runs on with no button, which is why the methods that use the
  // button test for null.
  if (!m_pNextButton) return;
  AdapterScreen::getInstance()->setExactPosition(m_pNextButton, kParkedX, kEdgeY, Vec2(1, 1),
                                                 kBorderRight, kBorderTop);
  m_pNextButton->setTag(kNextButtonTag);
  addChild(m_pNextButton, kNextButtonZ);
  m_pNextButton->addTouchEventListener(
      [this](Ref* sender, Widget::TouchEventType type) { onButtontouchCallback(sender, type); });
  m_pNextButton->setVisible(false);
}

void BaseLayer::registEvent() {
  auto* keys = EventListenerKeyboard::create();
  // The gate is tried before the virtual call, so a screen's own onKeyReleased does not hear a
  // back key that closed one.
  keys->onKeyReleased = [this](KeyCode code, Event* event) {
    if (code == KeyCode::KEY_BACK && closeGrownUpsGate(this)) return;
    onKeyReleased(code, event);
  };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void BaseLayer::onEnter() {
  Layer::onEnter();
  TextureCache::getInstance()->removeUnusedTextures();
}

void BaseLayer::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  // The fade holds the screen before until its last frame: without this its
  // pictures would stay until the next screen comes.
  scheduleOnce([](float) { TextureCache::getInstance()->removeUnusedTextures(); }, 0,
               "base.dropLeftTextures");
}

void BaseLayer::onNextCallback() {}

bool BaseLayer::getNextBtnVisible() const { return m_pNextButton && m_pNextButton->isVisible(); }

// This is the live touch state, switched off by a slide-in and by a press; m_bNextBtnEnabled keeps
// what the screen asked for.
bool BaseLayer::getNextBtnEnabled() const {
  return m_pNextButton && m_pNextButton->isTouchEnabled();
}

void BaseLayer::setNextBtnIsEnabled(bool enabled) {
  m_bNextBtnEnabled = enabled;
  if (m_pNextButton) m_pNextButton->setTouchEnabled(enabled);
}

void BaseLayer::setNextBtnIsVisible(bool visible, bool animate) {
  if (!m_pNextButton) return;
  AdapterScreen* adapter = AdapterScreen::getInstance();
  if (!visible) {
    m_pNextButton->setVisible(false);
    adapter->setExactPosition(m_pNextButton, kParkedX, kEdgeY, Vec2(1, 1), kBorderRight,
                              kBorderTop);
    return;
  }
  if (!animate) {
    adapter->setExactPosition(m_pNextButton, kShownX, kEdgeY, Vec2(1, 1), kBorderRight, kBorderTop);
    m_pNextButton->setVisible(true);
    return;
  }
  // Touch is off while the button slides in, unless setNextBtnIsEnabled(true) is called meanwhile.
  // The callback reads the flag when the slide ends, so the latest request holds.
  m_pNextButton->setTouchEnabled(false);
  m_pNextButton->setVisible(true);
  m_pNextButton->runAction(Sequence::create({
      EaseExponentialOut::create(MoveBy::create(1.0f, Vec2(kParkedX - kShownX, 0))),
      CallFunc::create([this] { m_pNextButton->setTouchEnabled(m_bNextBtnEnabled); }),
  }));
}

void BaseLayer::onButtontouchCallback(Ref* /*sender*/, Widget::TouchEventType type) {
  if (!m_pNextButton) return;
  switch (type) {
    case Widget::TouchEventType::BEGAN:
      m_pNextButton->setColor(pressedColor(m_pNextButton->getColor()));
      break;
    case Widget::TouchEventType::ENDED:
      m_pNextButton->setTouchEnabled(false);  // one press per showing
      m_pNextButton->setColor(releasedColor(m_pNextButton->getColor()));
      SoundPlayer::getInstance()->playEffect("next.mp3");
      // Comes after touch is switched off, so a screen may switch it on again in here.
      onNextCallback();
      break;
    case Widget::TouchEventType::CANCELED:
      m_pNextButton->setColor(releasedColor(m_pNextButton->getColor()));
      break;
    case Widget::TouchEventType::MOVED:
      break;
  }
}

void BaseLayer::addLockScreenLayer(int zOrder) {
  // A second call is dropped whole, its zOrder too: the lock stays at the height of the first.
  if (m_bLocked) return;
  m_bLocked = true;
  m_pLockScreenLayer = LockScreenLayer::create(Color4B(0, 0, 0, 0));
  addChild(m_pLockScreenLayer, zOrder);
}

void BaseLayer::removeLockScreenLayer() {
  if (!m_bLocked) return;
  m_bLocked = false;
  if (m_pLockScreenLayer) {
    m_pLockScreenLayer->removeFromParentAndCleanup(true);
    m_pLockScreenLayer = nullptr;
  }
}

void BaseLayer::slideTitle(Sprite* title, float delay) {
  title->runAction(Sequence::create({
      DelayTime::create(delay + 0.05f),
      CallFunc::create([] { SoundPlayer::getInstance()->playEffect("note_swish.mp3"); }),
  }));
  // With a delay of 1 the title is in place at 1.35 s, leaves at 5.35 s and is gone at 6.55 s. The
  // sound has a sequence of its own, running alongside, and comes at 1.05 s.
  title->runAction(Sequence::create({
      DelayTime::create(delay),
      EaseSineIn::create(MoveBy::create(kTitleLands, Vec2(-650, 0))),
      DelayTime::create(4.0f),
      EaseSineOut::create(MoveBy::create(1.2f, Vec2(-650, 0))),
      RemoveSelf::create(),
  }));
}

void BaseLayer::onKeyReleased(KeyCode code, Event* /*event*/) {
  if (m_bIgnoreBackKey || code != KeyCode::KEY_BACK) return;
  openBackHomeDialog(this);
}

void BaseLayer::openBackHomeDialog(Node* parent) {
  if (m_bDialogShowing) return;
  // The code travels as an integer inside a pointer value and is cast back in onPositiveClick; it
  // must not be dereferenced.
  Dialog* dialog = Dialog::create(reinterpret_cast<void*>(kDialogBackHome), 2, kDialogPortrait,
                                  0.7f, 0.3f, true, Sprite::create(backHomeQuestion()));
  if (!dialog) return;
  // Set once the dialog exists: were it set before a failed create, no answer would come to clear
  // it, and leadOn would go on holding changes.
  m_bDialogShowing = true;
  dialog->setCallback(this);
  dialog->setTitle("dialog/text_0.png");
  parent->addChild(dialog, kTopZ);
  SpokenText::speakDialog(dialog, "dialog/text_0.png", backHomeQuestion());
}

void BaseLayer::celebrate(Node* parent) {
  SoundPlayer::getInstance()->playEffect("pass.mp3");
  ParticleSystem* stars = ParticleSystem::create("plists/progressLost.plist");
  if (!stars) return;
  place(stars, 320, 480);
  stars->setAutoRemoveOnFinish(true);
  parent->addChild(stars, kTopZ);
}

void BaseLayer::onNegativeClick(void* /*code*/) {
  m_bDialogShowing = false;
  runHeldChange();
}

void BaseLayer::onPositiveClick(void* code) {
  m_bDialogShowing = false;
  if (reinterpret_cast<intptr_t>(code) != kDialogBackHome) {
    runHeldChange();
    return;
  }
  // Home was asked for last: it wins over the screen's own change.
  m_fHeldChange = nullptr;
  addLockScreenLayer(kTopZ);
  resetPlayState();
  SceneManager::getInstance()->popToRootScene();
}

// A question answered in the last moments before the screen would have led
// on is still heard: while it is open the screen stays (see the header).
void BaseLayer::leadOn(std::function<void()> change) {
  if (m_bDialogShowing) {
    // Just one change is held; a later one replaces it.
    m_fHeldChange = std::move(change);
    return;
  }
  if (change) change();
}

void BaseLayer::runHeldChange() {
  // Moved out and cleared before the call, so the change cannot run twice and may itself hold a
  // new one through leadOn. A moved-from std::function has no guaranteed content, hence the
  // explicit nullptr.
  std::function<void()> change = std::move(m_fHeldChange);
  m_fHeldChange = nullptr;
  if (change) change();
}
