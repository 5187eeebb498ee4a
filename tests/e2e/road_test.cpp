// One sandwich made, eaten, kept and thrown away through the real game, the
// way a child plays it: AppDelegate's start-up on a 1080 × 1920 phone, taps,
// drags, holds and jerks of the device through the engine's input path, real
// content, real files in the harness's storage and the recording sound
// system listening. Each screen is one step below; a step finds what it
// touches on the screen, plays it, and checks what the screen shows, what it
// leaves in the play state and on disk, and what it played. The road runs
// twice: with the storage directory given as an absolute path and as a
// relative one, as `--storage` may be typed. Any log line that tells of
// content not found or not loaded, a failed assertion or a GL error fails it.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ChooseBreadLayer.h"
#include "ChooseMeatLayer.h"
#include "CutBreadLayer.h"
#include "DecorationLayer.h"
#include "Dialog.h"
#include "EatLayer.h"
#include "FavoriteLayer.h"
#include "FavoriteStorageWorker.h"
#include "GameData.h"
#include "HomeLayer.h"
#include "LoadingLayer.h"
#include "LockScreenLayer.h"
#include "SoundPlayer.h"
#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItemSprite.h"
#include "engine/platform/Device.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/Button.h"
#include "fryMeatLayer.h"
#include "game/AudioCalls.h"
#include "game/GameTestSupport.h"
#include "game/Sawing.h"
#include "support/LogCanary.h"
#include "utils/FillMaterialModel.h"
#include "utils/KDGridView.h"
#include "utils/KnifeSprite.h"
#include "utils/Scribble/ScribbleNode.h"
#include "utils/SpriteButton.h"
#include "utils/ToolSprite.h"
#include "utils/UnitScrollView.h"

using namespace engine;
using game_test::inTransition;
using game_test::screen;
using testing_support::Harness;
using testing_support::LogCanary;

namespace {

const Size kPhone(1080, 1920);
constexpr int kWhiteBread = 1;     // the second page of breads
constexpr int kChickenBreast = 1;  // the second page of meats

std::vector<std::string> filesIn(const std::string& dir, const std::string& ending) {
  std::vector<std::string> out;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (game_test::endsWith(name, ending) && name.size() > ending.size()) out.push_back(name);
    }
    closedir(d);
  }
  return out;
}
std::vector<std::string> pngsIn(const std::string& dir) { return filesIn(dir, ".png"); }

// The part of a hand-off picture that holds anything, in layout units (the
// picture covers the visible area from the design origin).
Rect opaqueArea(const Image& picture) {
  const int w = picture.getWidth(), rows = picture.getHeight();
  int minX = w, maxX = -1, top = rows, bottom = -1;  // rows run downwards
  for (int r = 0; r < rows; ++r)
    for (int x = 0; x < w; ++x)
      if (picture.getData()[(size_t(r) * w + x) * 4 + 3] > 0) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        top = std::min(top, r), bottom = std::max(bottom, r);
      }
  if (maxX < 0) return Rect();
  return Rect(float(minX) - g_oOffset.x, float(rows - 1 - bottom) - g_oOffset.y,
              float(maxX - minX + 1), float(bottom - top + 1));
}

// A vector turned by `degrees` counter-clockwise.
Vec2 turned(const Vec2& v, float degrees) {
  float r = degrees * 3.14159265f / 180;
  return Vec2(v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r));
}

class Road : public ::testing::TestWithParam<Harness::StorageArg> {
 protected:
  void SetUp() override { ASSERT_TRUE(h.booted()); }
  void TearDown() override {
    EXPECT_TRUE(canary_.alarms().empty()) << canary_.report();
    resetPlayState();
    Device::setAccelerometerEnabled(false);
  }

  // --- finding and touching ------------------------------------------------

