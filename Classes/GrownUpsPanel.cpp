#include "GrownUpsPanel.h"

#include "AdapterScreen.h"
#include "SoundPlayer.h"
#include "SpokenText.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {
constexpr int kTopZ = 32767;

const char* switchPicture(bool on) { return on ? "switch_on.png" : "switch_off.png"; }
}  // namespace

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
  addRow("grownups_music.png", kTagMusic, 610);
  addRow("grownups_sound.png", kTagSound, 490);
  addRow("grownups_voice.png", kTagVoice, 370);
  m_pClose = ToolSprite::create("btn_X.png");
  if (m_pClose) {
    const Size& s = box->getContentSize();
    m_pClose->setPosition(Vec2(s.width - 22, s.height - 22));
    m_pClose->setTag(kTagClose);
    m_pClose->setDelegate(this);
    m_pClose->setShadeBtn(true);
    box->addChild(m_pClose);
  }
  showSwitches();
  return m_pClose != nullptr;
}

void GrownUpsPanel::addRow(const char* label, int tag, float y) {
  AdapterScreen* adapter = AdapterScreen::getInstance();
  if (Sprite* picture = Sprite::create(label)) {
    adapter->setExactPosition(picture, 220, y);
    addChild(picture, 1);
  }
  ToolSprite* toggle = ToolSprite::create("switch_on.png");
  if (!toggle) return;
  adapter->setExactPosition(toggle, 450, y);
  toggle->setTag(tag);
  toggle->setDelegate(this);
  toggle->setShadeBtn(true);
  addChild(toggle, 1);
}

ToolSprite* GrownUpsPanel::getSwitch(int tag) const {
  return dynamic_cast<ToolSprite*>(getChildByTag(tag));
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

void GrownUpsPanel::onTouchUp(ToolSprite* sprite, Touch*) {
  SoundPlayer* player = SoundPlayer::getInstance();
  switch (sprite->getTag()) {
    case kTagMusic:
      player->setMusicOn(!player->isMusicOn());
      break;
    case kTagSound:
      player->setSoundOn(!player->isSoundOn());
      player->playEffect("all_button_sound.mp3");  // heard only when switched on
      break;
    case kTagVoice:
      player->setVoiceOn(!player->isVoiceOn());
      player->playEffect("all_button_sound.mp3");
      break;
    case kTagClose:
      player->playEffect("all_button_sound.mp3");
      retain();
      removeFromParentAndCleanup(true);
      autorelease();
      return;
    default:
      return;
  }
  showSwitches();
}
