// The choose screens' shared behaviour, run for the bread screen here and
// for the meat screen in choose_meat_test.cpp (ChooseScreenTest.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ChooseBreadLayer.h"
#include "CutBreadLayer.h"
#include "Dialog.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "platform/shell/Input.h"
#include "support/ChooseScreenTest.h"

using engine::Vec2;

// The opening is sampled frame by frame: a page number is noted whenever it differs from the last
// one noted, so a skipped, repeated or out-of-order page breaks the comparison with 8 down to 0.
TEST_P(ChooseScreenTest, OpeningRunsThePagesFromLastToFirstAndEndsWithOnlyTheNextArrow) {
  open(false);
  std::vector<int> pages{layer->getCurPage()};
  for (int frame = 0; frame < int(kOpeningSeconds * 60); ++frame) {
    if (layer->getCurPage() != pages.back()) pages.push_back(layer->getCurPage());
    // Eight page turns of 0.14 s make 1.12 s, so the lock must be up for frames 0 to 66. After
    // that it may go at any moment before the loop ends.
    if (frame < int(8 * 0.14f * 60)) {
      ASSERT_TRUE(lockShown()) << "frame " << frame;
    }
    ASSERT_FALSE(layer->getPrePage()->isVisible());
    h->step(1);
  }
  EXPECT_EQ(pages, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_FALSE(lockShown());
  EXPECT_EQ(layer->getPageView()->getCurrentPageIndex(), 0);
  EXPECT_FALSE(layer->getPrePage()->isVisible());
  EXPECT_TRUE(layer->getNextPage()->isVisible());
}

TEST_P(ChooseScreenTest, TapDuringTheOpeningIsEaten) {
  open();
  ASSERT_TRUE(lockShown());
  h->tap(kCardX, kCardY);
  // Waiting out the whole opening shows that the tap was dropped, not kept and acted on once the
  // lock went.
  h->wait(kOpeningSeconds);
  EXPECT_EQ(selects(), 0);
  EXPECT_TRUE(layer->getPageView()->isTouchEnabled());
}

TEST_P(ChooseScreenTest, ArrowsTurnPagesAndHideAtTheEnds) {
  openAndWaitForOpening();
  h->wait(0.3f);  // past the title's swish
  h->audio().clear();
  turnBy(1);
  EXPECT_EQ(layer->getCurPage(), 1);
  EXPECT_EQ(layer->getPageView()->getCurrentPageIndex(), 1);
  EXPECT_TRUE(layer->getPrePage()->isVisible());
  EXPECT_TRUE(layer->getNextPage()->isVisible());
  const char* sound = GetParam().arrowSound;
  size_t effects = 0;  // the title's voice may speak meanwhile; it is no effect
  for (const std::string& call : game_test::callsNamed(h->audio(), "playEffect"))
    effects += call.find("/sounds/voice/") == std::string::npos;
  // With no arrow sound in the parameter, the turn must play no effect of any kind. Otherwise it
  // plays exactly one, and the check below names it.
  EXPECT_EQ(effects, sound ? 1u : 0u);
  if (sound) {
    EXPECT_EQ(game_test::effectsPlayed(h->audio(), sound), 1);
  }

  turnBy(7);
  EXPECT_EQ(layer->getCurPage(), 8);
  EXPECT_TRUE(layer->getPrePage()->isVisible());
  EXPECT_FALSE(layer->getNextPage()->isVisible());
  tapNext();  // hidden: nothing there to tap
  // Long enough for a page turn to finish, so a tap wrongly taken by the hidden arrow would show
  // in the index.
  h->wait(0.35f);
  EXPECT_EQ(layer->getPageView()->getCurrentPageIndex(), 8);

  turnBy(-8);
  EXPECT_EQ(layer->getPageView()->getCurrentPageIndex(), 0);
  EXPECT_FALSE(layer->getPrePage()->isVisible());
  EXPECT_TRUE(layer->getNextPage()->isVisible());
  EXPECT_EQ(selects(), 0);
}

// Follows a choice in order: the controls go at once, the card bounces, then it rises 140 with the
// pass sound, and last the index is stored and the screen changes. The waits add up, so changing
// one shifts the checks after it.
TEST_P(ChooseScreenTest, TapOnTheCurrentCardChoosesItAndMovesOn) {
  openAndWaitForOpening();
  turnBy(2);
  h->wait(1.0f);  // the page pulse is over
  h->audio().clear();
  engine::Node* card = layer->getCard(2);
  float restY = card->getPositionY();
  h->tap(kCardX, kCardY);
  EXPECT_EQ(selects(), 1);
  EXPECT_FALSE(layer->getPrePage()->isVisible());
  EXPECT_FALSE(layer->getNextPage()->isVisible());
  EXPECT_FALSE(layer->getPageView()->isTouchEnabled());

  float peak = 0;  // the card bounces once, a quarter of a second each way
  // 33 frames are 0.55 s, just over the half second of the bounce. The scale is read before each
  // step, so the peak is caught on the way, and the pass sound must not have come yet.
  for (int i = 0; i < 33; ++i, h->step()) peak = std::max(peak, card->getScale());
  EXPECT_NEAR(peak, GetParam().pulseScale, 0.01);
  EXPECT_NEAR(card->getScale(), GetParam().restScale, 0.01);
  EXPECT_EQ(game_test::effectsPlayed(h->audio(), "pass.mp3"), 0);
  h->wait(0.4f);
  EXPECT_NEAR(card->getPositionY(), restY + 140, 0.01);
  EXPECT_EQ(game_test::effectsPlayed(h->audio(), "pass.mp3"), 1);
  EXPECT_TRUE(game_test::findIn<engine::ParticleSystem>(layer->getTopLayer()));
  EXPECT_EQ(GetParam().chosen(), -1) << "stored only when the screen changes";

  // This brings the time since the tap to about 1.3 s, when the index must have been stored.
  h->wait(0.35f);
  EXPECT_EQ(GetParam().chosen(), 2);
  h->wait(game_test::kFadeSeconds + 0.1f);
  if (GetParam().nextScreenShown) {
    EXPECT_TRUE(GetParam().nextScreenShown(*h));
  }
}

// One drag and its expected outcome, starting from page 3. The limit for a still finger lies
// between the last moves tried: 1.9 still chooses, 2.0 does not.
struct Swipe {
  const char* what;
  float dx, seconds;  // the drag, left is negative
  float lastMove;     // the last move event before the release
  int pageAfter;
  bool chooses;
};

TEST_P(ChooseScreenTest, SwipeChoosesOnlyWhenItEndsOnTheSamePageWithAStillFinger) {
  const Swipe swipes[] = {
      {"slow swipe, then still", -60, 0.5f, 1.0f, 3, true},
      {"slow swipe, still moving", -60, 0.5f, 2.0f, 3, false},
      {"back and forth, then still", 0, 0.5f, 1.9f, 3, true},
      {"real swipe", -300, 0.2f, 1.0f, 4, false},
      {"real swipe back", 300, 0.2f, 1.0f, 2, false},
  };
  // Each case opens the screen anew, because a case that chooses leaves the pages refusing touches
  // and the screen on its way out.
  for (const Swipe& s : swipes) {
    SCOPED_TRACE(s.what);
    openAndWaitForOpening();
    turnBy(3);
    h->audio().clear();
    int frames = int(s.seconds * 60);
    h->press(kCardX, kCardY);
    h->step(1);
    for (int i = 1; i <= frames; ++i) {
      float t = float(i) / frames;
      // With no net distance the finger swings up to 40 to the right and returns along half a sine
      // wave, so it ends where it began. Otherwise it moves evenly: -60 over 30 frames is 2 a
      // frame, -300 over 12 is 25.
      float x = s.dx != 0 ? kCardX + s.dx * t : kCardX + 40 * std::sin(t * 3.14159f);
      h->move(x, kCardY);
      h->step(1);
    }
    float endX = kCardX + s.dx;
    // The loop has already brought the finger to endX, so this last event moves it by lastMove
    // alone.
    h->move(endX + s.lastMove, kCardY);
    h->step(1);
    h->release();
    h->wait(0.4f);
    EXPECT_EQ(layer->getPageView()->getCurrentPageIndex(), s.pageAfter);
    EXPECT_EQ(selects(), s.chooses ? 1 : 0);
    EXPECT_EQ(layer->getPageView()->isTouchEnabled(), !s.chooses);
    if (s.chooses) {
      h->wait(1.0f);
      EXPECT_EQ(GetParam().chosen(), 3);
    }
    EXPECT_EQ(layer->getCard(3)->getColor(), kCardReleased) << "brightened again";
  }
}

TEST_P(ChooseScreenTest, AfterChoosingTouchesAreIgnoredButTheBackKeyStillAsks) {
  openAndWaitForOpening();
  turnBy(1);
  h->tap(kCardX, kCardY);
  ASSERT_EQ(selects(), 1);
  h->drag(kCardX, kCardY, kCardX - 300, kCardY, 0.2f);
  h->tap(kCardX, kCardY);
  h->tap(kPreX, kArrowY);
  h->tap(kNextX, kArrowY);
  h->wait(0.3f);
  EXPECT_EQ(layer->getPageView()->getCurrentPageIndex(), 1);
  EXPECT_EQ(layer->getCurPage(), 1);
  EXPECT_EQ(selects(), 1);

  // Two presses must give one question, which shows that an open dialog keeps a second from being
  // added.
  h->keyBack();
  h->keyBack();
  auto dialogs = game_test::findAllIn<Dialog>(layer);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0]->getParent(), layer->getTopLayer());
}

