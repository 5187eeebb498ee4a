/*
 * Builds a modal question box and reports its answer. create stores the settings, then initDialog
 * lays down the dimming layer, the content layer, the box picture, the content and the buttons, in
 * that order because the later parts are measured against the box and attached to it. Both buttons
 * lead to onClick, which plays the closing animation on the content layer and passes the choice to
 * dismiss or onBack. Those two take the dialog off its parent before they tell the callback.
 */
#include "Dialog.h"

#include <cstdint>

#include "AdapterScreen.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "utils/TouchTarget.h"

using namespace engine;

namespace {
constexpr int kMenuZ = 32767;
constexpr float kButtonPadding = 30;
constexpr float kCloseSeconds = 0.4f;
constexpr float kCloseWait = 0.1f;
const char* const kFont = "fonts/TITANONE-REGULAR.TTF";
}  // namespace

// The fields must be filled in before initDialog, because the layout, the content and the buttons
// are chosen from them. The returned dialog is autoreleased, so the caller has to add it to a
// parent or retain it.
Dialog* Dialog::create(void* code, int buttonCount, DialogDirection direction, float widthRatio,
                       float heightRatio, bool useSprite, Sprite* content) {
  auto* dialog = new Dialog();
  dialog->autorelease();
  dialog->m_pUserData = code;
  dialog->m_iButtonCount = buttonCount;
  dialog->m_eDirection = direction;
  dialog->m_fContentWidthRatio = widthRatio;
  dialog->m_fContentHeightRatio = heightRatio;
  dialog->m_bUseSprite = useSprite;
  dialog->m_pContentSprite = content;
  // This reference lasts until the destructor, so the picture stays valid even when text mode
  // never adds it to the box.
  if (content) content->retain();
  dialog->initDialog();
  return dialog;
}

// Balances the retains made in create (content picture) and initButtons (both items). Other
// children belong to the node tree and are not released here.
Dialog::~Dialog() {
  if (m_pContentSprite) m_pContentSprite->release();
  if (m_pPositiveItem) m_pPositiveItem->release();
  if (m_pNegativeItem) m_pNegativeItem->release();
}

bool Dialog::initDialog() {
  Size win = Director::getInstance()->getWinSize();
  initWithColor(Color4B(20, 20, 20, 200), win.width, win.height);
  AdapterScreen* adapter = AdapterScreen::getInstance();
  bool landscape = m_eDirection == kDialogLandscape;

  Size visible = Director::getInstance()->getVisibleSize();
  // The box lives on a layer of its own so that closing can fade and shrink it while the dimming
  // colour behind stays until the dialog is removed.
  m_pContentLayer = LayerColor::create(Color4B(0, 0, 0, 0), visible.width, visible.height);
  // With the anchor point in force, the position below means the layer's anchor, and the closing
  // scale shrinks towards that point instead of a corner.
  m_pContentLayer->setIgnoreAnchorPointForPosition(false);
  adapter->setExactPosition(m_pContentLayer, landscape ? 480 : 320, landscape ? 320 : 480);
  addChild(m_pContentLayer);

  m_pBackground = Sprite::create("dialog_bg.png");
  if (!m_pBackground) m_pBackground = Sprite::create();  // keeps the buttons usable
  adapter->setExactPosition(m_pBackground, landscape ? 480 : 320, landscape ? 320 : 540);
  m_pContentLayer->addChild(m_pBackground);

  initContent();
  initButtons();

  auto* listener = EventListenerTouchOneByOne::create();
  // A touch that onTouchBegan accepts goes no further, which is what keeps the screen underneath
  // from reacting.
  listener->setSwallowTouches(true);
  listener->touchArea = [] { return TouchArea{}; };  // the whole screen, under its buttons
  listener->onTouchBegan = [listener](Touch* t, Event*) {
    return isTouchSeenAt(listener, t->getLocation());
  };
  listener->onTouchMoved = [](Touch*, Event*) {};
  listener->onTouchEnded = [](Touch*, Event*) {};
  // Scene-graph priority asks the nodes in front first, so the menu gets a touch before this
  // listener does. Being tied to the dialog, the listener also goes when the dialog goes.
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                        this);
  return true;
}

