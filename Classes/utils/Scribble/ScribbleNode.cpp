/*
 * Paints on a render-texture canvas with a brush and reports how much of the target picture has
 * been eaten. Touches become stamps and strokes in world coordinates, and each paint call adds its
 * box to m_oChanged before the painter draws. The percentage side takes that box, reads only those
 * canvas pixels back and corrects a running count of visible ones. Making, fitting or clearing the
 * canvas marks it all as changed, which keeps that count in step. A target picture must be
 * measured and the canvas fitted before the target is placed, because its position depends on the
 * fitted origin.
 */
#include "utils/Scribble/ScribbleNode.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "GameData.h"
#include "SoundPlayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "utils/Scribble/ScribbleAssert.h"

using engine::Vec2;

namespace {

// Shared by schedule and unschedule: the measurement can be stopped only under the key it was
// started with.
const char* const kPercentKey = "scribble.percent";
constexpr float kPercentInterval = 2.5f;

// Two-step construction: a node whose init fails is deleted here and the caller gets null. On
// success the autorelease pool holds the first reference, so the caller must add or retain the
// node to keep it.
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

// Also runs after a failed init, when m_pCanvas may still be null. Each map entry holds one
// reference, taken in addTarget.
ScribbleNode::~ScribbleNode() {
  delete m_pScribble;
  if (m_pCanvas) m_pCanvas->release();
  for (auto& entry : m_targets) entry.second->release();
  m_targets.clear();
}

// m_canvasSize keeps the untruncated size, while the canvas itself has whole pixels: 100.7 wide
// gives a canvas of 100.
bool ScribbleNode::init(const engine::Size& size) {
  if (!engine::Node::init()) return false;
  m_canvasSize = size;
  m_pCanvas = engine::RenderTexture::create(int(size.width), int(size.height));
  if (!m_pCanvas) return false;
  m_pCanvas->retain();
  addChild(m_pCanvas);
  noteAllChanged();
  return true;
}

bool ScribbleNode::useBrush(const std::string& picture, Scribble::BrushType type) {
  engine::logDebug("Warning: Dot use this function frequently");
  if (picture.empty()) return false;
  engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(picture);
  SCRIBBLE_ASSERT(texture != nullptr, "brush is null");
  // Never leave the brush showing a picture the caller did not ask for.
  m_pScribble->setBrush(texture);
  // The type is set only after a successful load, so a failed call leaves the former type in
  // place.
  if (!texture) return false;
  m_pScribble->setBrushType(type);
  return true;
}

bool ScribbleNode::useBrush(Scribble::BrushType type) {
  m_pScribble->setBrushType(type);
  return true;
}

bool ScribbleNode::useBrush(engine::Texture2D* picture, Scribble::BrushType type) {
  m_pScribble->setBrush(picture);
  if (!picture) return false;
  m_pScribble->setBrushType(type);
  return true;
}

engine::Sprite* ScribbleNode::findTarget(const std::string& picture) const {
  auto it = m_targets.find(picture);
  return it == m_targets.end() ? nullptr : it->second;
}

// A known name counts as success and its sprite is not moved. The sprite is never added to the
// scene graph, so the retain is what keeps the map's raw pointer valid.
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
  // The first canvas's centre, seen from the fitted canvas's corner. With a first canvas of 400 x
  // 300 and a fitted origin of (50, 40) the sprite goes to (200, 150) - (50, 40) = (150, 110), the
  // same place on the screen.
  return addTarget(picture, Vec2(m_canvasSize.width / 2, m_canvasSize.height / 2) - m_canvasOrigin);
}