TEST_P(ChooseScreenTest, BackKeyWhileBrowsingAsksOnceAndNoKeepsTheScreen) {
  openAndWaitForOpening();
  h->keyBack();
  h->keyBack();
  auto dialogs = game_test::findAllIn<Dialog>(layer);
  ASSERT_EQ(dialogs.size(), 1u);
  ASSERT_TRUE(dialogs[0]->getTitle());
  // "No" sits left of the middle of the box.
  Vec2 no = dialogs[0]->getNegativeItem()->convertToWorldSpace(Vec2(85, 43)) - g_oOffset;
  h->tap(no.x, no.y);
  h->wait(0.6f);
  EXPECT_TRUE(game_test::findAllIn<Dialog>(layer).empty());
  turnBy(1);
  EXPECT_EQ(layer->getCurPage(), 1) << "the screen goes on";
  // Answering "No" must also let the key ask again, not just close the box.
  h->keyBack();
  EXPECT_EQ(game_test::findAllIn<Dialog>(layer).size(), 1u);
}

TEST_P(ChooseScreenTest, HintShowsAfterFiveIdleSecondsAndNeverWhileAFingerIsOnThePages) {
  openAndWaitForOpening();  // the count began 0.35 s ago
  // 0.35 s and 4.5 s make 4.85 s, just short of the five. The next half second passes it.
  h->wait(4.5f);
  EXPECT_FALSE(handShown());
  h->wait(0.5f);
  EXPECT_TRUE(handShown());

  h->press(kCardX, kCardY);
  EXPECT_FALSE(handShown());
  // Eight seconds with the finger down, well past the five, so a count that ran on during the
  // press would show the hand.
  for (int i = 0; i < 16; ++i) {
    h->wait(0.5f);
    ASSERT_FALSE(handShown()) << "finger down for " << (i + 1) * 0.5f << " s";
  }
  h->move(kCardX + 3, kCardY);  // a moving last event: not a choice
  h->release();
  // The count must start afresh at the release: nothing at 4.8 s, the hand by 5.3 s.
  h->wait(4.8f);
  EXPECT_FALSE(handShown());
  h->wait(0.5f);
  EXPECT_TRUE(handShown());
  EXPECT_EQ(selects(), 0);
}

