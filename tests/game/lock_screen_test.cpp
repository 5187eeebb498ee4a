// The touch lock through real taps: it eats touches while shown, lets them
// through when hidden or removed, and a dialog above it still works.
#include <gtest/gtest.h>

#include "BaseLayer.h"
#include "LockScreenLayer.h"
#include "engine/ui/MenuItemSprite.h"
#include "support/DialogStage.h"
#include "support/GameTestSupport.h"
#include "utils/ToolSprite.h"

using namespace engine;
using namespace game_test;

namespace {

// Counts the releases the button reports, so a test can tell whether a touch got through to it.
class Taps : public ToolSpriteDelegate {
 public:
  void onTouchUp(ToolSprite*, Touch*) override { ++count; }
  int count = 0;
};

class Screen : public BaseLayer {
 public:
  static Screen* create() {
    auto* s = new Screen();
    s->init();
    s->autorelease();
    return s;
  }
};

class LockTest : public ::testing::Test {
 protected:
  // The button goes through the same layout conversion as the taps, so 320, 300 hits it on this
  // 1536 × 2048 stage too.
  void SetUp() override {
    screen = Screen::create();
    stage.layer->addChild(screen);
    button = ToolSprite::create("public_btn_home.png");
    ASSERT_NE(button, nullptr);
    AdapterScreen::getInstance()->setExactPosition(button, 320, 300);
    button->setDelegate(&taps);
    screen->addChild(button, 10);
    stage.h.step();
  }
  void tapButton() { stage.h.tap(320, 300); }

  Stage stage{Size(1536, 2048)};
  Screen* screen = nullptr;
  ToolSprite* button = nullptr;
  Taps taps;
};

TEST_F(LockTest, SwallowsTapsWhileShownOnly) {
  // A tap before the lock is up shows the button can be reached, so a count that stays at 1 later
  // is the lock's doing.
  tapButton();
  ASSERT_EQ(taps.count, 1);

  screen->addLockScreenLayer(32767);
  LockScreenLayer* lock = screen->getLockScreenLayer();
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->getOpacity(), 0);  // invisible to the eye
  EXPECT_EQ(lock->getContentSize(), Director::getInstance()->getWinSize());
  tapButton();
  // A drag that starts on the button must be swallowed as well as a plain tap.
  stage.h.drag(320, 300, 330, 320, 0.2f);
  EXPECT_EQ(taps.count, 1);

  lock->setVisible(false);  // hidden: touches pass
  tapButton();
  EXPECT_EQ(taps.count, 2);
  lock->setVisible(true);
  tapButton();
  EXPECT_EQ(taps.count, 2);

  // Removed while visible, so the third count comes from the removal and not from hiding.
  screen->removeLockScreenLayer();
  tapButton();
  EXPECT_EQ(taps.count, 3);
}

TEST_F(LockTest, ADialogAboveTheLockStillAnswers) {
  screen->addLockScreenLayer(32767);
  AnswerLog answers;
  Dialog* d = pictureDialog(101, 2);
  d->setCallback(&answers);
  // The lock was given 32767 too, so the dialog is above it by being added later, not by a higher
  // number.
  screen->addChild(d, 32767);
  stage.h.step();
  stage.tapNode(d->getNegativeItem());
  stage.h.wait(0.6f);
  EXPECT_EQ(answers.answers, (std::vector<std::string>{"no 101"}));
  tapButton();
  EXPECT_EQ(taps.count, 0);  // the lock is still up
}

}  // namespace
