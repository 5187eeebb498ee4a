/*
 * Shows the settings panel as a dimmed layer with one box, three pages and shared arrow and close
 * buttons. Buttons are registered in m_vButtons as they are made, report their touches to
 * onTouchUp and are told apart by tag. The panel keeps no copy of a setting: a touch changes it in
 * the sound player, PlayLimit, Language or the user defaults, and the pictures are then set again
 * from what those report.
 */
#include "GrownUpsPanel.h"

#include <iterator>

#include "AdapterScreen.h"
#include "CFSystemFunction.h"
#include "Kitchen.h"
#include "Language.h"
#include "PlayLimit.h"
#include "SoundPlayer.h"
#include "SpokenText.h"
#include "StringFormat.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"

using namespace engine;

namespace {
constexpr int kTopZ = 32767;
const char* const kButtonSound = "all_button_sound.mp3";
// Used as the modulus when stepping, so it must equal the number of kitchens, numbered from 0.
constexpr int kKitchens = 3;  // meat, no pork, meat-free

const char* switchPicture(bool on) { return on ? "switch_on.png" : "switch_off.png"; }

int kitchen() { return int(Kitchen::current()); }

// A stored code that is not in the list gives 0, so the result can be used as an index into
// languages() unchecked.
size_t languageIndex() {
  const std::string code = UserDefault::getInstance()->getStringForKey(Language::kSettingKey, "");
  const std::vector<std::string>& all = GrownUpsPanel::languages();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == code) return i;
  return 0;
}

// A limit that matches no choice counts as the last one, so the next step from it wraps to the
// first.
size_t limitIndex() {
  const int limit = PlayLimit::getLimit();
  const size_t count = std::size(PlayLimit::kChoices);
  for (size_t i = 0; i < count; ++i)
    if (PlayLimit::kChoices[i] == limit) return i;
  return count - 1;  // "no limit"
}

// The limit's picture is named after the limit itself, not its index in kChoices, while the
// kitchen's is named after its number. A new choice therefore needs a picture with the matching
// name.
std::string valuePicture(int tag) {
  switch (tag) {
    case GrownUpsPanel::kTagLimit:
      return stringFormat("grownups_limit_%d.png", PlayLimit::kChoices[limitIndex()]);
    case GrownUpsPanel::kTagKitchen:
      return stringFormat("grownups_kitchen_%d.png", kitchen());
    case GrownUpsPanel::kTagLanguage: {
      const std::string& code = GrownUpsPanel::languages()[languageIndex()];
      return "grownups_lang_" + (code.empty() ? std::string("system") : code) + ".png";
    }
    default:
      return "";
  }
}
}  // namespace

// Built on the first call and kept for the whole run, so the returned reference stays valid. The
// supported codes follow the entry at row 0, which moves each of them up by one.
const std::vector<std::string>& GrownUpsPanel::languages() {
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> all{""};
    for (const std::string& code : Language::supported()) all.push_back(code);
    return all;
  }();
  return codes;
}

// With a null screen the panel is still returned but has no parent, so the caller must add or
// retain it before the autorelease pool lets it go.
GrownUpsPanel* GrownUpsPanel::open(Node* screen) {
  GrownUpsPanel* panel = create();
  if (panel && screen) screen->addChild(panel, kTopZ);
  return panel;
}

GrownUpsPanel* GrownUpsPanel::create() {
  auto* panel = new GrownUpsPanel();
  if (panel->initWithColor(Color4B(20, 20, 20, 200)) && panel->initPanel()) {
    panel->autorelease();
    return panel;
  }
  panel->release();
  return nullptr;
}

