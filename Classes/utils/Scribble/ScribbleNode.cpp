#include "ScribbleNode.h"

#include "GameData.h"
#include "ScribbleAssert.h"
#include "SoundPlayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/renderer/TextureCache.h"

using engine::Vec2;

namespace {

const char* const kPercentKey = "scribble.percent";
constexpr float kPercentInterval = 2.5f;

template <typename T, typename... Args>
T* build(Args&&... args) {
  T* node = new T();
  if (node->init(static_cast<Args&&>(args)...)) {
    node->autorelease();
    return node;
  }
  delete node;
  return nullptr;
}

}  // namespace

// ---- ScribbleNode

ScribbleNode* ScribbleNode::create(const engine::Size& size) { return build<ScribbleNode>(size); }

ScribbleNode::ScribbleNode() {
  m_pScribble = new Scribble(engine::Sprite::create());
  m_pScribble->setBrushShader();
  m_pScribble->setBrushType(Scribble::Paint);
  m_pScribble->setTargetSolid(true);
}

ScribbleNode::~ScribbleNode() {
  delete m_pScribble;
  if (m_pCanvas) m_pCanvas->release();
  for (auto& entry : m_targets) entry.second->release();
  m_targets.clear();
}

bool ScribbleNode::init(const engine::Size& size) {
  if (!engine::Node::init()) return false;
  m_canvasSize = size;
  m_pCanvas = engine::RenderTexture::create(int(size.width), int(size.height));
  if (!m_pCanvas) return false;
  m_pCanvas->retain();
  addChild(m_pCanvas);
  return true;
}

bool ScribbleNode::useBrush(const std::string& picture, Scribble::BrushType type) {
  engine::log("Warning: Dot use this function frequently");
  if (picture.empty()) return false;
  engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(picture);
  SCRIBBLE_ASSERT(texture != nullptr, "brush is null");
  // Never leave the brush showing a picture the caller did not ask for.
  m_pScribble->setBrush(texture);
  if (!texture) return false;
  m_pScribble->setBrushType(type);
  return true;
}

bool ScribbleNode::useBrush(Scribble::BrushType type) {
  m_pScribble->setBrushType(type);
  return true;
}

engine::Sprite* ScribbleNode::findTarget(const std::string& picture) const {
  auto it = m_targets.find(picture);
  return it == m_targets.end() ? nullptr : it->second;
}

bool ScribbleNode::addTarget(const std::string& picture, const Vec2& point) {
  if (findTarget(picture)) return true;
  engine::Sprite* sprite = engine::Sprite::create(picture);
  if (!sprite) return false;
  sprite->setPosition(point);
  sprite->retain();
  m_targets[picture] = sprite;
  return true;
}

bool ScribbleNode::addTarget(const std::string& picture) {
  return addTarget(picture, Vec2(m_canvasSize.width / 2, m_canvasSize.height / 2));
}

void ScribbleNode::useTarget(const std::string& picture, const Vec2& point) {
  addTarget(picture, point);
  if (engine::Sprite* sprite = findTarget(picture)) useTarget(sprite, point);
}

void ScribbleNode::useTarget(const std::string& picture) {
  addTarget(picture);
  if (engine::Sprite* sprite = findTarget(picture)) useTarget(sprite);
}

bool ScribbleNode::useTarget(engine::Sprite* target, const Vec2& point) {
  if (target) target->setPosition(point);
  return useTarget(target);
}

bool ScribbleNode::useTarget(engine::Sprite* target) {
  m_pScribble->setTarget(target);
  return true;
}

bool ScribbleNode::resetCanvas() {
  engine::Sprite* sprite = m_pCanvas->getSprite();
  sprite->setOpacity(255);
  sprite->setColor(engine::Color3B(255, 255, 255));
  m_pCanvas->clear(0, 0, 0, 0);
  return true;
}

void ScribbleNode::paint(const Vec2& point) { m_pScribble->paint(nullptr, m_pCanvas, point); }

