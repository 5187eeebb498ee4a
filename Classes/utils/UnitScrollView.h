// UnitScrollView: a KDGridView listing the decoration units of one category
// ("icon_<name><unit>.png" or ".jpg" for the category's units, from
// CATEGORY_NAME / CATEGORY_NUMS / categoryUnit), each optionally set into a
// frame picture, with darkened copies for the pressed state when asked.
//
// Hidden from creation until the first load; each load replaces the
// pictures and the adapter, lays the grid out again from its start and
// shows it. With a frame, the item size is the frame's size times the
// scale, whatever the icon's size. The owner sets the grid's layout fields,
// click callback and direction as for a plain grid.
#pragma once
#include <string>
#include <vector>

#include "utils/KDGridView.h"

namespace engine {
class Sprite;
}

class UnitScrollView : public KDGridView {
 public:
  // framePic empty: no frame.
  static UnitScrollView* create(const engine::Size& size, const std::string& framePic = "");
  explicit UnitScrollView(const std::string& framePic) : m_sFramePic(framePic) {}

  using KDGridView::init;
  virtual bool init(const engine::Size& size);
  void initUI();

  // category: a row of CATEGORY_NAME / CATEGORY_NUMS (0-4).
  void loadingUnitScrollViewWithType(int category, bool isPng);
  void setIsNeedClickEffect(bool need) { m_bNeedClickEffect = need; }
  void setScaleValue(float scale) { m_fScale = scale; }  // from the next load on
  const std::string& getDecType() const { return m_sDecType; }

 protected:
  void setClickEffect(int category, bool isPng);
  // The unit's picture: the icon, or the frame holding it (null if missing).
  engine::Sprite* buildUnit(int index, bool isPng, bool darken);

  std::vector<engine::Sprite*> m_vNormalSprites;  // kept alive by the adapter
  std::vector<engine::Sprite*> m_vSelectedSprites;
  KSSimpleAdapter* m_pUnitAdapter = nullptr;  // retained by the grid
  std::string m_sDecType;
  std::string m_sFramePic;
  bool m_bNeedClickEffect = false;
  float m_fScale = 1.0f;
};