// The new canvas is made before the old one is dropped, so a failure leaves the node as it was.
// What was painted on the old canvas is not copied. m_canvasSize stays that of the first canvas,
// as boxes and centres are measured in its space. For 400 x 300 and a box at (50, 40) of 200 x 100
// the position is (50, 40) + (100, 50) - (200, 150) = (-50, -60).
bool ScribbleNode::fitCanvas(const engine::Rect& box) {
  int w = int(box.size.width), h = int(box.size.height);
  if (w <= 0 || h <= 0) return false;
  engine::RenderTexture* canvas = engine::RenderTexture::create(w, h);
  if (!canvas) return false;
  if (!m_pCanvas->getTexture()->isAntiAlias()) canvas->setAlias();
  // The first canvas's bottom-left corner lies at minus half its size.
  canvas->setPosition(box.origin + Vec2(w / 2.0f, h / 2.0f) -
                      Vec2(m_canvasSize.width / 2, m_canvasSize.height / 2));
  canvas->retain();
  m_pCanvas->removeFromParent();
  m_pCanvas->release();
  m_pCanvas = canvas;
  addChild(m_pCanvas);
  m_canvasOrigin = box.origin;
  // Must follow the change of m_pCanvas, whose new size it reads.
  noteAllChanged();
  return true;
}

// addTarget leaves a known sprite where it is, so the point is applied again by the useTarget
// call. If the picture cannot be loaded, the painter keeps its former target.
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
  noteAllChanged();
  return true;
}

// Every overload notes its box. Pixels drawn on the canvas by another way would keep their old
// count in countLeft.
void ScribbleNode::paint(const Vec2& point) {
  noteChanged({point});
  m_pScribble->paint(nullptr, m_pCanvas, point);
}

// The stroke's stamps lie between its ends.
void ScribbleNode::paint(const Vec2& from, const Vec2& to) {
  noteChanged({from, to});
  m_pScribble->paint(nullptr, m_pCanvas, from, to);
}

void ScribbleNode::paint(const std::vector<Vec2>& points) {
  noteChanged(points);
  m_pScribble->paint(nullptr, m_pCanvas, points);
}

void ScribbleNode::noteChanged(const std::vector<Vec2>& points) {
  m_oChanged.add(m_pScribble->stampBox(m_pCanvas, points));
}

// Boxes are half-open: x1 and y1 are one past the last pixel, so the width is x1 - x0.
void ScribbleNode::noteAllChanged() {
  m_oChanged = {0, 0, m_pCanvas->getPixelsWide(), m_pCanvas->getPixelsHigh()};
}

// Taking the box also empties it, so the caller must use it or, if it fails, read the whole canvas
// next time.
engine::PixelBox ScribbleNode::takeChanged() {
  engine::PixelBox box = m_oChanged.within(m_pCanvas->getPixelsWide(), m_pCanvas->getPixelsHigh());
  m_oChanged = engine::PixelBox();
  return box;
}

// ---- ScribbleTouchNode

ScribbleTouchNode* ScribbleTouchNode::create(const engine::Size& size) {
  return build<ScribbleTouchNode>(size);
}

// The listener's functions capture this node, so it must leave the dispatcher before the node is
// gone. It is null when the base init failed.
ScribbleTouchNode::~ScribbleTouchNode() {
  if (m_pTouchListener) {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_pTouchListener);
    m_pTouchListener->release();
  }
}

// The listener is registered from here until the destructor, not only while the node is on screen.
// It refuses touches until enable() is called, and it does not swallow those it takes.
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
  // The flag is global: a second finger that comes down while the first still holds does not start
  // the sound again. The first finger to lift clears it.
  if (!g_bEatSoundPlaying) {
    g_bEatSoundPlaying = true;
    SoundPlayer::getInstance()->playEffect("eat.mp3");
  }
  paint(m_stampAt ? m_stampAt(touch) : touch->getLocation());
  return true;
}

// Strokes follow the finger's own places; m_stampAt applies to the first stamp alone.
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
  if (!path.empty() && image.initWithImageFile(path)) {
    // The target sprite and the brush load the same file: decoded once.
    engine::TextureCache::getInstance()->addImage(image, path);
  }
  // Order matters: the facts give the box, the box fits the canvas, and only then can the base
  // class centre the sprite against m_canvasOrigin.
  const PictureFacts facts = PictureFacts::of(image);
  m_iTotalPixels = facts.visible;
  engine::Rect box;
  // Fitted only before the first named target: sprites already in the map were placed against the
  // present origin and would be off after another fit.
  if (m_targets.empty() && shownBox(facts, box)) fitCanvas(box);
  ScribbleNode::useTarget(picture);
}

