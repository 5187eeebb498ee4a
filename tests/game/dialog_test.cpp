// The dialog through real taps: layout, first tap wins, answers after the
// closing animation, touches swallowed, one-button and text modes.
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "support/DialogStage.h"

using namespace engine;
using namespace game_test;

namespace {

// The cache hands out one texture per picture name, so comparing pointers tells which picture a
// sprite shows.
Texture2D* texture(const char* name) { return TextureCache::getInstance()->addImage(name); }
// Gives null for a node that is not a sprite, so a comparison with an expected texture fails
// instead of crashing.
Texture2D* textureOf(Node* node) {
  auto* sprite = dynamic_cast<Sprite*>(node);
  return sprite ? sprite->getTexture() : nullptr;
}

// Each test gets its own stage and answer log. The log records entries such as "yes 101", the
// button's meaning followed by the dialog's code.
class DialogTest : public ::testing::Test {
 protected:
  // Adds the dialog above the layer's other content and runs one frame, so that it has entered the
  // scene before a test measures or taps it. The layer owns it from then on; the returned pointer
  // is good only until the dialog closes.
  Dialog* open(int code, int buttons) {
    Dialog* d = pictureDialog(code, buttons);
    d->setCallback(&answers);
    stage.layer->addChild(d, 32767);
    stage.h.step();
    return d;
  }
  Stage stage{Size(1080, 1920)};
  AnswerLog answers;
};

TEST_F(DialogTest, PortraitLayout) {
  Dialog* d = open(101, 2);
  Size win = Director::getInstance()->getWinSize();
  EXPECT_EQ(d->getColor(), Color3B(20, 20, 20));
  EXPECT_EQ(d->getOpacity(), 200);
  EXPECT_EQ(d->getContentSize(), win);

  LayerColor* content = d->getContentLayer();
  EXPECT_EQ(content->getOpacity(), 0);
  EXPECT_EQ(content->getContentSize(), Director::getInstance()->getVisibleSize());
  // The content layer has the visible size, not the window size, so its centre is checked in world
  // coordinates, where it has to meet the centre of the window.
  Vec2 centre = content->convertToWorldSpace(Vec2(win.width / 2, win.height / 2));
  EXPECT_NEAR(centre.x, win.width / 2, 0.01);
  EXPECT_NEAR(centre.y, win.height / 2, 0.01);

  Sprite* box = d->getBackground();
  ASSERT_EQ(textureOf(box), texture("dialog_bg.png"));
  EXPECT_NEAR(box->getPositionX(), 320 + g_oOffset.x, 0.01);
  EXPECT_NEAR(box->getPositionY(), 540 + g_oOffset.y, 0.01);  // 60 above the centre
  const Size& bs = box->getContentSize();
  ASSERT_NE(d->getContentSprite(), nullptr);
  EXPECT_EQ(d->getContentSprite()->getParent(), box);
  EXPECT_EQ(d->getContentSprite()->getPosition(), Vec2(bs.width / 2, bs.height / 2 + 50));

  Menu* menu = d->getMenu();
  EXPECT_EQ(menu->getParent(), box);
  EXPECT_EQ(menu->getLocalZOrder(), 32767);
  EXPECT_NEAR(menu->getPositionX(), bs.width / 2, 0.01);
  EXPECT_NEAR(menu->getPositionY(), bs.height * 0.1f + 10, 0.01);
  MenuItemSprite* no = d->getNegativeItem();
  MenuItemSprite* yes = d->getPositiveItem();
  EXPECT_EQ(textureOf(no->getNormalImage()), texture("dialog_btn_no.png"));
  EXPECT_EQ(textureOf(yes->getNormalImage()), texture("dialog_btn_yes.png"));
  // The pressed look is a sprite tinted to half brightness, not a picture of its own.
  EXPECT_EQ(static_cast<Sprite*>(yes->getSelectedImage())->getColor(), Color3B(127, 127, 127));
  EXPECT_EQ(no->getAnchorPoint(), Vec2(0.5f, 0));
  // The gap of 30 lies evenly around the menu's origin: the no button ends at -15, so the yes
  // button starts at 15.
  EXPECT_NEAR(yes->getBoundingBox().getMinX() - no->getBoundingBox().getMaxX(), 30, 0.01);
  EXPECT_NEAR(no->getBoundingBox().getMaxX() + 15, 0, 0.01);  // the pair centred on the menu
  EXPECT_EQ(no->getUserData(), reinterpret_cast<void*>(1));
  EXPECT_EQ(yes->getUserData(), reinterpret_cast<void*>(99));
  EXPECT_TRUE(stage.h.screenshot("dialog-1080x1920"));
}

TEST_F(DialogTest, YesAnswersAfterTheBoxHasShrunkAway) {
  Dialog* d = open(101, 2);
  // Closing takes the dialog off its parent, which held it; without this extra reference the
  // checks after the removal would read a freed object.
  RefPtr<Dialog> keep(d);
  stage.startLog(true);
  stage.tapNode(d->getPositiveItem());  // 3 frames
  // The answer must not come yet, though the menu is already disabled. It has to arrive within the
  // next 0.1 s, so the two waits enclose the end of the closing animation.
  stage.h.wait(0.4f);
  EXPECT_TRUE(answers.answers.empty());
  EXPECT_EQ(d->getParent(), stage.layer);
  EXPECT_FALSE(d->getMenu()->isEnabled());
  stage.h.wait(0.1f);
  EXPECT_EQ(answers.answers, (std::vector<std::string>{"yes 101"}));
  EXPECT_EQ(d->getParent(), nullptr);
  EXPECT_FLOAT_EQ(d->getContentLayer()->getScale(), 0);
  EXPECT_TRUE(stage.logged("onBack -> 0"));
}

// The function type is separate from the code: the answer carries 102, while the log line written
// on closing carries 3.
TEST_F(DialogTest, NoAnswersNegativeAndLogsTheFuncType) {
  Dialog* d = open(102, 2);
  d->setFuncType(DialogFuncType(3));
  EXPECT_EQ(d->getFuncType(), 3);
  stage.startLog(true);
  stage.tapNode(d->getNegativeItem());
  stage.h.wait(0.6f);
  EXPECT_EQ(answers.answers, (std::vector<std::string>{"no 102"}));
  EXPECT_TRUE(stage.logged("dismiss -> 3"));
  EXPECT_TRUE(stage.layer->getChildren().empty());
}

// The second tap comes while the box is still closing and the menu is disabled, so it must neither
// add an answer nor replace the first.
TEST_F(DialogTest, TwoQuickTapsGiveOneAnswerForTheFirst) {
  Dialog* d = open(105, 2);
  stage.tapNode(d->getPositiveItem());
  stage.tapNode(d->getNegativeItem());
  stage.h.wait(1);
  EXPECT_EQ(answers.answers, (std::vector<std::string>{"yes 105"}));
}

TEST_F(DialogTest, TouchesOutsideTheButtonsReachNothingBelow) {
  int below = 0;
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](Touch*, Event*) {
    ++below;
    return true;
  };
  // The listener hangs on the layer that will be the dialog's parent, so it stands below the
  // dialog in the order in which touches are offered.
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      listener, stage.layer);
  stage.h.tap(320, 100);
  ASSERT_EQ(below, 1);  // the listener works without a dialog

  Dialog* d = open(101, 2);
  stage.h.tap(320, 100);  // below the box
  stage.h.tap(320, 540);  // on the box, between the texts
  stage.h.drag(20, 900, 600, 60, 0.3f);
  stage.h.wait(1);
  // Still the one tap from before the dialog opened: two taps and a drag were swallowed, and none
  // of them closed the dialog or disabled its buttons.
  EXPECT_EQ(below, 1);
  EXPECT_TRUE(answers.answers.empty());
  EXPECT_EQ(d->getParent(), stage.layer);
  EXPECT_TRUE(d->getMenu()->isEnabled());
}

