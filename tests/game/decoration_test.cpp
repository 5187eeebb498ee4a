// The decoration screen through the real game: start-up, real content,
// touches through the input path, the hand-off pictures on disk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "AdapterScreen.h"
#include "DecorationLayer.h"
#include "Dialog.h"
#include "EatLayer.h"
#include "FavoriteStorageWorker.h"
#include "GameData.h"
#include "Guest.h"
#include "HomeLayer.h"
#include "SandwichHandOff.h"
#include "SceneManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"
#include "support/AudioCalls.h"
#include "support/DecorationStage.h"
#include "support/FileSizeLimit.h"
#include "support/GameTestSupport.h"
#include "utils/FileUtility.h"
#include "utils/FillMaterialModel.h"
#include "utils/KDGridView.h"
#include "utils/Scribble/ScribbleNode.h"
#include "utils/UnitScrollView.h"

using namespace engine;

// Drives the decoration layer through taps and checks what its nodes, the g_ globals and the
// picture files hold afterwards. The fixture's tests begin with open(), pick things with
// choose(category, index) and let time run with h->wait(), since buttons slide in, pictures are
// written on a worker and screens change only while frames pass. The choices live in globals such
// as g_iBgIndex and g_iCupType, so the tests read and set them next to the layer's own state. The
// next button leads over the two written pictures to the eat screen, or to a notice when they
// cannot be written.
TEST_F(DecorationTest, TabsOpenSwitchAndCloseTheUnitBar) {
  open();
  EXPECT_FALSE(layer->getBar()->isVisible());
  tapNode(tab(1));
  EXPECT_TRUE(layer->getBar()->isVisible());
  EXPECT_EQ(layer->getSelectedType(), 1);
  EXPECT_EQ(layer->getUnitView()->getMenuItemsVector().size(), 20u);
  tapNode(tab(2));
  EXPECT_TRUE(layer->getBar()->isVisible());
  // A count other than the 20 of tab 1 shows that the view was filled again for the new tab and
  // did not just stay open.
  EXPECT_EQ(layer->getUnitView()->getMenuItemsVector().size(), 19u);
  // Tapping the open tab again is what closes the bar; the selection then falls to -1, which
  // stands for no tab.
  tapNode(tab(2));
  EXPECT_FALSE(layer->getBar()->isVisible());
  EXPECT_EQ(layer->getSelectedType(), -1);
}

// After five idle seconds a hand taps a tab; any touch starts the count
// again.
TEST_F(DecorationTest, HintTapsATabAfterFiveIdleSecondsAndATouchPutsItOff) {
  open();  // the count began as the fade ended, a second ago
  engine::Sprite* hand = layer->getHandTip();
  ASSERT_TRUE(hand);
  auto shown = [hand] { return hand->isVisible() && hand->getOpacity() > 0; };
  h->wait(3.5f);
  EXPECT_FALSE(shown());
  h->tap(320, 700);  // the sandwich's top
  h->wait(4.8f);
  EXPECT_FALSE(shown()) << "the touch did not start the count again";
  h->wait(0.5f);
  ASSERT_TRUE(shown());
  engine::Node* cheese = tab(1);
  engine::Vec2 tip = hand->getParent()->convertToWorldSpace(hand->getPosition());
  engine::Size s = cheese->getContentSize();
  EXPECT_TRUE(engine::Rect(0, 0, s.width, s.height).containsPoint(cheese->convertToNodeSpace(tip)))
      << "the fingertip is not on a tab";
}

TEST_F(DecorationTest, AFillingBecomesAnItemWithItsSparkle) {
  open();
  for (int category : {1, 2, 3}) {
    choose(category, 4);
    ASSERT_EQ(itemCount(), category);
    auto* item = dynamic_cast<FillMaterialModel*>(layer->getDecLayer()->getChildren().back());
    ASSERT_TRUE(item);
    EXPECT_TRUE(game_test::findIn<ParticleSystem>(item));
  }
  EXPECT_EQ(game_test::effectsPlayed(h->audio(), "decoration.mp3"), 3);
}

TEST_F(DecorationTest, BackgroundsReplaceThePictureAndTheChoice) {
  open();
  choose(0, 3);
  EXPECT_EQ(g_iBgIndex, 3);
  // The old texture is only compared by address further down and not followed, so the test needs
  // no reference to it.
  Texture2D* bg3 = layer->getBg()->getTexture();
  choose(0, 7);
  EXPECT_EQ(g_iBgIndex, 7);
  EXPECT_NE(layer->getBg()->getTexture(), bg3);
}