// This sprite is not entered in m_targets, so as long as no named target exists the next picture
// fits the canvas anew.
bool MyScribbleTouchNode::useTarget(engine::Texture2D* picture, const PictureFacts& facts) {
  engine::Sprite* sprite = picture ? engine::Sprite::createWithTexture(picture) : nullptr;
  if (!sprite) return false;
  m_iTotalPixels = facts.visible;
  engine::Rect box;
  if (m_targets.empty() && shownBox(facts, box)) fitCanvas(box);
  sprite->setPosition(Vec2(m_canvasSize.width / 2, m_canvasSize.height / 2) - m_canvasOrigin);
  return ScribbleNode::useTarget(sprite);
}

// Left and top start past the far edge so that the first non-transparent pixel replaces them; with
// none, right stays -1. The box looks at alpha alone, so an opaque black outline lies inside it
// though calcute does not count it. The pointer moves on in the loop header, which lets continue
// skip a pixel without losing the place.
MyScribbleTouchNode::PictureFacts MyScribbleTouchNode::PictureFacts::of(
    const engine::Image& image) {
  PictureFacts f;
  f.width = image.getWidth();
  f.height = image.getHeight();
  f.visible = calcute(&image);
  f.left = f.width;
  f.top = f.height;
  const uint8_t* p = image.getData();
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x, p += 4) {
      if (p[3] == 0) continue;
      f.left = std::min(f.left, x);
      f.right = std::max(f.right, x);
      f.top = std::min(f.top, y);
      f.bottom = std::max(f.bottom, y);
    }
  }
  return f;
}

// The picture's non-transparent pixels as a rectangle of the canvas, the
// picture centred on it; false when nothing shows.
bool MyScribbleTouchNode::shownBox(const PictureFacts& f, engine::Rect& box) const {
  if (f.right < 0) return false;
  // Example: canvas 400 x 300, picture 200 x 100, left 10, right 189, top 5, bottom 89. Then x
  // runs from 200 - 100 + 10 = 110 to 290 and y from 150 + 50 - 90 = 110 to 195, a box of 180 x
  // 85.
  const float w = float(f.width), h = float(f.height);
  // Picture rows run downwards; the canvas's y grows upwards. Whole pixels,
  // so that the canvas keeps the first one's pixel grid.
  float x0 = std::floor(m_canvasSize.width / 2 - w / 2.0f + f.left);
  float y0 = std::floor(m_canvasSize.height / 2 + h / 2.0f - (f.bottom + 1));
  float x1 = std::ceil(m_canvasSize.width / 2 - w / 2.0f + f.right + 1);
  float y1 = std::ceil(m_canvasSize.height / 2 + h / 2.0f - f.top);
  // Clips a picture larger than the canvas. The size is floored because init truncated the canvas
  // to whole pixels.
  x0 = std::max(x0, 0.0f);
  y0 = std::max(y0, 0.0f);
  x1 = std::min(x1, std::floor(m_canvasSize.width));
  y1 = std::min(y1, std::floor(m_canvasSize.height));
  if (x1 <= x0 || y1 <= y0) return false;
  box = engine::Rect(x0, y0, x1 - x0, y1 - y0);
  return true;
}

namespace {

// Visible: alpha not 0 and not pure black. Four pixels a step in GCC's
// portable vectors (SSE2 on x86-64, NEON on ARM); a plain loop at -O2 stays
// byte by byte, five times slower.
int countVisible(const uint8_t* p, size_t pixels) {
  typedef uint32_t Word4 __attribute__((vector_size(16)));
  typedef int32_t Count4 __attribute__((vector_size(16)));
  const Word4 alpha = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
  const Word4 colour = ~alpha;
  Count4 sum = {0, 0, 0, 0};
  size_t i = 0;
  // Little-endian words: alpha is the top byte. Lanes are -1 where true.
  for (; i + 4 <= pixels; i += 4, p += 16) {
    Word4 w;
    // Copied rather than cast: countLeft passes rows that start at any pixel, so p need not be
    // aligned to 16 bytes.
    std::memcpy(&w, p, sizeof w);
    // Subtracting a lane of -1 adds one. Opaque red, 0xFF0000FF, passes both tests; opaque black,
    // 0xFF000000, fails the colour test.
    sum -= ((w & alpha) != 0) & ((w & colour) != 0);
  }
  int count = sum[0] + sum[1] + sum[2] + sum[3];
  // The up to three pixels left over: of 10, two steps take 8 and this loop takes 2.
  for (; i < pixels; ++i, p += 4) count += int(p[3] != 0) & int((p[0] | p[1] | p[2]) != 0);
  return count;
}

}  // namespace

