#include "ChooseMeatLayer.h"

#include "GameData.h"
#include "Kitchen.h"
#include "SceneManager.h"
#include "engine/nodes/Scene.h"

using namespace engine;

namespace {
const ChoosePageStyle kMeatStyle = {
    "chooseMeat_bg.jpg",
    "text_1.png",
    Size(520, 530),
    "plate.png",
    0.8f,              // the plate rests smaller than its picture
    530 / 2.0f - 150,  // (260, 115) in the page
    choose_meat,
    Vec2(12, 5),
    1.0f,
    0.87f,
    nullptr,  // the arrows are silent here
    false,
};

// The meat-free kitchen's screen asks for a filling, not a meat.
ChoosePageStyle meatFreeStyle() {
  ChoosePageStyle style = kMeatStyle;
  style.title = "text_1_meatfree.png";
  return style;
}
const ChoosePageStyle kMeatFreeStyle = meatFreeStyle();

const ChoosePageStyle& styleOf(Kitchen::Kind kitchen) {
  return kitchen == Kitchen::kMeatFree ? kMeatFreeStyle : kMeatStyle;
}
}  // namespace

ChooseMeatLayer::ChooseMeatLayer() : ChooseMeatLayer(Kitchen::current()) {}

ChooseMeatLayer::ChooseMeatLayer(Kitchen::Kind kitchen)
    : GameScreen(styleOf(kitchen)), m_vRows(Kitchen::meatRows(kitchen)) {}

int ChooseMeatLayer::itemRow(int page) const { return m_vRows.at(page); }

void ChooseMeatLayer::onChosen(int page) {
  g_iMeatIndex = m_vRows.at(page);
  SceneManager::getInstance()->enterFryMeatScene();
}