  // A node's centre in the 640 × 960 layout area the harness takes.
  static Vec2 centreOf(Node* node) {
    const Size& s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)) - g_oOffset;
  }
  void tapAt(const Vec2& p) { h.tap(p.x, p.y); }
  void tapNode(Node* node) {
    ASSERT_TRUE(node);
    tapAt(centreOf(node));
  }
  void drag(const Vec2& from, const Vec2& to, float seconds = 0.5f) {
    h.drag(from.x, from.y, to.x, to.y, seconds);
  }
  // Steps until the running screen is a T and no fade runs, for at most
  // `seconds` of game time.
  template <typename T>
  T* waitForScreen(float seconds) {
    for (int i = 0; i < int(seconds * 60); ++i, h.step())
      if (T* s = screen<T>(h)) return s;
    return screen<T>(h);
  }
  Dialog* dialog() { return h.find<Dialog>(); }
  // Answers the open dialog and lets it shrink away.
  void answer(bool yes) {
    Dialog* d = dialog();
    ASSERT_TRUE(d);
    tapNode(yes ? d->getPositiveItem() : d->getNegativeItem());
    h.wait(0.6f);
  }

  // --- what was played -----------------------------------------------------

  // Marks the start of a step: played() counts from here.
  void begin(const char* shotName) {
    shot_ = shotName;
    mark_ = h.audio().calls().size();
  }
  void shot(const std::string& suffix = "") { EXPECT_TRUE(h.screenshot("road-" + shot_ + suffix)); }
  // Effects of this bare file name started since the step began (loops
  // among them; only loops when asked).
  int played(const std::string& file, bool loopsOnly = false) {
    int n = 0;
    const std::vector<AudioCall>& calls = h.audio().calls();
    for (size_t i = mark_; i < calls.size(); ++i)
      n += calls[i].name == "playEffect" && (!loopsOnly || calls[i].args[1] == "true") &&
           game_test::endsWith(calls[i].args[0], "/" + file);
    return n;
  }

  std::string storage(const std::string& name) const { return h.storage() + name; }

  // --- the screens, in the order of the road --------------------------------

  void loading();
  void home();
  void chooseBread();
  void cutBread();
  void chooseMeat();
  void fryMeat();
  void decorate();
  void eat();
  void keepAsFavourite();
  void share();
  void backHome();
  void favourites();

  // Helpers of the steps.
  bool saw(CutBreadLayer* cut);
  void fryPiece(fryMeatLayer* fry, int piece);
  FillMaterialModel* addFilling(DecorationLayer* dec, int category, int unit);
  void openTab(DecorationLayer* dec, int category);
  void turnAndScale(FillMaterialModel* item, float degrees, float scale);
  void biteEverywhere(EatLayer* eat, const Rect& sandwich, const Rect& cup);

  game_test::RestoreDesign restore_;  // outlives the harness
  game_test::ForgetMusic forgetMusic_;
  LogCanary canary_;  // hears the harness's boot
  Harness h{kPhone, game_test::makeGame, GetParam()};
  size_t mark_ = 0;
  std::string shot_;
};

// The loading animation runs 5.3 s and says nothing to touches.
void Road::loading() {
  begin("01-loading");
  h.step(1);
  ASSERT_TRUE(screen<LoadingLayer>(h));
  h.wait(2.0f);
  tapAt(Vec2(320, 480));
  shot();
  EXPECT_TRUE(screen<LoadingLayer>(h));
  EXPECT_EQ(played("loading.mp3"), 1);
}

// Home: the logo drops in, the music starts, and play leads on once the
// logo has landed.
void Road::home() {
  begin("02-home");
  HomeLayer* home = waitForScreen<HomeLayer>(game_test::kLoadingSeconds + 1.5f);
  ASSERT_TRUE(home);
  EXPECT_EQ(game_test::musicStarted(h.audio(), "background.mp3"), 1);
  h.wait(game_test::kLogoLandsSeconds - game_test::kFadeSeconds + 0.2f);
  shot();
  tapNode(home->getChildByTag(HomeLayer::kPlayTag));
  EXPECT_EQ(played("play.mp3"), 1);
  tapNode(home->getChildByTag(HomeLayer::kPlayTag));  // the fade has begun: no second start
  EXPECT_EQ(played("play.mp3"), 1);
}

// Choose bread: after the pages have run back to the first, a swipe turns
// to the white bread and a tap on it chooses it.
void Road::chooseBread() {
  begin("03-choose-bread");
  ChooseBreadLayer* bread = waitForScreen<ChooseBreadLayer>(1.5f);
  ASSERT_TRUE(bread);
  h.wait(9 * 0.14f + 0.35f - game_test::kFadeSeconds);  // the opening run of the pages
  ASSERT_EQ(bread->getCurPage(), 0);
  Vec2 card = centreOf(bread->getCard(0));
  drag(card + Vec2(150, 0), card - Vec2(150, 0), 0.25f);
  h.wait(0.6f);
  ASSERT_EQ(bread->getCurPage(), 1);
  shot();
  tapNode(bread->getCard(1));
  EXPECT_EQ(played("select.mp3"), 1);
  h.wait(2.0f);
  EXPECT_EQ(played("pass.mp3"), 1);
}

