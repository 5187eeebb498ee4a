/*
 * Builds the favourites grid's items on demand. For an index, getView() takes the sprite out of
 * whatever held it, scales it with fitScale() and centres it in a new frame wrapped as a menu
 * item, so the adapter's sprites are reused from one layout to the next. sandwichCrop() is
 * separate geometry that getView() does not use.
 */
#include "KFavoriteAdapter.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "utils/KDGridView.h"

using namespace engine;

KFavoriteAdapter* KFavoriteAdapter::create(const std::vector<Sprite*>& thumbnails) {
  auto* adapter = new KFavoriteAdapter();
  if (adapter->init(thumbnails, thumbnails)) {
    adapter->autorelease();
    return adapter;
  }
  delete adapter;
  return nullptr;
}

float KFavoriteAdapter::fitScale(const Size& frame, const Size& thumbnail) {
  if (thumbnail.width <= 0 || thumbnail.height <= 0) return 1.0f;
  // The smaller ratio wins so that neither side overflows: in a 176 x 264 frame a 640 x 960
  // picture gets min(166/640, 254/960) = 0.259 and shows as 166 x 249.
  return std::min((frame.width - 2 * kFrameInset) / thumbnail.width,
                  (frame.height - 2 * kFrameInset) / thumbnail.height);
}

// In the kept picture's 640 x 960 units from its top left: the sandwich
// lies across the middle of the plate, centred at (320, 470).
Rect KFavoriteAdapter::sandwichCrop(const Size& thumbnail) {
  const Rect whole(Vec2::ZERO, thumbnail);
  if (thumbnail.width <= 0 || std::fabs(thumbnail.height / thumbnail.width - 1.5f) > 0.01f)
    return whole;
  const float k = thumbnail.width / 640;
  const float inner = float(kItemHeight - 2 * kFrameInset) / float(kItemWidth - 2 * kFrameInset);
  const float w = 480 * k, h = std::min(thumbnail.height, w * inner);
  // Centred on y 470, then clamped to stay inside the picture: at 640 x 960, h is about 734.5 and
  // top about 102.8, so the crop is (80, 102, 480, 734).
  const float top = std::max(0.0f, std::min(thumbnail.height - h, 470 * k - h / 2));
  return Rect(std::floor((thumbnail.width - w) / 2), std::floor(top), std::floor(w), std::floor(h));
}

MenuItem* KFavoriteAdapter::getView(int index, MenuItem*, Node*) {
  if (index < 0 || size_t(index) >= m_vNormals.size()) return nullptr;
  Sprite* thumbnail = m_vNormals[size_t(index)].get();
  Sprite* frame = Sprite::create("photo.png");
  // Checked before the thumbnail is detached, so a failure here leaves it in its old frame.
  if (!frame || !thumbnail) return nullptr;
  // A new layout may come before the old items are gone; the thumbnail
  // can sit in one frame only.
  thumbnail->removeFromParentAndCleanup(false);
  const Size& box = frame->getContentSize();
  thumbnail->setScale(fitScale(box, thumbnail->getContentSize()));
  thumbnail->setAnchorPoint(Vec2(0.5f, 0.5f));
  thumbnail->setPosition(Vec2(box.width / 2, box.height / 2));
  frame->addChild(thumbnail);
  MenuItemSprite* item = MenuItemSprite::create(frame);
  if (item) item->setUserObject(KDItemIndex::create(index));
  return item;
}
