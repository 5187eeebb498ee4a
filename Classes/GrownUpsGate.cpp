#include "GrownUpsGate.h"

#include <algorithm>
#include <string>

#include "AdapterScreen.h"
#include "SoundPlayer.h"
#include "SpokenText.h"
#include "StringFormat.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {
constexpr int kTopZ = 32767;
constexpr float kKeyScale = 0.85f;
constexpr float kSlotDigitScale = 0.55f;
const char* const kButtonSound = "all_button_sound.mp3";
const char* const kWaitKey = "lockout";
constexpr int kTriesBeforeWait = 2;
// 10 s, 30 s, then 60 s for every wait after: with 1.5 s a try at two taps
// a second, a chance pass (one in a thousand) takes about 8.7 hours.
const float kWaits[] = {10, 30, 60};

// The waits outlive a gate: a child who leaves and opens it again finds the
// same hourglass.
struct Lockout {
  int wrong = 0;     // wrong answers since the last wait
  int waits = 0;     // waits since the last right answer
  double until = 0;  // game time at which the keypad opens again
  float length = 0;  // of the wait under way
};
Lockout& lockout() {
  static Lockout state;
  return state;
}
double gameTime() { return Director::getInstance()->getElapsedTime(); }

Sprite* addPicture(Node* parent, const std::string& picture, float x, float y, int z = 1) {
  Sprite* sprite = Sprite::create(picture);
  if (!sprite) return nullptr;
  AdapterScreen::getInstance()->setExactPosition(sprite, x, y);
  parent->addChild(sprite, z);
  return sprite;
}
}  // namespace

GrownUpsGate* GrownUpsGate::open(Node* screen, const std::function<void()>& passed) {
  GrownUpsGate* gate = create(passed);
  if (gate && screen) screen->addChild(gate, kTopZ);
  return gate;
}

GrownUpsGate* GrownUpsGate::create(const std::function<void()>& passed) {
  auto* gate = new GrownUpsGate();
  if (gate->initWithColor(Color4B(20, 20, 20, 200)) && gate->initGate(passed)) {
    gate->autorelease();
    return gate;
  }
  gate->release();
  return nullptr;
}

bool GrownUpsGate::initGate(const std::function<void()>& passed) {
  m_fPassed = passed;
  addPicture(this, "grownups_panel.png", 320, 480, 0);
  // The instruction is spoken, never the numbers: a child who knows digits
  // could follow a voice through the gate.
  SpokenText::speak(addPicture(this, "grownups_title.png", 320, 748), "grownups_title.png");
  m_pAsk = addPicture(this, "grownups_ask.png", 320, 690);
  // Behind the hourglass the instruction waits to be said until the keypad opens.
  if (lockoutLeft() <= 0) sayAsk();
  for (int i = 0; i < kDigits; ++i) {
    m_vWords.push_back(addPicture(this, "grownups_word_0.png", 170 + 150 * i, 636));
    Sprite* slot = addPicture(this, "grownups_slot.png", 250 + 70 * i, 555);
    m_vSlots.push_back(slot);
  }
  addKeypad();
  m_pBack = ToolSprite::create("public_btn_back.png");
  if (m_pBack) {
    const Size& s = m_pBack->getContentSize();
    AdapterScreen::getInstance()->setExactPosition(m_pBack, s.width / 2 + 18, s.height / 2 + 18,
                                                   Vec2(0.5f, 0.5f), kBorderLeft, kBorderTop);
    m_pBack->setTag(kTagBack);
    m_pBack->setDelegate(this);
    m_pBack->setShadeBtn(true);
    addChild(m_pBack, 2);
  }
  newQuestion();
  if (lockoutLeft() > 0) showLockout();
  return m_pBack != nullptr;
}

void GrownUpsGate::addKeypad() {
  // 1 2 3 4 5 over 6 7 8 9 0, as on a phone's number row.
  for (int i = 0; i < 10; ++i) {
    // i = 0 gives 1, i = 8 gives 9 and i = 9 wraps to 0. Digit 7 is i = 6: column 1, row 1, so x =
    // 230 and y = 325.
    const int digit = (i + 1) % 10;
    ToolSprite* key = ToolSprite::create(stringFormat("grownups_key_%d.png", digit));
    if (!key) continue;
    AdapterScreen::getInstance()->setExactPosition(key, 140 + 90 * (i % 5), 430 - 105 * (i / 5));
    key->setScale(kKeyScale);
    key->setTag(kTagKey + digit);
    key->setDelegate(this);
    key->setShadeBtn(true);
    addChild(key, 2);
  }
}

ToolSprite* GrownUpsGate::getKey(int digit) const {
  return dynamic_cast<ToolSprite*>(getChildByTag(kTagKey + digit));
}

// Digits are drawn independently, so one may repeat. Clearing the entered digits here means a new
// question starts with empty slots.
void GrownUpsGate::newQuestion() {
  m_vQuestion.clear();
  m_vEntered.clear();
  for (int i = 0; i < kDigits; ++i) {
    const int digit = int(Random::game().below(10));
    m_vQuestion.push_back(digit);
    if (m_vWords[size_t(i)])
      m_vWords[size_t(i)]->setTexture(stringFormat("grownups_word_%d.png", digit));
  }
  showEntered();
}

