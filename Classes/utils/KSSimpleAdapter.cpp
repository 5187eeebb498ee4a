#include "utils/KSSimpleAdapter.h"

#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

KSSimpleAdapter* KSSimpleAdapter::create(const std::vector<Sprite*>& normals,
                                         const std::vector<Sprite*>& selecteds) {
  auto* adapter = new KSSimpleAdapter();
  if (adapter->init(normals, selecteds)) {
    adapter->autorelease();
    return adapter;
  }
  delete adapter;
  return nullptr;
}

bool KSSimpleAdapter::init(const std::vector<Sprite*>& normals,
                           const std::vector<Sprite*>& selecteds) {
  m_vNormals = keep(normals);
  m_vSelecteds = keep(selecteds);
  return true;
}

std::vector<RefPtr<Sprite>> KSSimpleAdapter::keep(const std::vector<Sprite*>& list) {
  return std::vector<RefPtr<Sprite>>(list.begin(), list.end());
}

// Pairing is by index, so new normal picture 2 still goes with the old selected picture 2.
void KSSimpleAdapter::setData(const std::vector<Sprite*>& normals) { m_vNormals = keep(normals); }

float KSSimpleAdapter::getItemWidth() {
  // A null first entry gives size 0 even when later entries hold sprites.
  if (m_vNormals.empty() || !m_vNormals[0]) return 0;
  return m_vNormals[0]->getContentSize().width * m_fScale;
}

float KSSimpleAdapter::getItemHeight() {
  if (m_vNormals.empty() || !m_vNormals[0]) return 0;
  return m_vNormals[0]->getContentSize().height * m_fScale;
}

MenuItem* KSSimpleAdapter::getView(int index, MenuItem*, Node*) {
  if (index < 0 || size_t(index) >= m_vNormals.size()) return nullptr;
  // The lists may differ in length: with 3 normal and 1 selected pictures, items 1 and 2 get a
  // null selected picture.
  Sprite* selected =
      size_t(index) < m_vSelecteds.size() ? m_vSelecteds[size_t(index)].get() : nullptr;
  MenuItemSprite* item = MenuItemSprite::create(m_vNormals[size_t(index)].get(), selected);
  if (item) item->setScale(m_fScale);
  return item;
}
