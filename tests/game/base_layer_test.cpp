// The base screen layer through real input: the next button's slide-in and
// single press, the touch lock, the back-key question and the reset.
#include <gtest/gtest.h>

#include "BaseLayer.h"
#include "GameData.h"
#include "GameData2.h"
#include "LockScreenLayer.h"
#include "SceneManager.h"
#include "engine/nodes/Sprite.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "platform/shell/Input.h"
#include "support/AudioCalls.h"
#include "support/DialogStage.h"
#include "support/GameTestSupport.h"

using namespace engine;
using namespace game_test;

namespace {

// Opens the base layer's protected state to the tests and counts the two ways a screen moves on:
// the next button (nexts) and leadOn (led).
class TestScreen : public BaseLayer {
 public:
  static TestScreen* create() {
    auto* s = new TestScreen();
    if (s->init()) {
      // The new screen is handed to the autorelease pool, so a caller has to add it to a parent or
      // hold it to keep it.
      s->autorelease();
      return s;
    }
    delete s;
    return nullptr;
  }
  void onNextCallback() override { ++nexts; }
  bool dialogShowing() const { return m_bDialogShowing; }
  bool locked() const { return m_bLocked; }
  Size visibleSize() const { return m_oVisibleSize; }
  Size winSize() const { return m_oWinSize; }
  // The step given to leadOn just counts, so led tells whether it has run yet, was held back or
  // was dropped.
  void leadOnToCount() {
    leadOn([this] { ++led; });
  }
  int nexts = 0;
  int led = 0;
};

class BaseLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = TestScreen::create();
    // Joining the stage's layer gives the screen a parent that keeps it; the frame after it lets
    // it settle before a test looks.
    stage.layer->addChild(screen);
    stage.h.step();
    win = Director::getInstance()->getWinSize();
  }
  Button* next() { return screen->getNextButton(); }
  // Searches under this screen alone, so a dialog opened by another screen is not found.
  std::vector<Dialog*> dialogs() { return findAllIn<Dialog>(screen); }
  int nextSounds() { return effectsPlayed(stage.h.audio(), "next.mp3"); }

  // Declared first, so it is built before the members that depend on it and destroyed after them.
  Stage stage{Size(1080, 1920)};
  TestScreen* screen = nullptr;
  Size win;
};

TEST_F(BaseLayerTest, MeasuresTheScreenAndParksTheNextButton) {
  EXPECT_EQ(screen->visibleSize(), win);
  EXPECT_EQ(screen->winSize(), win);
  ASSERT_NE(next(), nullptr);
  EXPECT_EQ(next()->getTag(), 100);
  // 20 below the 32767 used for the lock and the dialog, so both of them cover the button.
  EXPECT_EQ(next()->getLocalZOrder(), 32747);
  EXPECT_EQ(next()->getAnchorPoint(), Vec2(1, 1));
  EXPECT_FALSE(next()->isVisible());
  EXPECT_FALSE(screen->getNextBtnVisible());
  // The anchor is the top right corner, so this x is the button's right edge, 105 beyond the
  // visible area. Shown, it stands 18 inside, which makes the slide 123 long.
  EXPECT_NEAR(next()->getPositionX(), win.width + 105, 0.01);
  EXPECT_NEAR(next()->getPositionY(), win.height - 18, 0.01);
  // The cache returns the texture it already holds for a name, so comparing pointers tells which
  // picture is shown.
  EXPECT_EQ(next()->getShownPicture()->getTexture(),
            TextureCache::getInstance()->addImage("public_btn_next.png"));
}