// Fills the box with either the picture or an empty label. When the picture or the label is
// missing the box simply stays empty, and the text setters then do nothing.
void Dialog::initContent() {
  const Size& box = m_pBackground->getContentSize();
  if (m_bUseSprite) {
    if (!m_pContentSprite) return;
    m_pContentSprite->setPosition(Vec2(box.width / 2, box.height / 2 + 50));
    m_pBackground->addChild(m_pContentSprite);
    return;
  }
  // The label's area is a share of the box: a 500 x 400 box with ratios 0.7 and 0.3 gives 350 x
  // 120.
  Size text(box.width * m_fContentWidthRatio, box.height * m_fContentHeightRatio);
  m_pContentLabel =
      Label::createWithTTF("", kFont, 36, text, TextHAlignment::CENTER, TextVAlignment::TOP);
  if (!m_pContentLabel) return;
  // A first place only: refreshPosition moves the label to 8 above the middle once text is set or
  // the screen transition ends.
  m_pContentLabel->setPosition(Vec2(box.width / 2, box.height / 2 + 30));
  m_pBackground->addChild(m_pContentLabel);
}

// The label gets the button's own size as its area, so any text set later is centred on the button
// without moving the label.
Label* Dialog::makeButtonLabel(MenuItemSprite* item) {
  const Size& s = item->getContentSize();
  Label* label =
      Label::createWithTTF("", kFont, 30, s, TextHAlignment::CENTER, TextVAlignment::CENTER);
  if (!label) return nullptr;
  label->setPosition(Vec2(s.width / 2, s.height / 2));
  item->addChild(label);
  return label;
}

// The number in userData is how onClick later tells the two buttons apart, as both share the same
// handler.
MenuItemSprite* Dialog::makeButton(const std::string& picture, int userData) {
  Sprite* normal = Sprite::create(picture);
  Sprite* pressed = Sprite::create(picture);
  if (!normal) normal = Sprite::create();
  // A tint of 127 out of 255 halves the brightness, so one picture file serves both states.
  if (pressed) pressed->setColor(Color3B(127, 127, 127));
  MenuItemSprite* item =
      MenuItemSprite::create(normal, pressed, nullptr, [this](Ref* sender) { onClick(sender); });
  item->setUserData(reinterpret_cast<void*>(intptr_t(userData)));
  item->setAnchorPoint(Vec2(0.5f, 0));
  item->setMinTouchSide(kTouchSide);  // also on a card drawn small
  return item;
}

void Dialog::initButtons() {
  const Size& box = m_pBackground->getContentSize();
  m_pPositiveItem = makeButton("dialog_btn_yes.png", kPositiveUserData);
  // A lone button is the negative item with another picture, so OK ends in dismiss and
  // onNegativeClick.
  m_pNegativeItem = makeButton(m_iButtonCount == 1 ? "dialog_btn_ok.png" : "dialog_btn_no.png",
                               kNegativeUserData);

  // Labels exist in text mode only; in picture mode both pointers stay null and the button text
  // setters are ignored.
  if (!m_bUseSprite) {
    m_pPositiveLabel = makeButtonLabel(m_pPositiveItem);
    m_pNegativeLabel = makeButtonLabel(m_pNegativeItem);
  }
  // Kept for the dialog's life: in single-button mode the yes item is in no menu.
  m_pPositiveItem->retain();
  m_pNegativeItem->retain();
  if (m_iButtonCount == 1)
    m_pMenu = Menu::create({m_pNegativeItem});
  else
    m_pMenu = Menu::create({m_pNegativeItem, m_pPositiveItem});
  m_pMenu->alignItemsHorizontallyWithPadding(kButtonPadding);
  // The items are anchored at their bottom edge, so this is the height they stand on: 50 in a box
  // 400 high.
  m_pMenu->setPosition(Vec2(box.width / 2, box.height * 0.1f + 10));
  m_pBackground->addChild(m_pMenu, kMenuZ);
}

