// The favourites gallery in the real game: favourites saved through the
// storage from render textures of distinct colours, the screen entered
// through the scene manager, touches through the input path, pixels read
// back from the headless GL view.
#include <gtest/gtest.h>
#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ChooseBreadLayer.h"
#include "Dialog.h"
#include "FavoriteLayer.h"
#include "FavoriteManager.h"
#include "FavoriteStorageWorker.h"
#include "HomeLayer.h"
#include "KFavoriteAdapter.h"
#include "LockScreenLayer.h"
#include "SceneManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/MenuItemSprite.h"
#include "support/AudioCalls.h"
#include "support/GameTestSupport.h"
#include "utils/FileUtility.h"
#include "utils/KDGridView.h"
#include "utils/ToolSprite.h"

using namespace engine;
using game_test::effectsPlayed;
using testing_support::Harness;

namespace {

// Runs the favourites gallery as a player would and compares what it shows with what is stored. A
// test boots a game, saves favourites of known colours, and only then opens the gallery, so that
// the saved files are there to be listed. The item at an index is recognised by its colour in a
// captured frame, while file names read back from storage show what a delete removed. Layout
// coordinates and screen coordinates differ by g_oOffset, which the fixture's helpers add or
// subtract.
const Color4B kColours[] = {
    {230, 60, 60, 255},  {60, 170, 70, 255},   {60, 110, 220, 255}, {245, 200, 40, 255},
    {160, 80, 200, 255}, {250, 140, 40, 255},  {40, 190, 190, 255}, {240, 120, 170, 255},
    {120, 80, 40, 255},  {200, 200, 200, 255}, {30, 30, 120, 255},  {150, 200, 60, 255},
};
// Derived from the array, so a colour added above is used without a second change. With the
// present 12, saveColours() gives the thirteenth favourite the first colour again.
constexpr int kColourCount = int(sizeof kColours / sizeof kColours[0]);

// Compares red, green and blue and leaves alpha out. The small default tolerance absorbs rounding
// on the way through float colours, files and the GPU.
bool near(const Color4B& a, const Color4B& b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string str(const Color4B& c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// For a path without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole
// string is returned.
std::string baseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

class FavoriteScreen : public ::testing::Test {
 protected:
  void TearDown() override {
    setLogSink(nullptr);
    FileUtility::setSystemCalls(nullptr);  // also after a failed assertion
  }

  // Boots the game and leaves the loading screen for an empty scene.
  void boot(Size frame = Size(640, 960)) {
    h = std::make_unique<Harness>(frame, game_test::makeGame);
    ASSERT_TRUE(h->booted());
    h->step(1);
    // Leaves the loading screen at once, so that it cannot move on to a screen of its own while
    // the test saves its favourites.
    Director::getInstance()->replaceScene(Scene::create());
    h->step(1);
  }

  // One favourite of one colour, as the storage writes it.
  void save(const Color4B& c, int width = 64, int height = 96) {
    ASSERT_TRUE(
        game_test::keepFavourite(Color4F(c.r / 255.f, c.g / 255.f, c.b / 255.f, 1), width, height));
  }
  void saveColours(int n) {
    for (int i = 0; i < n; ++i) save(kColours[i % kColourCount]);
  }

  void open() {
    SceneManager::getInstance()->enterFavScene();
    // Two frames beyond the fade, so that the transition has handed over and the gallery itself is
    // the running scene.
    h->wait(game_test::kFadeSeconds + 2.0f / 60);
    layer = game_test::screen<FavoriteLayer>(*h);
    ASSERT_TRUE(layer);
    h->audio().clear();
  }

  // Ask again after a delete: the result is a snapshot, and the pointers in an older one may refer
  // to items that are gone.
  std::vector<MenuItem*> items() const { return layer->getGridView()->getMenuItemsVector(); }
  ToolSprite* button(int tag) const { return dynamic_cast<ToolSprite*>(layer->getChildByTag(tag)); }
  // The tag encodes the item's place in the grid, so after a delete the same number finds the
  // cross of the item that moved up. Null means no cross; an index beyond the items is not
  // checked.
  ToolSprite* cross(int i) const {
    return dynamic_cast<ToolSprite*>(
        items()[size_t(i)]->getChildByTag(FavoriteLayer::kTagDelete + i));
  }

  // A node's point (its own coordinates) in the 640 × 960 layout area.
  static Vec2 layoutPoint(Node* node, const Vec2& local) {
    // World space includes the shift that centres the layout area on a larger frame; subtracting
    // it gives the numbers the layout is written in.
    return node->convertToWorldSpace(local) - g_oOffset;
  }
  static Vec2 centreOf(Node* node) {
    const Size& s = node->getContentSize();
    return layoutPoint(node, Vec2(s.width / 2, s.height / 2));
  }
  void tapNode(Node* node) {
    ASSERT_TRUE(node);
    Vec2 p = centreOf(node);
    h->tap(p.x, p.y);
  }
  // Screen colour at a layout point.
  Color4B screenAt(const Image& frame, const Vec2& layout) {
    // The reverse of layoutPoint(), followed by scaling to captured pixels and a flip of y, as
    // captured rows count from the top.
    Vec2 d = layout + g_oOffset;
    float scale = frame.getWidth() / Director::getInstance()->getWinSize().width;
    return h->pixelAt(frame, int(d.x * scale), int(frame.getHeight() - d.y * scale));
  }
  std::vector<Color4B> itemColours() {
    // One frame serves for reading every item, so the colours belong to the same moment.
    Image frame = h->capture();
    std::vector<Color4B> out;
    for (MenuItem* item : items()) out.push_back(screenAt(frame, centreOf(item)));
    return out;
  }
  void expectItemColours(const std::vector<int>& colourIndices) {
    std::vector<Color4B> shown = itemColours();
    // Stops before the loop on a different count, since the loop indexes both lists by the same
    // number.
    ASSERT_EQ(shown.size(), colourIndices.size());
    for (size_t i = 0; i < shown.size(); ++i)
      EXPECT_TRUE(near(shown[i], kColours[colourIndices[i]]))
          << "item " << i << " shows " << str(shown[i]);
  }

  // Equal texture pointers mean the same picture, because the cache returns the texture it already
  // holds for a name.
  bool shows(Sprite* sprite, const char* picture) const {
    return sprite && sprite->getTexture() == TextureCache::getInstance()->addImage(picture);
  }
  Dialog* dialog() const { return h->find<Dialog>(); }
  // Checks afterwards that the dialog has gone, so a test that asks again knows it sees a new one.
  void answer(bool yes) {
    Dialog* d = dialog();
    ASSERT_TRUE(d);
    tapNode(yes ? d->getPositiveItem() : d->getNegativeItem());
    h->wait(0.6f);  // the box shrinks away before it answers
    ASSERT_FALSE(dialog());
  }
  // Names of the stored favourites (full pictures, thumbnails), sorted.
  std::vector<std::string> stored(bool thumbnails) const {
    // Thumbnails lie in a folder below the full pictures, and a favourite's two files share one
    // base name. That is why tests can compare both listings with the same list of names.
    std::string dir = h->storage() + "/plattery/fav" + (thumbnails ? "/thumbnail" : "");
    std::vector<std::string> paths, names;
    FavoriteManager::getInstance()->getFilesPathByDir(dir, paths);
    for (const std::string& p : paths) names.push_back(baseName(p));
    // A directory listing has no promised order. Sorted names follow the order of saving, which is
    // also the order of the gallery.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Deliberately not sorted: this is the gallery's own order, which a test then compares with the
  // sorted names from storage.
  std::vector<std::string> thumbNames() const {
    std::vector<std::string> out;
    for (const std::string& p : layer->getThumbPaths()) out.push_back(baseName(p));
    return out;
  }

  std::unique_ptr<Harness> h;
  FavoriteLayer* layer = nullptr;
};

}  // namespace

// Runs the row test once for each frame size below. The expected layout positions are the same for
// all of them, since only the offset and scale change.
class FavoriteRows : public FavoriteScreen, public ::testing::WithParamInterface<Size> {};

TEST_P(FavoriteRows, ItemsFillRowsOfThreeFromTheTopLeftInSavingOrder) {
  boot(GetParam());
  saveColours(5);
  open();
  ASSERT_EQ(items().size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    Vec2 c = centreOf(items()[i]);
    // Left margin 40, 176-wide items 12 apart; the first row's top 8 below
    // the grid's top edge (455 + 410, raised with the screen's top on a tall
    // phone), rows 264 high, 12 apart.
    EXPECT_NEAR(c.x, 40 + 88 + 188 * (i % 3), 0.01) << i;
    EXPECT_NEAR(c.y, 865 + g_oOffset.y - 8 - 132 - 276 * (i / 3), 0.01) << i;
  }
  // From 45 above the screen's bottom edge to 95 below its top, on every shape.
  EXPECT_NEAR(layer->getGridView()->getContentSize().height,
              Director::getInstance()->getVisibleSize().height - 140, 0.5)
      << "the grid fills the screen below the title bar";
  expectItemColours({0, 1, 2, 3, 4});
  EXPECT_NEAR(centreOf(button(FavoriteLayer::kTagBack)).y + g_oOffset.y,
              Director::getInstance()->getVisibleSize().height - 55, 0.01)
      << "the corner buttons keep to the top edge";
  h->screenshot("favourites_rows_" + std::to_string(int(GetParam().height)));
}

INSTANTIATE_TEST_SUITE_P(Frames, FavoriteRows,
                         ::testing::Values(Size(640, 960), Size(1080, 1920), Size(1536, 2048)),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           // The cast to int matters: to_string of a float would give
                           // "640.000000", and GoogleTest does not accept a dot in a test name.
                           return std::to_string(int(info.param.width)) + "x" +
                                  std::to_string(int(info.param.height));
                         });

TEST_F(FavoriteScreen, EveryThumbnailFitsInsideItsFrameWithFiveUnitsToSpare) {
  boot();
  struct Shape {
    int w, h;
  };
  // Taller than the frame, much wider, much narrower, and small.
  const Shape shapes[] = {{640, 960}, {400, 100}, {40, 400}, {20, 20}};
  // One colour is enough here, as only sizes and positions are compared.
  for (const Shape& s : shapes) save(kColours[0], s.w, s.h);
  open();
  ASSERT_EQ(items().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    auto* item = dynamic_cast<MenuItemSprite*>(items()[i]);
    ASSERT_TRUE(item);
    Node* frame = item->getNormalImage();
    ASSERT_TRUE(shows(dynamic_cast<Sprite*>(frame), "photo.png"));
    // The thumbnail is the frame's only child, so its bounding box is already in the frame's
    // coordinates.
    ASSERT_EQ(frame->getChildren().size(), 1u);
    Rect box = frame->getChildren()[0]->getBoundingBox();
    const Size& f = frame->getContentSize();
    // The smaller of the two side margins, so a thumbnail pushed to one side would be noticed.
    float spareX = std::min(box.getMinX(), f.width - box.getMaxX());
    float spareY = std::min(box.getMinY(), f.height - box.getMaxY());
    EXPECT_GE(spareX, 5 - 0.01) << i;
    EXPECT_GE(spareY, 5 - 0.01) << i;
    // The thumbnail is scaled by one factor until the first side touches the margin. In a frame of
    // 176 x 264 there is room for 166 x 254: a 400 x 100 picture becomes 166 x 41.5, a 40 x 400
    // one 25.4 x 254, and the 20 x 20 one is enlarged to 166 x 166.
    EXPECT_NEAR(std::min(spareX, spareY), 5, 0.01) << i << ": one side fits exactly";
    EXPECT_NEAR(box.getMidX(), f.width / 2, 0.01) << i;
    EXPECT_NEAR(box.getMidY(), f.height / 2, 0.01) << i;
  }
}

TEST_F(FavoriteScreen, ATapOpensTheViewerThatTakesEveryTouchUntilItsCloseButton) {
  boot();
  saveColours(3);
  open();
  // The second item, so that a viewer which just opened the first favourite would show the wrong
  // colour.
  tapNode(items()[1]);
  LockScreenLayer* viewer = layer->getViewer();
  ASSERT_TRUE(viewer);
  EXPECT_TRUE(near(screenAt(h->capture(), Vec2(320, 480)), kColours[1]))
      << "the viewer shows the tapped favourite's picture";
  EXPECT_EQ(viewer->getColor(), Color3B(20, 20, 20));
  EXPECT_EQ(viewer->getOpacity(), 200);
  EXPECT_NEAR(layer->getViewerPicture()->getScale(), 0.69f, 1e-6);
  h->screenshot("favourites_viewer_test");

  // Other items, the edit and back buttons: nothing happens.
  h->audio().clear();
  tapNode(items()[0]);
  tapNode(items()[2]);
  tapNode(button(FavoriteLayer::kTagEdit));
  tapNode(button(FavoriteLayer::kTagBack));
  h->step(2);
  // The same object still stands, so none of the taps closed the viewer and opened another.
  EXPECT_EQ(layer->getViewer(), viewer);
  EXPECT_TRUE(layer->isBrowsing());
  EXPECT_TRUE(h->audio().calls().empty());
  EXPECT_EQ(game_test::screen<FavoriteLayer>(*h), layer);
  EXPECT_TRUE(near(screenAt(h->capture(), Vec2(320, 480)), kColours[1]));

  ToolSprite* close = game_test::findIn<ToolSprite>(viewer);
  ASSERT_TRUE(close);
  EXPECT_EQ(close->getTag(), FavoriteLayer::kTagClose);
  EXPECT_TRUE(shows(close, "btn_X.png"));
  tapNode(close);
  EXPECT_EQ(layer->getViewer(), nullptr);
  // Checks the node tree as well as the getter; a lock layer left behind would go on swallowing
  // touches.
  EXPECT_FALSE(game_test::findIn<LockScreenLayer>(layer));
  // A second opening must show the new favourite and not the picture kept from the first.
  tapNode(items()[2]);
  ASSERT_TRUE(layer->getViewer());
  EXPECT_TRUE(near(screenAt(h->capture(), Vec2(320, 480)), kColours[2]));
}

TEST_F(FavoriteScreen, EditModeGivesEveryItemADeleteCrossAndDoneTakesThemAway) {
  boot();
  saveColours(4);
  open();
  // The pointer stays good through the whole test, because the button changes its picture and is
  // not replaced.
  ToolSprite* edit = button(FavoriteLayer::kTagEdit);
  tapNode(edit);
  EXPECT_FALSE(layer->isBrowsing());
  EXPECT_TRUE(shows(edit, "public_btn_done.png"));
  EXPECT_EQ(effectsPlayed(h->audio(), "all_button_sound.mp3"), 1);
  for (int i = 0; i < 4; ++i) {
    ToolSprite* x = cross(i);
    ASSERT_TRUE(x) << i;
    EXPECT_TRUE(shows(x, "btn_X.png"));
    EXPECT_EQ(x->getScale(), 0.5f);
    // The cross is a child of its item, so the position is in the item's own coordinates and the
    // cross scrolls along with it.
    const Size& s = items()[size_t(i)]->getContentSize();
    EXPECT_EQ(x->getPosition(), Vec2(s.width, s.height)) << "at the item's top right corner";
  }
  h->screenshot("favourites_edit");
  // A tap on a thumbnail only sounds in edit mode.
  tapNode(items()[0]);
  EXPECT_EQ(layer->getViewer(), nullptr);
  EXPECT_EQ(effectsPlayed(h->audio(), "tapcloud.mp3"), 1);

  tapNode(edit);
  EXPECT_TRUE(layer->isBrowsing());
  EXPECT_TRUE(shows(edit, "public_btn_edit.png"));
  // The crosses are removed, not merely hidden, so a tap on that corner cannot ask for a delete
  // while browsing.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(cross(i)) << i;
  tapNode(items()[0]);
  EXPECT_TRUE(layer->getViewer()) << "browsing again";
}

TEST_F(FavoriteScreen, YesDeletesExactlyTheAskedFavouriteAndKeepsEditMode) {
  boot();
  saveColours(5);
  open();
  std::vector<std::string> before = thumbNames();
  ASSERT_EQ(before.size(), 5u);
  tapNode(button(FavoriteLayer::kTagEdit));
  // Leaves out the edit button's own sound, so that the single sound counted next belongs to the
  // cross.
  h->audio().clear();

  // No: nothing goes.
  tapNode(cross(2));
  ASSERT_TRUE(dialog());
  EXPECT_EQ(effectsPlayed(h->audio(), "all_button_sound.mp3"), 1);
  EXPECT_TRUE(shows(dialog()->getContentSprite(), "dialog/text_11.png"));
  answer(false);
  // The gallery's thumbnail names serve as the expected list for both folders, which also checks
  // that full pictures and thumbnails stay paired.
  EXPECT_EQ(stored(false), before);
  EXPECT_EQ(stored(true), before);
  EXPECT_EQ(effectsPlayed(h->audio(), "delete.mp3"), 0);

  // Yes: the third favourite's two files go, the rest keep their order.
  tapNode(cross(2));
  answer(true);
  EXPECT_EQ(effectsPlayed(h->audio(), "delete.mp3"), 1);
  std::vector<std::string> after = before;
  // The expected list loses the same index as the gallery. Comparing whole lists shows that
  // nothing else was removed or reordered.
  after.erase(after.begin() + 2);
  EXPECT_EQ(stored(false), after);
  EXPECT_EQ(stored(true), after);
  EXPECT_EQ(thumbNames(), after);
  EXPECT_FALSE(layer->isBrowsing());
  ASSERT_EQ(items().size(), 4u);
  // The crosses are numbered afresh from 0, without a gap where the deleted item was.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(cross(i)) << i;
  // One frame is drawn first, so that the capture shows the rebuilt grid.
  h->step(1);
  expectItemColours({0, 1, 3, 4});

  // The moved-up item's cross now deletes that one.
  tapNode(cross(2));
  answer(true);
  after.erase(after.begin() + 2);
  EXPECT_EQ(stored(false), after);
  h->step(1);
  expectItemColours({0, 1, 4});
}

// A delete leaves the grid where the child was, scrolled to the last rows
// or not scrolling at all: the items before the deleted one stay in their
// places on the screen, the next favourite moves into the gap.
TEST_F(FavoriteScreen, ADeleteKeepsTheGridsPlace) {
  struct Case {
    int favourites;
    bool scrolled;
    int kept;  // an item on a row in sight, the gap opens right after it
  };
  for (const Case& c : {Case{12, true, 6}, Case{5, false, 1}}) {
    SCOPED_TRACE(c.favourites);
    h.reset();  // one game at a time
    boot();
    saveColours(c.favourites);
    open();
    KDGridView* grid = layer->getGridView();
    ASSERT_EQ(grid->canScroll(), c.scrolled);
    tapNode(button(FavoriteLayer::kTagEdit));
    if (c.scrolled) {
      h->drag(320, 400, 320, 650, 0.5f);  // down to the last rows
      h->wait(1.5f);
    }
    const int kept = c.kept;
    const Vec2 before = centreOf(items()[size_t(kept)]);
    const Color4B colour = itemColours()[size_t(kept)];
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      tapNode(cross(kept + 1));
      answer(true);
      h->step(1);
      EXPECT_NEAR(centreOf(items()[size_t(kept)]).x, before.x, 0.5f);
      EXPECT_NEAR(centreOf(items()[size_t(kept)]).y, before.y, 0.5f) << "in the same place";
      EXPECT_TRUE(near(itemColours()[size_t(kept)], colour)) << "the same favourite";
    }
    const Color4B moved = itemColours()[size_t(kept + 1)];
    EXPECT_TRUE(near(moved, kColours[kept + 3]))
        << "the next kept one is in the gap: " << str(moved);
  }
}

// The back key here leaves no sandwich behind: it only asks to go home.
TEST_F(FavoriteScreen, TheBackKeyAsksToGoHome) {
  boot();
  saveColours(2);
  open();
  h->keyBack();
  ASSERT_TRUE(dialog());
  EXPECT_TRUE(shows(dialog()->getContentSprite(), "dialog/text_12.png"));
  EXPECT_TRUE(shows(dialog()->getTitle(), "dialog/text_0.png"));
  answer(true);
  h->wait(game_test::kFadeSeconds + 0.1f);
  EXPECT_TRUE(game_test::screen<HomeLayer>(*h));
  EXPECT_EQ(stored(false).size(), 2u);
}

TEST_F(FavoriteScreen, DeletingTheLastFavouriteLeavesAnEmptyGridInEditMode) {
  boot();
  saveColours(1);
  open();
  tapNode(button(FavoriteLayer::kTagEdit));
  tapNode(cross(0));
  answer(true);
  EXPECT_TRUE(items().empty());
  EXPECT_TRUE(stored(false).empty());
  EXPECT_TRUE(stored(true).empty());
  // An empty grid does not end edit mode by itself; the done button is still needed and must still
  // work.
  EXPECT_FALSE(layer->isBrowsing());
  ToolSprite* edit = button(FavoriteLayer::kTagEdit);
  EXPECT_TRUE(shows(edit, "public_btn_done.png"));
  tapNode(edit);
  EXPECT_TRUE(layer->isBrowsing());
  EXPECT_TRUE(shows(edit, "public_btn_edit.png"));
}

TEST_F(FavoriteScreen, AnEmptyCollectionStillTogglesEditAndDone) {
  boot();
  open();
  EXPECT_TRUE(items().empty());
  ToolSprite* edit = button(FavoriteLayer::kTagEdit);
  for (int round = 0; round < 2; ++round) {
    tapNode(edit);
    EXPECT_FALSE(layer->isBrowsing());
    EXPECT_TRUE(shows(edit, "public_btn_done.png"));
    tapNode(edit);
    EXPECT_TRUE(layer->isBrowsing());
    EXPECT_TRUE(shows(edit, "public_btn_edit.png"));
  }
  // Two rounds of two taps each make four sounds.
  EXPECT_EQ(effectsPlayed(h->audio(), "all_button_sound.mp3"), 4);
  // A delete answer with nothing to delete does nothing.
  layer->onPositiveClick(reinterpret_cast<void*>(intptr_t(FavoriteLayer::kDialogDelete)));
  EXPECT_EQ(effectsPlayed(h->audio(), "delete.mp3"), 0);
  EXPECT_TRUE(items().empty());
}

// An empty gallery is not a bare cloth: a note says so and its play button
// starts a sandwich. The note goes with the first favourite and comes back
// with the last one deleted.
TEST_F(FavoriteScreen, AnEmptyGalleryPointsToPlay) {
  boot();
  saveColours(1);
  open();
  // The note exists even while favourites are shown and is only made invisible, so the test looks
  // at its visibility and not at whether it is there.
  ASSERT_TRUE(layer->getEmptyNote());
  EXPECT_FALSE(layer->getEmptyNote()->isVisible());
  tapNode(button(FavoriteLayer::kTagEdit));
  tapNode(cross(0));
  answer(true);
  EXPECT_TRUE(layer->getEmptyNote()->isVisible());
  h->screenshot("favourites_empty");
  ToolSprite* play =
      dynamic_cast<ToolSprite*>(game_test::findIn<ToolSprite>(layer->getEmptyNote()));
  ASSERT_TRUE(play);
  // The play button is a child of the note, so it can be seen only together with it.
  tapNode(play);
  EXPECT_EQ(effectsPlayed(h->audio(), "play.mp3"), 1);
  h->wait(game_test::kFadeSeconds + 0.2f);
  EXPECT_TRUE(game_test::screen<ChooseBreadLayer>(*h));
}

TEST_F(FavoriteScreen, BackLeadsToAFreshHomeScreenAndHomeLeadsBack) {
  boot(Size(1080, 1920));
  saveColours(2);
  SceneManager::getInstance()->enterHomeScene();
  // The home screen is locked while its logo falls, so a tap before the landing would be lost.
  h->wait(game_test::kFadeSeconds + game_test::kLogoLandsSeconds + 0.2f);
  HomeLayer* home = game_test::screen<HomeLayer>(*h);
  ASSERT_TRUE(home);
  tapNode(home->getChildByTag(HomeLayer::kFavTag));
  h->wait(game_test::kFadeSeconds + 2.0f / 60);
  layer = game_test::screen<FavoriteLayer>(*h);
  ASSERT_TRUE(layer) << "the home screen's favourites button opens the gallery";
  EXPECT_EQ(items().size(), 2u);

  h->audio().clear();
  tapNode(button(FavoriteLayer::kTagBack));
  EXPECT_EQ(effectsPlayed(h->audio(), "previous.mp3"), 1);
  // Looked at before the wait, because the gallery is gone once the fade has ended and layer must
  // not be followed after that.
  EXPECT_TRUE(layer->getLockScreenLayer()) << "no second tap while it fades";
  h->wait(game_test::kFadeSeconds + 2.0f / 60);
  // Searched for anew: the earlier home pointer belongs to a screen that was left when the gallery
  // opened.
  HomeLayer* fresh = game_test::screen<HomeLayer>(*h);
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(fresh->getLockScreenLayer()) << "a new home screen, its logo falling again";
}

TEST_F(FavoriteScreen, AnUnreadablePictureOrThumbnailLeavesOutItsWholeFavourite) {
  boot();
  saveColours(4);
  std::vector<std::string> pictures, thumbs;
  // The two lists run in parallel, so one index names the picture and the thumbnail of the same
  // favourite.
  FavoriteManager::getInstance()->obtainFavoritePaths(pictures, thumbs, "plattery");
  ASSERT_EQ(pictures.size(), 4u);
  // The second picture cut short, the third thumbnail not a picture at all.
  std::string bytes = FileUtils::getInstance()->getStringFromFile(pictures[1]);
  // Makes sure that half the file still has at least 50 bytes. The beginning stays intact, so the
  // damage shows only when the picture is really read.
  ASSERT_GT(bytes.size(), 100u);
  ASSERT_TRUE(FileUtils::writeStringToFile(bytes.substr(0, bytes.size() / 2), pictures[1]));
  ASSERT_TRUE(FileUtils::writeStringToFile("not a picture", thumbs[2]));

  std::vector<std::string> lines;
  // Set before the gallery opens, since that is when the files are read. It writes to a local
  // vector and is therefore taken away again straight after.
  setLogSink([&](const std::string& line) { lines.push_back(line); });
  open();
  setLogSink(nullptr);
  EXPECT_EQ(layer->getPicturePaths(), (std::vector<std::string>{pictures[0], pictures[3]}));
  EXPECT_EQ(layer->getThumbPaths(), (std::vector<std::string>{thumbs[0], thumbs[3]}));
  ASSERT_EQ(items().size(), 2u);
  expectItemColours({0, 3});
  // Both messages name the full picture, even for index 2, where the thumbnail was the damaged
  // file.
  for (const std::string& left : {pictures[1], pictures[2]})
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "FavoriteLayer: leaving out the unreadable favourite " + left),
              lines.end())
        << left;

  // The second item is the fourth favourite, in the viewer and on delete.
  tapNode(items()[1]);
  ASSERT_TRUE(layer->getViewer());
  EXPECT_TRUE(near(screenAt(h->capture(), Vec2(320, 480)), kColours[3]));
  tapNode(game_test::findIn<ToolSprite>(layer->getViewer()));
  tapNode(button(FavoriteLayer::kTagEdit));
  // Item 1 is favourite 3. The delete has to go by the gallery's shortened list; used on the
  // stored list, the same index would remove the unreadable favourite.
  tapNode(cross(1));
  answer(true);
  EXPECT_FALSE(FileUtils::getInstance()->isFileExist(pictures[3]));
  EXPECT_FALSE(FileUtils::getInstance()->isFileExist(thumbs[3]));
  // Favourites that are left out are only not shown; their files stay in storage.
  EXPECT_TRUE(FileUtils::getInstance()->isFileExist(pictures[1]));
  EXPECT_TRUE(FileUtils::getInstance()->isFileExist(thumbs[2]));
}