int MyScribbleTouchNode::calcute(const engine::Image* image) {
  if (!image || !image->getData()) return 0;
  return countVisible(image->getData(), size_t(image->getWidth()) * size_t(image->getHeight()));
}

void MyScribbleTouchNode::getPercentCallback(float /*elapsed*/) {
  if (!m_percentCallback) return;
  if (m_iTotalPixels <= 0) {
    m_percentCallback(1.0f);
    return;
  }
  // After a failed read nothing is reported; the next tick tries again.
  if (!countLeft()) return;
  // With 2000 visible pixels in the target and 500 left, this reports 0.75.
  m_percentCallback(1.0f - float(m_iLeft) / float(m_iTotalPixels));
}

// The first count reads the whole canvas; later ones read only the box
// painted since, and trade its old pixels' count for the new one's.
bool MyScribbleTouchNode::countLeft() {
  const int w = m_pCanvas->getPixelsWide(), h = m_pCanvas->getPixelsHigh();
  // Taken before the whole-canvas branch as well: a full read covers everything noted so far, and
  // a box left behind would be read twice.
  const engine::PixelBox box = takeChanged();
  // A fitted canvas of another size forces a full read. One of equal size is caught by
  // noteAllChanged, whose box covers all of it.
  if (!m_pShareImage || m_pShareImage->getWidth() != w || m_pShareImage->getHeight() != h) {
    m_pShareImage = std::make_unique<engine::Image>();
    if (!m_pCanvas->readBoxInto(0, 0, w, h, *m_pShareImage)) {
      m_pShareImage.reset();
      return false;
    }
    m_iLeft = calcute(m_pShareImage.get());
    return true;
  }
  if (box.empty()) return true;
  const int bw = box.x1 - box.x0, bh = box.y1 - box.y0;
  if (!m_pChangedImage) m_pChangedImage = std::make_unique<engine::Image>();
  if (!m_pCanvas->readBoxInto(box.x0, box.y0, bw, bh, *m_pChangedImage)) {
    // The box has already been taken, so the kept image would miss these pixels for good if it
    // stayed.
    m_pShareImage.reset();  // read all again next time
    return false;
  }
  const size_t rowBytes = size_t(bw) * 4;
  const uint8_t* changed = m_pChangedImage->getData();
  for (int y = 0; y < bh; ++y, changed += rowBytes) {
    uint8_t* kept =
        m_pShareImage->getData() + (size_t(box.y0 + y) * size_t(w) + size_t(box.x0)) * 4;
    // The old row must be counted before memcpy overwrites it. A row that goes from 30 visible
    // pixels to 12 lowers m_iLeft by 18.
    m_iLeft += countVisible(changed, size_t(bw)) - countVisible(kept, size_t(bw));
    std::memcpy(kept, changed, rowBytes);
  }
  return true;
}

// Shares the count with the periodic measurement. The image stays the node's, and later counts
// rewrite or replace it.
const engine::Image* MyScribbleTouchNode::leftNow() {
  return countLeft() ? m_pShareImage.get() : nullptr;
}

void MyScribbleTouchNode::stopPercentSchedule() { unschedule(kPercentKey); }

// Runs at each finished entering transition, so it also restarts a measurement that
// stopPercentSchedule had ended.
void MyScribbleTouchNode::onEnterTransitionDidFinish() {
  ScribbleTouchNode::onEnterTransitionDidFinish();
  schedule([this](float dt) { getPercentCallback(dt); }, kPercentInterval, kPercentKey);
}