// The order matters: the box comes first because the close button hangs on it, and all buttons and
// pages must exist before the show calls at the end set their pictures and visibility.
bool GrownUpsPanel::initPanel() {
  AdapterScreen* adapter = AdapterScreen::getInstance();
  Sprite* box = Sprite::create("grownups_panel.png");
  if (!box) return false;
  adapter->setExactPosition(box, 320, 480);
  addChild(box, 0);
  if (Sprite* title = Sprite::create("grownups_title.png")) {
    adapter->setExactPosition(title, 320, 740);
    addChild(title, 1);
    SpokenText::speak(title, "grownups_title.png");
  }

  // A page's number is its place in the order of the addPage calls: switches 0, choices 1, privacy
  // 2. The kPage constants have to agree with it.
  Node* switches = addPage();
  addRow(switches, "grownups_music.png", kTagMusic, 610);
  addRow(switches, "grownups_sound.png", kTagSound, 490);
  addRow(switches, "grownups_voice.png", kTagVoice, 370);

  Node* choices = addPage();
  addChoice(choices, "grownups_limit.png", kTagLimit, 630);
  addChoice(choices, "grownups_kitchen.png", kTagKitchen, 525);
  addChoice(choices, "grownups_language.png", kTagLanguage, 420);
  addButton(choices, "grownups_news.png", kTagNews, 320, 315);
  addButton(choices, "grownups_privacy_btn.png", kTagPrivacy, 320, 215);

  Node* privacy = addPage();
  if (Sprite* note = Sprite::create("grownups_privacy.png")) {
    adapter->setExactPosition(note, 320, 455);
    privacy->addChild(note);
  }

  // The arrows are children of the panel, not of a page, so they stay when pages are switched.
  m_pPrevious = addButton(this, "pre_page.png", kTagPreviousPage, 90, 215);
  m_pNext = addButton(this, "next_page.png", kTagNextPage, 550, 215);
  m_pClose = ToolSprite::create("btn_X.png");
  if (m_pClose) {
    const Size& s = box->getContentSize();
    // This position is in the box's own coordinates, 22 in from its top right corner, because the
    // button is the box's child.
    m_pClose->setPosition(Vec2(s.width - 22, s.height - 22));
    m_pClose->setTag(kTagClose);
    m_pClose->setDelegate(this);
    m_pClose->setShadeBtn(true);
    box->addChild(m_pClose);
    m_vButtons.push_back(m_pClose);
  }
  showSwitches();
  showChoices();
  showPage(kPageSwitches);
  // Without its close button the panel counts as failed and create returns null.
  return m_pClose != nullptr;
}

Node* GrownUpsPanel::addPage() {
  Node* page = Node::create();
  addChild(page, 1);
  m_vPages.push_back(page);
  return page;
}

// Registering the button in m_vButtons is what lets getSwitch find it later. The list holds plain
// pointers, and the parent node keeps the buttons alive.
ToolSprite* GrownUpsPanel::addButton(Node* parent, const std::string& picture, int tag, float x,
                                     float y) {
  ToolSprite* button = ToolSprite::create(picture);
  if (!button) return nullptr;
  AdapterScreen::getInstance()->setExactPosition(button, x, y);
  button->setTag(tag);
  button->setDelegate(this);
  button->setShadeBtn(true);
  parent->addChild(button, 1);
  m_vButtons.push_back(button);
  return button;
}

void GrownUpsPanel::addRow(Node* page, const char* label, int tag, float y) {
  if (Sprite* picture = Sprite::create(label)) {
    AdapterScreen::getInstance()->setExactPosition(picture, 220, y);
    page->addChild(picture, 1);
  }
  // The "on" picture is only a start; showSwitches puts in the real state before initPanel ends.
  addButton(page, "switch_on.png", tag, 450, y);
}

// A label and a button that shows the choice made and steps to the next.
void GrownUpsPanel::addChoice(Node* page, const char* label, int tag, float y) {
  if (Sprite* picture = Sprite::create(label)) {
    AdapterScreen::getInstance()->setExactPosition(picture, 190, y);
    page->addChild(picture, 1);
  }
  ToolSprite* button = addButton(page, "grownups_choice.png", tag, 470, y);
  if (!button) return;
  Sprite* value = Sprite::create(valuePicture(tag));
  if (!value) return;
  const Size& s = button->getContentSize();
  value->setPosition(Vec2(s.width / 2, s.height / 2));
  // The value must stay the button's first child, because getChoiceValue takes the front one.
  button->addChild(value);
}

// Finds any registered button by its tag, not just the switches; the first match wins, so tags
// must be unique.
ToolSprite* GrownUpsPanel::getSwitch(int tag) const {
  for (ToolSprite* button : m_vButtons)
    if (button->getTag() == tag) return button;
  return nullptr;
}