TEST_F(FavoriteScreen, ACrossScrolledOutOfTheGridIgnoresATapOnTheTitle) {
  boot();
  // Twelve items in threes make four rows, which need 8 + 4 x 264 + 3 x 12 = 1100 units. That is
  // more than the 865 below the grid's top edge.
  saveColours(12);  // four rows: the grid scrolls
  open();
  ASSERT_TRUE(layer->getGridView()->canScroll());
  tapNode(button(FavoriteLayer::kTagEdit));
  // Push the first row up under the title (steps of 3 units or more scroll).
  h->drag(320, 400, 320, 450, 0.25f);
  h->wait(1.5f);
  ToolSprite* x = cross(0);
  Vec2 onCross = centreOf(x);
  const float gridTop = 455 + 410;
  ASSERT_GT(onCross.y, gridTop + 10) << "the first row's cross lies above the grid";
  ASSERT_LT(onCross.y, 950);
  // convertToNodeSpace() expects world coordinates, so the offset that centreOf() took away is
  // added again.
  Vec2 local = x->getParent()->convertToNodeSpace(onCross + g_oOffset);
  // Without this check the test could pass for the wrong reason, namely a tap that missed the
  // cross altogether.
  ASSERT_TRUE(Rect(x->getPositionX() - 72, x->getPositionY() - 72, 72, 72).containsPoint(local))
      << "the finger is on the cross's touch area";
  h->tap(onCross.x, onCross.y);
  EXPECT_FALSE(dialog());
  EXPECT_EQ(stored(false).size(), 12u);
  // A cross inside the grid still asks.
  tapNode(cross(11));
  EXPECT_TRUE(dialog());
}