// Cut: the knife arrives, the finger saws along the line until the bread is
// cut, and the choose meat screen follows.
void Road::cutBread() {
  begin("04-cut-bread");
  CutBreadLayer* cut = waitForScreen<CutBreadLayer>(2.0f);
  ASSERT_TRUE(cut);
  EXPECT_EQ(g_iBreadIndex, kWhiteBread);
  EXPECT_EQ(cut->getBreadIndex(), kWhiteBread);
  h.wait(2.0f + 1.2f - game_test::kFadeSeconds + 0.1f);  // the knife has arrived
  ASSERT_EQ(cut->getLockScreenLayer(), nullptr);
  shot();
  ASSERT_TRUE(saw(cut));
  h.release();
  EXPECT_EQ(cut->getCutCount(), 1);
  EXPECT_EQ(cut->getCutLine(), nullptr);
  EXPECT_EQ(played("pass.mp3"), 1);
  h.wait(0.4f);
  shot("-done");
}

// Left and right from the handle along the dotted line, as a child saws;
// true when the knife reported its cut within six strokes.
bool Road::saw(CutBreadLayer* cut) { return game_test::sawFromHandle(h, cut, 6).cutInStroke > 0; }

// Choose meat: the next arrow turns to the chicken breast; a tap chooses it.
void Road::chooseMeat() {
  begin("05-choose-meat");
  ChooseMeatLayer* meat = waitForScreen<ChooseMeatLayer>(0.8f + 1.5f);
  ASSERT_TRUE(meat);
  EXPECT_EQ(g_iBreadIndex, kWhiteBread);
  h.wait(9 * 0.14f + 0.35f - game_test::kFadeSeconds);
  ASSERT_EQ(meat->getCurPage(), 0);
  ASSERT_TRUE(meat->getNextPage()->isVisible());
  tapNode(meat->getNextPage());
  h.wait(0.5f);
  ASSERT_EQ(meat->getCurPage(), 1);
  shot();
  tapNode(meat->getCard(1));
  EXPECT_EQ(played("select.mp3"), 1);
  h.wait(2.0f);
  EXPECT_EQ(played("pass.mp3"), 1);
}

// Fry: pour the oil, light the stove, fry three pieces (flipped by taps and
// by jerks of the device), turn the stove off.
void Road::fryMeat() {
  begin("06-fry-meat");
  fryMeatLayer* fry = waitForScreen<fryMeatLayer>(0.4f + 1.5f);
  ASSERT_TRUE(fry);
  EXPECT_EQ(g_iMeatIndex, kChickenBreast);
  h.wait(2.4f - game_test::kFadeSeconds + 0.1f);  // pan and bottle have arrived
  ASSERT_EQ(fry->getLockScreenLayer(), nullptr);
  tapNode(fry->getChildByTag(fryMeatLayer::kTagBottle));
  h.wait(2.6f);
  EXPECT_EQ(played("pour_oil.mp3", true), 1);
  tapNode(fry->getSwitch());
  EXPECT_EQ(played("open_fire.mp3"), 1);
  h.wait(2.9f);  // the fire comes on and the first piece arrives
  EXPECT_TRUE(fry->isFireOn());
  EXPECT_EQ(played("fire.mp3", true), 1);
  for (int piece = 1; piece <= 3; ++piece) {
    SCOPED_TRACE("piece " + std::to_string(piece));
    ASSERT_NO_FATAL_FAILURE(fryPiece(fry, piece));
  }
  EXPECT_EQ(played("finish.mp3"), 3);
  EXPECT_EQ(played("fry_meat.mp3", true), 3);
  h.wait(1.2f);  // the knob is enabled again
  tapNode(fry->getSwitch());
  EXPECT_EQ(played("open_fire.mp3"), 2);
  h.wait(1.4f);
  shot("-off");
  EXPECT_FALSE(fry->getBubbles());
  EXPECT_EQ(played("pass.mp3"), 1);
}

