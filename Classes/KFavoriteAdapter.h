// KFavoriteAdapter: the favourites grid's data source. One list of
// thumbnail sprites serves as both the normal and the selected list; each
// item is a "photo.png" frame with its thumbnail fitted inside, 5 units
// clear of every edge. Items are 176 × 264 whatever the thumbnails measure.
#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "utils/KSSimpleAdapter.h"

class KFavoriteAdapter : public KSSimpleAdapter {
 public:
  static const int kItemWidth = 176;
  static const int kItemHeight = 264;
  static const int kFrameInset = 5;  // frame border kept clear on each side

  // The adapter keeps (retains) the sprites.
  static KFavoriteAdapter* create(const std::vector<engine::Sprite*>& thumbnails);

  float getItemWidth() override { return kItemWidth; }
  float getItemHeight() override { return kItemHeight; }
  // A frame holding the index's thumbnail, with the index as its user
  // object ("%d"); null past the end or without the frame picture.
  engine::MenuItem* getView(int index, engine::MenuItem* reuse, engine::Node* parent) override;

  // The scale that fits a thumbnail inside the frame's inner area both ways.
  static float fitScale(const engine::Size& frame, const engine::Size& thumbnail);
  // The part of a thumbnail the frame shows (texture pixels, top left): for
  // a picture of the game's shape, the sandwich on its plate, as large as
  // the frame's inner shape allows; any other picture whole.
  static engine::Rect sandwichCrop(const engine::Size& thumbnail);
};