TEST_F(BaseLayerTest, SlideInThenOnePressPerShowing) {
  screen->setNextBtnIsVisible(true, true);
  EXPECT_TRUE(screen->getNextBtnVisible());
  EXPECT_FALSE(screen->getNextBtnEnabled());  // no touches while it slides
  // This tap falls in the middle of the slide and must be ignored; with the next wait 1.05 s have
  // passed and the button has arrived.
  stage.h.wait(0.5f);
  stage.tapNode(next());
  EXPECT_EQ(screen->nexts, 0);
  stage.h.wait(0.55f);
  EXPECT_NEAR(next()->getPositionX(), win.width - 18, 0.01);
  EXPECT_NEAR(next()->getPositionY(), win.height - 18, 0.01);
  EXPECT_TRUE(screen->getNextBtnEnabled());

  stage.tapNode(next());
  EXPECT_EQ(screen->nexts, 1);
  EXPECT_EQ(nextSounds(), 1);
  EXPECT_EQ(next()->getColor(), Color3B(254, 254, 254));  // halved, then doubled back
  // The first press switched the button off, so an impatient second tap cannot lead on twice. It
  // stays off until it is enabled again.
  stage.tapNode(next());
  EXPECT_EQ(screen->nexts, 1);
  EXPECT_FALSE(screen->getNextBtnEnabled());

  screen->setNextBtnIsEnabled(true);
  stage.tapNode(next());
  EXPECT_EQ(screen->nexts, 2);
}

TEST_F(BaseLayerTest, SlideInEndsInTheStoredTouchState) {
  // The slide blocks touches for its own time, so it has to remember the wish set here and end in
  // it instead of simply enabling the button.
  screen->setNextBtnIsEnabled(false);
  screen->setNextBtnIsVisible(true, true);
  stage.h.wait(1.1f);
  EXPECT_FALSE(screen->getNextBtnEnabled());
  stage.tapNode(next());
  EXPECT_EQ(screen->nexts, 0);
}

TEST_F(BaseLayerTest, PressDraggedOffRestoresTheColourWithoutNext) {
  // Without the slide the button is in its corner at once, so no wait is needed.
  screen->setNextBtnIsVisible(true, false);
  EXPECT_NEAR(next()->getPositionX(), win.width - 18, 0.01);
  Vec2 p = Stage::centreOf(next());
  stage.h.press(p.x, p.y);
  stage.h.step();
  // Integer halving turns 255 into 127, and doubling gives 254, not 255. Later presses go between
  // 127 and 254, so the colour does not drift further.
  EXPECT_EQ(next()->getColor(), Color3B(127, 127, 127));
  // Far enough to leave the button, so the release must restore the colour but neither play the
  // sound nor lead on.
  stage.h.move(p.x - 200, p.y - 300);
  stage.h.step();
  stage.h.release();
  stage.h.step();
  EXPECT_EQ(next()->getColor(), Color3B(254, 254, 254));
  EXPECT_EQ(screen->nexts, 0);
  EXPECT_EQ(nextSounds(), 0);
}

TEST_F(BaseLayerTest, HidingParksTheButtonAgain) {
  screen->setNextBtnIsVisible(true, false);
  // Hiding does not slide even when asked to: the button is checked in its parked place with no
  // wait.
  screen->setNextBtnIsVisible(false, true);
  EXPECT_FALSE(screen->getNextBtnVisible());
  EXPECT_NEAR(next()->getPositionX(), win.width + 105, 0.01);
  // The next slide-in starts from the parked place and ends in the corner.
  screen->setNextBtnIsVisible(true, true);
  stage.h.wait(1.1f);
  EXPECT_NEAR(next()->getPositionX(), win.width - 18, 0.01);
}

TEST_F(BaseLayerTest, LocksDoNotNest) {
  screen->addLockScreenLayer(32767);
  LockScreenLayer* lock = screen->getLockScreenLayer();
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->getParent(), screen);
  EXPECT_EQ(lock->getLocalZOrder(), 32767);
  // A second lock is ignored and the first keeps its own order. Locks are not counted, so a single
  // removal frees the screen however often it was locked.
  screen->addLockScreenLayer(100);
  EXPECT_EQ(screen->getLockScreenLayer(), lock);
  EXPECT_EQ(findAllIn<LockScreenLayer>(screen).size(), 1u);
  screen->removeLockScreenLayer();
  EXPECT_FALSE(screen->locked());
  EXPECT_EQ(screen->getLockScreenLayer(), nullptr);
  EXPECT_TRUE(findAllIn<LockScreenLayer>(screen).empty());
  screen->removeLockScreenLayer();  // nothing to undo
  EXPECT_FALSE(screen->locked());
}