// One piece: into the pan, three flips, onto the plate that takes it away.
// Pieces 1 and 3 are flipped tap, jerk, tap; piece 2 jerk, tap, jerk.
void Road::fryPiece(fryMeatLayer* fry, int piece) {
  ASSERT_EQ(fry->getMeatCount(), piece);
  ToolSprite* meat = fry->getMeat();
  ASSERT_TRUE(meat);
  drag(centreOf(meat), centreOf(fry->getFlame()));
  h.wait(0.4f);
  ASSERT_TRUE(fry->getBubbles());
  if (piece == 1) {
    shot("-dialog");
    answer(false);  // the flip lesson's OK
  }
  for (int flip = 0; flip < 3; ++flip) {
    ASSERT_TRUE(fry->canFlip());
    if ((piece + flip) % 2 == 1)
      tapNode(meat);
    else
      h.shake();
    h.wait(1.9f);
    ASSERT_EQ(fry->getFryFrame(), flip + 1);
  }
  EXPECT_TRUE(fry->isFried());
  if (piece == 2) shot("-fried");
  h.wait(1.5f);  // the plate comes in from the right
  ASSERT_TRUE(fry->getPlateDown());
  drag(centreOf(meat), centreOf(fry->getPlateDown()));
  h.wait(3.1f);  // it leaves with the piece, and the next one comes in
}

// Decorate: a background, three fillings of which one is deleted and two
// are moved, turned and scaled, a drink moved beside the sandwich; then the
// next button hands the sandwich to the eat screen through two pictures.
void Road::decorate() {
  begin("07-decorate");
  DecorationLayer* dec = waitForScreen<DecorationLayer>(1.0f + 1.5f);
  ASSERT_TRUE(dec);
  ASSERT_TRUE(dec->getBreadDown() && dec->getBreadUp() && dec->getMeat());
  h.wait(1.2f);  // the tabs and the reset button have rolled in
  ASSERT_EQ(dec->getLockScreenLayer(), nullptr);

  openTab(dec, 0);
  tapNode(dec->getUnitView()->getMenuItemsVector().at(3));
  EXPECT_EQ(g_iBgIndex, 3);

  // The bar stays open while the fillings are chosen and handled: what lies
  // on top takes the touch. A slice of meat: shrunk, pulled down clear of the
  // bread top, deleted.
  FillMaterialModel* slice = addFilling(dec, 2, 0);
  ASSERT_TRUE(slice);
  ASSERT_TRUE(dec->getBar()->isVisible());
  turnAndScale(slice, 0, 0.6f);
  drag(centreOf(slice), centreOf(slice) - Vec2(0, 140));
  ASSERT_TRUE(slice->isTipsShown());
  tapNode(slice->getCloseBtn());
  EXPECT_EQ(played("delete.mp3"), 1);
  ASSERT_EQ(dec->getDecLayer()->getChildrenCount(), 0u);

  // Cheese to the right, lettuce to the left; each turned and scaled by its
  // zoom handle.
  FillMaterialModel* cheese = addFilling(dec, 1, 1);
  ASSERT_TRUE(cheese);
  drag(centreOf(cheese), centreOf(cheese) + Vec2(60, -20));
  turnAndScale(cheese, 10, 0.9f);
  FillMaterialModel* lettuce = addFilling(dec, 3, 0);
  ASSERT_TRUE(lettuce);
  drag(centreOf(lettuce), centreOf(lettuce) + Vec2(-100, -10));  // its handle stays above the bar
  turnAndScale(lettuce, -20, 0.75f);
  EXPECT_EQ(played("decoration.mp3"), 3);
  ASSERT_EQ(dec->getDecLayer()->getChildrenCount(), 2u);
  EXPECT_NEAR(cheese->getScale(), 0.9f, 0.02f);
  EXPECT_NEAR(cheese->getRotation(), 10, 1);
  EXPECT_NEAR(centreOf(cheese).x, 380, 1);
  EXPECT_NEAR(lettuce->getScale(), 0.75f, 0.02f);
  EXPECT_NEAR(lettuce->getRotation(), -20, 1);
  EXPECT_NEAR(centreOf(lettuce).x, 220, 1);

  // A drink; its cup, in front of the sandwich, is moved a little.
  openTab(dec, 4);
  tapNode(dec->getUnitView()->getMenuItemsVector().at(0));
  ToolSprite* cup = dec->getCup();
  ASSERT_TRUE(cup);
  EXPECT_EQ(g_iCupType, 0);
  EXPECT_EQ(g_iJuiceIndex, 0);
  drag(centreOf(cup), centreOf(cup) + Vec2(-30, 60));
  h.wait(1.2f);  // the frames fade from the fillings
  EXPECT_FALSE(cheese->isTipsShown() || lettuce->isTipsShown());
  shot();

  const Vec2 cupAt = cup->getPosition();
  tapNode(dec->getNextButton());
  EXPECT_EQ(played("next.mp3"), 1);
  Size visible = Director::getInstance()->getVisibleSize();
  for (const char* name : {"plattery.png", "plattery_h.png"}) {
    Image picture;
    ASSERT_TRUE(picture.initWithImageFile(storage(name))) << name;
    EXPECT_EQ(picture.getWidth(), int(visible.width)) << name;
    EXPECT_EQ(picture.getHeight(), int(visible.height)) << name;
  }
  h.wait(0.3f);
  EXPECT_EQ(played("pass.mp3"), 1);
  EXPECT_EQ(g_fDrinkX, cupAt.x);
  EXPECT_EQ(g_fDrinkY, cupAt.y);
}