TEST(DecorationCups, EveryDrinkHasItsCup) {
  // The index is the drink and the value is its cup type: drink 3 gives type 1 and drink 16 gives
  // type 2. The other cup tests rest on entries of this table.
  const int expected[20] = {0, 0, 0, 1, 4, 4, 4, 4, 0, 0, 1, 1, 1, 1, 3, 3, 2, 3, 3, 4};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(DecorationLayer::cupTypeForDrink(i), expected[i]) << i;
}

TEST_F(DecorationTest, ASecondDrinkReplacesTheCup) {
  open();
  choose(4, 0);
  ASSERT_TRUE(layer->getCup());
  EXPECT_EQ(g_iCupType, 0);
  // Drink 16 is picked because its cup type differs from that of drink 0. Drinks 0 and 1 share
  // type 0, so with them g_iCupType could not show the change.
  choose(4, 16);
  EXPECT_EQ(g_iCupType, 2);
  EXPECT_EQ(g_iJuiceIndex, 16);
  // A first cup left behind under the second would make this five.
  EXPECT_EQ(game_test::findAllIn<ToolSprite>(layer).size(),
            size_t(1 + 2 + 1));  // reset button, bread top and meat, one cup
}

// The cup shows its own glass behind and in front of the drink.
TEST_F(DecorationTest, TheCupShowsItsTypesGlassBehindAndInFront) {
  open();
  // The second round replaces the cup of the first one, so getCup() has to be asked again in each
  // round and no pointer is kept across them.
  for (auto [drink, type] : {std::pair{0, 0}, {16, 2}}) {
    choose(4, drink);
    ASSERT_TRUE(layer->getCup());
    ASSERT_EQ(g_iCupType, type);
    // Collects the textures of the cup's direct children; children that are not sprites are passed
    // over by the cast.
    std::vector<Texture2D*> shown;
    for (Node* child : layer->getCup()->getChildren())
      if (auto* s = dynamic_cast<Sprite*>(child)) shown.push_back(s->getTexture());
    for (std::string name :
         {"cup" + std::to_string(type) + ".png", "cup" + std::to_string(type) + "_h.png"}) {
      // The cache hands out the texture the cup already uses for the same name, so comparing
      // addresses is enough to recognise the picture.
      Texture2D* glass = TextureCache::getInstance()->addImage(name);
      ASSERT_TRUE(glass) << name;
      EXPECT_NE(std::find(shown.begin(), shown.end(), glass), shown.end()) << name;
    }
  }
}

TEST_F(DecorationTest, ResetClearsItemsBackgroundAndCupAfterTheQuestion) {
  open();
  h->wait(1.2f);  // the reset button slides in and is enabled
  // The meat slid down and the bread top up, as a child does first.
  const Vec2 meatHome = layer->getMeat()->getPosition();
  const Vec2 topHome = layer->getBreadUp()->getPosition();
  h->drag(320, 420, 320, 360, 0.5f);
  h->drag(320, 680, 320, 760, 0.5f);
  ASSERT_LT(layer->getMeat()->getPositionY(), meatHome.y - 30);
  ASSERT_GT(layer->getBreadUp()->getPositionY(), topHome.y + 30);
  choose(1, 2);
  choose(0, 5);
  choose(4, 3);
  g_fDrinkX = 12;
  tapNode(layer->getResetButton());
  answerDialog(false);
  EXPECT_EQ(itemCount(), 1);
  tapNode(layer->getResetButton());
  answerDialog(true);
  EXPECT_EQ(itemCount(), 0);
  EXPECT_EQ(g_iBgIndex, -1);
  EXPECT_EQ(layer->getCup(), nullptr);
  EXPECT_EQ(g_iCupType, -1);
  EXPECT_EQ(g_iJuiceIndex, -1);
  EXPECT_EQ(g_fDrinkX, 0);
  EXPECT_EQ(layer->getMeat()->getPosition(), meatHome);
  EXPECT_EQ(layer->getBreadUp()->getPosition(), topHome);
}

