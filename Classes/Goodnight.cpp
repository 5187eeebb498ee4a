/*
 * Builds the dimming goodnight layer and starts its animations. show is the way in: it reuses a
 * layer already on the screen or makes one through create, which runs initGoodnight. The pictures
 * are children of the layer, and one that fails to load is left out without failing the rest.
 */
#include "Goodnight.h"

#include <cstdint>

#include "AdapterScreen.h"
#include "SoundPlayer.h"
#include "SpokenText.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {
constexpr uint8_t kDimmed = 150;  // of 255: the lights go down, the kitchen stays in sight
constexpr float kDimSeconds = 1.2f;
const char* const kText = "goodnight_text.png";

Sprite* addPicture(Node* parent, const char* picture, const Vec2& at) {
  Sprite* sprite = Sprite::create(picture);
  if (!sprite) return nullptr;
  AdapterScreen::getInstance()->setExactPosition(sprite, at.x, at.y);
  parent->addChild(sprite, 1);
  return sprite;
}
}  // namespace

const Goodnight::Places Goodnight::kEatPlaces = {{150, 740}, {320, 440}, {320, 230}};
const Goodnight::Places Goodnight::kHomePlaces = {{125, 650}, {320, 470}, {320, 320}};

Goodnight* Goodnight::show(Node* screen, int z, const Places& places) {
  if (!screen) return nullptr;
  // The cast keeps another kind of node with the same tag from being taken for a goodnight. When
  // one is reused, the new places are ignored.
  if (auto* shown = dynamic_cast<Goodnight*>(screen->getChildByTag(kTag))) {
    SoundPlayer::getInstance()->playVoice(SpokenText::voiceOf(kText));
    return shown;
  }
  Goodnight* goodnight = create(places);
  if (goodnight) screen->addChild(goodnight, z, kTag);
  return goodnight;
}

Goodnight* Goodnight::create(const Places& places) {
  auto* goodnight = new Goodnight();
  if (goodnight->initWithColor(Color4B(16, 20, 60, 0)) && goodnight->initGoodnight(places)) {
    goodnight->autorelease();
    return goodnight;
  }
  goodnight->release();
  return nullptr;
}

bool Goodnight::initGoodnight(const Places& places) {
  // The layer is created with alpha 0, so the dimming starts from nothing.
  runAction(FadeTo::create(kDimSeconds, kDimmed));
  // The moon waits 0.6 s and fades in over 1.2 s, so it is full 1.8 s after the start.
  if (Sprite* moon = addPicture(this, "goodnight_moon.png", places.moon)) {
    moon->setOpacity(0);
    moon->runAction(
        Sequence::create({DelayTime::create(kDimSeconds / 2), FadeIn::create(kDimSeconds)}));
  }
  // The plate waves goodbye: it rocks on its foot, on and on.
  m_pPlate = addPicture(this, "goodnight_plate.png", places.plate);
  // The turns are +14, -14, -14 and +14 degrees, which sum to zero, so endless repeats do not
  // drift. Each step needs its own action object, hence the reverse and clone calls. One round
  // takes 4 x 0.45 + 0.8 = 2.6 s.
  if (m_pPlate) {
    m_pPlate->setAnchorPoint(Vec2(0.5f, 0.1f));
    RotateBy* wave = RotateBy::create(0.45f, 14);
    m_pPlate->runAction(RepeatForever::create(
        Sequence::create({EaseSineInOut::create(wave), EaseSineInOut::create(wave->reverse()),
                          EaseSineInOut::create(wave->reverse()),
                          EaseSineInOut::create(wave->clone()), DelayTime::create(0.8f)})));
  }
  if (Sprite* words = addPicture(this, kText, places.words))
    SpokenText::speak(words, kText, kDimSeconds / 2);
  return true;
}