// Opens (or, when it is open, folds away) a category of the bar.
void Road::openTab(DecorationLayer* dec, int category) {
  tapNode(dec->getTypeGrid()->getMenuItemsVector().at(size_t(category)));
}

// A filling from its category; it comes to the middle of the sandwich.
FillMaterialModel* Road::addFilling(DecorationLayer* dec, int category, int unit) {
  if (dec->getSelectedType() != category) openTab(dec, category);
  size_t before = dec->getDecLayer()->getChildrenCount();
  tapNode(dec->getUnitView()->getMenuItemsVector().at(size_t(unit)));
  if (dec->getDecLayer()->getChildrenCount() != before + 1) return nullptr;
  return dynamic_cast<FillMaterialModel*>(dec->getDecLayer()->getChildren().back());
}

// Drags the item's zoom handle around its centre: turned by `degrees`
// clockwise, at the distance that gives `scale`.
void Road::turnAndScale(FillMaterialModel* item, float degrees, float scale) {
  Vec2 centre = centreOf(item);
  Vec2 handle = centreOf(item->getZoomBtn());
  Vec2 arm = handle - centre;
  Vec2 to = centre + turned(arm, -degrees) * (scale / item->getScale());
  drag(handle, to);
}

// Eat the sandwich, drink the cup empty, eat again.
void Road::eat() {
  begin("08-eat");
  EatLayer* eat = waitForScreen<EatLayer>(1.0f + 1.5f);
  ASSERT_TRUE(eat);
  ASSERT_EQ(eat->getScribbleLayer()->getChildrenCount(), 2u);
  ASSERT_TRUE(eat->getDrinkBtn());
  auto* upper = dynamic_cast<MyScribbleTouchNode*>(
      eat->getScribbleLayer()->getChildByTag(EatLayer::kTagScribble));
  ASSERT_TRUE(upper);
  EXPECT_GT(upper->getTotalPixels(), 20000) << "the plate is empty";
  h.wait(1.0f);
  shot();

  Image picture;
  ASSERT_TRUE(picture.initWithImageFile(storage("plattery.png")));
  Rect sandwich = opaqueArea(picture);
  ASSERT_GT(sandwich.size.width, 100) << "an empty sandwich";
  ToolSprite* cupButton = eat->getDrinkBtn();
  Rect cup = cupButton->getBoundingBox();
  cup.origin = cupButton->getParent()->convertToWorldSpace(cup.origin) - g_oOffset;
  biteEverywhere(eat, sandwich, cup);
  EXPECT_TRUE(eat->isEatFinished());
  EXPECT_GT(played("eat.mp3"), 10);
  EXPECT_FALSE(eat->getBtnLayer()->getChildByTag(EatLayer::kTagEatAgain))
      << "the drink is still full";
  shot("-eaten");

  Vec2 onCup = centreOf(cupButton);
  h.press(onCup.x, onCup.y);
  h.wait(2.0f);
  h.release();
  h.step(1);
  EXPECT_FALSE(eat->isDrinkFinished());
  h.press(onCup.x, onCup.y);
  h.wait(2.1f);
  h.release();
  h.step(1);
  EXPECT_TRUE(eat->isDrinkFinished());
  EXPECT_EQ(played("drink.mp3", true), 2);
  Node* again = eat->getBtnLayer()->getChildByTag(EatLayer::kTagEatAgain);
  ASSERT_TRUE(again);
  h.wait(0.9f);  // it drops to the middle
  shot("-again");
  tapNode(again);
  EXPECT_FALSE(eat->isEatFinished());
  EXPECT_FALSE(eat->isDrinkFinished());
  EXPECT_EQ(eat->getScribbleLayer()->getChildrenCount(), 2u);
  h.wait(0.7f);
  EXPECT_FALSE(eat->getBtnLayer()->getChildByTag(EatLayer::kTagEatAgain));
}

