/*
 * Turns a picture's name into the name of its voice file and has SoundPlayer speak it, at once,
 * after a delay or behind the current voice. speak() and speakAfter() do nothing without a node or
 * when the current language is not spoken; otherwise they first attach a touch listener that
 * repeats the voice. speakDialog() combines the two, so the content waits for the title.
 */
#include "SpokenText.h"

#include "Dialog.h"
#include "Language.h"
#include "SoundPlayer.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {
// Hidden pictures (or pictures in a hidden parent) do not speak.
bool shown(const Node* node) {
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}
}  // namespace

std::string SpokenText::voiceOf(const std::string& picture) {
  // For a name without a dot rfind() gives npos, and substr() then keeps the whole name.
  std::string stem = picture.substr(0, picture.rfind('.'));
  for (char& c : stem)
    if (c == '/') c = '_';
  return "voice/" + stem + ".mp3";
}

void SpokenText::speak(Node* node, const std::string& picture, float delay) {
  if (!node || !Language::speaks(Language::current())) return;
  const std::string voice = voiceOf(picture);
  // Attached before the delay starts, so a touch during the wait already speaks.
  listenForTaps(node, voice);
  if (delay <= 0) {
    SoundPlayer::getInstance()->playVoice(voice);
    return;
  }
  node->runAction(Sequence::create({
      DelayTime::create(delay),
      CallFunc::create([voice] { SoundPlayer::getInstance()->playVoice(voice); }),
  }));
}

void SpokenText::speakAfter(Node* node, const std::string& picture) {
  if (!node || !Language::speaks(Language::current())) return;
  const std::string voice = voiceOf(picture);
  listenForTaps(node, voice);
  SoundPlayer::getInstance()->queueVoice(voice);
}

void SpokenText::speakDialog(Dialog* dialog, const char* title, const char* content) {
  if (!dialog) return;
  if (title) speak(dialog->getTitle(), title);
  // With no title, and no voice speaking, the queue starts this one at once.
  if (content) speakAfter(dialog->getContentSprite(), content);
}

void SpokenText::listenForTaps(Node* node, const std::string& voice) {
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [node, voice](Touch* touch, Event*) {
    // In the node's own space the box runs from 0 to the content size, whatever the node's
    // position, scale or rotation.
    const Vec2 at = node->convertToNodeSpace(touch->getLocation());
    const Size& size = node->getContentSize();
    if (shown(node) && at.x >= 0 && at.y >= 0 && at.x <= size.width && at.y <= size.height)
      SoundPlayer::getInstance()->playVoice(voice);
    return false;
  };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                        node);
}
