// KSSimpleAdapter: a KDAdapter over two lists of sprites, the normal and
// the selected (pressed) pictures; the selected list may be empty. The
// adapter keeps the sprites, so every layout may put them into new items.
// Item size is the first normal sprite's content size times the scale.
#pragma once
#include <vector>

#include "engine/base/Ref.h"
#include "utils/KDAdapter.h"

namespace engine {
class Sprite;
}

class KSSimpleAdapter : public KDAdapter {
 public:
  static KSSimpleAdapter* create(const std::vector<engine::Sprite*>& normals,
                                 const std::vector<engine::Sprite*>& selecteds);
  bool init(const std::vector<engine::Sprite*>& normals,
            const std::vector<engine::Sprite*>& selecteds);

  int getCount() override { return int(m_vNormals.size()); }
  bool isEmpty() override { return m_vNormals.empty(); }
  float getItemWidth() override;
  float getItemHeight() override;
  // A sprite menu item with the index's pictures, scaled; null past the end.
  engine::MenuItem* getView(int index, engine::MenuItem* reuse, engine::Node* parent) override;

  void setData(const std::vector<engine::Sprite*>& normals);  // the normal list only
  void setScaleValue(float scale) { m_fScale = scale; }
  float getScaleValue() const { return m_fScale; }

 protected:
  static std::vector<engine::RefPtr<engine::Sprite>> keep(const std::vector<engine::Sprite*>& list);

  std::vector<engine::RefPtr<engine::Sprite>> m_vNormals;
  std::vector<engine::RefPtr<engine::Sprite>> m_vSelecteds;
  float m_fScale = 1.0f;
};