// Taps a grid over the sandwich, around the cup, until the eaten share
// (measured every 2.5 s) has reached 0.9; at most four rounds.
void Road::biteEverywhere(EatLayer* eat, const Rect& sandwich, const Rect& cup) {
  for (int round = 0; round < 4 && !eat->isEatFinished(); ++round) {
    float shift = round * 23.0f;
    for (float y = sandwich.getMinY() + shift; y <= sandwich.getMaxY(); y += 70)
      for (float x = sandwich.getMinX() + shift; x <= sandwich.getMaxX(); x += 70)
        if (!cup.containsPoint(Vec2(x, y))) h.tap(x, y);
    h.wait(2.6f);
  }
}

// Keep as favourite: the question, yes, the picture is stored, the notice.
void Road::keepAsFavourite() {
  begin("09-favourite");
  EatLayer* eat = screen<EatLayer>(h);
  ASSERT_TRUE(eat);
  h.tap(320, 480);  // a bite first, so the kept one is not whole
  tapNode(eat->getBtnLayer()->getChildByTag(EatLayer::kTagFavorite));
  ASSERT_TRUE(dialog());
  shot();
  answer(true);
  FavoriteStorageWorker::getInstance()->finishAll();
  h.step(1);
  std::vector<std::string> pictures = pngsIn(storage("plattery/fav/"));
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pngsIn(storage("plattery/fav/thumbnail/")), pictures);
  Image kept;
  ASSERT_TRUE(kept.initWithImageFile(storage("plattery/fav/" + pictures[0])));
  EXPECT_EQ(kept.getWidth(), 640);
  EXPECT_EQ(kept.getHeight(), 960);
  ASSERT_TRUE(dialog()) << "the kept notice";
  answer(false);
  EXPECT_FALSE(dialog());
}

// The album keeps a copy and says so; an e-mail is written with the picture.
void Road::share() {
  begin("09b-share");
  EatLayer* eat = screen<EatLayer>(h);
  ASSERT_TRUE(eat);
  tapNode(eat->getBtnLayer()->getChildByTag(EatLayer::kTagAlbum));
  ASSERT_TRUE(game_test::answerGate(h)) << "the grown-ups' gate before the album";
  ASSERT_TRUE(dialog()) << "the saved notice";
  ASSERT_TRUE(dialog()->getContentLabel());
  EXPECT_NE(dialog()->getContentLabel()->getString().find("Plattery"), std::string::npos);
  answer(false);
  EXPECT_EQ(filesIn(storage("Pictures/Plattery/"), ".jpg").size(), 1u);
  tapNode(eat->getBtnLayer()->getChildByTag(EatLayer::kTagEmail));
  ASSERT_TRUE(game_test::answerGate(h)) << "the grown-ups' gate before the e-mail";
  h.wait(0.2f);
  ASSERT_TRUE(dialog()) << "the e-mail notice";
  answer(false);
  EXPECT_EQ(filesIn(storage("Pictures/Plattery/"), ".eml").size(), 1u);
  Image attached;
  ASSERT_TRUE(attached.initWithImageFile(storage("Pictures/Plattery/Plattery.png")));
  EXPECT_EQ(attached.getWidth(), int(Director::getInstance()->getVisibleSize().width));
  EXPECT_GE(played("all_button_sound.mp3"), 3);  // album, its notice, e-mail, the keypads
}

