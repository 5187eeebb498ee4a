// Bad input through the real game: content missing from the resources, a
// broken favourite among the kept ones, a writable directory that takes
// nothing, a full disk under the favourite save, a corrupt settings file.
// Each time the game plays on, the log says what failed, a failed save
// shows the not-saved notice, and no favourite kept before is damaged.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ChooseBreadLayer.h"
#include "DecorationLayer.h"
#include "Dialog.h"
#include "EatLayer.h"
#include "FavoriteLayer.h"
#include "FavoriteManager.h"
#include "FavoriteStorageWorker.h"
#include "GameData.h"
#include "HomeLayer.h"
#include "LockScreenLayer.h"
#include "SceneManager.h"
#include "SoundPlayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"
#include "support/AudioCalls.h"
#include "support/DamagedFont.h"
#include "support/FileSizeLimit.h"
#include "support/GameTestSupport.h"
#include "utils/KDGridView.h"
#include "utils/ToolSprite.h"
#include "utils/UnitScrollView.h"

using namespace engine;
using game_test::screen;
using testing_support::FileSizeLimit;
using testing_support::Harness;

namespace {

// The notice after a favourite save is told apart by its picture: the first when the pair was
// kept, the second when either half failed.
const char* const kSaved = "dialog/text_8.png";
const char* const kNotSaved = "dialog/text_10.png";

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, not an error, so
// a caller that needs content has to check for it.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces whatever the file held. The flush pushes the buffered bytes out before the result is
// taken, so a write that fails late is reported as false instead of being lost when the stream
// closes.
bool writeAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return bool(out.flush());
}

// Copies a directory tree, leaving out the files named (relative paths).
bool copyTree(const std::string& from, const std::string& to, const std::set<std::string>& skip,
              const std::string& relative = "") {
  // The directory is made before its entries are visited, and one that exists already is accepted.
  // `relative` is empty at the top and then grows as "/images", "/images/home", so `from` and `to`
  // must come without a trailing slash.
  if (mkdir((to + relative).c_str(), 0755) != 0 && errno != EEXIST) return false;
  DIR* dir = opendir((from + relative).c_str());
  if (!dir) return false;
  bool ok = true;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    std::string rel = relative + "/" + name;
    struct stat st;
    if (stat((from + rel).c_str(), &st) != 0) continue;
    // In both branches the copy stands before `&& ok`, so an earlier failure does not
    // short-circuit the rest of the tree. The skip set holds paths without the leading slash:
    // "/images/home/home_plate.png" is looked up as "images/home/home_plate.png".
    if (S_ISDIR(st.st_mode))
      ok = copyTree(from, to, skip, rel) && ok;
    else if (!skip.count(rel.substr(1)))
      ok = writeAll(to + rel, readAll(from + rel)) && ok;
  }
  closedir(dir);
  return ok;
}

// Regular files directly inside a directory.
// Regular files, but for the collection's lock, which holds nothing.
size_t filesIn(const std::string& dir) {
  // A directory that cannot be opened counts as 0 files. Subdirectories are not counted, which
  // keeps the thumbnail folder out of the count for the favourites folder above it.
  size_t n = 0;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      struct stat st;
      if (stat((dir + "/" + e->d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
          std::string(e->d_name) != ".lock")
        ++n;
    }
    closedir(d);
  }
  return n;
}

// Every kept favourite's two files and their bytes, to compare later.
using Kept = std::vector<std::pair<std::string, std::string>>;
// Picture and thumbnail alternate, so one favourite gives two entries and the second one's picture
// is at index 2. The bytes are taken as they are now: a picture cut short before this call is
// recorded in its cut form.
Kept keptFavourites() {
  std::vector<std::string> pictures, thumbs;
  FavoriteManager::getInstance()->obtainFavoritePaths(pictures, thumbs, "plattery");
  Kept out;
  for (size_t i = 0; i < pictures.size(); ++i) {
    out.emplace_back(pictures[i], readAll(pictures[i]));
    out.emplace_back(thumbs[i], readAll(thumbs[i]));
  }
  return out;
}

// Reads the recorded paths again instead of listing the collection, so a favourite that was
// deleted shows up too: its file reads as empty and differs from the recorded bytes.
void expectUnchanged(const Kept& before) {
  for (const auto& [path, bytes] : before) EXPECT_EQ(readAll(path), bytes) << path << " changed";
}