void ScribbleNode::paint(const Vec2& from, const Vec2& to) {
  m_pScribble->paint(nullptr, m_pCanvas, from, to);
}

void ScribbleNode::paint(const std::vector<Vec2>& points) {
  m_pScribble->paint(nullptr, m_pCanvas, points);
}

// ---- ScribbleTouchNode

ScribbleTouchNode* ScribbleTouchNode::create(const engine::Size& size) {
  return build<ScribbleTouchNode>(size);
}

ScribbleTouchNode::~ScribbleTouchNode() {
  if (m_pTouchListener) {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_pTouchListener);
    m_pTouchListener->release();
  }
}

bool ScribbleTouchNode::init(const engine::Size& size) {
  if (!ScribbleNode::init(size)) return false;
  m_pTouchListener = engine::EventListenerTouchOneByOne::create();
  m_pTouchListener->retain();
  m_pTouchListener->setSwallowTouches(false);
  m_pTouchListener->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
    return touchBegan(t);
  };
  m_pTouchListener->onTouchMoved = [this](engine::Touch* t, engine::Event*) { touchMoved(t); };
  m_pTouchListener->onTouchEnded = [this](engine::Touch* t, engine::Event*) { touchEnded(t); };
  // After everything ordered by the scene graph: buttons and dialogs first.
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
      m_pTouchListener, 1);
  return true;
}

bool ScribbleTouchNode::touchBegan(engine::Touch* touch) {
  if (!m_bEnabled) return false;
  if (!g_bEatSoundPlaying) {
    g_bEatSoundPlaying = true;
    SoundPlayer::getInstance()->playEffect("eat.mp3");
  }
  paint(touch->getLocation());
  return true;
}

void ScribbleTouchNode::touchMoved(engine::Touch* touch) {
  if (m_bTouchMovedEnabled) paint(touch->getLocation(), touch->getPreviousLocation());
}

void ScribbleTouchNode::touchEnded(engine::Touch* /*touch*/) { g_bEatSoundPlaying = false; }

// ---- MyScribbleTouchNode

MyScribbleTouchNode* MyScribbleTouchNode::create(int width, int height) {
  return build<MyScribbleTouchNode>(engine::Size(float(width), float(height)));
}

MyScribbleTouchNode::~MyScribbleTouchNode() { m_percentCallback = nullptr; }

void MyScribbleTouchNode::useTarget(const std::string& picture) {
  engine::Image image;
  std::string path = engine::FileUtils::getInstance()->fullPathForFilename(picture);
  // An unreadable picture leaves the image empty: no pixels, total 0.
  if (!path.empty()) image.initWithImageFile(path);
  m_iTotalPixels = calcute(&image);
  ScribbleNode::useTarget(picture);
}

int MyScribbleTouchNode::calcute(const engine::Image* image) {
  if (!image || !image->getData()) return 0;
  const uint8_t* p = image->getData();
  const size_t n = size_t(image->getWidth()) * size_t(image->getHeight());
  int count = 0;
  // Branch-free, so the compiler can vectorise the walk.
  for (size_t i = 0; i < n; ++i, p += 4) count += int(p[3] != 0) & int((p[0] | p[1] | p[2]) != 0);
  return count;
}

void MyScribbleTouchNode::getPercentCallback(float /*elapsed*/) {
  if (!m_percentCallback) return;
  if (m_iTotalPixels <= 0) {
    m_percentCallback(1.0f);
    return;
  }
  engine::Image image;
  if (!m_pCanvas->readInto(image)) return;
  int left = calcute(&image);
  m_percentCallback(1.0f - float(left) / float(m_iTotalPixels));
}

void MyScribbleTouchNode::stopPercentSchedule() { unschedule(kPercentKey); }

void MyScribbleTouchNode::onEnterTransitionDidFinish() {
  ScribbleTouchNode::onEnterTransitionDidFinish();
  schedule([this](float dt) { getPercentCallback(dt); }, kPercentInterval, kPercentKey);
}