void Dialog::setTitle(const std::string& picture) {
  if (m_pTitle) {
    m_pTitle->setTexture(picture);
    return;
  }
  // If the picture can't be loaded the pointer stays null, and the next call tries to create the
  // title again.
  m_pTitle = Sprite::create(picture);
  if (!m_pTitle) return;
  const Size& box = m_pBackground->getContentSize();
  m_pTitle->setPosition(Vec2(box.width / 2, box.height));
  m_pBackground->addChild(m_pTitle);
}

void Dialog::setContentText(const std::string& text) {
  if (m_bUseSprite || !m_pContentLabel) return;
  m_pContentLabel->setString(text);
  refreshPosition();
}

void Dialog::setContentTextColor(const Color3B& color) {
  if (m_bUseSprite || !m_pContentLabel) return;
  m_pContentLabel->setTextColor(Color4B(color.r, color.g, color.b, 255));
}

void Dialog::setPositiveBtnText(const std::string& text) {
  if (m_pPositiveLabel) m_pPositiveLabel->setString(text);
}

void Dialog::setNegativeBtnText(const std::string& text) {
  if (m_pNegativeLabel) m_pNegativeLabel->setString(text);
}

void Dialog::refreshPosition() {
  if (m_bUseSprite || !m_pContentLabel) return;
  const Size& box = m_pBackground->getContentSize();
  m_pContentLabel->setPosition(Vec2(box.width / 2, box.height / 2 + 8));
}

// If the new picture can't be loaded, the button keeps both of its old ones.
void Dialog::setButtonImage(MenuItemSprite* item, const std::string& picture) {
  Sprite* normal = Sprite::create(picture);
  Sprite* pressed = Sprite::create(picture);
  if (!normal) return;
  item->setNormalImage(normal);
  if (pressed) {
    pressed->setColor(Color3B(127, 127, 127));
    item->setSelectedImage(pressed);
  }
}

void Dialog::setPositiveBtnImage(const std::string& picture) {
  setButtonImage(m_pPositiveItem, picture);
}

void Dialog::setNegativeBtnImage(const std::string& picture) {
  setButtonImage(m_pNegativeItem, picture);
}

void Dialog::onClick(Ref* sender) {
  // The menu's enabled state doubles as the "already answered" mark, so no second closing sequence
  // can start.
  if (!m_pMenu->isEnabled()) return;  // the first tap wins
  m_pMenu->setEnabled(false);
  auto* item = static_cast<Node*>(sender);
  // Any tag other than kNegativeUserData counts as yes: 99 gives true, 1 gives false.
  bool positive = item->getUserData() != reinterpret_cast<void*>(intptr_t(kNegativeUserData));
  m_pContentLayer->runAction(Sequence::create({
      Spawn::create({FadeOut::create(kCloseSeconds), ScaleTo::create(kCloseSeconds, 0)}),
      DelayTime::create(kCloseWait),
      CallFunc::create([this, positive] { finish(positive); }),
  }));
}

void Dialog::finish(bool positive) {
  if (positive)
    onBack();
  else
    dismiss();
}

void Dialog::dismiss() {
  // Removing the dialog may free it: keep what the answer needs first.
  DialogCallback* callback = m_pCallback;
  void* code = m_pUserData;
  // The extra reference keeps the dialog alive for the log line after its parent has let go. After
  // release only the local copies may be used, so the callback can open another dialog or leave
  // the screen.
  retain();
  removeFromParentAndCleanup(true);
  logDebug("dismiss -> %d", int(m_eFuncType));
  release();
  if (callback) callback->onNegativeClick(code);
}

// Same order as dismiss, and for the same reason: copy, remove, release, then call back, here with
// the positive answer.
void Dialog::onBack() {
  DialogCallback* callback = m_pCallback;
  void* code = m_pUserData;
  retain();
  removeFromParentAndCleanup(true);
  logDebug("onBack -> %d", int(m_eFuncType));
  release();
  if (callback) callback->onPositiveClick(code);
}

void Dialog::onEnter() { LayerColor::onEnter(); }

void Dialog::onEnterTransitionDidFinish() {
  LayerColor::onEnterTransitionDidFinish();
  // Brings the box to full size and settles the text once the screen is in place.
  m_pContentLayer->setScale(1.0f);
  refreshPosition();
}

void Dialog::onExit() { LayerColor::onExit(); }