// Home: the question, yes; the play state is reset and a new home screen
// fades in with the music playing on.
void Road::backHome() {
  begin("10-back-home");
  EatLayer* eat = screen<EatLayer>(h);
  ASSERT_TRUE(eat);
  tapNode(eat->getBtnLayer()->getChildByTag(EatLayer::kTagHome));
  ASSERT_TRUE(dialog());
  answer(true);
  EXPECT_EQ(g_iBreadIndex, -1);
  EXPECT_EQ(g_iMeatIndex, -1);
  EXPECT_EQ(g_iBgIndex, -1);
  EXPECT_EQ(g_iCupType, -1);
  EXPECT_EQ(g_iJuiceIndex, -1);
  HomeLayer* home = waitForScreen<HomeLayer>(1.5f);
  ASSERT_TRUE(home);
  EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
  EXPECT_EQ(game_test::musicStarted(h.audio(), "background.mp3"), 1);
  h.wait(game_test::kLogoLandsSeconds - game_test::kFadeSeconds + 0.2f);
  shot();
  tapNode(home->getChildByTag(HomeLayer::kFavTag));
}

// Favourites: the gallery shows the kept sandwich; open it, close it, then
// delete it in edit mode.
void Road::favourites() {
  begin("11-favourites");
  FavoriteLayer* fav = waitForScreen<FavoriteLayer>(1.5f);
  ASSERT_TRUE(fav);
  ASSERT_EQ(fav->getThumbPaths().size(), 1u);
  ASSERT_EQ(fav->getGridView()->getMenuItemsVector().size(), 1u);
  shot();
  MenuItem* item = fav->getGridView()->getMenuItemsVector()[0];
  tapNode(item);
  ASSERT_TRUE(fav->getViewer());
  ASSERT_TRUE(fav->getViewerPicture());
  shot("-viewer");
  tapNode(game_test::findIn<ToolSprite>(fav->getViewer()));  // its close button
  ASSERT_FALSE(fav->getViewer());

  ToolSprite* edit = dynamic_cast<ToolSprite*>(fav->getChildByTag(FavoriteLayer::kTagEdit));
  tapNode(edit);
  ASSERT_FALSE(fav->isBrowsing());
  tapNode(item->getChildByTag(FavoriteLayer::kTagDelete + 0));
  ASSERT_TRUE(dialog());
  shot("-delete");
  answer(true);
  EXPECT_EQ(played("delete.mp3"), 1);
  EXPECT_TRUE(fav->getThumbPaths().empty());
  EXPECT_TRUE(fav->getGridView()->getMenuItemsVector().empty());
  EXPECT_TRUE(pngsIn(storage("plattery/fav/")).empty());
  EXPECT_TRUE(pngsIn(storage("plattery/fav/thumbnail/")).empty());
  EXPECT_FALSE(fav->isBrowsing());
}

TEST_P(Road, OneSandwichFromTheLoadingScreenToTheFavouritesAndAway) {
  ASSERT_NO_FATAL_FAILURE(loading());
  ASSERT_NO_FATAL_FAILURE(home());
  ASSERT_NO_FATAL_FAILURE(chooseBread());
  ASSERT_NO_FATAL_FAILURE(cutBread());
  ASSERT_NO_FATAL_FAILURE(chooseMeat());
  ASSERT_NO_FATAL_FAILURE(fryMeat());
  ASSERT_NO_FATAL_FAILURE(decorate());
  ASSERT_NO_FATAL_FAILURE(eat());
  ASSERT_NO_FATAL_FAILURE(keepAsFavourite());
  ASSERT_NO_FATAL_FAILURE(share());
  ASSERT_NO_FATAL_FAILURE(backHome());
  ASSERT_NO_FATAL_FAILURE(favourites());
}

INSTANTIATE_TEST_SUITE_P(Storage, Road,
                         ::testing::Values(Harness::StorageArg::Absolute,
                                           Harness::StorageArg::Relative),
                         [](const ::testing::TestParamInfo<Harness::StorageArg>& i) {
                           return i.param == Harness::StorageArg::Absolute ? "Absolute"
                                                                           : "Relative";
                         });

}  // namespace