namespace {
// A finished sandwich as the eat screen keeps it: background, plate, the
// sandwich's layers and a drink, over the 640 × 960 layout area.
void saveSandwich(int k) {
  // The number k picks the ingredients: k = 2 gives bg6.jpg, honey_oat_bread, meat2, cheese4,
  // vegetable2 and drink8. Each resulting file name must exist among the game's pictures, or the
  // assertion in the loop names the missing one.
  const char* breads[] = {"rye_bread", "white_bread", "honey_oat_bread", "italian_bread",
                          "pumpernickel"};
  const std::string bread = breads[k % 5];
  struct Part {
    std::string picture;
    float x, y, scale;
  };
  // The order is the drawing order, as later children are painted over earlier ones: background
  // and plate first, the upper half of the bread over the filling.
  const Part parts[] = {
      {"bg/bg" + std::to_string(k * 3 % 20) + ".jpg", 320, 480, 1},
      {"plate.png", 320, 330, 1},
      {bread + "/down.png", 320, 390, 0.9f},
      {"meat" + std::to_string(k) + ".png", 320, 440, 0.9f},
      {"cheese" + std::to_string(k * 2) + ".png", 330, 470, 0.8f},
      {"vegetable" + std::to_string(k) + ".png", 300, 490, 0.8f},
      {bread + "/on.png", 320, 560, 0.9f},
      {"drink" + std::to_string(k * 4) + ".png", 540, 690, 0.8f},
  };
  // The root belongs to no scene, so this reference is what keeps it and its sprites alive until
  // they have been drawn.
  RefPtr<Node> root(Node::create());
  for (const Part& p : parts) {
    Sprite* s = Sprite::create(p.picture);
    ASSERT_TRUE(s) << p.picture;
    s->setPosition(Vec2(p.x, p.y));
    s->setScale(p.scale);
    root->addChild(s);
  }
  RenderTexture* rt = RenderTexture::create(640, 960);
  ASSERT_TRUE(rt);
  // Drawing counts only between this call and end(), and the canvas must be closed before it is
  // handed on for saving.
  rt->beginWithClear(1, 1, 1, 1);
  rt->drawNode(root.get());
  rt->end();
  ASSERT_TRUE(game_test::keepFavourite(rt));
}
}  // namespace

