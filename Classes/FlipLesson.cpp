/*
 * Builds and closes the overlay that teaches the flip. create() lays out a card with two pictures
 * of text, then a shaking device and a tapping hand, both animated without end. close() marks the
 * lesson learned in a static flag shared by every instance, stops those loops and fades the whole
 * node out before it removes itself.
 */
#include "FlipLesson.h"

#include "AdapterScreen.h"
#include "HandTip.h"
#include "SpokenText.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {
// The card and the shaking device stand in the band above the pan, clear
// of the piece.
const Vec2 kCard(215, 800);
constexpr float kCardScale = 0.55f;
const Vec2 kDevice(505, 800);
constexpr float kDeviceScale = 0.6f;

// Falls back to an empty sprite when the image cannot be made, so the callers position and scale
// the result without a null check.
Sprite* picture(const char* name) {
  if (Sprite* sprite = Sprite::create(name)) return sprite;
  return Sprite::create();
}
}  // namespace

bool FlipLesson::s_bLearned = false;

FlipLesson* FlipLesson::create(const Vec2& tap) {
  auto* lesson = new FlipLesson();
  // Deleted outright on failure, since autorelease() has not yet been called on it.
  if (lesson->init() && lesson->initLesson(tap)) {
    lesson->autorelease();
    return lesson;
  }
  delete lesson;
  return nullptr;
}

bool FlipLesson::initLesson(const Vec2& tap) {
  m_pCard = picture("dialog_bg.png");
  m_pCard->setScale(kCardScale);
  place(m_pCard, kCard.x, kCard.y);
  addChild(m_pCard);
  // The words and title are placed in the card's own unscaled units; as its children they shrink
  // with kCardScale.
  const Size& box = m_pCard->getContentSize();
  Sprite* words = picture("dialog/text_9.png");
  words->setPosition(box.width / 2, box.height / 2 + 50);
  m_pCard->addChild(words);
  Sprite* title = picture("dialog/text_3.png");
  title->setPosition(box.width / 2, box.height);
  m_pCard->addChild(title);
  // Spoken as it appears, and again when its words are touched.
  SpokenText::speak(title, "dialog/text_3.png");
  SpokenText::speakAfter(words, "dialog/text_9.png");

  m_pDevice = picture("pad.png");
  m_pDevice->setScale(kDeviceScale);
  place(m_pDevice, kDevice.x, kDevice.y);
  addChild(m_pDevice, 1);
  m_pDevice->runAction(RepeatForever::create(handTipShake()));

  m_pHand = picture("tips_hand.png");
  place(m_pHand, tap.x, tap.y, Vec2(0, 1));
  addChild(m_pHand, 1);
  m_pHand->runAction(RepeatForever::create(handTipTap()));
  return true;
}

void FlipLesson::close() {
  s_bLearned = true;
  for (Sprite* s : {m_pDevice, m_pHand}) s->stopAllActions();
  // Call close() once: the getters return null from here on, and a second call would use these
  // null pointers.
  m_pCard = m_pDevice = m_pHand = nullptr;
  stopAllActions();
  // The card and what it holds fade together.
  setCascadeOpacityEnabled(true);
  for (Node* child : getChildren()) child->setCascadeOpacityEnabled(true);
  runAction(Sequence::create({FadeOut::create(0.2f), RemoveSelf::create()}));
}