TEST_F(DecorationTest, ResetWithoutACupKeepsTheDrinkState) {
  open();
  h->wait(1.2f);
  // No drink was chosen here, so there is no cup. The values are set by hand and differ from the
  // -1 and 0 that a reset with a cup leaves: the drink state is cleared only together with a cup.
  g_iCupType = 3;
  g_iJuiceIndex = 14;
  g_fDrinkX = 100;
  g_fDrinkY = 200;
  tapNode(layer->getResetButton());
  answerDialog(true);
  EXPECT_EQ(g_iCupType, 3);
  EXPECT_EQ(g_iJuiceIndex, 14);
  EXPECT_EQ(g_fDrinkX, 100);
  EXPECT_EQ(g_fDrinkY, 200);
}

TEST_F(DecorationTest, NextRendersBothPicturesPushesTheEatScreenAndPopsBack) {
  open(1, 0, Size(1080, 1920));
  Button* next = layer->getNextButton();
  ASSERT_TRUE(next->isVisible());  // slid in after the transition
  h->wait(1.0f);
  choose(1, 0);
  choose(4, 2);
  // The cup stands beside the sandwich's middle, not on it, and whole on screen.
  ASSERT_TRUE(layer->getCup());
  const Rect cup = layer->getCup()->getBoundingBox();
  EXPECT_GT(cup.getMinX() - g_oOffset.x, 400);
  EXPECT_LE(cup.getMaxX(), Director::getInstance()->getVisibleSize().width);
  const Vec2 cupAt = layer->getCup()->getPosition();
  tapNode(next);
  h->wait(0.25f);  // drawn, then read back and written on the storage worker
  ASSERT_TRUE(FileUtility::is_file(picture("plattery.png")));
  ASSERT_TRUE(FileUtility::is_file(picture("plattery_h.png")));
  h->wait(1.0f + 1.5f);
  ASSERT_TRUE(game_test::screen<EatLayer>(*h));
  EXPECT_EQ(Director::getInstance()->getSceneCount(), 2u);
  EXPECT_EQ(Vec2(g_fDrinkX, g_fDrinkY), cupAt);  // where the cup stood
  SceneManager::getInstance()->popScene();
  h->step(2);
  EXPECT_EQ(game_test::screen<DecorationLayer>(*h), layer);
  EXPECT_EQ(itemCount(), 1);
  EXPECT_TRUE(layer->getNextBtnEnabled());
  EXPECT_EQ(layer->getLockScreenLayer(), nullptr);
}

// Without a cup the drink's place of the play state is left as it was.
TEST_F(DecorationTest, LeavingWithoutACupKeepsTheDrinkPlace) {
  open();
  h->wait(1.0f);
  g_fDrinkX = 100;
  g_fDrinkY = 200;
  tapNode(layer->getNextButton());
  h->wait(0.2f + 1.0f + 1.1f);
  ASSERT_TRUE(game_test::screen<EatLayer>(*h));
  EXPECT_EQ(g_fDrinkX, 100);
  EXPECT_EQ(g_fDrinkY, 200);
}