// The pictures in docs/ (favourites.png, favourites-viewer.png) come from
// this test with PLATTERY_TEST_SHOTS set.
TEST_F(FavoriteScreen, FiveSandwichesInTheGalleryAndOneInTheViewer) {
  boot();
  for (int k = 0; k < 5; ++k) saveSandwich(k);
  open();
  ASSERT_EQ(items().size(), 5u);
  // Each item shows its own sandwich: the thumbnails' centres differ.
  std::vector<Color4B> shown = itemColours();
  // A tolerance of 0 asks only for some difference from the first sandwich, since real pictures
  // have no single expected colour.
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_FALSE(near(shown[i], shown[0], 0)) << i;
  // The result is checked here, unlike in the other tests, because these pictures are wanted for
  // their own sake.
  EXPECT_TRUE(h->screenshot("favourites"));
  tapNode(items()[3]);
  ASSERT_TRUE(layer->getViewer());
  EXPECT_TRUE(h->screenshot("favourites-viewer"));
}

// The empty gallery's play button is hidden with its note once there are
// favourites; the crosses of the third row, where it would lie, delete.
TEST_F(FavoriteScreen, TheHiddenPlayButtonLeavesTheCrossesUnderItToTheChild) {
  boot();
  saveColours(9);
  open();
  ASSERT_FALSE(layer->getEmptyNote()->isVisible());
  ToolSprite* play =
      dynamic_cast<ToolSprite*>(game_test::findIn<ToolSprite>(layer->getEmptyNote()));
  ASSERT_TRUE(play);
  tapNode(button(FavoriteLayer::kTagEdit));
  ToolSprite* x = cross(7);  // third row, middle
  ASSERT_TRUE(x);
  Vec2 at = centreOf(x);
  Rect playBox = play->getBoundingBox();
  playBox.origin = playBox.origin - g_oOffset;
  ASSERT_TRUE(playBox.containsPoint(at)) << "the cross lies where play would be";
  h->audio().clear();
  h->tap(at.x, at.y);
  EXPECT_TRUE(dialog()) << "the delete question";
  EXPECT_EQ(effectsPlayed(h->audio(), "play.mp3"), 0);
  h->wait(game_test::kFadeSeconds + 0.2f);
  EXPECT_TRUE(game_test::screen<FavoriteLayer>(*h));
}