TEST_F(BaseLayerTest, BackKeyTwiceOpensOneQuestion) {
  // Two presses with no time between them: the second meets the showing flag and must not stack
  // another dialog.
  stage.h.keyBack();
  stage.h.keyBack();
  std::vector<Dialog*> open = dialogs();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_TRUE(screen->dialogShowing());
  Dialog* d = open[0];
  EXPECT_EQ(d->getLocalZOrder(), 32767);
  EXPECT_EQ(d->getContentSprite()->getTexture(),
            TextureCache::getInstance()->addImage("dialog/text_4.png"));
  ASSERT_NE(d->getTitle(), nullptr);
  EXPECT_EQ(d->getTitle()->getTexture(),
            TextureCache::getInstance()->addImage("dialog/text_0.png"));
  // The cast gives both sides of the comparison the same pointer type.
  EXPECT_EQ(d->getPositiveItem()->getParent(), static_cast<Node*>(d->getMenu()));

  stage.tapNode(d->getNegativeItem());
  // Time for the dialog to close; after it the flag must be down, or the back key would stay dead.
  stage.h.wait(0.6f);
  EXPECT_FALSE(screen->dialogShowing());
  EXPECT_TRUE(dialogs().empty());
  stage.h.keyBack();  // the question can be asked again
  EXPECT_EQ(dialogs().size(), 1u);
}

TEST_F(BaseLayerTest, OtherKeysAndTheIgnoreSwitchOpenNothing) {
  shell::input::keyReleased(KeyCode::KEY_MENU);
  stage.h.step();
  EXPECT_TRUE(dialogs().empty());
  // True turns the screen's own answer to the back key off, not on.
  screen->setKeyEnabled(true);
  stage.h.keyBack();
  EXPECT_TRUE(dialogs().empty());
  EXPECT_FALSE(screen->dialogShowing());
}

TEST_F(BaseLayerTest, YesResetsThePlayStateAndFadesToANewHome) {
  // Values unlike the reset ones, so that the reset can be seen. The category tables and the
  // scroll setting are filled too, but must come through unchanged.
  g_iBreadIndex = 4;
  g_iMeatIndex = 8;
  g_iBgIndex = 3;
  g_iCupType = 2;
  g_iJuiceIndex = 11;
  g_fDrinkX = 120;
  g_fDrinkY = 340;
  g_bEatSoundPlaying = true;
  CATEGORY_NAME[2] = "meat";
  CATEGORY_NUMS[2] = 19;
  GameData2::getInstance()->setScroll(true);

  stage.h.keyBack();
  stage.tapNode(dialogs().at(0)->getPositiveItem());
  stage.h.wait(0.6f);
  EXPECT_FALSE(screen->dialogShowing());
  // The lock goes up as the dialog closes and stays for the fade, so no touch reaches the screen
  // being left.
  EXPECT_TRUE(screen->locked());
  ASSERT_NE(screen->getLockScreenLayer(), nullptr);
  EXPECT_EQ(screen->getLockScreenLayer()->getLocalZOrder(), 32767);
  EXPECT_EQ(g_iBreadIndex, -1);
  EXPECT_EQ(g_iMeatIndex, -1);
  EXPECT_EQ(g_iBgIndex, -1);
  EXPECT_EQ(g_iCupType, -1);
  EXPECT_EQ(g_iJuiceIndex, -1);
  EXPECT_EQ(g_fDrinkX, 0);
  EXPECT_EQ(g_fDrinkY, 0);
  EXPECT_FALSE(g_bEatSoundPlaying);
  EXPECT_EQ(CATEGORY_NAME[2], "meat");
  EXPECT_EQ(CATEGORY_NUMS[2], 19);
  EXPECT_TRUE(GameData2::getInstance()->getScroll());
  // The reset leaves these alone, so the test puts them back itself for the tests that follow.
  GameData2::getInstance()->setScroll(false);
  CATEGORY_NAME[2].clear();
  CATEGORY_NUMS[2] = 0;

  EXPECT_TRUE(inTransition(stage.h));
  stage.h.wait(1.1f);
  // The qualifier is needed because the fixture's member named screen hides the function of that
  // name.
  EXPECT_NE(game_test::screen<HomeLayer>(stage.h), nullptr);
}