void GrownUpsGate::showEntered() {
  for (size_t i = 0; i < m_vSlots.size(); ++i) {
    Sprite* slot = m_vSlots[i];
    if (!slot) continue;
    // Each slot is emptied first, so the same pass can add a digit or wipe all of them after a
    // wrong answer.
    slot->removeAllChildrenWithCleanup(true);
    if (i >= m_vEntered.size()) continue;
    Sprite* digit = Sprite::create(stringFormat("grownups_key_%d.png", m_vEntered[i]));
    if (!digit) continue;
    const Size& s = slot->getContentSize();
    digit->setPosition(Vec2(s.width / 2, s.height / 2));
    digit->setScale(kSlotDigitScale);
    slot->addChild(digit);
  }
}

void GrownUpsGate::press(int digit) {
  SoundPlayer::getInstance()->playEffect(kButtonSound);
  m_vEntered.push_back(digit);
  if (m_vEntered.size() < size_t(kDigits)) {
    showEntered();
    return;
  }
  if (m_vEntered == m_vQuestion) {
    lockout() = Lockout{};
    std::function<void()> passed = m_fPassed;
    close();
    if (passed) passed();
    return;
  }
  wrongAnswer();
}

// A sign a grown-up sees and hears, then other numbers, or a wait.
void GrownUpsGate::wrongAnswer() {
  SoundPlayer::getInstance()->playEffect("wrong.mp3");
  shakeSlots();
  newQuestion();
  Lockout& state = lockout();
  if (++state.wrong < kTriesBeforeWait) return;
  const int last = int(sizeof kWaits / sizeof kWaits[0]) - 1;
  state.wrong = 0;
  state.length = kWaits[std::min(state.waits, last)];
  ++state.waits;
  state.until = gameTime() + double(state.length);
  showLockout();
}

float GrownUpsGate::lockoutLeft() {
  const double left = lockout().until - gameTime();
  return left > 0 ? float(left) : 0.0f;
}

void GrownUpsGate::forgetLockout() { lockout() = Lockout{}; }

void GrownUpsGate::showKeypad(bool shown) {
  for (int digit = 0; digit < 10; ++digit)
    if (ToolSprite* key = getKey(digit)) key->setVisible(shown);
  for (Sprite* word : m_vWords)
    if (word) word->setVisible(shown);
  if (m_pAsk) m_pAsk->setVisible(shown);
}

// No alarm: the keypad and the question go, and a sleeping hourglass fills
// until the next try.
void GrownUpsGate::showLockout() {
  if (m_bLockedOut) return;
  m_bLockedOut = true;
  showKeypad(false);
  m_pWait = addPicture(this, "grownups_wait.png", 320, 340, 2);
  if (m_pWait) {
    const Size& s = m_pWait->getContentSize();
    // The sand lies on the bottom of each bulb: the top's runs down to the
    // neck, the bottom's grows from the floor.
    m_pSandTop = Sprite::create("grownups_sand_top.png");
    m_pSandBottom = Sprite::create("grownups_sand.png");
    if (m_pSandTop) {
      m_pSandTop->setAnchorPoint(Vec2(0.5f, 0));
      m_pSandTop->setPosition(Vec2(s.width / 2, s.height * 0.5f));
      m_pWait->addChild(m_pSandTop, -1);
    }
    if (m_pSandBottom) {
      m_pSandBottom->setAnchorPoint(Vec2(0.5f, 0));
      m_pSandBottom->setPosition(Vec2(s.width / 2, s.height * 0.1f));
      m_pWait->addChild(m_pSandBottom, -1);
    }
  }
  schedule([this](float) { waitStep(); }, 0, kWaitKey);
  waitStep();
}

void GrownUpsGate::waitStep() {
  const float left = lockoutLeft();
  if (left <= 0) return endLockout();
  const float length = lockout().length > 0 ? lockout().length : left;
  const float done = std::min(1.0f, std::max(0.0f, 1.0f - left / length));
  if (m_pSandTop) m_pSandTop->setScaleY(1.0f - done);
  if (m_pSandBottom) m_pSandBottom->setScaleY(done);
}

void GrownUpsGate::endLockout() {
  unschedule(kWaitKey);
  m_bLockedOut = false;
  if (m_pWait) m_pWait->removeFromParentAndCleanup(true);
  m_pWait = nullptr;
  m_pSandTop = m_pSandBottom = nullptr;
  showKeypad(true);
  newQuestion();
  sayAsk();
}

void GrownUpsGate::sayAsk() {
  if (m_bAskSaid || !m_pAsk) return;
  m_bAskSaid = true;
  SpokenText::speakAfter(m_pAsk, "grownups_ask.png");
}

void GrownUpsGate::shakeSlots() {
  for (Sprite* slot : m_vSlots) {
    // A shake still under way ends where it began: never start a second.
    if (!slot || slot->getNumberOfRunningActions() > 0) continue;
    slot->runAction(Sequence::create({
        MoveBy::create(0.05f, Vec2(-12, 0)),
        MoveBy::create(0.1f, Vec2(24, 0)),
        MoveBy::create(0.1f, Vec2(-24, 0)),
        MoveBy::create(0.05f, Vec2(12, 0)),
    }));
  }
}

void GrownUpsGate::close() {
  retain();  // the touch that closes the gate is still being handled
  removeFromParentAndCleanup(true);
  autorelease();
}

void GrownUpsGate::onTouchUp(ToolSprite* sprite, Touch*) {
  const int tag = sprite->getTag();
  if (tag == kTagBack) {
    SoundPlayer::getInstance()->playEffect("previous.mp3");
    close();
  } else if (tag >= kTagKey && tag < kTagKey + 10 && !m_bLockedOut) {
    press(tag - kTagKey);
  }
}