TEST_F(DecorationTest, HandOffPicturesHoldOnlyTheSandwichAndTheDarkerBread) {
  open(1, 0, Size(1080, 1920));
  h->wait(1.0f);
  choose(1, 0);
  tapNode(layer->getNextButton());
  h->wait(0.25f);
  Image full, dark;
  ASSERT_TRUE(full.initWithImageFile(picture("plattery.png")));
  ASSERT_TRUE(dark.initWithImageFile(picture("plattery_h.png")));
  ASSERT_EQ(full.getWidth(), 640);
  // The height fits the stage's shape at a width of 640: 640 * 1920 / 1080 is 1137.8, cut to 1137.
  ASSERT_EQ(full.getHeight(), 1137);
  ASSERT_EQ(dark.getWidth(), 640);
  // Corners hold only background: transparent in the picture.
  EXPECT_EQ(pixel(full, 2, 2).a, 0);
  EXPECT_EQ(pixel(full, 637, 1134).a, 0);
  // The item frame (its corners) is hidden: only the filling is drawn.
  auto* item = dynamic_cast<FillMaterialModel*>(layer->getDecLayer()->getChildren().back());
  ASSERT_TRUE(item);
  EXPECT_FALSE(item->isTipsShown());
  // Node boxes count y upwards from the bottom and picture rows count downwards from the top,
  // hence the 1137 - y in the lookups: a point at y = 100 is read from row 1037.
  Rect box = item->getBoundingBox();
  // The lower corner: the upper one may lie under the bread top.
  Color4B corner = pixel(full, int(box.getMaxX()) - 3, 1137 - int(box.getMinY()) - 3);
  EXPECT_EQ(corner.a, 0);
  // Bread and meat outside the cheese: every channel at 0.8 in the second picture.
  Rect bread = layer->getBreadDown()->getBoundingBox();
  // Counts the pixels really compared, since the loops skip the filling's box and whatever is not
  // fully opaque.
  int compared = 0;
  for (int y = int(bread.getMinY()); y < int(bread.getMaxY()); y += 7) {
    for (int x = int(bread.getMinX()); x < int(bread.getMaxX()); x += 7) {
      if (box.containsPoint(Vec2(float(x), float(y)))) continue;
      Color4B a = pixel(full, x, 1137 - y), b = pixel(dark, x, 1137 - y);
      // Half transparent edge pixels are left out, so the ratio is measured on solid colour only.
      if (a.a != 255) continue;
      ++compared;
      // A channel of 200 should come out as 160; the 2.5 leaves room for rounding on the way
      // through the renderer and the file.
      EXPECT_NEAR(b.r, a.r * 0.8, 2.5) << x << "," << y;
      EXPECT_NEAR(b.g, a.g * 0.8, 2.5) << x << "," << y;
    }
  }
  // Without a minimum the loops could skip every pixel and the test would still pass.
  EXPECT_GT(compared, 50);
  // The filling itself is not darkened: its middle has the same colour in both pictures.
  Vec2 cheese = item->getPosition();
  EXPECT_EQ(pixel(full, int(cheese.x), 1137 - int(cheese.y)),
            pixel(dark, int(cheese.x), 1137 - int(cheese.y)));
  // The bread and meat on screen are plain white again, so the darkening stays inside the second
  // picture.
  EXPECT_EQ(layer->getBreadDown()->getColor(), Color3B(255, 255, 255));
  EXPECT_EQ(layer->getMeat()->getColor(), Color3B(255, 255, 255));

  // The eat screen gets the same pictures in memory, upright as the files are.
  for (auto [name, file] : {std::pair<const char*, Image*>{"plattery.png", &full},
                            std::pair<const char*, Image*>{"plattery_h.png", &dark}}) {
    const SandwichHandOff::Picture* handed = SandwichHandOff::getInstance()->picture(name);
    ASSERT_TRUE(handed) << name;
    // The facts handed over must equal what calcute finds in the written file, so both ways of
    // getting the picture lead to the same numbers.
    EXPECT_EQ(handed->facts.visible, MyScribbleTouchNode::calcute(file)) << name;
    // Draws the handed texture into a target of the same size and reads it back, which gives
    // pixels that can be set against the file. With the anchor at (0, 0) the sprite covers the
    // target from its lower left corner.
    RefPtr<RenderTexture> copy(RenderTexture::create(640, 1137));
    RefPtr<Sprite> sprite(Sprite::createWithTexture(handed->texture.get()));
    ASSERT_TRUE(copy && sprite);
    sprite->setAnchorPoint(Vec2(0, 0));
    copy->beginWithClear(0, 0, 0, 0);
    copy->drawNode(sprite.get());
    copy->end();
    Image shown;
    ASSERT_TRUE(copy->readInto(shown));
    // A step of 9 gives 127 rows of 72 samples, 9144 in all. Only those opaque in the file are
    // judged, each channel within 1.
    int same = 0, opaque = 0;
    for (int y = 0; y < 1137; y += 9) {
      for (int x = 0; x < 640; x += 9) {
        Color4B f = pixel(*file, x, y), m = pixel(shown, x, y);
        if (f.a != 255) continue;
        ++opaque;
        same += std::abs(f.r - m.r) <= 1 && std::abs(f.g - m.g) <= 1 && std::abs(f.b - m.b) <= 1;
      }
    }
    EXPECT_GT(opaque, 500) << name;
    EXPECT_EQ(same, opaque) << name;
  }
}

// The sandwich's pictures are the user's alone on the desktop, as the
// favourites are, also where an older run left them readable by others.
TEST_F(DecorationTest, HandOffPicturesAreTheUsersAlone) {
  open(1, 0);
  for (const char* name : {"plattery.png", "plattery_h.png"}) {
    ASSERT_TRUE(engine::FileUtils::writeStringToFile("older", picture(name)));
    ASSERT_EQ(::chmod(picture(name).c_str(), 0644), 0);
  }
  h->wait(1.0f);
  choose(1, 0);
  tapNode(layer->getNextButton());
  h->wait(0.25f);
  FavoriteStorageWorker::getInstance()->finishAll();
  ASSERT_TRUE(SandwichHandOff::getInstance()->written());
  for (const char* name : {"plattery.png", "plattery_h.png"}) {
    struct stat st;
    ASSERT_EQ(::stat(picture(name).c_str(), &st), 0) << name;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
  }
}

