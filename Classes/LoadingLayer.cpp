#include "LoadingLayer.h"

#include <vector>

#include "AdapterScreen.h"
#include "SceneManager.h"
#include "SoundPlayer.h"
#include "StringFormat.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/TextureCache.h"

using namespace engine;

namespace {
// Nothing is loaded ahead (each screen loads what it builds), so the game is
// ready at once: the sandwich builds itself quickly, long enough not to be a
// flash, and the home screen follows.
constexpr float kShownSeconds = 1.2f;
constexpr float kFrameDelay = kShownSeconds / LoadingLayer::kFrameCount;
constexpr float kSoundDelay = 0.3f;
const char* const kSheet = "loading.plist";
const char* const kTouchSound = "tapcloud.mp3";
constexpr int kWobbleTag = 7;
}  // namespace

bool LoadingLayer::init() {
  if (!Layer::init()) return false;
  loading();
  return true;
}

std::string LoadingLayer::frameName(int index) {
  // Numbers 1..54 with 29 left out of the animation.
  int number = index + 1;
  if (number >= 29) ++number;
  return number < 10 ? stringFormat("00%d.png", number) : stringFormat("0%d.png", number);
}

void LoadingLayer::loading() {
  addChild(LayerColor::create(Color4B(255, 125, 1, 255)));

  // The sheet is the largest picture of the game: it decodes on a worker so
  // that the first frame (the orange field) is shown at once, and the
  // animation appears as soon as the pixels are there.
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  cache->addSpriteFramesWithFile(kSheet, TextureCache::Decode::OnWorker);

  std::vector<SpriteFrame*> frames;
  for (int i = 0; i < kFrameCount; ++i) {
    if (SpriteFrame* frame = cache->getSpriteFrameByName(frameName(i))) frames.push_back(frame);
  }

  Sprite* sprite = Sprite::createWithSpriteFrameName("001.png");
  Animate* animate = Animate::create(Animation::createWithSpriteFrames(frames, kFrameDelay, 1));
  CallFunc* done = CallFunc::create([this] { callBack(); });
  if (sprite && animate) {
    AdapterScreen::getInstance()->setExactPosition(sprite, 320, 480);
    addChild(sprite);
    sprite->runAction(Sequence::create({animate, done}));
    m_pSandwich = sprite;
    answerTouches();
  } else {
    // Without the sheet the screen still hands over after the same time.
    log("LoadingLayer: loading.plist frames missing, showing the plain screen");
    runAction(Sequence::create({DelayTime::create(kFrameDelay * kFrameCount), done}));
  }

  runAction(Sequence::create({DelayTime::create(kSoundDelay), CallFunc::create([] {
                                SoundPlayer::getInstance()->playEffect("loading.mp3");
                              })}));
}

// A touch is answered, never obeyed: the sandwich wobbles and squeaks, and
// the screen goes on to home in its own time.
void LoadingLayer::answerTouches() {
  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch*, Event*) {
    wobble();
    return true;
  };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                        this);
}

void LoadingLayer::wobble() {
  if (!m_pSandwich) return;
  SoundPlayer::getInstance()->playEffect(kTouchSound);
  m_pSandwich->stopActionByTag(kWobbleTag);
  m_pSandwich->setRotation(0);
  m_pSandwich->setScale(1);
  Action* shake = Spawn::create({
      Sequence::create({RotateTo::create(0.07f, -9), RotateTo::create(0.12f, 7),
                        RotateTo::create(0.1f, -4), RotateTo::create(0.08f, 0)}),
      Sequence::create({ScaleTo::create(0.1f, 1.12f, 0.9f), ScaleTo::create(0.12f, 0.95f, 1.06f),
                        ScaleTo::create(0.15f, 1.0f)}),
  });
  shake->setTag(kWobbleTag);
  m_pSandwich->runAction(shake);
}

// Nothing else shows the sheet: its 14 MB go with the screen.
void LoadingLayer::onExit() {
  Layer::onExit();
  SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
}

// In a browser the rest of the content may still be on its way: the last
// frame stays until it is there.
void LoadingLayer::callBack() {
  FileUtils::getInstance()->whenContentReady([] { SceneManager::getInstance()->enterHomeScene(); });
}
