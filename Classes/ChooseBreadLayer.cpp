/*
 * Gives the shared page screen the bread pictures and measures, and turns the chosen page into the
 * bread that the next scene works on.
 */
#include "ChooseBreadLayer.h"

#include "GameData.h"
#include "SceneManager.h"
#include "engine/nodes/Scene.h"

using namespace engine;

namespace {
// Neighbouring baskets differ.
const char* const kBaskets[ChoosePageLayer::kPageCount] = {
    "basket.png",   "basket_1.png", "basket_2.png", "basket.png",   "basket_1.png",
    "basket_2.png", "basket.png",   "basket_1.png", "basket_2.png",
};

const ChoosePageStyle kBreadStyle = {
    "chooseBread_bg.jpg",
    "text_2.png",
    Size(520, 500),
    "basket.png",
    1.0f,              // basket at rest
    500 / 2.0f - 150,  // (260, 100) in the page
    choose_bread,
    Vec2(6, 70),
    0.95f,  // the bread fills its basket
    1.08f,
    "all_button_sound.mp3",
    true,
    kBaskets,
};
}  // namespace

ChooseBreadLayer::ChooseBreadLayer() : GameScreen(kBreadStyle) {}

// With itemRow left at its default, page and bread row are the same number. It is stored first
// because the cut bread screen reads it while building.
void ChooseBreadLayer::onChosen(int page) {
  g_iBreadIndex = page;
  SceneManager::getInstance()->enterCutBreadScene();
}
