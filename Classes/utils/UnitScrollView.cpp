/*
 * Fills a grid with one category's pictures. A load builds a sprite per unit, and a darkened twin
 * when the click effect is on, wraps the lists in a new adapter and hands that to the grid. The
 * click effect and scale are read during the load, so set them first.
 */
#include "utils/UnitScrollView.h"

#include "GameData.h"
#include "StringFormat.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {
// Integer division drops the odd bit: 255 becomes 127.
Color3B halved(const Color3B& c) { return Color3B(c.r / 2, c.g / 2, c.b / 2); }
}  // namespace

UnitScrollView* UnitScrollView::create(const Size& size, const std::string& framePic) {
  auto* view = new UnitScrollView(framePic);
  if (view->init(size)) {
    view->autorelease();
    return view;
  }
  // Not autoreleased yet, so it is deleted directly.
  delete view;
  return nullptr;
}

bool UnitScrollView::init(const Size& size) {
  if (!KDGridView::initWithSize(size)) return false;
  initUI();
  return true;
}

void UnitScrollView::initUI() { setVisible(false); }

Sprite* UnitScrollView::buildUnit(int index, bool isPng, bool darken) {
  Sprite* icon = Sprite::create(isPng ? stringFormat("icon_%s%d.png", m_sDecType.c_str(), index)
                                      : stringFormat("icon_%s%d.jpg", m_sDecType.c_str(), index));
  if (darken && icon) icon->setColor(halved(icon->getColor()));
  if (m_sFramePic.empty()) return icon;

  Sprite* frame = Sprite::create(m_sFramePic);
  // A missing frame picture gives null even if the icon loaded; a missing icon leaves an empty
  // frame.
  if (!frame) return nullptr;
  if (icon) {
    const Size& s = frame->getContentSize();
    icon->setPosition(Vec2(s.width / 2, s.height / 2));
    icon->setScale(m_sDecType == "bg" ? 0.85f : 1.0f);
    frame->addChild(icon);
  }
  if (darken) {
    frame->setColor(halved(frame->getColor()));
    for (Node* child : frame->getChildren()) child->setColor(halved(child->getColor()));
  }
  return frame;
}

void UnitScrollView::loadingUnitScrollViewWithType(int category, bool isPng) {
  // Returns before anything changes, so an earlier load stays on show.
  if (category < 0 || category >= kCategoryCount) {
    log("UnitScrollView: no category %d", category);
    return;
  }
  // Must precede the loops: buildUnit reads it for the file name and icon scale.
  m_sDecType = CATEGORY_NAME[category];
  m_vNormalSprites.clear();
  for (int i = 0; i < CATEGORY_NUMS[category]; ++i)
    m_vNormalSprites.push_back(buildUnit(categoryUnit(category, i), isPng, false));
  if (m_bNeedClickEffect) {
    setClickEffect(category, isPng);
    m_pUnitAdapter = KSSimpleAdapter::create(m_vNormalSprites, m_vSelectedSprites);
  } else {
    m_pUnitAdapter = KSSimpleAdapter::create(m_vNormalSprites, {});
  }
  // Set before the grid gets the adapter, as item size depends on it.
  m_pUnitAdapter->setScaleValue(m_fScale);
  KDGridView::setAdapter(m_pUnitAdapter);
  setVisible(true);
}

void UnitScrollView::setClickEffect(int category, bool isPng) {
  m_vSelectedSprites.clear();
  // Same order as the normal list, so index i is one unit in both.
  for (int i = 0; i < CATEGORY_NUMS[category]; ++i)
    m_vSelectedSprites.push_back(buildUnit(categoryUnit(category, i), isPng, true));
}