class BadInput : public ::testing::Test {
 protected:
  // The sink is set before a test boots the game, so the lines of the start-up are caught as well.
  // The resource root is remembered here because many tests point it at a damaged copy.
  void SetUp() override {
    resourceRoot_ = FileUtils::getInstance()->getResourceRoot();
    setLogSink([this](const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override {
    // The order matters. The game ends first, while its log sink and its files still exist; the
    // sink captures this fixture, so it must go before the fixture does. A mounted directory is
    // detached before the tree below it is removed, and the detach works even if something still
    // holds a file there.
    h.reset();
    setLogSink(nullptr);
    FileUtils::getInstance()->setResourceRoot(resourceRoot_);
    if (!mounted_.empty()) umount2(mounted_.c_str(), MNT_DETACH);
    for (const std::string& dir : temps_) Harness::removeTree(dir);
    resetPlayState();
  }

  std::string tempDir() {
    temps_.push_back(Harness::makeTempDir("plattery-bad"));
    return temps_.back();
  }

  // Boots the game; `beforeGame` runs once the harness's storage is set and
  // before the game's first line.
  void boot(std::function<void()> beforeGame = {}) {
    // The frame size is fixed because tests tap by coordinates: 320, 480 is the middle of 640x960.
    h = std::make_unique<Harness>(Size(640, 960), [beforeGame] {
      if (beforeGame) beforeGame();
      return game_test::makeGame();
    });
    ASSERT_TRUE(h->booted());
  }

  // A log line holding every fragment.
  bool logged(std::initializer_list<std::string> fragments) const {
    // The fragments must stand on one and the same line, in whatever order. Tests use this to tie
    // a kind of failure to the file it names.
    for (const std::string& line : lines_) {
      bool all = true;
      for (const std::string& f : fragments) all = all && line.find(f) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
  std::string logText() const {
    // Text for failure messages. The "ft====" lines are dropped here but stay in lines_, so
    // logged() still sees them.
    std::string out;
    for (const std::string& l : lines_)
      if (l.find("ft====") == std::string::npos) out += l + "\n";
    return out;
  }

  // --- touching and waiting ---------------------------------------------
  static Vec2 centreOf(Node* node) {
    // Takes the middle in the node's own coordinates, for example (50, 20) for a node of 100x40,
    // then world space, then subtracts the layout offset to get the point that tap() is given.
    const Size& s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)) - g_oOffset;
  }
  void tapNode(Node* node) {
    // A fatal failure returns from this helper alone, not from the test. Callers that must not go
    // on wrap the outer helper in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(node);
    Vec2 p = centreOf(node);
    h->tap(p.x, p.y);
  }
  template <typename T>
  T* waitForScreen(float seconds) {
    // Counts 60 steps to the second, so 1.5 s allows 90. The screen is looked for before each
    // step, so one that is already running is returned at once; the last lookup covers the final
    // step. The result is null when the time runs out.
    for (int i = 0; i < int(seconds * 60); ++i, h->step())
      if (T* s = screen<T>(*h)) return s;
    return screen<T>(*h);
  }
  Dialog* dialog() const { return h->find<Dialog>(); }
  void answer(bool yes) {
    // The pointer is good up to the tap: the answer may close the dialog, so code after the wait
    // has to ask dialog() again.
    Dialog* d = dialog();
    ASSERT_TRUE(d);
    tapNode(yes ? d->getPositiveItem() : d->getNegativeItem());
    h->wait(0.6f);
  }
  bool dialogShows(const char* picture) const {
    // Compares texture pointers, not pixels. This rests on the cache handing out the same texture
    // for the same picture. No dialog, or one without a picture, gives false.
    Dialog* d = dialog();
    return d && d->getContentSprite() &&
           d->getContentSprite()->getTexture() == TextureCache::getInstance()->addImage(picture);
  }

  // --- the screens ------------------------------------------------------
  HomeLayer* home() {
    // The time of the loading screen plus some slack. The second wait lets the logo come to rest
    // before a test taps. A screen that never came is returned as null, and callers assert on it.
    HomeLayer* layer = waitForScreen<HomeLayer>(game_test::kLoadingSeconds + 2.5f);
    h->wait(game_test::kLogoLandsSeconds);
    return layer;
  }
  // Play on the home screen leads to the bread choice.
  void play(HomeLayer* layer) {
    ASSERT_TRUE(layer);
    tapNode(layer->getChildByTag(HomeLayer::kPlayTag));
    EXPECT_TRUE(waitForScreen<ChooseBreadLayer>(2.0f));
  }
  // The white bread and the first meat on the decoration screen, one cheese
  // added, then the next button: the eat screen.
  EatLayer* decorateAndEat() {
    // Sets the choices directly and jumps to the decoration screen, so the bread, meat and frying
    // screens are not played through here.
    g_iBreadIndex = 1;
    g_iMeatIndex = 0;
    SceneManager::getInstance()->enterDecorationScene();
    DecorationLayer* dec = waitForScreen<DecorationLayer>(1.5f);
    if (!dec) return nullptr;
    h->wait(2.0f);  // the tabs roll in, the lock goes, the next button slides in
    tapNode(dec->getTypeGrid()->getMenuItemsVector().at(1));
    // Scrolled to the start so that the first unit lies where it can be tapped; the step lets the
    // game take up the new offset.
    dec->getUnitView()->getScrollView()->setContentOffset(Vec2(0, 0));
    h->step(1);
    // Counted just before the tap, so the +1 below proves that this one tap put something on the
    // sandwich.
    size_t items = dec->getDecLayer()->getChildrenCount();
    tapNode(dec->getUnitView()->getMenuItemsVector().at(0));
    EXPECT_EQ(dec->getDecLayer()->getChildrenCount(), items + 1) << "the cheese was added";
    tapNode(dec->getNextButton());
    h->wait(0.2f);  // the storage worker writes the pictures meanwhile
    // Null here, as for the decoration screen above, means the screen did not come in time; the
    // callers assert on the result.
    return waitForScreen<EatLayer>(1.0f + 1.5f);
  }
  Node* eatButton(EatLayer* eat, int tag) { return eat->getBtnLayer()->getChildByTag(tag); }
  // The favourite button, yes: the notice that follows stays open.
  void keepFavourite(EatLayer* eat) {
    tapNode(eatButton(eat, EatLayer::kTagFavorite));
    answer(true);
    // finishAll() drains the storage worker, so the outcome of the writing is settled; the step
    // after it gives the game a frame to put up the notice. Without both, the check for the dialog
    // would depend on timing.
    FavoriteStorageWorker::getInstance()->finishAll();
    h->step(1);
    ASSERT_TRUE(dialog()) << "a notice follows the save";
  }
  // Home, yes: a fresh home screen.
  HomeLayer* leaveForHome(EatLayer* eat) {
    // Used after failed saves as well as good ones, to show that the game can still be left
    // normally. The question must be the open dialog when answer() looks, so callers close an
    // earlier notice first.
    tapNode(eatButton(eat, EatLayer::kTagHome));
    answer(true);
    HomeLayer* layer = waitForScreen<HomeLayer>(1.5f);
    h->wait(game_test::kLogoLandsSeconds);
    return layer;
  }

  // Null until boot(), so a test can prepare its resources first, and so TearDown can end the game
  // at a chosen moment.
  std::unique_ptr<Harness> h;
  // Collects from SetUp on. Tests clear it midway so that a later logged() speaks of the step that
  // follows and not of earlier ones.
  std::vector<std::string> lines_;
  // Empty unless a test has mounted something; TearDown then detaches it.
  std::string mounted_;

 private:
  std::string resourceRoot_;
  std::vector<std::string> temps_;
};

}  // namespace

TEST_F(BadInput, AMissingPictureAndSoundAreLoggedAndTheGamePlaysOn) {
  // The resource root ends in a slash, which copyTree cannot take, so the last character is cut
  // off.
  std::string copy = tempDir() + "resources";
  std::string from = FileUtils::getInstance()->getResourceRoot();
  ASSERT_TRUE(copyTree(from.substr(0, from.size() - 1), copy,
                       {"images/home/home_plate.png", "images/dec/dec_bg.jpg", "sounds/play.mp3"}));
  // Switched before boot(), so the game never gets to load the left-out files from the real root.
  FileUtils::getInstance()->setResourceRoot(copy);
  boot();

  HomeLayer* homeScreen = home();
  ASSERT_TRUE(homeScreen) << logText();
  EXPECT_TRUE(logged({"not found", "home_plate.png"})) << logText();
  ASSERT_NO_FATAL_FAILURE(play(homeScreen));
  EXPECT_TRUE(logged({"sound file not found", "play.mp3"})) << logText();
  // Zero calls at the backend, together with the log line, shows that a missing sound is stopped
  // before it is handed on for playing.
  EXPECT_EQ(game_test::effectsPlayed(h->audio(), "play.mp3"), 0);

  EatLayer* eat = decorateAndEat();
  ASSERT_TRUE(eat) << logText();
  EXPECT_TRUE(logged({"not found", "dec_bg.jpg"})) << logText();
  EXPECT_EQ(game_test::effectsPlayed(h->audio(), "next.mp3"), 1) << "other sounds still play";
  EXPECT_EQ(eat->getScribbleLayer()->getChildrenCount(), 2u) << "the sandwich is there to eat";
  h->tap(320, 480);
  EXPECT_EQ(game_test::effectsPlayed(h->audio(), "eat.mp3"), 1);
  ASSERT_NO_FATAL_FAILURE(keepFavourite(eat));
  EXPECT_TRUE(dialogShows(kSaved));
  // keepFavourite() leaves the notice open, so it is closed before the home button is tapped.
  answer(false);
  EXPECT_TRUE(leaveForHome(eat));
}

TEST_F(BadInput, AScreenThatCannotBeSetUpIsLoggedAndTheGameGoesHome) {
  // Without its knob the fry screen cannot be built.
  std::string copy = tempDir() + "resources";
  std::string from = FileUtils::getInstance()->getResourceRoot();
  ASSERT_TRUE(copyTree(from.substr(0, from.size() - 1), copy, {"images/fryMeat/off.png"}));
  FileUtils::getInstance()->setResourceRoot(copy);
  boot();
  HomeLayer* first = home();
  ASSERT_TRUE(first) << logText();
  g_iMeatIndex = 1;
  SceneManager::getInstance()->enterFryMeatScene();
  // waitForScreen() looks before it steps, so without these two steps it could return the old home
  // screen, which is still running.
  h->step(2);  // the fade has begun
  HomeLayer* again = waitForScreen<HomeLayer>(1.5f);
  ASSERT_TRUE(again) << "an empty screen instead of home\n" << logText();
  EXPECT_NE(again, first) << "a fresh home screen";
  EXPECT_TRUE(logged({"fry meat", "could not be set up", "going home"})) << logText();
  h->wait(game_test::kLogoLandsSeconds);
  ASSERT_NO_FATAL_FAILURE(play(again));
}

TEST_F(BadInput, ADamagedFontIsLoggedAndTheNoticeStillHasItsWords) {
  const std::string font = "fonts/TITANONE-REGULAR.TTF";
  std::string copy = tempDir() + "resources";
  std::string from = FileUtils::getInstance()->getResourceRoot();
  ASSERT_TRUE(copyTree(from.substr(0, from.size() - 1), copy, {font}));
  // The font was left out of the copy and is now written with its outlines removed, so the file is
  // present but has nothing to draw. `from` ends in a slash and `copy` does not, hence the two
  // ways of joining.
  ASSERT_TRUE(writeAll(copy + "/" + font, testing_support::withoutOutlines(readAll(from + font))));
  FileUtils::getInstance()->setResourceRoot(copy);
  boot();
  ASSERT_TRUE(home());
  EatLayer* eat = decorateAndEat();
  ASSERT_TRUE(eat) << logText();
  tapNode(eatButton(eat, EatLayer::kTagAlbum));
  // The album button stands behind a gate, which has to be answered before the notice appears.
  ASSERT_TRUE(game_test::answerGate(*h));
  ASSERT_TRUE(dialog()) << "the notice of where the picture went";
  Label* words = dialog()->getContentLabel();
  ASSERT_TRUE(words);
  EXPECT_NE(words->getString().find("Plattery"), std::string::npos);
  // The string check above shows that the words were set; a texture shows that something was drawn
  // from them.
  EXPECT_TRUE(words->getTexture()) << "the notice is not empty";
  // Two separate facts are wanted in the log: which font failed, and which one is used in its
  // place.
  EXPECT_TRUE(logged({font, "draws nothing"})) << logText();
  EXPECT_TRUE(logged({"drawing with", "fonts/fallback.ttf"})) << logText();
}

TEST_F(BadInput, ATruncatedFavouriteStaysUntouchedWhileTheGameKeepsAndDeletesOthers) {
  boot();
  HomeLayer* homeScreen = home();
  ASSERT_TRUE(homeScreen);
  // Two kept favourites; the first one's picture then cut short.
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(game_test::keepFavourite(Color4F(0.2f + 0.5f * i, 0.6f, 0.3f, 1)));
  std::vector<std::string> pictures, thumbs;
  FavoriteManager::getInstance()->obtainFavoritePaths(pictures, thumbs, "plattery");
  ASSERT_EQ(pictures.size(), 2u);
  std::string whole = readAll(pictures[0]);
  // Half the file stays, so the favourite is still there and still listed, but its picture can no
  // longer be read whole.
  ASSERT_TRUE(writeAll(pictures[0], whole.substr(0, whole.size() / 2)));
  // Taken after the cut, so the later comparisons demand that the broken file stays exactly as
  // broken as it is now.
  Kept before = keptFavourites();

  ASSERT_NO_FATAL_FAILURE(play(homeScreen));
  EatLayer* eat = decorateAndEat();
  ASSERT_TRUE(eat);
  ASSERT_NO_FATAL_FAILURE(keepFavourite(eat));
  EXPECT_TRUE(dialogShows(kSaved));
  answer(false);
  expectUnchanged(before);
  std::vector<std::string> nowPictures, nowThumbs;
  FavoriteManager::getInstance()->obtainFavoritePaths(nowPictures, nowThumbs, "plattery");
  // The manager lists three because it gives paths without leaving out the damaged picture; that
  // is left to the gallery below, which shows two.
  ASSERT_EQ(nowPictures.size(), 3u);
  const std::string sandwich = nowPictures[2], sandwichThumb = nowThumbs[2];
  EXPECT_EQ(nowPictures[0], pictures[0]);
  EXPECT_EQ(nowPictures[1], pictures[1]);

  // Home, the favourites button: the gallery leaves out the broken one.
  homeScreen = leaveForHome(eat);
  ASSERT_TRUE(homeScreen);
  // Cleared so that the "unreadable favourite" line must come from opening the gallery.
  lines_.clear();
  tapNode(homeScreen->getChildByTag(HomeLayer::kFavTag));
  FavoriteLayer* gallery = waitForScreen<FavoriteLayer>(1.5f);
  ASSERT_TRUE(gallery);
  EXPECT_EQ(gallery->getPicturePaths(), (std::vector<std::string>{pictures[1], sandwich}));
  EXPECT_TRUE(logged({"unreadable favourite", pictures[0]})) << logText();

  // The sandwich in the viewer, then deleted: only its two files go.
  std::vector<MenuItem*> items = gallery->getGridView()->getMenuItemsVector();
  ASSERT_EQ(items.size(), 2u);
  tapNode(items[1]);
  ASSERT_TRUE(gallery->getViewer());
  // A tap on the picture closes the viewer again, which the assertion below relies on before the
  // gallery is edited.
  tapNode(game_test::findIn<ToolSprite>(gallery->getViewer()));
  ASSERT_FALSE(gallery->getViewer());
  tapNode(gallery->getChildByTag(FavoriteLayer::kTagEdit));
  // The tag counts places in the gallery, not in the collection: the sandwich is third of the kept
  // ones but second here, because the broken one is left out, so its index is 1.
  tapNode(items[1]->getChildByTag(FavoriteLayer::kTagDelete + 1));
  answer(true);
  EXPECT_FALSE(FileUtils::isRegularFile(sandwich));
  EXPECT_FALSE(FileUtils::isRegularFile(sandwichThumb));
  // Covers the picture still shown in the gallery and also the broken one that is not, so a delete
  // that hit the wrong index would be noticed.
  expectUnchanged(before);
  EXPECT_EQ(gallery->getPicturePaths(), (std::vector<std::string>{pictures[1]}));
  EXPECT_EQ(gallery->getGridView()->getMenuItemsVector().size(), 1u);
}

TEST_F(BadInput, AWritableDirectoryThatTakesNothingServesTheMealAndFailsEveryKeepOutLoud) {
  // A regular file where the directory's parent should be: nothing can be
  // made below it, not even by root.
  std::string blocker = tempDir() + "blocker";
  ASSERT_TRUE(writeAll(blocker, "in the way"));
  const std::string writable = blocker + "/storage/";
  boot([writable] {
    // Done in the hook because the harness sets up its own storage first and would otherwise win.
    // The settings are reset after the path has changed, so they do not carry on with the earlier
    // directory.
    FileUtils::getInstance()->setWritablePath(writable);
    UserDefault::reset();
  });

  HomeLayer* homeScreen = home();
  ASSERT_TRUE(homeScreen) << logText();
  ASSERT_NO_FATAL_FAILURE(play(homeScreen));
  // The hand-off files cannot be written (logged), but the meal is served
  // from memory and nothing speaks of saving: the child asked to keep nothing.
  EatLayer* eat = decorateAndEat();
  ASSERT_TRUE(eat) << logText();
  for (const char* name : {"plattery.png", "plattery_h.png"})
    EXPECT_TRUE(logged({"could not write", writable + name})) << name << "\n" << logText();
  // No dialog after failed hand-off files: the failure is in the log and the child is not bothered
  // with it.
  EXPECT_FALSE(dialog());
  EXPECT_EQ(eat->getScribbleLayer()->getChildrenCount(), 2u) << "the sandwich is there to eat";
  h->tap(320, 480);
  EXPECT_EQ(game_test::effectsPlayed(h->audio(), "eat.mp3"), 1);
  h->wait(2.6f);

  // Keeping it as a favourite is asked for: that fails out loud.

  lines_.clear();
  ASSERT_NO_FATAL_FAILURE(keepFavourite(eat));
  EXPECT_TRUE(dialogShows(kNotSaved));
  // "Not a directory" is the system's text for a path that runs through a regular file, so the
  // failure comes from the blocker and not from something else.
  EXPECT_TRUE(logged({"could not write", "plattery/fav/", "Not a directory"})) << logText();
  // In these log lines "big" stands for the picture and "small" for its thumbnail.
  EXPECT_TRUE(logged({"big failed"})) << logText();
  answer(false);
  EXPECT_TRUE(leaveForHome(eat));
  // The file in the way must not be replaced or emptied by the attempts to make a directory there.
  EXPECT_EQ(readAll(blocker), "in the way");
}

namespace {
// Shared by the two favourite-save failures below: on the eat screen, one
// favourite kept, then a second save under `failing` shows the not-saved
// notice, leaves the first favourite as it was and is no favourite itself
// (and leaves no half of itself on the disk).
class FailedFavouriteSave : public BadInput {
 protected:
  // Boots with the writable directory at `dir`, keeps one favourite.
  void keepOne(const std::string& dir) {
    boot([dir] {
      FileUtils::getInstance()->setWritablePath(dir);
      UserDefault::reset();
    });
    HomeLayer* homeScreen = home();
    ASSERT_TRUE(homeScreen);
    ASSERT_NO_FATAL_FAILURE(play(homeScreen));
    eat = decorateAndEat();
    ASSERT_TRUE(eat);
    ASSERT_NO_FATAL_FAILURE(keepFavourite(eat));
    ASSERT_TRUE(dialogShows(kSaved));
    answer(false);
    before = keptFavourites();
    // One favourite is two entries, the picture and then the thumbnail; the sizes below count on
    // that order.
    ASSERT_EQ(before.size(), 2u);
    // The second save is of the same sandwich on the same screen, so these sizes serve to place
    // the shortage where the test wants it.
    pictureSize = before[0].second.size();
    thumbSize = before[1].second.size();
  }
  void saveFailsAndNothingIsLost(const std::function<void()>& failing) {
    // Cleared first, so the lines of the successful save in keepOne() cannot satisfy the checks
    // made inside `failing`.
    lines_.clear();
    failing();
    // `failing` has to leave its notice open, as this function reads it and closes it.
    ASSERT_TRUE(dialog());
    EXPECT_TRUE(dialogShows(kNotSaved)) << logText();
    answer(false);
    expectUnchanged(before);
    Kept after = keptFavourites();
    ASSERT_EQ(after.size(), 2u) << "the failed save is no favourite";
    const std::string fav = FileUtils::getInstance()->getWritablePath() + "/plattery/fav";
    // The collection's list alone could hide a stray half, so the files on the disk are counted as
    // well: one picture and one thumbnail, both from the first save.
    EXPECT_EQ(filesIn(fav), 1u) << "nothing of the failed pair stays";
    EXPECT_EQ(filesIn(fav + "/thumbnail"), 1u) << "nothing of the failed pair stays";
    EXPECT_EQ(after[0].first, before[0].first);
    // The game plays on: home, and the gallery shows the kept one.
    HomeLayer* homeScreen = leaveForHome(eat);
    ASSERT_TRUE(homeScreen);
    tapNode(homeScreen->getChildByTag(HomeLayer::kFavTag));
    FavoriteLayer* gallery = waitForScreen<FavoriteLayer>(1.5f);
    ASSERT_TRUE(gallery);
    EXPECT_EQ(gallery->getPicturePaths(), std::vector<std::string>{before[0].first});
  }

  // Set by keepOne() and owned by the running game; after leaveForHome() it must not be used any
  // more.
  EatLayer* eat = nullptr;
  Kept before;
  size_t pictureSize = 0, thumbSize = 0;
};
}  // namespace

TEST_F(FailedFavouriteSave, AFullDiskStopsTheThumbnailAndTheNoticeSaysNotSaved) {
  std::string dir = tempDir();
  // Mounting needs rights that a test run may not have; the test is then skipped with the system's
  // reason. The small size keeps the filler below small too.
  if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=16m") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(errno)
                 << "); the file size limit case covers a failing write";
  // Noted at once, so TearDown detaches the mount even if an assertion below ends the test.
  mounted_ = dir;
  ASSERT_NO_FATAL_FAILURE(keepOne(dir));
  // Fill the disk so that the next picture fits and its thumbnail does not.
  const size_t page = 4096;
  // Rounds up to whole pages, since a file takes its last page entirely: 4096 bytes take 1 page,
  // 4097 take 2.
  auto pages = [page](size_t bytes) { return (bytes + page - 1) / page; };
  // One spare page is left after the picture, so a thumbnail of a single page would fit and
  // nothing would fail.
  ASSERT_GE(pages(thumbSize), 2u);
  struct statvfs fs;
  ASSERT_EQ(statvfs(dir.c_str(), &fs), 0);
  size_t free = size_t(fs.f_bavail) * fs.f_frsize;
  // A picture of 10000 bytes takes 3 pages, so 4 pages or 16384 bytes stay free. After the picture
  // one page is left, and the thumbnail needs at least two.
  size_t leave = (pages(pictureSize) + 1) * page;
  ASSERT_GT(free, leave);
  ASSERT_TRUE(writeAll(dir + "filler", std::string(free - leave, '\0')));
  // Asks the file system again, because the case holds only if the filler left exactly the room
  // worked out above.
  ASSERT_EQ(statvfs(dir.c_str(), &fs), 0);
  ASSERT_EQ(size_t(fs.f_bavail) * fs.f_frsize, leave);

  saveFailsAndNothingIsLost([this] {
    tapNode(eatButton(eat, EatLayer::kTagFavorite));
    answer(true);
    FavoriteStorageWorker::getInstance()->finishAll();
    h->step(1);
    // The three lines together show the order of events: the picture was written, then its
    // thumbnail ran out of space. That this picture is removed again is checked by
    // saveFailsAndNothingIsLost().
    EXPECT_TRUE(logged({"big success"})) << logText();
    EXPECT_TRUE(logged({"small failed"})) << logText();
    EXPECT_TRUE(logged({"could not write", "/plattery/fav/thumbnail/", "No space left"}))
        << logText();
  });
}

TEST_F(FailedFavouriteSave, AFileSizeLimitStopsThePictureAndTheNoticeSaysNotSaved) {
  std::string dir = tempDir();
  ASSERT_NO_FATAL_FAILURE(keepOne(dir));
  // The limit below lies between the two sizes, which needs the thumbnail to be the smaller one.
  ASSERT_LT(thumbSize, pictureSize);
  saveFailsAndNothingIsLost([this] {
    tapNode(eatButton(eat, EatLayer::kTagFavorite));
    Dialog* question = dialog();
    ASSERT_TRUE(question);
    // Between the two sizes: the picture cannot be written, its thumbnail can.
    FileSizeLimit limit((pictureSize + thumbSize) / 2);
    // With a thumbnail of 1000 bytes and a picture of 9000 the limit is 5000. It is set after the
    // question has opened, so that it meets the save and not the steps before it.
    ASSERT_TRUE(limit.ok);
    tapNode(question->getPositiveItem());
    FavoriteStorageWorker::getInstance()->finishAll();
    h->wait(0.6f);
    EXPECT_TRUE(logged({"could not write", "/plattery/fav/", "File too large"})) << logText();
    EXPECT_TRUE(logged({"big failed"})) << logText();
    // The thumbnail is written although its picture failed, so this is the case where a lone
    // thumbnail has to be cleared away.
    EXPECT_TRUE(logged({"small success"})) << logText();
  });
}

namespace {
// One settings file and what the game should make of it. Where `says` is not empty, the file is
// given up as a whole and both volumes are expected at 1.
struct SettingsCase {
  const char* name;
  std::string file;
  float sound, music;  // the volumes the game starts with
  const char* says;    // what the settings line says of the file; "" when all is well
  off_t padTo = 0;     // a sparse tail of zeros up to this size
};

// Test output then names the case by its short name instead of dumping the struct, whose file text
// may be 64 KiB long.
void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

// The two volumes differ from each other and from the default of 1, so values that were swapped or
// not read at all would show.
const std::string kGoodSettings =
    "<?xml version=\"1.0\"?>\n<userDefaultRoot>\n"
    "  <entry key=\"game_sound\">0.25</entry>\n  <entry key=\"game_music\">0.5</entry>\n"
    "</userDefaultRoot>\n";

// Holds a zero byte in the middle, so the case below builds its string with an explicit length;
// built from the pointer alone, it would end at that byte.
const char kGarbage[] = "\x89\x01garbage{]\0\xff<<";

class CorruptSettings : public BadInput, public ::testing::WithParamInterface<SettingsCase> {
 protected:
  // The sound player outlives this test: later ones get its volumes back.
  void SetUp() override {
    BadInput::SetUp();
    sound_ = SoundPlayer::getInstance()->getSoundV();
    music_ = SoundPlayer::getInstance()->getMusicV();
  }
  void TearDown() override {
    // The game is ended first and the volumes are set back after it, so nothing the game still
    // does while closing can change them again.
    BadInput::TearDown();
    SoundPlayer::getInstance()->setSoundV(sound_);
    SoundPlayer::getInstance()->setMusicV(music_);
  }

 private:
  float sound_ = 1, music_ = 1;
};

// The value of the last call of this kind before the index, or -1.
float lastVolume(const RecordingBackend& audio, size_t before, const std::string& call,
                 size_t arg) {
  // Looks at the calls below index `before`, or at all of them if there are fewer, and lets a
  // later match overwrite an earlier one. `arg` says where the volume stands: 0 for
  // setMusicVolume, 4 for playEffect.
  float v = -1;
  for (size_t i = 0; i < before && i < audio.calls().size(); ++i)
    if (audio.calls()[i].name == call) v = std::stof(audio.calls()[i].args.at(arg));
  return v;
}
}  // namespace

TEST_P(CorruptSettings, TheGameStartsWithTheVolumesItCanRead) {
  const SettingsCase& c = GetParam();
  boot([&c] {
    std::string settings = FileUtils::getInstance()->getWritablePath() + "UserDefault.xml";
    ASSERT_TRUE(writeAll(settings, c.file));
    if (c.padTo) {
      // truncate() to a larger size extends the file with zeros that take no room on the disk, so
      // the huge case costs next to nothing.
      ASSERT_EQ(truncate(settings.c_str(), c.padTo), 0);
    }
    // After the file is in place, so that the next use of the settings reads it.
    UserDefault::reset();
    // The sound player lives for the whole process: leftovers of earlier
    // tests go, and it reads the settings as at a fresh start.
    SoundPlayer* player = SoundPlayer::getInstance();
    // 0.75 is expected by none of the cases, so an initVolume() that changed nothing would be
    // caught below.
    player->setSoundV(0.75f);
    player->setMusicV(0.75f);
    // The name does not end in "/background.mp3", so the search for the home screen's music
    // further down does not stop at this call.
    player->playBackGroundMusic("no-music-yet");
    player->initVolume();
  });
  EXPECT_FLOAT_EQ(SoundPlayer::getInstance()->getSoundV(), c.sound);
  EXPECT_FLOAT_EQ(SoundPlayer::getInstance()->getMusicV(), c.music);
  if (*c.says) {
    EXPECT_TRUE(logged({"UserDefault", "UserDefault.xml", c.says, "replaced by the defaults"}))
        << logText();
    std::string now = readAll(FileUtils::getInstance()->getWritablePath() + "UserDefault.xml");
    // What is on the disk now must be a short new file with the proper root element, even where 64
    // KiB or more lay there before.
    EXPECT_LT(now.size(), 1000u);
    EXPECT_NE(now.find("<userDefaultRoot"), std::string::npos) << now;
  } else {
    // A file that reads well must not be mentioned at all.
    EXPECT_FALSE(logged({"UserDefault"})) << logText();
  }

  HomeLayer* homeScreen = home();
  ASSERT_TRUE(homeScreen);
  const RecordingBackend& audio = h->audio();
  auto music = std::find_if(audio.calls().begin(), audio.calls().end(), [](const AudioCall& call) {
    return call.name == "playMusic" && game_test::endsWith(call.args[0], "/background.mp3");
  });
  ASSERT_NE(music, audio.calls().end()) << "the home screen's music";
  // Looks only at calls made before the music started, so a volume that is set right but too late
  // does not pass.
  EXPECT_FLOAT_EQ(lastVolume(audio, size_t(music - audio.calls().begin()), "setMusicVolume", 0),
                  c.music);
  ASSERT_NO_FATAL_FAILURE(play(homeScreen));
  EXPECT_EQ(game_test::effectsPlayed(audio, "play.mp3"), 1);
  // The effect carries its own volume as its fifth argument, so the sound setting is read from the
  // call that played it.
  EXPECT_FLOAT_EQ(lastVolume(audio, audio.calls().size(), "playEffect", 4), c.sound);
}

// The cases "largest" and "one_byte_over" stand on either side of the 65536 byte limit: the
// padding is the wanted total less the length of the good text. In "huge", 260 << 20 is 272629760
// bytes. The good text at its start must not be used, since the size alone rules the file out.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptSettings,
    ::testing::Values(
        SettingsCase{"readable", kGoodSettings, 0.25f, 0.5f, ""},
        SettingsCase{"garbage", std::string(kGarbage, sizeof kGarbage - 1), 1, 1, "corrupt"},
        SettingsCase{"truncated",
                     kGoodSettings.substr(0, kGoodSettings.find("  <entry key=\"game_music")), 1, 1,
                     "corrupt"},
        SettingsCase{"another_root", "<settings><entry key=\"game_sound\">0.25</entry></settings>",
                     1, 1, "corrupt"},
        SettingsCase{"empty", "", 1, 1, "corrupt"},
        // Padded with spaces to 64 KiB exactly: still read.
        SettingsCase{"largest", kGoodSettings + std::string(65536 - kGoodSettings.size(), ' '),
                     0.25f, 0.5f, ""},
        SettingsCase{"one_byte_over",
                     kGoodSettings + std::string(65537 - kGoodSettings.size(), ' '), 1, 1,
                     "is larger than 65536 bytes"},
        // 260 MB of which nothing past the first 64 KiB is read.
        SettingsCase{"huge", kGoodSettings, 1, 1, "is larger than 65536 bytes", off_t(260) << 20}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) {
      // The name becomes part of the test's name, for which GoogleTest accepts letters, digits and
      // underscores but no spaces or hyphens.
      return std::string(info.param.name);
    });

// ---- odd arguments and scripts given to the desktop game -----------------
namespace {
struct GameRun {
  int status = -1;  // exit status; -1 when it did not exit by itself
  std::string err;  // standard error
};

// Runs the desktop game with `args`, its standard error captured.
GameRun runGame(const std::vector<std::string>& args) {
  // If no pipe can be made, the default result goes back: status -1 and no text.
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    // From here on this is the child. Its standard error goes into the pipe, and its standard
    // output is thrown away so that it does not mix with the report of the tests.
    dup2(fds[1], 2);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(fds[0]);
    // Lets SDL run on a machine without a sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The pointers lead into the strings of `args`, which live until execv() replaces the process;
    // the list has to end with a null pointer.
    std::vector<char*> argv{const_cast<char*>(PLATTERY_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv() fails. _exit() leaves out the exit handlers and buffered output
    // copied from the test process, which would otherwise run or appear twice.
    _exit(127);
  }
  // The parent has to close its copy of the writing end, or read() would never report the end of
  // the text.
  close(fds[1]);
  GameRun run;
  char buf[512];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) run.err.append(buf, size_t(n));
  close(fds[0]);
  int status = 0;
  // Waited for after the pipe is read to its end: a child that fills the pipe would block, and
  // waiting for it first would never return.
  waitpid(pid, &status, 0);
  // A child killed by a signal leaves the status at -1, so a crash is never taken for a clean
  // exit.
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

// Empty text gives no lines, and a last line without a newline still counts.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct OddInput {
  const char* name;
  std::vector<std::string> args;  // "@" + name: a script file of that name in the temp dir
  const char* says;               // the fragment the one refusing line holds
};
void PrintTo(const OddInput& c, std::ostream* out) { *out << c.name; }

class OddArguments : public ::testing::TestWithParam<OddInput> {
 protected:
  void SetUp() override { dir_ = Harness::makeTempDir("plattery-args"); }
  void TearDown() override { Harness::removeTree(dir_); }
  std::vector<std::string> argsFor(const OddInput& c) {
    const std::map<std::string, std::string> scripts = {
        {"nan", "wait nan\n"},
        {"inf", "wait inf\n"},
        {"huge", "wait 1\nwait 1e30\n"},
        {"days", "wait 1\n\nwait 90000\n"},
        {"far", "wait 0.1\ntap 99999 99999\n"},
    };
    std::vector<std::string> out;
    for (const std::string& a : c.args) {
      // Passes the temporary directory itself where a script file is expected.
      if (a == "@folder") {
        out.push_back(dir_);
      } else if (a[0] == '@') {
        std::string path = dir_ + a.substr(1) + ".script";
        // The unnamed stream is closed at the end of this statement, so the script is complete
        // before the game starts. An unknown name makes at() throw, so a misspelt case cannot pass
        // unnoticed.
        std::ofstream(path) << scripts.at(a.substr(1));
        out.push_back(path);
      } else {
        out.push_back(a);
      }
    }
    return out;
  }
  std::string dir_;
};
}  // namespace

TEST_P(OddArguments, AreRefusedWithOneLineNamingThem) {
  const OddInput& c = GetParam();
  GameRun run = runGame(argsFor(c));
  EXPECT_NE(run.status, 0) << run.err;
  std::vector<std::string> refusals;
  // Keeps lines that begin with the program's name. Other text on standard error is allowed; what
  // counts is that there is exactly one refusal, without a second message following from the
  // first.
  for (const std::string& line : linesOf(run.err))
    if (line.rfind("plattery: ", 0) == 0) refusals.push_back(line);
  ASSERT_EQ(refusals.size(), 1u) << run.err;
  EXPECT_NE(refusals[0].find(c.says), std::string::npos) << refusals[0];
}

// The size cases sit just past the limits of 64 and 4096: 63 and 4097 are refused. A day is 86400
// s, so a wait of 90000 s is over it.
INSTANTIATE_TEST_SUITE_P(
    Desktop, OddArguments,
    ::testing::Values(
        OddInput{"frame_word", {"--frame", "big"}, "--frame 'big' is not WIDTHxHEIGHT"},
        OddInput{"frame_half", {"--frame", "640x"}, "--frame '640x' is not WIDTHxHEIGHT"},
        OddInput{"frame_sign", {"--frame", "-640x960"}, "--frame '-640x960' is not"},
        OddInput{"frame_three", {"--frame", "640x960x2"}, "--frame '640x960x2' is not"},
        OddInput{"frame_8192",
                 {"--headless", "--frame", "8192x8192"},
                 "--frame 8192x8192 is refused: each side from 64 to 4096 pixels"},
        OddInput{"frame_wide", {"--frame", "4097x960"}, "--frame 4097x960 is refused"},
        OddInput{"frame_tiny", {"--frame", "640x63"}, "--frame 640x63 is refused"},
        OddInput{"frame_no_value", {"--headless", "--frame"}, "--frame needs a value"},
        OddInput{"unknown", {"--fast"}, "unknown argument '--fast'"},
        OddInput{
            "script_folder", {"--headless", "--script", "@folder"}, "is a folder, not a script"},
        OddInput{"wait_nan", {"--headless", "--script", "@nan"}, "line 1: 'nan' is not a number"},
        OddInput{"wait_inf", {"--headless", "--script", "@inf"}, "line 1: 'inf' is not a number"},
        OddInput{"wait_1e30",
                 {"--headless", "--script", "@huge"},
                 "line 2: wait time 1e+30 s is longer than a day"},
        OddInput{"wait_days",
                 {"--headless", "--script", "@days"},
                 "line 3: wait time 90000 s is longer than a day"},
        OddInput{"tap_far",
                 {"--headless", "--script", "@far"},
                 "line 2: tap at 99999 99999 is far outside the screen"}),
    [](const ::testing::TestParamInfo<OddInput>& info) { return std::string(info.param.name); });

TEST(OddArgumentsEdge, APointJustPastTheEdgeAndALargeFramePlay) {
  std::string dir = Harness::makeTempDir("plattery-args");
  // The drag ends at x = -6.5, a little outside the screen, which a finger may do; it must play,
  // unlike the tap at 99999 99999 in the refused scripts.
  std::ofstream(dir + "edge.script") << "wait 0.1\ndrag 97 443 -6.5 427 0.2\nquit\n";
  GameRun run = runGame({"--headless", "--frame", "1536x2048", "--script", dir + "edge.script",
                         "--storage", dir + "storage"});
  // Success needs both: an exit by the script's quit with status 0, and no refusal on standard
  // error.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("plattery: "), std::string::npos) << run.err;
  Harness::removeTree(dir);
}

// ---- damaged pictures on the home screen -----------------------------------
namespace {
// One way to spoil one picture. The function gets the good bytes, so the damaged file is derived
// from the real one and stays fitting when the picture is changed.
struct Damage {
  const char* name;
  const char* picture;                                    // under resources/images/home/
  std::function<std::string(const std::string&)> damage;  // whole bytes in, damaged out
};
void PrintTo(const Damage& c, std::ostream* out) { *out << c.name; }

// The desktop's home screen has no "more games" button (no games to show).
const char* const kHomePictures[] = {
    "home_bg.jpg",    "home_logo.png", "home_btn_play.png", "home_btn_fav.png", "drink.png",
    "home_plate.png", "sandwich.png",  "tableware.png",     "flash_0.png",      "flash_1.png"};

class DamagedPicture : public BadInput, public ::testing::WithParamInterface<Damage> {
 protected:
  // Counts lines, not mentions: a line that holds the name twice is one.
  size_t linesNaming(const std::string& name) const {
    return size_t(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
      return line.find(name) != std::string::npos;
    }));
  }
};
}  // namespace