namespace {
// A directory that cannot be read, as for a user who is not its owner (a
// test run as root reads every directory, so the refusal is the system's
// answer put in its place).
struct UnreadableDirectory : FileUtility::SystemCalls {
  std::string refused;
  DIR* opendir(const std::string& path) override {
    if (path != refused) return SystemCalls::opendir(path);
    errno = EACCES;
    return nullptr;
  }
};
}  // namespace

// Whatever became of the thumbnail folder, opening the gallery deletes no
// kept picture: a missing folder gets the thumbnails made again from the
// pictures; a link or a folder that cannot be read stops the clean-up (and
// a save through a link is refused, so it is never kept where the gallery
// does not look).
TEST_F(FavoriteScreen, NoThumbnailFolderMishapCostsAKeptPicture) {
  enum Mishap { kMissing, kLink, kUnreadable };
  for (Mishap mishap : {kMissing, kLink, kUnreadable}) {
    SCOPED_TRACE(mishap);
    layer = nullptr;
    h.reset();  // one game at a time
    boot();
    saveColours(2);
    std::vector<std::string> pictures, thumbs;
    FavoriteManager::getInstance()->obtainFavoritePaths(pictures, thumbs, "plattery");
    ASSERT_EQ(pictures.size(), 2u);
    const std::string folder = h->storage() + "plattery/fav/thumbnail";
    const std::string elsewhere = h->storage() + "elsewhere";
    UnreadableDirectory calls;
    calls.refused = h->storage() + "/plattery/fav/thumbnail";
    if (mishap == kMissing) std::filesystem::remove_all(folder);
    if (mishap == kLink) {
      std::filesystem::rename(folder, elsewhere);
      std::filesystem::create_directory_symlink(elsewhere, folder);
      EXPECT_FALSE(game_test::keepFavourite(Color4F(0, 0, 1, 1)))
          << "a save through the link is not reported kept";
    }
    if (mishap == kUnreadable) FileUtility::setSystemCalls(&calls);
    open();
    FavoriteStorageWorker::getInstance()->finishAll();
    FileUtility::setSystemCalls(nullptr);
    h->step(1);
    EXPECT_EQ(stored(false).size(), 2u) << "no picture is deleted";
    for (const std::string& p : pictures) EXPECT_TRUE(FileUtility::is_file(p)) << p;
    if (mishap == kLink) {
      for (const std::string& t : thumbs)
        EXPECT_TRUE(FileUtility::is_file(elsewhere + "/" + baseName(t))) << t;
    }
    if (mishap == kMissing) {
      // The gallery shows both again, from thumbnails made of the pictures.
      for (const std::string& t : thumbs) EXPECT_TRUE(FileUtility::is_file(t)) << t;
      ASSERT_EQ(items().size(), 2u);
      expectItemColours({0, 1});
    }
    // A second visit keeps them all the same.
    open();
    FavoriteStorageWorker::getInstance()->finishAll();
    EXPECT_EQ(stored(false).size(), 2u);
  }
}