TEST_P(ChooseScreenTest, CardIsBackAtRestAfterAPulseOrACancelledPress) {
  openAndWaitForOpening();
  const float rest = GetParam().restScale;
  turnBy(1);
  h->wait(0.1f);
  EXPECT_GT(cardScale(1), rest + 0.01f) << "the new card pulses";
  h->wait(1.6f);
  EXPECT_FLOAT_EQ(cardScale(1), rest);

  // A turn in the middle of a pulse puts the old card back at once.
  tapNext();
  h->wait(0.5f);
  tapNext();
  // Card 2 was left half a second into its turn and pulse. Left to run, the pulse would still show
  // here, hence the exact comparison with the rest scale.
  h->wait(0.35f);
  EXPECT_FLOAT_EQ(cardScale(2), rest);
  h->wait(2.0f);
  EXPECT_FLOAT_EQ(cardScale(3), rest);

  // A press the system cancels: dark while held, bright again after.
  h->press(kCardX, kCardY);
  EXPECT_EQ(layer->getCard(3)->getColor(), kCardPressed);
  h->move(kCardX + 5, kCardY);
  // This goes to the shell's input directly and takes the point with the layout offset added,
  // unlike the harness's own calls, which take layout units.
  shell::input::touchCancelled(Vec2(kCardX + 5, kCardY) + g_oOffset);
  h->wait(0.4f);
  EXPECT_FLOAT_EQ(cardScale(3), rest);
  EXPECT_EQ(layer->getCard(3)->getColor(), kCardReleased);
  EXPECT_EQ(layer->getPageView()->getCurrentPageIndex(), 3);
  EXPECT_EQ(selects(), 0);
}

// The bread cards rest at 1.0 and pulse to 1.08, and an arrow plays a sound. GoogleTest joins test
// bodies and value sets by suite name at start-up, so the meat set runs the bodies above only when
// both files are linked into one program.
INSTANTIATE_TEST_SUITE_P(Bread, ChooseScreenTest,
                         ::testing::Values(ChooseScreenKind{
                             "bread", [] { SceneManager::getInstance()->enterChooseBreadScene(); },
                             [] { return g_iBreadIndex; },
                             [](testing_support::Harness& h) {
                               return game_test::screen<CutBreadLayer>(h) != nullptr;
                             },
                             1.0f, 1.08f, "all_button_sound.mp3"}),
                         [](const ::testing::TestParamInfo<ChooseScreenKind>& info) {
                           // This becomes the last part of the test's name, so it must be unique
                           // in the set and hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });
