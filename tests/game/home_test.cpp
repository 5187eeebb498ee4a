// The home screen in the real game: layout on a tall phone, the logo's fall
// and the lock that goes with it, the buttons, the music, the quit question
// (the news announcement is the grown-ups' panel's: grown_ups_test).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Dialog.h"
#include "HomeLayer.h"
#include "LockScreenLayer.h"
#include "SceneManager.h"
#include "SoundPlayer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "support/AudioCalls.h"
#include "support/DialogStage.h"
#include "support/GameTestSupport.h"
#include "support/StderrCapture.h"
#include "utils/ToolSprite.h"

using namespace engine;
using namespace game_test;
using testing_support::Harness;

namespace {

// Relies on the cache returning the same object for the same name, so that comparing pointers
// tells which picture a sprite shows.
Texture2D* texture(const char* name) { return TextureCache::getInstance()->addImage(name); }

ToolSprite* button(HomeLayer* home, int tag) {
  return dynamic_cast<ToolSprite*>(home->getChildByTag(tag));
}

// Finds the first plain sprite with this picture, or null. Buttons are skipped because a
// ToolSprite may also pass the cast to Sprite, and the check on t keeps a picture that failed to
// load from matching a sprite without a texture.
Sprite* spriteShowing(HomeLayer* home, const char* picture) {
  Texture2D* t = texture(picture);
  for (Node* child : home->getChildren()) {
    auto* s = dynamic_cast<Sprite*>(child);
    if (s && !dynamic_cast<ToolSprite*>(s) && t && s->getTexture() == t) return s;
  }
  return nullptr;
}

// Several stars share order 4; this gives the first of them in child order, or null if there is
// none.
Sprite* flashOf(HomeLayer* home) {
  for (Node* c : home->getChildren())
    if (c->getLocalZOrder() == 4) return dynamic_cast<Sprite*>(c);
  return nullptr;
}

void tapNode(Harness& h, Node* node) {
  Vec2 p = Stage::centreOf(node);
  h.tap(p.x, p.y);
}

int countLines(StderrCapture& capture, const std::string& prefix) {
  return int(capture.linesStartingWith(prefix).size());
}

class HomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The player outlives each test: forget the last music so that this
    // run's home screen starts its own.
    SoundPlayer::getInstance()->playBackGroundMusic("no-music-yet");
  }
};

TEST_F(HomeTest, KeepsItsDistancesToTheEdgesOfATallPhone) {
  RestoreDesign restore;
  Harness h(Size(1080, 1920), makeGame);
  HomeLayer* home = bootToHome(h);
  ASSERT_NE(home, nullptr);
  const Size win = Director::getInstance()->getWinSize();
  const Vec2 off = g_oOffset;
  ASSERT_NEAR(off.y, 88.889f, 0.01);

  ToolSprite* play = button(home, HomeLayer::kPlayTag);
  ToolSprite* fav = button(home, HomeLayer::kFavTag);
  ASSERT_TRUE(play && fav);
  EXPECT_EQ(home->getChildByTag(HomeLayer::kMoreTag), nullptr)
      << "no other games to show on the desktop: no button that leads nowhere";
  Rect p = play->getBoundingBox(), f = fav->getBoundingBox();
  EXPECT_NEAR(win.width - f.getMaxX(), 18, 0.01);
  EXPECT_NEAR(f.getMinY(), 30, 0.01);
  EXPECT_NEAR(p.getMidX(), 320 + off.x, 0.01);
  EXPECT_NEAR(p.getMinY(), 90, 0.01);
  EXPECT_EQ(play->getTexture(), texture("home_btn_play.png"));
  for (ToolSprite* b : {play, fav}) EXPECT_EQ(b->getDelegate(), home);
}

// The table's pictures (all but the buttons) in the order they are drawn:
// size, place in the layout area, drawing order.
struct TablePicture {
  Size size;
  Vec2 at;
  int z;
};

std::vector<TablePicture> tablePictures(HomeLayer* home) {
  std::vector<TablePicture> out;
  for (Node* c : home->getChildren()) {
    auto* s = dynamic_cast<Sprite*>(c);
    if (s && !dynamic_cast<ToolSprite*>(s))
      out.push_back({s->getContentSize(), s->getPosition() - g_oOffset, s->getLocalZOrder()});
  }
  return out;
}

// On a tall phone the table is the one of the 640 x 960 phone, in the middle
// of the screen: each picture at the same place in the layout area, drawn in
// the same order.
TEST_F(HomeTest, TheTableStaysWholeInTheLayoutAreaOfATallPhone) {
  std::vector<TablePicture> seen[2];
  const Size frames[2] = {Size(640, 960), Size(1080, 1920)};
  for (int i = 0; i < 2; ++i) {
    SoundPlayer::getInstance()->playBackGroundMusic("no-music-yet");
    RestoreDesign restore;
    Harness h(frames[i], makeGame);
    HomeLayer* home = bootToHome(h);
    ASSERT_NE(home, nullptr);
    seen[i] = tablePictures(home);
  }
  ASSERT_GE(seen[0].size(), 6u) << "background, drink, plate, sandwich, tableware, stars";
  ASSERT_EQ(seen[1].size(), seen[0].size());
  for (size_t k = 0; k < seen[0].size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(seen[1][k].size, seen[0][k].size);
    EXPECT_NEAR(seen[1][k].at.x, seen[0][k].at.x, 0.01);
    EXPECT_NEAR(seen[1][k].at.y, seen[0][k].at.y, 0.01);
    EXPECT_EQ(seen[1][k].z, seen[0][k].z);
  }
}

// The padlock has its corner to itself: while the landed logo bobs, none of
// its drawn pixels comes under the padlock's picture, on a short phone, a
// tall one and a tablet.
TEST_F(HomeTest, ThePadlockKeepsClearOfTheBobbingLogo) {
  for (Size frame : {Size(640, 960), Size(1080, 2340), Size(1536, 2048)}) {
    SCOPED_TRACE(int(frame.height));
    SoundPlayer::getInstance()->playBackGroundMusic("no-music-yet");
    RestoreDesign restore;
    Harness h(frame, makeGame);
    HomeLayer* home = bootToHome(h);
    ASSERT_NE(home, nullptr);
    Sprite* logo = spriteShowing(home, "home_logo.png");
    ToolSprite* padlock = button(home, HomeLayer::kGrownUpsTag);
    ASSERT_TRUE(logo && padlock);
    Image picture;
    ASSERT_TRUE(
        picture.initWithImageFile(FileUtils::getInstance()->fullPathForFilename("home_logo.png")));
    int touching = 0;
    for (int step = 0; step < 120; step += 10) {  // two seconds: a whole bob
      h.step(10);
      const Rect lock = padlock->getBoundingBox();
      for (float y = lock.getMinY(); y <= lock.getMaxY(); y += 2)
        for (float x = lock.getMinX(); x <= lock.getMaxX(); x += 2) {
          Vec2 p = logo->convertToNodeSpace(home->convertToWorldSpace(Vec2(x, y)));
          int px = int(p.x), py = picture.getHeight() - 1 - int(p.y);
          if (px < 0 || py < 0 || px >= picture.getWidth() || py >= picture.getHeight()) continue;
          touching += picture.getData()[(size_t(py) * picture.getWidth() + px) * 4 + 3] > 0;
        }
    }
    EXPECT_EQ(touching, 0);
  }
}

TEST_F(HomeTest, LogoDropsInThenTheLockComesOff) {
  RestoreDesign restore;
  Harness h(Size(640, 960), makeGame);
  h.wait(kLoadingSeconds + 0.1f);  // the home screen is being faded in
  auto* fade = dynamic_cast<TransitionScene*>(h.runningScene());
  ASSERT_NE(fade, nullptr);
  HomeLayer* home = findIn<HomeLayer>(fade->getInScene());
  ASSERT_NE(home, nullptr);
  Sprite* logo = spriteShowing(home, "home_logo.png");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->getLocalZOrder(), 99);
  EXPECT_NEAR(logo->getPositionY(), 1210, 0.5);
  LockScreenLayer* lock = home->getLockScreenLayer();
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->getLocalZOrder(), 32757);

  h.wait(0.95f);  // falling, past the fade
  EXPECT_LT(logo->getPositionY(), 1210);
  EXPECT_EQ(home->getLockScreenLayer(), lock);
  ToolSprite* grownUps = button(home, HomeLayer::kGrownUpsTag);
  tapNode(h, grownUps);
  tapNode(h, button(home, HomeLayer::kPlayTag));
  EXPECT_EQ(effectsPlayed(h.audio(), "all_button_sound.mp3"), 0);
  EXPECT_EQ(effectsPlayed(h.audio(), "play.mp3"), 0);

  h.wait(0.3f);  // 1.2 s after the screen was built: landed
  EXPECT_EQ(home->getLockScreenLayer(), nullptr);
  // Settled at 810, then bobbing 25 up and down again, forever.
  float low = logo->getPositionY(), high = low;
  for (int i = 0; i < 2 * 2 * 57; ++i) {
    h.step();
    low = std::min(low, logo->getPositionY());
    high = std::max(high, logo->getPositionY());
  }
  EXPECT_NEAR(low, 810, 0.5);
  EXPECT_NEAR(high, 835, 0.5);

  // The back key leaves the gate without asking to quit.
  tapNode(h, grownUps);
  ASSERT_TRUE(findIn<GrownUpsGate>(h.runningScene()));
  h.keyBack();
  h.wait(0.2f);
  EXPECT_FALSE(findIn<GrownUpsGate>(h.runningScene()));
  EXPECT_FALSE(findIn<Dialog>(h.runningScene())) << "no quit question";

  EXPECT_NE(screen<HomeLayer>(h), nullptr);  // the home screen stays
}

