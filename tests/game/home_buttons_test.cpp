// The home screen's way into the game: play leads to the choose-bread
// screen, favourites to the gallery; both only once the logo has landed.
#include <gtest/gtest.h>

#include "ChooseBreadLayer.h"
#include "FavoriteLayer.h"
#include "GameData.h"
#include "HomeLayer.h"
#include "LockScreenLayer.h"
#include "support/AudioCalls.h"
#include "support/DialogStage.h"
#include "support/GameTestSupport.h"
#include "utils/ToolSprite.h"

using namespace engine;
using namespace game_test;
using testing_support::Harness;

namespace {

// Taps the button's centre through the harness's input rather than calling its handler, so a lock
// or another layer on top can stop the tap.
void tapButton(Harness& h, HomeLayer* home, int tag) {
  Vec2 p = Stage::centreOf(home->getChildByTag(tag));
  h.tap(p.x, p.y);
}

TEST(HomeButtons, PlayFadesToChooseBreadAndIgnoresFurtherTaps) {
  RestoreDesign restore;
  Harness h(Size(1080, 1920), makeGame);
  HomeLayer* home = bootToHome(h);
  ASSERT_NE(home, nullptr);
  g_iBreadIndex = 3;  // the last sandwich's choice stays until a screen overwrites it

  tapButton(h, home, HomeLayer::kPlayTag);
  EXPECT_EQ(effectsPlayed(h.audio(), "play.mp3"), 1);
  ASSERT_NE(home->getLockScreenLayer(), nullptr);
  EXPECT_EQ(home->getLockScreenLayer()->getLocalZOrder(), 32757);
  EXPECT_TRUE(inTransition(h));
  // These taps land while the lock is up and the fade runs. Had play taken one, its sound would
  // count 2; had favourites, the button sound would count 1.
  tapButton(h, home, HomeLayer::kPlayTag);
  tapButton(h, home, HomeLayer::kFavTag);
  h.wait(kFadeSeconds);
  EXPECT_EQ(effectsPlayed(h.audio(), "play.mp3"), 1);
  EXPECT_EQ(effectsPlayed(h.audio(), "all_button_sound.mp3"), 0);
  EXPECT_NE(screen<ChooseBreadLayer>(h), nullptr);
  EXPECT_EQ(g_iBreadIndex, 3);
  // The index is a global that outlives the test, so it is set back by hand.
  g_iBreadIndex = -1;
}

TEST(HomeButtons, PlayDuringTheLogosFallDoesNothing) {
  RestoreDesign restore;
  Harness h(Size(640, 960), makeGame);
  // The extra 0.1 s takes the game past the fade but not past the logo's fall. Only then does the
  // test show that the lock, and not a running transition, stops the tap.
  h.wait(kLoadingSeconds + kFadeSeconds + 0.1f);
  HomeLayer* home = screen<HomeLayer>(h);
  ASSERT_NE(home, nullptr);
  tapButton(h, home, HomeLayer::kPlayTag);
  h.wait(0.5f);
  EXPECT_EQ(effectsPlayed(h.audio(), "play.mp3"), 0);
  EXPECT_EQ(screen<HomeLayer>(h), home);
}

TEST(HomeButtons, FavouritesOpenTheGallery) {
  RestoreDesign restore;
  Harness h(Size(640, 960), makeGame);
  HomeLayer* home = bootToHome(h);
  ASSERT_NE(home, nullptr);
  // Unlike play, this button uses the common button sound, which is why the play test can tell the
  // two apart.
  tapButton(h, home, HomeLayer::kFavTag);
  EXPECT_EQ(effectsPlayed(h.audio(), "all_button_sound.mp3"), 1);
  h.wait(kFadeSeconds + 0.1f);
  EXPECT_NE(screen<FavoriteLayer>(h), nullptr);
}

}  // namespace