// The worker may make the lost thumbnails before the gallery's first frame
// (a busy machine runs it first); they are shown once the screen enters,
// not only on the next visit.
TEST_F(FavoriteScreen, ThumbnailsMadeBeforeTheScreenEntersAreShown) {
  boot();
  saveColours(2);
  std::filesystem::remove_all(h->storage() + "plattery/fav/thumbnail");
  SceneManager::getInstance()->enterFavScene();
  FavoriteStorageWorker::getInstance()->finishAll();  // done before any frame
  h->wait(game_test::kFadeSeconds + 2.0f / 60);
  layer = game_test::screen<FavoriteLayer>(*h);
  ASSERT_TRUE(layer);
  ASSERT_EQ(items().size(), 2u);
  expectItemColours({0, 1});
}

// A thumbnail whose head is a sound PNG's but whose data is broken costs one
// failed decode, not one a frame while it is in view.
TEST_F(FavoriteScreen, AThumbnailThatDoesNotDecodeIsTriedOnce) {
  boot();
  saveColours(2);
  std::vector<std::string> pictures, thumbs;
  FavoriteManager::getInstance()->obtainFavoritePaths(pictures, thumbs, "plattery");
  ASSERT_EQ(thumbs.size(), 2u);
  std::string bytes = FileUtils::getInstance()->getStringFromFile(thumbs[1]);
  ASSERT_GT(bytes.size(), 45u);
  // Signature and header kept, the pixels' chunk garbled, the end chunk kept.
  std::string broken =
      bytes.substr(0, 33) + std::string(200, '\x5a') + bytes.substr(bytes.size() - 12);
  ASSERT_TRUE(FileUtils::writeStringToFile(broken, thumbs[1]));

  int mentions = 0;
  setLogSink([&](const std::string& line) {
    if (line.find(thumbs[1]) != std::string::npos) ++mentions;
  });
  open();
  h->step(60);
  setLogSink(nullptr);
  EXPECT_EQ(mentions, 1) << "decoded again while it stays in view";
  ASSERT_EQ(items().size(), 2u) << "the favourite stays: its picture is whole";
  EXPECT_TRUE(near(itemColours()[0], kColours[0]));
  tapNode(items()[1]);
  ASSERT_TRUE(layer->getViewer());
  EXPECT_TRUE(near(screenAt(h->capture(), Vec2(320, 480)), kColours[1]));
}