TEST_F(DecorationTest, WithoutABreadResetAndNextStillWork) {
  open(-1, -1);
  EXPECT_EQ(layer->getBreadDown(), nullptr);
  h->wait(1.2f);
  choose(3, 1);
  tapNode(layer->getResetButton());
  answerDialog(true);
  // The reset has removed the first filling, so another one is put on before going on.
  choose(3, 2);
  tapNode(layer->getNextButton());
  h->wait(0.25f);
  EXPECT_TRUE(FileUtility::is_file(picture("plattery.png")));
  h->wait(2.5f);
  EXPECT_TRUE(game_test::screen<EatLayer>(*h));
}

TEST_F(DecorationTest, PicturesThatCannotBeWrittenAreReportedAndLeaveNoOldOnes) {
  open();
  h->wait(1.2f);
  for (const char* name : {"plattery.png", "plattery_h.png"})  // an earlier sandwich's
    ASSERT_TRUE(FileUtility::writeFileDurably(picture(name), "an older sandwich"));
  std::vector<std::string> lines;
  // The sink writes into the local vector by reference, so it has to be taken out again before
  // that vector goes away.
  setLogSink([&](const std::string& l) { lines.push_back(l); });
  {
    testing_support::FileSizeLimit full(8);  // far less than a picture
    ASSERT_TRUE(full.ok);
    tapNode(layer->getNextButton());
    h->wait(0.3f);  // the worker writes while the limit holds
  }
  setLogSink(nullptr);
  EXPECT_FALSE(SandwichHandOff::getInstance()->written());
  for (const char* name : {"plattery.png", "plattery_h.png"}) {
    EXPECT_FALSE(FileUtility::is_file(picture(name))) << name;
    // The message and the path must stand in the same line, and each of the two pictures needs
    // such a line of its own.
    bool logged = false;
    for (const std::string& l : lines)
      logged = logged || (l.find("could not write") != std::string::npos &&
                          l.find(picture(name)) != std::string::npos);
    EXPECT_TRUE(logged) << name;
  }
}

// A storage that takes no more files (full, or read-only) does not keep the
// child from eating: the meal comes from memory and nothing says "not
// saved" until the child asks to keep something.
TEST_F(DecorationTest, AStorageThatTakesNoFilesStillServesTheMeal) {
  open();
  h->wait(1.2f);  // the next button has slid in
  choose(1, 2);
  testing_support::FileSizeLimit full(512);
  ASSERT_TRUE(full.ok);
  tapNode(layer->getNextButton());
  h->wait(0.2f + 1.0f + 1.5f);
  EatLayer* eat = game_test::screen<EatLayer>(*h);
  ASSERT_TRUE(eat) << "the meal is served";
  EXPECT_FALSE(game_test::findIn<Dialog>(h->runningScene())) << "no notice on the way";
  EXPECT_FALSE(FileUtility::is_file(picture("plattery.png")));
  EXPECT_FALSE(FileUtility::is_file(picture("plattery_h.png")));
  auto* upper = dynamic_cast<MyScribbleTouchNode*>(
      eat->getScribbleLayer()->getChildByTag(EatLayer::kTagScribble));
  ASSERT_TRUE(upper);
  Image canvas;
  ASSERT_TRUE(upper->getCanvas()->readInto(canvas));
  EXPECT_GT(MyScribbleTouchNode::calcute(&canvas), 10000) << "the sandwich is on the plate";
  EXPECT_EQ(game_test::effectsPlayed(h->audio(), "pass.mp3"), 1);
}

// Back pressed after next, answered after the screen would have led on: the
// eat screen waits for the answer; "yes, go home" ends at home, "no" eats.
TEST_F(DecorationTest, TheBackQuestionAnsweredAfterNextIsHeard) {
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    h.reset();  // one game at a time
    open();
    h->wait(1.2f);
    choose(1, 2);
    tapNode(layer->getNextButton());
    h->wait(0.5f);  // the pictures are taken, the stars burst
    ASSERT_EQ(game_test::effectsPlayed(h->audio(), "pass.mp3"), 1);
    h->keyBack();
    h->wait(2.0f);  // long past the 1 s the stars last
    ASSERT_EQ(game_test::screen<DecorationLayer>(*h), layer);
    ASSERT_FALSE(game_test::inTransition(*h));
    answerDialog(yes);
    h->wait(1.1f + 2.0f);
    EXPECT_EQ(game_test::screen<HomeLayer>(*h) != nullptr, yes);
    EXPECT_EQ(game_test::screen<EatLayer>(*h) != nullptr, !yes);
    EXPECT_EQ(Director::getInstance()->getSceneCount(), yes ? 1u : 2u);
    EXPECT_EQ(g_iBreadIndex, yes ? -1 : 1);
  }
}