TEST_P(DamagedPicture, TheHomeScreenShowsTheRestAndTheLogNamesItOnce) {
  const Damage& c = GetParam();
  const std::string rel = std::string("images/home/") + c.picture;
  std::string copy = tempDir() + "resources";
  std::string from = FileUtils::getInstance()->getResourceRoot();
  // The picture is left out of the copy and written damaged right after, so the real resources are
  // never touched.
  ASSERT_TRUE(copyTree(from.substr(0, from.size() - 1), copy, {rel}));
  const std::string whole = readAll(from + rel);
  // An empty original, for instance from a wrong path, would make the damage meaningless.
  ASSERT_FALSE(whole.empty());
  ASSERT_TRUE(writeAll(copy + "/" + rel, c.damage(whole)));
  FileUtils::getInstance()->setResourceRoot(copy);
  boot();

  HomeLayer* homeScreen = home();
  ASSERT_TRUE(homeScreen) << logText();
  TextureCache* cache = TextureCache::getInstance();
  for (const char* picture : kHomePictures) {
    // Compares the text and not the two pointers, which need not be equal for equal names.
    if (picture == std::string(c.picture)) continue;
    // Looks up what the cache already holds and loads nothing, so a hit shows that the home screen
    // itself got this picture.
    EXPECT_TRUE(cache->getTextureForKey(picture)) << picture << " is shown as ever";
  }
  // Nothing of the damaged one: no half picture, no grey rest.
  EXPECT_FALSE(cache->addImage(c.picture));
  // The screen can still be drawn and captured at its full width with the picture absent.
  Image frame = h->capture();
  EXPECT_EQ(frame.getWidth(), 640);
  // A second home screen asks for it again, quietly.
  SceneManager::getInstance()->enterHomeScene();
  h->wait(1.1f);  // past the fade, when the new screen runs alone
  // The wait above takes the old home screen off, so the one found here is the second.
  homeScreen = waitForScreen<HomeLayer>(0.5f);
  h->wait(game_test::kLogoLandsSeconds);
  // The picture has been asked for by the first home screen, by addImage() above and by the second
  // home screen, yet one line names it: the failure has to be remembered.
  EXPECT_EQ(linesNaming(c.picture), 1u) << logText();
  ASSERT_NO_FATAL_FAILURE(play(homeScreen));
}