// A favourite of the game's shape shows its sandwich large: the frame holds
// the middle of the picture, not its sky nor its edges; a favourite of any
// other shape shows whole. The files stay as they were written.
TEST_F(FavoriteScreen, AFrameShowsTheSandwichCroppedFromTheKeptPicture) {
  boot();
  const std::string fav = h->storage() + "plattery/fav/";
  std::filesystem::create_directories(fav + "thumbnail");
  // Sky over the top tenth and along each side's tenth, the sandwich's green between.
  auto write = [](const std::string& path, int w, int h) {
    Image image;
    ASSERT_TRUE(image.initWithSize(w, h));
    uint8_t* p = image.getData();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x, p += 4) {
        const bool sky = y < h / 10 || x < w / 10 || x >= w - w / 10;
        const Color4B c = sky ? kColours[2] : kColours[1];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
      }
    ASSERT_TRUE(image.saveToFile(path, true)) << path;
  };
  write(fav + "100.png", 640, 960);
  write(fav + "thumbnail/100.png", 416, 624);
  write(fav + "200.png", 64, 64);  // not the game's shape
  write(fav + "thumbnail/200.png", 64, 64);
  open();
  ASSERT_EQ(items().size(), 2u);
  Image frame = h->capture();
  for (size_t i = 0; i < 2; ++i) {
    const Vec2 c = centreOf(items()[i]);
    // Just inside the shown picture (the cropped one fills the frame's inner
    // area, the square one its width): its top and both sides.
    const float x = KFavoriteAdapter::kItemWidth / 2.0f - 8,
                y = i == 0 ? KFavoriteAdapter::kItemHeight / 2.0f - 8 : x;
    const Color4B shown[] = {screenAt(frame, c + Vec2(0, y)), screenAt(frame, c + Vec2(-x, 0)),
                             screenAt(frame, c + Vec2(x, 0))};
    for (const Color4B& s : shown)
      EXPECT_TRUE(near(s, kColours[i == 0 ? 1 : 2], 12)) << i << " shows " << str(s);
  }
  Image kept;
  ASSERT_TRUE(kept.initWithImageFile(fav + "thumbnail/100.png"));
  EXPECT_EQ(kept.getWidth(), 416);
  EXPECT_EQ(kept.getHeight(), 624);
}