// The single button is the negative item with another picture, so OK is answered as "no". The
// positive item still exists but is not in the menu, and code that asks for it gets a node without
// a parent.
TEST_F(DialogTest, OneButtonShowsOkAloneAndAnswersNegative) {
  Dialog* d = open(100, 1);
  MenuItemSprite* ok = d->getNegativeItem();
  EXPECT_EQ(textureOf(ok->getNormalImage()), texture("dialog_btn_ok.png"));
  EXPECT_EQ(d->getMenu()->getChildrenCount(), 1u);
  EXPECT_EQ(ok->getParent(), d->getMenu());
  EXPECT_EQ(d->getPositiveItem()->getParent(), nullptr);
  EXPECT_NEAR(ok->getPositionX(), 0, 0.01);  // centred in the row
  stage.tapNode(ok);
  stage.h.wait(0.6f);
  EXPECT_EQ(answers.answers, (std::vector<std::string>{"no 100"}));
}

TEST_F(DialogTest, SetTitleTwiceShowsOneTitleWithTheSecondPicture) {
  Dialog* d = open(101, 2);
  d->setTitle("dialog/text_0.png");
  d->setTitle("dialog/text_1.png");
  Sprite* box = d->getBackground();
  // Counts only the node the dialog now calls its title. A first title left behind would be
  // another node, which is why the total number of children is checked too.
  int titles = 0;
  for (Node* child : box->getChildren())
    if (child == d->getTitle()) ++titles;
  EXPECT_EQ(titles, 1);
  EXPECT_EQ(box->getChildrenCount(), 3u);  // content, menu, title
  EXPECT_EQ(d->getTitle()->getTexture(), texture("dialog/text_1.png"));
  EXPECT_EQ(d->getTitle()->getPosition(),
            Vec2(box->getContentSize().width / 2, box->getContentSize().height));
}

// No callback is set, and the dialog must still run its closing animation and take itself off the
// layer.
TEST_F(DialogTest, WithoutACallbackItClosesSilently) {
  Dialog* d = pictureDialog(101, 2);
  stage.layer->addChild(d, 32767);
  stage.h.step();
  stage.tapNode(d->getPositiveItem());
  stage.h.wait(0.6f);
  EXPECT_TRUE(stage.layer->getChildren().empty());
}

TEST_F(DialogTest, LeavingTheScreenWhileOpenGivesNoAnswer) {
  Dialog* d = open(101, 2);
  stage.tapNode(d->getPositiveItem());
  // The yes tap has already started the closing animation, but its answer is due only at the end.
  // Leaving the scene first must drop that answer. The dialog may be gone from here on, so d is
  // not used again.
  Director::getInstance()->replaceScene(Scene::create());
  stage.h.wait(1);
  EXPECT_TRUE(answers.answers.empty());
}

// The setters swap both the normal and the pressed picture and keep the dark tint of the pressed
// one. What a button answers depends on its place in the dialog and not on its picture.
TEST_F(DialogTest, ButtonPicturesCanBeReplaced) {
  Dialog* d = open(101, 2);
  d->setPositiveBtnImage("dialog_btn_ok.png");
  d->setNegativeBtnImage("dialog_btn_yes.png");
  MenuItemSprite* yes = d->getPositiveItem();
  EXPECT_EQ(textureOf(yes->getNormalImage()), texture("dialog_btn_ok.png"));
  EXPECT_EQ(textureOf(yes->getSelectedImage()), texture("dialog_btn_ok.png"));
  EXPECT_EQ(static_cast<Sprite*>(yes->getSelectedImage())->getColor(), Color3B(127, 127, 127));
  EXPECT_EQ(textureOf(d->getNegativeItem()->getNormalImage()), texture("dialog_btn_yes.png"));
  stage.tapNode(yes);  // still the yes button
  stage.h.wait(0.6f);
  EXPECT_EQ(answers.answers, (std::vector<std::string>{"yes 101"}));
}

// The dialog is created with code 7, and 0.5 and 0.25 as the text area's shares of the box's width
// and height. The code travels as a pointer value and comes back as the number in "no 7".
TEST_F(DialogTest, TextModeLabels) {
  Dialog* d =
      Dialog::create(reinterpret_cast<void*>(7), 2, kDialogPortrait, 0.5f, 0.25f, false, nullptr);
  d->setCallback(&answers);
  stage.layer->addChild(d, 32767);
  stage.h.step();
  Label* content = d->getContentLabel();
  ASSERT_NE(content, nullptr);
  const Size& bs = d->getBackground()->getContentSize();
  EXPECT_FLOAT_EQ(content->getFontSize(), 36);
  // The size is cut to whole units, hence the tolerance of 1.
  EXPECT_NEAR(content->getDimensions().width, int(bs.width * 0.5f), 1);
  EXPECT_NEAR(content->getDimensions().height, int(bs.height * 0.25f), 1);
  EXPECT_EQ(content->getHorizontalAlignment(), TextHAlignment::CENTER);
  EXPECT_EQ(content->getVerticalAlignment(), TextVAlignment::TOP);
  EXPECT_EQ(content->getPosition(), Vec2(bs.width / 2, bs.height / 2 + 8));  // refreshed on entry

  d->setContentText("Leave the sandwich?");
  d->setContentTextColor(Color3B(200, 40, 10));
  EXPECT_EQ(content->getString(), "Leave the sandwich?");
  // The setter takes a colour without alpha; the label must end up fully opaque.
  EXPECT_EQ(content->getTextColor(), Color4B(200, 40, 10, 255));

  ASSERT_NE(d->getPositiveLabel(), nullptr);
  ASSERT_NE(d->getNegativeLabel(), nullptr);
  d->setPositiveBtnText("Yes");
  d->setNegativeBtnText("No");
  EXPECT_EQ(d->getPositiveLabel()->getString(), "Yes");
  EXPECT_EQ(d->getNegativeLabel()->getString(), "No");
  EXPECT_FLOAT_EQ(d->getPositiveLabel()->getFontSize(), 30);
  // As a child of the button the label moves and scales with it.
  EXPECT_EQ(d->getPositiveLabel()->getParent(), d->getPositiveItem());
  EXPECT_EQ(d->getPositiveLabel()->getHorizontalAlignment(), TextHAlignment::CENTER);
  EXPECT_EQ(d->getPositiveLabel()->getVerticalAlignment(), TextVAlignment::CENTER);

  stage.tapNode(d->getNegativeItem());
  stage.h.wait(0.6f);
  EXPECT_EQ(answers.answers, (std::vector<std::string>{"no 7"}));
}

// Here the text setters find no label to write to; they must neither create one nor crash.
TEST_F(DialogTest, PictureModeHasNoTextLabels) {
  Dialog* d = open(101, 2);
  d->setContentText("ignored");
  d->setPositiveBtnText("ignored");
  EXPECT_EQ(d->getContentLabel(), nullptr);
  EXPECT_EQ(d->getPositiveLabel(), nullptr);
}

}  // namespace