// The guest watching from the side leans in when a tab opens and answers
// every filling that lands: a cheer for most, a funny face for the few it
// is fussy about; the filling lands either way.
TEST_F(DecorationTest, TheGuestCheersMostFillingsAndMakesAFunnyFaceAtAFew) {
  open();
  Guest* guest = layer->getGuest();
  ASSERT_TRUE(guest);
  tapNode(tab(1));
  EXPECT_EQ(guest->getPose(), "lean");
  struct Case {
    int category, index;
    const char* pose;
    const char* sound;
  } cases[] = {
      {1, 0, "cheer", "guest_yay.mp3"}, {2, 3, "cheer", "guest_yay.mp3"},
      {3, 0, "cheer", "guest_yay.mp3"}, {3, 4, "hmm", "guest_hmm.mp3"},
      {3, 9, "hmm", "guest_hmm.mp3"},   {4, 16, "cheer", "guest_yay.mp3"},
  };
  for (const Case& c : cases) {
    h->wait(1.5f);
    const int items = itemCount();
    h->audio().clear();
    choose(c.category, c.index);
    EXPECT_EQ(guest->getPose(), std::string(c.pose)) << c.category << "/" << c.index;
    EXPECT_EQ(game_test::effectsPlayed(h->audio(), c.sound), 1) << c.category << "/" << c.index;
    if (c.category == 4)
      EXPECT_TRUE(layer->getCup());
    else
      EXPECT_EQ(itemCount(), items + 1) << "never refused";
    if (c.category == 3 && c.index == 4) h->screenshot("guest-decoration-hmm");
  }
  h->wait(1.5f);
  EXPECT_EQ(guest->getPose(), "idle");
}

// A tap on its head makes it giggle and moves nothing; the bread top in
// front of its body still takes its drag.
TEST_F(DecorationTest, TheGuestGigglesWhenTappedAndTakesNoTouchFromTheSandwich) {
  open();
  Guest* guest = layer->getGuest();
  ASSERT_TRUE(guest);
  engine::Vec2 head = guest->getHeadInWorld() - g_oOffset;
  const engine::Vec2 breadAt = layer->getBreadUp()->getPosition();
  h->tap(head.x, head.y);
  EXPECT_EQ(guest->getPose(), "giggle");
  EXPECT_EQ(game_test::effectsPlayed(h->audio(), "guest_giggle.mp3"), 1);
  EXPECT_EQ(layer->getBreadUp()->getPosition(), breadAt);
  EXPECT_EQ(itemCount(), 0);

  h->wait(1.2f);
  h->audio().clear();
  // Where the bread top lies over the guest's body, the bread is dragged.
  engine::Vec2 over(head.x, layer->getBreadUp()->getPositionY() - g_oOffset.y);
  h->drag(over.x, over.y, over.x, over.y + 40, 0.3f);
  EXPECT_GT(layer->getBreadUp()->getPositionY(), breadAt.y + 20) << "the bread moved";
  EXPECT_EQ(game_test::effectsPlayed(h->audio(), "guest_giggle.mp3"), 0);
}

// The goodnight's call: the guest waves a few times with its "bye-bye" and
// then sits back to watching.
TEST_F(DecorationTest, TheGuestWavesGoodnightAndSitsBack) {
  open();
  Guest* guest = layer->getGuest();
  ASSERT_TRUE(guest);
  h->audio().clear();
  guest->wave();
  h->step(1);
  EXPECT_EQ(guest->getPose(), "wave");
  EXPECT_EQ(game_test::effectsPlayed(h->audio(), "guest_bye.mp3"), 1);
  h->wait(0.35f);
  EXPECT_EQ(guest->getPose(), "idle") << "the paw comes down between waves";
  h->wait(0.15f);
  EXPECT_EQ(guest->getPose(), "wave");
  h->wait(1.2f);
  EXPECT_EQ(guest->getPose(), "idle");
}