// The screen's own change waits while the back question is open: "no" lets
// it run, "yes, go home" drops it, and without a question it runs at once.
TEST_F(BaseLayerTest, TheScreensOwnChangeWaitsForTheOpenQuestion) {
  // NoQuestion means that the back key is not pressed at all.
  enum class Answer { NoQuestion, No, Yes };
  struct Case {
    Answer answer;
    int ledBeforeAnswer, ledAfter;
  };
  // Yes comes last because it leaves for a new home, after which this screen cannot serve another
  // case.
  for (const Case& c :
       {Case{Answer::NoQuestion, 1, 1}, Case{Answer::No, 0, 1}, Case{Answer::Yes, 0, 0}}) {
    SCOPED_TRACE(int(c.answer));
    screen->led = 0;
    if (c.answer != Answer::NoQuestion) stage.h.keyBack();
    screen->leadOnToCount();
    // A whole second with the question open shows that the step is held for the answer and not
    // merely delayed.
    stage.h.wait(1.0f);
    EXPECT_EQ(screen->led, c.ledBeforeAnswer);
    if (c.answer != Answer::NoQuestion) {
      Dialog* d = dialogs().at(0);
      // The two items are cast so that both arms of the conditional have one type.
      stage.tapNode(c.answer == Answer::No ? static_cast<Node*>(d->getNegativeItem())
                                           : static_cast<Node*>(d->getPositiveItem()));
      stage.h.wait(0.6f);
    }
    // Read before the wait for the fade below, while the screen can still be asked.
    EXPECT_EQ(screen->led, c.ledAfter);
    if (c.answer == Answer::Yes) {
      stage.h.wait(1.1f);
      EXPECT_NE(game_test::screen<HomeLayer>(stage.h), nullptr);
    }
  }
}

TEST_F(BaseLayerTest, YesOnAPushedScreenDiscardsBothScreens) {
  // Holds the lower scene, so that its pointer is still valid for the question at the end, after
  // the stack has let it go.
  RefPtr<Scene> below(stage.scene);
  Scene* pushed = Scene::create();
  TestScreen* above = TestScreen::create();
  pushed->addChild(above);
  // Shows the new scene on top of the old one, which stays in the stack: hence the count of 2.
  SceneManager::getInstance()->showScene(pushed);
  stage.h.wait(1.1f);
  ASSERT_EQ(Director::getInstance()->getSceneCount(), 2u);

  stage.h.keyBack();
  std::vector<Dialog*> open = findAllIn<Dialog>(above);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_TRUE(dialogs().empty());  // the covered screen hears no keys
  stage.tapNode(open[0]->getPositiveItem());
  // First the dialog closes, then the fade to the home screen runs.
  stage.h.wait(0.6f + 1.1f);
  EXPECT_NE(game_test::screen<HomeLayer>(stage.h), nullptr);
  // Home takes the place of the whole stack. Replacing just the top scene would leave the covered
  // screen underneath and a count of 2.
  EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
  EXPECT_FALSE(Director::getInstance()->isSceneInStack(below.get()));
}

TEST_F(BaseLayerTest, EnteringDropsTexturesNothingUses) {
  TextureCache* cache = TextureCache::getInstance();
  // Loaded into the cache but used by no node, so the cache alone keeps it.
  ASSERT_NE(cache->addImage("btn_X.png"), nullptr);
  stage.h.step();
  TestScreen* second = TestScreen::create();
  // Adding the screen to the running stage makes it enter, and that drops the unused textures; no
  // frame has to pass first.
  stage.layer->addChild(second);
  EXPECT_EQ(cache->getTextureForKey("btn_X.png"), nullptr);
  EXPECT_NE(cache->getTextureForKey("public_btn_next.png"), nullptr);  // the buttons use it
}

}  // namespace