// The 33 bytes of "header_only_png" are the signature of 8 and the IHDR chunk of 25, so the size
// of the picture is known but no pixel follows. "truncated_jpeg" keeps three quarters and
// "animation_frame" loses just its last 100 bytes, damage that a lenient decoder might let through
// as a partial picture.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedPicture,
    ::testing::Values(
        Damage{"truncated_png", "home_logo.png",
               [](const std::string& b) { return b.substr(0, b.size() / 2); }},
        Damage{"zero_bytes", "home_plate.png", [](const std::string&) { return std::string(); }},
        Damage{"not_a_picture", "sandwich.png",
               [](const std::string&) { return std::string("<html>404 not found</html>\n"); }},
        Damage{"header_only_png", "drink.png",
               [](const std::string& b) { return b.substr(0, 33); }},  // signature and IHDR
        Damage{"scrambled_png_data", "tableware.png",
               [](const std::string& b) {
                 std::string out = b;
                 // Inverts 64 bytes from a third of the way in: in a file of 3000 bytes, those at
                 // 1000 to 1063. The length and the beginning stay right, so the damage shows only
                 // when the data is decoded.
                 for (size_t i = b.size() / 3; i < b.size() / 3 + 64; ++i) out[i] = char(~out[i]);
                 return out;
               }},
        Damage{"truncated_jpeg", "home_bg.jpg",
               [](const std::string& b) { return b.substr(0, b.size() * 3 / 4); }},
        Damage{"animation_frame", "flash_1.png",
               [](const std::string& b) { return b.substr(0, b.size() - 100); }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });
