/*
 * Supplies the bread page's look and records the choice; ChoosePageLayer does the rest.
 */
#include "ChooseBreadLayer.h"

#include "GameData.h"
#include "SceneManager.h"
#include "engine/nodes/Scene.h"

using namespace engine;

namespace {
const ChoosePageStyle kBreadStyle = {
    "chooseBread_bg.jpg",
    "text_2.png",
    Size(520, 500),
    "basket.png",
    1.0f,              // basket at rest
    500 / 2.0f - 150,  // (260, 100) in the page
    choose_bread,
    Vec2(12, 75),
    0.75f,
    1.08f,
    "all_button_sound.mp3",
    true,
};
}  // namespace

ChooseBreadLayer::ChooseBreadLayer() : GameScreen(kBreadStyle) {}

// The index is stored before the scene change, so the cut bread screen can read it from its start.
void ChooseBreadLayer::onChosen(int page) {
  g_iBreadIndex = page;
  SceneManager::getInstance()->enterCutBreadScene();
}
