// The decoration screen opened through the real game for its tests: the
// start-up, a fade to the screen with a chosen bread and meat, taps on its
// tabs and units through the input path.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "DecorationLayer.h"
#include "Dialog.h"
#include "GameData.h"
#include "SceneManager.h"
#include "engine/director/Director.h"
#include "engine/platform/Image.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"
#include "support/GameTestSupport.h"
#include "utils/FileUtility.h"
#include "utils/KDGridView.h"
#include "utils/UnitScrollView.h"

class DecorationTest : public ::testing::Test {
 protected:
  void TearDown() override { resetPlayState(); }

  void open(int bread = 1, int meat = 0, engine::Size frame = engine::Size(640, 960)) {
    h = std::make_unique<testing_support::Harness>(frame, game_test::makeGame);
    ASSERT_TRUE(h->booted());
    h->step(1);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    h->step(1);
    g_iBreadIndex = bread;
    g_iMeatIndex = meat;
    SceneManager::getInstance()->enterDecorationScene();
    h->wait(1.0f + 1.0f);  // the fade, then the tabs roll in and the lock goes
    layer = game_test::screen<DecorationLayer>(*h);
    ASSERT_TRUE(layer);
  }

  // Taps the centre of a node, as a finger would.
  void tapNode(engine::Node* n) {
    engine::Size s = n->getContentSize();
    engine::Vec2 p = n->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)) - g_oOffset;
    h->tap(p.x, p.y);
  }
  engine::MenuItem* tab(int i) { return layer->getTypeGrid()->getMenuItemsVector().at(size_t(i)); }
  engine::MenuItem* unit(int i) { return layer->getUnitView()->getMenuItemsVector().at(size_t(i)); }
  void choose(int category, int index) {
    if (layer->getSelectedType() != category) tapNode(tab(category));
    showUnit(index);
    tapNode(unit(index));
  }
  // Scrolls the unit list so that the unit lies inside the bar.
  void showUnit(int index) {
    engine::ScrollView* view = layer->getUnitView()->getScrollView();
    engine::MenuItem* item = unit(index);
    float viewWidth = view->getViewSize().width;
    float x = item->getPositionX();
    float offset = std::max(viewWidth - view->getContainer()->getContentSize().width,
                            std::min(0.0f, viewWidth / 2 - x));
    view->setContentOffset(engine::Vec2(offset, 0));
    h->step(1);
  }
  void answerDialog(bool yes) {
    Dialog* d = game_test::findIn<Dialog>(layer);
    ASSERT_TRUE(d);
    tapNode(yes ? d->getPositiveItem() : d->getNegativeItem());
    h->wait(0.6f);
  }
  int itemCount() const { return int(layer->getDecLayer()->getChildrenCount()); }
  std::string picture(const char* name) const { return FileUtility::getStoragePath() + name; }

  std::unique_ptr<testing_support::Harness> h;
  DecorationLayer* layer = nullptr;
};

inline engine::Color4B pixel(const engine::Image& img, int x, int y) {
  const uint8_t* p = img.getData() + (size_t(y) * img.getWidth() + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}