// Pictures larger than the game writes (640 × 960, thumbnails 416 × 624)
// are not the game's; decoding one could take the memory of the device.
// Each is left out whole, by name, in the log; the game's own largest stay.
TEST_F(FavoriteScreen, APictureLargerThanTheGameWritesIsLeftOutByName) {
  boot();
  struct Odd {
    const char* name;
    int pictureW, pictureH, thumbW, thumbH;
    bool shown;
  };
  const Odd odd[] = {
      {"100.png", 640, 960, 416, 624, true},   // the game's own size
      {"200.png", 640, 960, 417, 624, false},  // thumbnail a pixel too wide
      {"300.png", 640, 961, 416, 624, false},  // picture a pixel too tall
      {"400.jpg", 640, 960, 2000, 100, false}, {"500.jpg", 4000, 4000, 40, 60, false},
  };
  const std::string fav = h->storage() + "plattery/fav/";
  std::filesystem::create_directories(fav + "thumbnail");
  auto write = [](const std::string& path, int w, int h) {
    Image image;
    ASSERT_TRUE(image.initWithSize(w, h));
    std::fill(image.getData(), image.getData() + image.getDataLen(), uint8_t(200));
    ASSERT_TRUE(image.saveToFile(path, true)) << path;
  };
  for (const Odd& o : odd) {
    write(fav + o.name, o.pictureW, o.pictureH);
    write(fav + "thumbnail/" + o.name, o.thumbW, o.thumbH);
  }
  std::vector<std::string> lines;
  setLogSink([&](const std::string& line) { lines.push_back(line); });
  open();
  setLogSink(nullptr);
  std::vector<std::string> shown;
  for (const Odd& o : odd) {
    if (o.shown) shown.push_back(o.name);
    const bool named = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find("leaving out the favourite ") != std::string::npos &&
             l.find(std::string("/fav/") + o.name + ": ") != std::string::npos &&
             l.find("larger than the game makes") != std::string::npos;
    });
    EXPECT_EQ(named, !o.shown) << o.name;
  }
  EXPECT_EQ(thumbNames(), shown);
  for (const Odd& o : odd) EXPECT_TRUE(FileUtility::is_file(fav + o.name)) << "never deleted";
}

namespace {
// Another game saving a favourite in the one moment that once lost it: the
// gallery's clean-up has read the pictures' folder and is about to read the
// thumbnails'. `save` (the other game) starts there; the clean-up goes on
// once that save has named its files, or is waiting for the collection.
struct SaveBetweenTheReads : FileUtility::SystemCalls {
  std::string thumbnails;
  std::function<void()> save;
  std::thread::id main = std::this_thread::get_id();
  std::mutex mutex;
  std::condition_variable changed;
  bool named = false, waiting = false, timedOut = false;

  DIR* opendir(const std::string& path) override {
    if (path == thumbnails && save && std::this_thread::get_id() == main) {
      std::function<void()> start = std::move(save);
      save = nullptr;
      start();
      std::unique_lock<std::mutex> lock(mutex);
      // A guard against a hang, not a measure: either comes within moments.
      timedOut =
          !changed.wait_for(lock, std::chrono::seconds(20), [this] { return named || waiting; });
    }
    return SystemCalls::opendir(path);
  }
  int rename(const std::string& from, const std::string& to) override {
    const int r = SystemCalls::rename(from, to);
    if (to.find("/thumbnail/") == std::string::npos) note(named);  // the picture's name: the last
    return r;
  }
  int flock(int fd, int operation) override {
    if ((operation & LOCK_NB) || SystemCalls::flock(fd, operation | LOCK_NB) == 0)
      return SystemCalls::flock(fd, operation);  // free: the save goes on at once
    note(waiting);
    return SystemCalls::flock(fd, operation);
  }
  void note(bool& flag) {
    std::lock_guard<std::mutex> lock(mutex);
    flag = true;
    changed.notify_all();
  }
};
}  // namespace

// Two games on one storage: one opens its gallery while the other keeps a
// favourite. What the second was told is kept stays kept, whole.
TEST_F(FavoriteScreen, AFavouriteKeptByAnotherGameDuringTheCleanUpStays) {
  boot();
  saveColours(2);
  RefPtr<RenderTexture> canvas(RenderTexture::create(64, 96));
  ASSERT_TRUE(canvas);
  canvas->beginWithClear(0, 0, 1, 1);
  canvas->end();
  int reports = 0;
  bool kept = false;
  SaveBetweenTheReads calls;
  calls.thumbnails = h->storage() + "/plattery/fav/thumbnail";
  calls.save = [&] {
    FavoriteManager::getInstance()->saveToFavorite(
        canvas.get(),
        [&](bool ok) {
          ++reports;
          kept = ok;
        },
        "plattery");
  };
  FileUtility::setSystemCalls(&calls);
  open();
  EXPECT_FALSE(calls.save) << "the clean-up read the thumbnails";
  FavoriteStorageWorker::getInstance()->finishAll();
  FileUtility::setSystemCalls(nullptr);
  EXPECT_FALSE(calls.timedOut);
  ASSERT_EQ(reports, 1);
  ASSERT_TRUE(kept);
  EXPECT_EQ(stored(false).size(), 3u);
  EXPECT_EQ(stored(true), stored(false)) << "each picture with its thumbnail";
  open();  // the next visit
  FavoriteStorageWorker::getInstance()->finishAll();
  EXPECT_EQ(items().size(), 3u);
  EXPECT_EQ(stored(false).size(), 3u);
}

namespace {
// The game stops after the first file of a delete is gone, as at a crash.
struct StopAfterOneDeletion : FileUtility::SystemCalls {
  int deletions = 0;
  int unlink(const std::string& path) override {
    if (++deletions > 1) {
      errno = EIO;
      return -1;
    }
    return SystemCalls::unlink(path);
  }
};
}  // namespace

// A delete cut short leaves nothing that brings the favourite back: the
// picture goes first, and a thumbnail alone is cleared.
TEST_F(FavoriteScreen, ADeleteCutShortNeverBringsTheFavouriteBack) {
  boot();
  saveColours(2);
  open();
  tapNode(button(FavoriteLayer::kTagEdit));
  tapNode(cross(0));
  StopAfterOneDeletion calls;
  FileUtility::setSystemCalls(&calls);
  answer(true);
  FileUtility::setSystemCalls(nullptr);
  EXPECT_EQ(calls.deletions, 2);
  open();  // the next visit
  FavoriteStorageWorker::getInstance()->finishAll();
  ASSERT_EQ(items().size(), 1u);
  expectItemColours({1});
  EXPECT_EQ(stored(false).size(), 1u);
  EXPECT_EQ(stored(true), stored(false));
}