TEST_F(HomeTest, FlashBlinksBetweenItsTwoPictures) {
  RestoreDesign restore;
  Harness h(Size(640, 960), makeGame);
  HomeLayer* home = bootToHome(h);
  ASSERT_NE(home, nullptr);
  Sprite* flash = flashOf(home);
  ASSERT_NE(flash, nullptr);
  std::vector<Texture2D*> seen;
  for (int i = 0; i < 6; ++i) {
    seen.push_back(flash->getTexture());
    // Sampling every 0.3 s must find the other picture each time, so the picture has to change an
    // odd number of times between samples, as it does with one change per 0.3 s.
    h.wait(0.3f);
  }
  Texture2D* a = texture("flash_0.png");
  Texture2D* b = texture("flash_1.png");
  ASSERT_TRUE(a && b);
  for (size_t i = 1; i < seen.size(); ++i) {
    EXPECT_TRUE(seen[i] == a || seen[i] == b);
    EXPECT_NE(seen[i], seen[i - 1]);
  }
}

// Each star changes on its own beat, so that a frame redraws one star's box
// and never the whole table.
TEST_F(HomeTest, StarsTwinkleOneAtATime) {
  RestoreDesign restore;
  Harness h(Size(640, 960), makeGame);
  HomeLayer* home = bootToHome(h);
  ASSERT_NE(home, nullptr);
  std::vector<Sprite*> stars;
  for (Node* c : home->getChildren())
    if (c->getLocalZOrder() == 4) stars.push_back(dynamic_cast<Sprite*>(c));
  ASSERT_EQ(stars.size(), 6u);
  // The starting pictures are the baseline; without them the first frame would have nothing to be
  // compared with.
  std::vector<Texture2D*> last;
  for (Sprite* s : stars) last.push_back(s->getTexture());
  std::vector<int> changes(stars.size(), 0);
  for (int frame = 0; frame < 72; ++frame) {  // 1.2 s
    // Exactly one frame per check: a longer step could lump together changes of two stars that
    // fell in different frames.
    h.step(1);
    int changed = 0;
    for (size_t i = 0; i < stars.size(); ++i)
      if (stars[i]->getTexture() != last[i]) {
        ++changed;
        ++changes[i];
        last[i] = stars[i]->getTexture();
      }
    EXPECT_LE(changed, 1) << "frame " << frame;
  }
  // At a change every 0.3 s, 1.2 s hold four. Asking for three leaves room for where in its beat a
  // star starts.
  for (size_t i = 0; i < stars.size(); ++i) EXPECT_GE(changes[i], 3) << "star " << i;
}

TEST_F(HomeTest, StartsTheMusicOnceAcrossHomeScreens) {
  RestoreDesign restore;
  Harness h(Size(640, 960), makeGame);
  HomeLayer* home = bootToHome(h);
  ASSERT_NE(home, nullptr);
  // The count covers the whole record and is not cleared in between, so the same 1 at the end
  // means that the second home screen started nothing.
  EXPECT_EQ(musicStarted(h.audio(), "background.mp3"), 1);
  SceneManager::getInstance()->enterHomeScene();
  h.wait(kFadeSeconds + 0.1f);
  HomeLayer* again = screen<HomeLayer>(h);
  ASSERT_NE(again, nullptr);
  // The old layer may be gone by now; its pointer is compared but not followed.
  EXPECT_NE(again, home);
  EXPECT_NE(again->getLockScreenLayer(), nullptr);  // its own intro again
  EXPECT_EQ(musicStarted(h.audio(), "background.mp3"), 1);
}

TEST_F(HomeTest, BackKeyAsksOnceAndNoKeepsTheGameGoing) {
  RestoreDesign restore;
  Harness h(Size(640, 960), makeGame);
  HomeLayer* home = bootToHome(h);
  ASSERT_NE(home, nullptr);
  h.keyBack();
  // The second press comes with the question already open and must not stack another one on it.
  h.keyBack();
  std::vector<Dialog*> open = findAllIn<Dialog>(home);
  ASSERT_EQ(open.size(), 1u);
  Dialog* d = open[0];
  // Ten above the lock screen's 32757, so the question would still lie over a lock.
  EXPECT_EQ(d->getLocalZOrder(), 32767);
  EXPECT_EQ(d->getTitle(), nullptr);
  EXPECT_EQ(d->getContentSprite()->getTexture(), texture("dialog/text_16.png"));
  EXPECT_EQ(d->getPositiveItem()->getParent(), static_cast<Node*>(d->getMenu()));

  tapNode(h, d->getNegativeItem());
  // The dialog needs a moment to close after the tap, and it has to be gone before the back key
  // can ask again.
  h.wait(0.6f);
  EXPECT_TRUE(findAllIn<Dialog>(home).empty());
  EXPECT_FALSE(Director::getInstance()->isEnded());
  h.keyBack();  // asked again after no
  EXPECT_EQ(findAllIn<Dialog>(home).size(), 1u);
}

TEST_F(HomeTest, YesToTheQuitQuestionEndsTheSessionAndTheEngine) {
  RestoreDesign restore;
  Harness h(Size(640, 960), makeGame);
  HomeLayer* home = bootToHome(h);
  ASSERT_NE(home, nullptr);
  h.keyBack();
  // With no dialog open, at throws, and the test fails here instead of reading past an empty
  // vector.
  Dialog* d = findAllIn<Dialog>(home).at(0);
  StderrCapture err;
  tapNode(h, d->getPositiveItem());
  h.wait(0.6f);
  EXPECT_EQ(countLines(err, "I/plattery: end of session"), 1);
  EXPECT_TRUE(Director::getInstance()->isEnded());
}

struct ShotCase {
  Size frame;
  const char* name;
};

TEST_F(HomeTest, Screenshots) {
  const ShotCase cases[] = {
      {{640, 960}, "home-640x960"},     {{1080, 1920}, "home-1080x1920"},
      {{1536, 2048}, "home-1536x2048"}, {{1080, 2340}, "home-1080x2340"},
      {{2048, 1536}, "home-2048x1536"},
  };
  for (const ShotCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both objects live for one pass of the loop, so each frame size gets a fresh game and the
    // previous one is gone before it starts.
    RestoreDesign restore;
    Harness h(c.frame, makeGame);
    ASSERT_NE(bootToHome(h), nullptr);
    ASSERT_TRUE(h.screenshot(c.name));
    // The file holds the frame as it is shown, and the frame is not blank.
    Image shot, shown = h.capture();
    ASSERT_TRUE(shot.initWithImageFile(h.shotPath(c.name)));
    ASSERT_EQ(shot.getWidth(), int(c.frame.width));
    ASSERT_EQ(shot.getHeight(), int(c.frame.height));
    ASSERT_EQ(shown.getWidth(), shot.getWidth());
    size_t differing = 0, unlikeFirst = 0;
    // Pixels are four bytes; the first three are compared and the fourth is left out. Each
    // comparison adds 0 or 1 to its counter.
    for (size_t i = 0; i < shot.getDataLen(); i += 4)
      for (size_t k = 0; k < 3; ++k) {
        differing += shot.getData()[i + k] != shown.getData()[i + k];
        unlikeFirst += shot.getData()[i + k] != shot.getData()[k];
      }
    EXPECT_EQ(differing, 0u);
    // Three quarters of the bytes are compared, so an eighth of the length is one in six of them.
    // At 640 x 960 that is more than 307200 of 1843200 bytes unlike the first pixel's.
    EXPECT_GT(unlikeFirst, shot.getDataLen() / 8) << "one flat colour";
  }
}

}  // namespace