Sprite* GrownUpsPanel::getChoiceValue(int tag) const {
  ToolSprite* button = getSwitch(tag);
  if (!button || button->getChildren().empty()) return nullptr;
  return dynamic_cast<Sprite*>(button->getChildren().front());
}

// A page out of range changes nothing. With three pages, page 0 hides the previous arrow and page
// 2 hides the next one, since 2 + 1 is not below 3.
void GrownUpsPanel::showPage(int page) {
  if (page < 0 || page >= int(m_vPages.size())) return;
  m_iPage = page;
  for (size_t i = 0; i < m_vPages.size(); ++i) m_vPages[i]->setVisible(int(i) == page);
  if (m_pPrevious) m_pPrevious->setVisible(page > 0);
  if (m_pNext) m_pNext->setVisible(page + 1 < int(m_vPages.size()));
}

void GrownUpsPanel::showSwitches() {
  SoundPlayer* player = SoundPlayer::getInstance();
  if (ToolSprite* music = getSwitch(kTagMusic))
    music->setTexture(switchPicture(player->isMusicOn()));
  if (ToolSprite* sound = getSwitch(kTagSound))
    sound->setTexture(switchPicture(player->isSoundOn()));
  if (ToolSprite* voice = getSwitch(kTagVoice))
    voice->setTexture(switchPicture(player->isVoiceOn()));
}

// Only tags that valuePicture knows may be listed here; for others it has no picture name.
void GrownUpsPanel::showChoices() {
  for (int tag : {kTagLimit, kTagKitchen, kTagLanguage})
    if (Sprite* value = getChoiceValue(tag)) value->setTexture(valuePicture(tag));
}

// Each choice steps on by one and wraps: kitchen 2 becomes (2 + 1) % 3 = 0. The kitchen is flushed
// here so that it is written out at once.
void GrownUpsPanel::nextChoice(int tag) {
  UserDefault* settings = UserDefault::getInstance();
  if (tag == kTagLimit) {
    PlayLimit::setLimit(PlayLimit::kChoices[(limitIndex() + 1) % std::size(PlayLimit::kChoices)]);
  } else if (tag == kTagKitchen) {
    settings->setIntegerForKey(Kitchen::kKey, (kitchen() + 1) % kKitchens);
    settings->flush();
  } else if (tag == kTagLanguage) {
    // Kept, and every word on the screen (the panel's too) changes at once.
    Language::choose(languages()[(languageIndex() + 1) % languages().size()]);
  }
  showChoices();
}

// Cases that break go on to showSwitches at the end; those that return have already updated what
// they changed or have no switch to redraw.
void GrownUpsPanel::onTouchUp(ToolSprite* sprite, Touch*) {
  SoundPlayer* player = SoundPlayer::getInstance();
  const int tag = sprite->getTag();
  switch (tag) {
    case kTagMusic:
      player->setMusicOn(!player->isMusicOn());
      break;
    case kTagSound:
      player->setSoundOn(!player->isSoundOn());
      player->playEffect(kButtonSound);  // heard only when switched on
      break;
    case kTagVoice:
      player->setVoiceOn(!player->isVoiceOn());
      player->playEffect(kButtonSound);
      break;
    case kTagLimit:
    case kTagKitchen:
    case kTagLanguage:
      player->playEffect(kButtonSound);
      nextChoice(tag);
      return;
    case kTagNews:
      player->playEffect(kButtonSound);
      CFSystemFunction().showNewsBlast(kNewsBlastModeDefault);
      return;
    case kTagPrivacy:
      player->playEffect(kButtonSound);
      showPage(kPagePrivacy);
      return;
    case kTagNextPage:
    case kTagPreviousPage:
      player->playEffect(kButtonSound);
      showPage(m_iPage + (tag == kTagNextPage ? 1 : -1));
      return;
    case kTagClose:
      player->playEffect(kButtonSound);
      // Removal from the parent may drop the last reference while this method is still running.
      // The extra retain keeps the panel alive, and autorelease gives it back later.
      retain();
      removeFromParentAndCleanup(true);
      autorelease();
      return;
    default:
      return;
  }
  showSwitches();
}
