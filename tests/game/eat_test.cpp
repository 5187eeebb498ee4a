// The eat screen through the real game: AppDelegate's start-up, real content,
// taps and holds through the input path, files in the harness's storage.
// The hand-off pictures the decoration screen would write are written here:
// a 200 x 200 square over the layout area's (220..420, 380..580), orange in
// "plattery.png" and darker in "plattery_h.png".
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "AdapterScreen.h"
#include "AppDelegate.h"
#include "DecorationLayer.h"
#include "Dialog.h"
#include "EatLayer.h"
#include "FavoriteLayer.h"
#include "FavoriteManager.h"
#include "FavoriteStorageWorker.h"
#include "GameData.h"
#include "GrownUpsGate.h"
#include "Guest.h"
#include "Harness.h"
#include "SandwichHandOff.h"
#include "SceneManager.h"
#include "SoundPlayer.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/MenuItemSprite.h"
#include "platform/desktop/DesktopSystemFunction.h"
#include "platform/shell/EventMapper.h"
#include "platform/shell/SdlView.h"
#include "support/FileSizeLimit.h"
#include "support/GameTestSupport.h"
#include "support/gl_context.h"
#include "utils/KDGridView.h"
#include "utils/Scribble/ScribbleNode.h"

using engine::Color4B;
using engine::Director;
using engine::Vec2;

namespace {

// Drives the eat screen end to end: bites, the drink, the buttons that leave or export, and the
// grown-ups' question. The fixture's open() boots a game, sets the play-state globals, writes both
// hand-off pictures and only then enters the eat scene over an empty one, so that globals and
// files are in place when the screen starts. Tests act through taps and holds in layout
// coordinates and judge by screen pixels, canvas pixel counts, recorded audio calls and stored
// files. The play-state globals outlive a test, so they are reset before and after it.
const Color4B kTop(240, 160, 40, 255), kDark(192, 128, 32, 255);
// The square's edges in layout units. Its centre is (320, 480), the point the tests bite, and its
// area of 200 x 200 gives the 40000 pixels expected as the total.
constexpr float kLeft = 220, kRight = 420, kBottom = 380, kTopEdge = 580;
const Vec2 kCupAt(540, 250);  // layout area; the cup's touch area stays clear of the square

// Joins dir and name directly, so dir needs its trailing slash. A folder that cannot be opened
// yields an empty list, which lets a test count files before the folder exists. readdir promises
// no order, so callers insist on exactly one match before they use the first.
std::vector<std::string> filesIn(const std::string& dir, const std::string& ending) {
  std::vector<std::string> out;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      // The length test must come first: for a name like "." and an ending of four characters the
      // unsigned subtraction would wrap, and compare would throw out_of_range.
      if (name.size() >= ending.size() &&
          name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
        out.push_back(dir + name);
    }
    closedir(d);
  }
  return out;
}

struct EatScreen : ::testing::Test {
  std::unique_ptr<testing_support::Harness> h;
  engine::Scene* below = nullptr;  // stands for the decoration screen
  EatLayer* eat = nullptr;
  // The sandwich in the hand-off pictures, in layout units.
  engine::Rect sandwich{kLeft, kBottom, kRight - kLeft, kTopEdge - kBottom};

  // Runs while the harness still exists, because h is destroyed with the fixture after TearDown.
  // Both calls undo settings kept outside the fixture, which the next test would otherwise
  // inherit.
  void TearDown() override {
    resetPlayState();
    DesktopSystemFunction::setPicturesDirectory("");
  }

  void open(int cupType = -1, int bread = 0, engine::Size frame = engine::Size(1080, 1920),
            int juice = 3) {
    h = std::make_unique<testing_support::Harness>(frame, [] { return new AppDelegate(); });
    ASSERT_TRUE(h->booted());
    h->step(1);
    resetPlayState();
    g_iBreadIndex = bread;
    g_iCupType = cupType;
    g_iJuiceIndex = juice;
    Vec2 cup = AdapterScreen::getInstance()->getExactPostion(kCupAt);
    g_fDrinkX = cup.x;
    g_fDrinkY = cup.y;
    writeHandOff();
    below = engine::Scene::create();
    Director::getInstance()->replaceScene(below);
    h->step(1);
    SceneManager::getInstance()->enterEatScene();
    h->wait(1.1f);
    eat = h->find<EatLayer>();
    ASSERT_TRUE(eat);
    h->audio().clear();
  }

  // Both pictures of the visible size, as the decoration screen leaves them.
  void writeHandOff() {
    engine::Size visible = Director::getInstance()->getVisibleSize();
    int w = int(visible.width), hgt = int(visible.height);
    Vec2 lo = AdapterScreen::getInstance()->getExactPostion(sandwich.origin);
    Vec2 hi =
        AdapterScreen::getInstance()->getExactPostion(Vec2(sandwich.getMaxX(), sandwich.getMaxY()));
    for (auto [name, c] : {std::pair<const char*, Color4B>{"plattery.png", kTop},
                           std::pair<const char*, Color4B>{"plattery_h.png", kDark}}) {
      std::vector<uint8_t> px(size_t(w) * hgt * 4, 0);
      for (int row = 0; row < hgt; ++row) {
        float y = hgt - row - 0.5f;
        if (y < lo.y || y >= hi.y) continue;
        for (int x = int(lo.x); x < int(hi.x); ++x) {
          uint8_t* p = &px[(size_t(row) * w + x) * 4];
          p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
      }
      engine::Image image;
      ASSERT_TRUE(image.initWithRawData(px.data(), w, hgt));
      ASSERT_TRUE(image.saveToFile(h->storage() + name, false));
    }
  }

  // Takes the node's centre through its own transform into world space, then subtracts where the
  // layout's origin lies on this frame. The result is in the coordinates that h->tap() and
  // h->press() are given.
  Vec2 layoutOf(engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    Vec2 world = node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    return world - AdapterScreen::getInstance()->getExactPostion(Vec2(0, 0));
  }
  // A null node fails the test here, but the ASSERT returns only from this helper, so the caller's
  // next lines still run.
  void tapNode(engine::Node* node) {
    ASSERT_TRUE(node);
    Vec2 p = layoutOf(node);
    h->tap(p.x, p.y);
  }
  // Null when no child has the tag. Tests rely on that to show that the eat-again button is
  // absent.
  engine::Node* button(int tag) { return eat->getBtnLayer()->getChildByTag(tag); }
  // The upper picture's node carries tag 7. The cast gives null both for a missing child and for
  // one of another type, so tests assert on the result before using it.
  MyScribbleTouchNode* upper() {
    return dynamic_cast<MyScribbleTouchNode*>(eat->getScribbleLayer()->getChildByTag(7));
  }
  // Screen colour at a layout point.
  Color4B screenAt(const engine::Image& frame, Vec2 layout) {
    // Three steps lead from layout to pixel: shift to screen units, scale by captured width over
    // window width, and flip y, because the captured frame counts its rows from the top.
    Vec2 d = AdapterScreen::getInstance()->getExactPostion(layout);
    float scale = frame.getWidth() / Director::getInstance()->getWinSize().width;
    return h->pixelAt(frame, int(d.x * scale), int(frame.getHeight() - d.y * scale));
  }
  // Reads the canvas back from the GPU and counts what is still there; equal to getTotalPixels()
  // means untouched. EXPECT is used because ASSERT cannot return from a function with a result.
  int leftOnCanvas(MyScribbleTouchNode* node) {
    engine::Image image;
    EXPECT_TRUE(node->getCanvas()->readInto(image));
    return MyScribbleTouchNode::calcute(&image);
  }
  // Counts matching playEffect calls since the last clear. The sound is looked for as a part of
  // the recorded path, and the loop flag must match as text, so a looping drink sound is not found
  // without loop = true.
  int played(const std::string& sound, bool loop = false) {
    const auto& calls = h->audio().calls();
    return int(std::count_if(calls.begin(), calls.end(), [&](const engine::AudioCall& c) {
      return c.name == "playEffect" && c.args.size() > 1 &&
             c.args[0].find(sound) != std::string::npos && c.args[1] == (loop ? "true" : "false");
    }));
  }
  int stopped() {
    const auto& calls = h->audio().calls();
    return int(std::count_if(calls.begin(), calls.end(),
                             [](const engine::AudioCall& c) { return c.name == "stopEffect"; }));
  }
  // Six by six taps, 40 units apart and including the edges: x 220, 260 up to 420 and y 380, 420
  // up to 580. The bites overlap, so no strip is left between them.
  void eatItAll() {
    for (float y = kBottom; y <= kTopEdge; y += 40)
      for (float x = kLeft; x <= kRight; x += 40) h->tap(x, y);
  }
  // Emptying a full cup takes four seconds, in which the drink sinks 320 units, or 80 a second.
  // Tests hold for 4.1 to be past the end. The step after the release lets the game handle the
  // lifted finger.
  void holdCup(float seconds) {
    Vec2 p = layoutOf(eat->getDrinkBtn());
    h->press(p.x, p.y);
    h->wait(seconds);
    h->release();
    h->step(1);
  }
  Dialog* dialog() { return h->find<Dialog>(); }
  // Compares texture pointers, not pixels. This works because the texture cache hands back the
  // same texture for a name it has already loaded.
  bool showsPicture(engine::Sprite* sprite, const char* name) {
    return sprite && sprite->getTexture() == engine::TextureCache::getInstance()->addImage(name);
  }
};

}  // namespace

// The meal's pictures in memory go when its screen leaves; a newer
// sandwich's, handed off while an older eat screen still stands, stay.
TEST_F(EatScreen, LeavingLetsGoOfItsHandOffButNotOfANewerOne) {
  // The eat screen entered here is the older one that still stands during the first hand-over
  // below.
  open();
  SandwichHandOff* handOff = SandwichHandOff::getInstance();
  auto handOver = [&] {
    handOff->start();
    for (const char* name : {"plattery.png", "plattery_h.png"})
      handOff->add(name, [] {
        engine::RenderTexture* canvas = engine::RenderTexture::create(64, 48);
        if (canvas) canvas->clear(0.8f, 0.5f, 0.2f, 1);
        return canvas;
      });
    // Each round does one step of the hand-off, draws a frame and drains the storage worker. The
    // limit of 12 keeps a hand-off that never finishes from hanging the test; the check after the
    // loop then reports it.
    for (int i = 0; i < 12 && !handOff->done(); ++i) {
      handOff->step();  // as the decoration screen does every frame
      h->step(1);
      FavoriteStorageWorker::getInstance()->finishAll();
    }
    ASSERT_NE(handOff->picture("plattery.png"), nullptr);
  };
  // Takes a pointer to a member function so that one helper serves both screens, and waits until
  // the old scene has been left, since its leaving is what drops the pictures.
  auto enter = [&](void (SceneManager::*screen)()) {
    (SceneManager::getInstance()->*screen)();
    h->wait(1.6f);
  };
  handOver();
  enter(&SceneManager::enterEatScene);
  ASSERT_NE(h->find<EatLayer>(), nullptr);
  EXPECT_NE(handOff->picture("plattery.png"), nullptr) << "held while the meal is eaten";
  enter(&SceneManager::enterHomeScene);
  EXPECT_EQ(handOff->picture("plattery.png"), nullptr);
  EXPECT_EQ(handOff->picture("plattery_h.png"), nullptr);

  // Now the order is turned round: the eat screen is entered first and the new pictures arrive
  // while it stands, so they do not belong to it.
  enter(&SceneManager::enterEatScene);
  handOver();
  enter(&SceneManager::enterHomeScene);
  EXPECT_NE(handOff->picture("plattery.png"), nullptr) << "the newer sandwich stays";
  // The pictures that were rightly kept are dropped by hand, as no eat screen is left to do it.
  handOff->clear();
}

// A tap well inside the sandwich bites from the edge nearest the finger, as
// a child bites: from that edge towards the finger the screen shows the
// bitten-off part (the edge itself broken), the darker bitten face of both
// pictures, then whole sandwich up to the finger, which no hole reaches.
TEST_F(EatScreen, ATapBitesFromTheNearestEdgeLeavingADarkerRim) {
  sandwich = engine::Rect(60, 260, 520, 440);
  open();
  MyScribbleTouchNode* node = upper();
  ASSERT_TRUE(node);
  EXPECT_EQ(leftOnCanvas(node), node->getTotalPixels());
  struct Case {
    const char* edge;
    Vec2 finger, towards;  // towards: the direction of the nearest edge
  };
  const Case cases[] = {
      {"bottom", {320, 420}, {0, -1}},
      {"left", {170, 480}, {-1, 0}},
      {"top", {320, 600}, {0, 1}},
      {"right", {460, 480}, {1, 0}},
  };
  auto isHole = [](Color4B c) { return !gltest::near(c, kTop, 30) && !gltest::near(c, kDark, 30); };
  int bites = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    h->tap(c.finger.x, c.finger.y);
    EXPECT_EQ(played("eat.mp3"), ++bites);
    engine::Image frame = h->capture();
    // Walk from the finger to just inside the edge.
    std::vector<Color4B> seen;
    for (Vec2 p = c.finger; sandwich.containsPoint(p + c.towards * 3); p = p + c.towards * 2)
      seen.push_back(screenAt(frame, p));
    ASSERT_GT(seen.size(), 10u);
    EXPECT_TRUE(gltest::near(seen.front(), kTop, 3)) << "bitten under the finger";
    EXPECT_TRUE(isHole(seen.back())) << "the edge is whole: " << gltest::str(seen.back());
    auto firstOf = [&](auto pred) {
      return size_t(std::find_if(seen.begin(), seen.end(), pred) - seen.begin());
    };
    size_t rim = firstOf([](Color4B x) { return gltest::near(x, kDark, 3); });
    size_t hole = firstOf(isHole);
    EXPECT_LT(rim, hole) << "no darker rim between the sandwich and the bite";
    EXPECT_TRUE(std::all_of(seen.begin() + long(hole), seen.end(), isHole))
        << "the bite does not reach the edge";
  }
  h->screenshot("eat_bite");
  EXPECT_LT(leftOnCanvas(node), node->getTotalPixels());
}

TEST_F(EatScreen, ButtonsTakeTheirTouchesAndABiteBesideTheSandwichOnlySounds) {
  open();
  MyScribbleTouchNode* node = upper();
  // The buttons lie over the area that takes bites. A touch that fell through would be heard as an
  // eat sound, so a count of zero proves the button kept it.
  tapNode(button(EatLayer::kTagFavorite));
  EXPECT_EQ(played("eat.mp3"), 0);
  ASSERT_TRUE(dialog());
  tapNode(dialog()->getNegativeItem());
  h->wait(0.6f);
  EXPECT_FALSE(dialog());

  h->tap(100, 200);  // beside the sandwich
  EXPECT_EQ(played("eat.mp3"), 1);
  EXPECT_EQ(leftOnCanvas(node), node->getTotalPixels());
}

// The desktop window and the browser read SDL's events through one mapper.
// In a landscape frame the picture stands between two bands of backdrop:
// nothing of the game is there, so a press there is nothing, not even a
// bite's crunch; on the picture the mouse and a finger bite alike.
TEST_F(EatScreen, TheBackdropBesideALandscapePictureTakesNoBiteFromMouseOrFinger) {
  open(-1, 0, engine::Size(2048, 1536));
  shell::SdlView* view = h->driver().view();
  int w = 0, hgt = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(view->sdlWindow()), &w, &hgt);
  ASSERT_GT(w, hgt);
  engine::Rect picture = Director::getInstance()->getViewport();  // drawable pixels
  float drawableW = view->getDrawableSize().width;
  float pictureLeft = picture.origin.x / drawableW;  // as a share of the window
  ASSERT_GT(pictureLeft, 0.1f) << "no backdrop beside the picture";
  shell::EventMapper mapper(view);
  auto press = [&](bool finger, float shareX, float shareY) {
    for (Uint32 type : {finger ? Uint32(SDL_FINGERDOWN) : Uint32(SDL_MOUSEBUTTONDOWN),
                        finger ? Uint32(SDL_FINGERUP) : Uint32(SDL_MOUSEBUTTONUP)}) {
      SDL_Event e{};
      e.type = type;
      if (finger) {
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = shareX;
        e.tfinger.y = shareY;
      } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(shareX * w);
        e.button.y = int(shareY * hgt);
      }
      EXPECT_TRUE(mapper.handle(e));
      h->step(1);
    }
  };
  struct Case {
    const char* what;
    bool finger;
    float x, y;  // shares of the window
    int bites;
  };
  const Case cases[] = {
      {"mouse on the left backdrop", false, pictureLeft / 2, 0.5f, 0},
      {"finger on the right backdrop", true, 1 - pictureLeft / 2, 0.5f, 0},
      {"mouse on the sandwich", false, 0.5f, 0.5f, 1},
      {"finger on the sandwich", true, 0.5f, 0.52f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h->audio().clear();
    press(c.finger, c.x, c.y);
    EXPECT_EQ(played("eat.mp3"), c.bites);
  }
  EXPECT_LT(leftOnCanvas(upper()), upper()->getTotalPixels());
}

TEST_F(EatScreen, EatAgainWaitsForTheDrinkInEitherOrder) {
  struct Case {
    const char* name;
    int cup;
    bool drinkFirst;
  } cases[] = {{"no cup", -1, false}, {"eat then drink", 0, false}, {"drink then eat", 2, true}};
  // Each case boots its own game, and eating and drinking are done in the order the case names.
  // Without a cup, eating alone is enough.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.cup);
    if (c.drinkFirst) {
      holdCup(4.1f);
      EXPECT_TRUE(eat->isDrinkFinished());
      EXPECT_FALSE(button(EatLayer::kTagEatAgain));
    }
    eatItAll();
    // The eaten state is found by measuring the canvas from time to time, not at the last tap, so
    // the test waits before it asks.
    h->wait(2.6f);
    EXPECT_TRUE(eat->isEatFinished());
    if (c.cup != -1 && !c.drinkFirst) {
      EXPECT_FALSE(button(EatLayer::kTagEatAgain));
      holdCup(4.1f);
    }
    ASSERT_TRUE(button(EatLayer::kTagEatAgain));
    h->wait(0.9f);  // it drops to the layout centre
    EXPECT_LT(layoutOf(button(EatLayer::kTagEatAgain)).distance(Vec2(320, 480)), 1.0f);
    // Needed before the next open(): make_unique builds the new harness before the assignment
    // destroys the old one, and two games would exist at once.
    h.reset();
  }
}

// Eating is over at nine tenths eaten, not before and not only at the last
// crumb: a big sandwich bitten row by row, the share read from its canvas.
TEST_F(EatScreen, EatAgainComesOnceNineTenthsAreEaten) {
  sandwich = engine::Rect(60, 260, 520, 440);
  open();
  MyScribbleTouchNode* node = upper();
  ASSERT_TRUE(node);
  const float total = float(node->getTotalPixels());
  auto eaten = [&] { return 1.0f - float(leftOnCanvas(node)) / total; };
  std::vector<Vec2> bites;
  for (float y = sandwich.getMinY() + 30; y < sandwich.getMaxY(); y += 50)
    for (float x = sandwich.getMinX() + 30; x < sandwich.getMaxX(); x += 50)
      bites.push_back({x, y});
  size_t next = 0;
  auto biteUntil = [&](float share) {
    while (next < bites.size() && eaten() < share) {
      h->tap(bites[next].x, bites[next].y);
      ++next;
    }
    return eaten();
  };

  const float most = biteUntil(0.6f);
  ASSERT_GE(most, 0.6f);
  ASSERT_LT(most, 0.85f) << "a bite bigger than the test can use";
  h->wait(2.6f);
  EXPECT_FALSE(eat->isEatFinished()) << most << " eaten";
  EXPECT_FALSE(button(EatLayer::kTagEatAgain)) << most << " eaten";

  const float nearly = biteUntil(0.9f);
  ASSERT_GE(nearly, 0.9f);
  ASSERT_LT(nearly, 0.98f) << "a bite bigger than the test can use";
  h->wait(2.6f);
  EXPECT_TRUE(eat->isEatFinished()) << nearly << " eaten";
  EXPECT_TRUE(button(EatLayer::kTagEatAgain)) << nearly << " eaten";
}

TEST_F(EatScreen, DrinkSinksOnlyWhileHeld) {
  open(0);
  engine::Sprite* drink = eat->getDrink();
  ASSERT_TRUE(drink);
  float full = drink->getPositionY();
  holdCup(2.0f);
  float half = drink->getPositionY();
  h->screenshot("eat_drink_half");
  // Two of the four seconds give half of the 320 units. The margin of 6 allows for a few frames at
  // about 1.3 units each.
  EXPECT_NEAR(half, full - 160, 6);
  EXPECT_EQ(played("drink.mp3", true), 1);
  EXPECT_EQ(stopped(), 1);
  h->wait(1.0f);
  EXPECT_EQ(drink->getPositionY(), half);  // lifting the finger froze it
  EXPECT_FALSE(eat->isDrinkFinished());

  holdCup(2.1f);  // resumes from the same level
  // Together the holds last 4.1 seconds, more than the four needed, and the exact comparison shows
  // that the level stops at the bottom instead of overshooting.
  EXPECT_EQ(drink->getPositionY(), full - 320);
  EXPECT_TRUE(eat->isDrinkFinished());
  EXPECT_EQ(played("drink.mp3", true), 2);
  EXPECT_EQ(played("eat.mp3"), 0);  // holding the cup never bites
  holdCup(1.0f);                    // an empty cup takes no touch
  EXPECT_EQ(played("drink.mp3", true), 2);
}

// An emptied glass shows no liquid, for every kind of cup: the cup adds
// nothing of the drink's colour to the lower part, where the last of it was
// (against the table seen without the cup), and the drink itself is drawn
// nowhere.
TEST_F(EatScreen, AnEmptiedDrinkLeavesNothingInItsCup) {
  const int kTint = 10;  // rounding and the glass's own faint blue
  for (int cupType = 0; cupType < 5; ++cupType) {
    SCOPED_TRACE(cupType);
    int juice = 0;
    while (juice < 20 && DecorationLayer::cupTypeForDrink(juice) != cupType) ++juice;
    ASSERT_LT(juice, 20);
    h.reset();  // one game at a time
    open(cupType, 0, engine::Size(640, 960), juice);
    engine::Node* cup = eat->getDrink()->getParent()->getParent();
    const engine::Size size = cup->getContentSize() * cup->getScale();
    auto at = [&](float fx, float fy) {
      return layoutOf(cup) + Vec2(fx * size.width, fy * size.height);
    };
    holdCup(4.2f);
    ASSERT_TRUE(eat->isDrinkFinished());
    engine::Image drunk = h->capture();
    h->screenshot("eat_drink_empty_" + std::to_string(cupType));
    eat->getDrink()->setVisible(false);
    engine::Image withoutDrink = h->capture();
    cup->getParent()->setVisible(false);
    engine::Image table = h->capture();
    // Through the empty glass the table shows, paler; a coloured band or the
    // last of the drink would make it more colourful instead.
    auto chroma = [](const Color4B& c) {
      return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
    };
    int coloured = 0;
    for (float fy = -0.4f; fy <= -0.15f; fy += 0.01f)
      for (float fx = -0.2f; fx <= 0.25f; fx += 0.02f)
        coloured +=
            chroma(screenAt(drunk, at(fx, fy))) > chroma(screenAt(table, at(fx, fy))) + kTint;
    EXPECT_EQ(coloured, 0) << "something coloured is left in cup " << cupType << " (drink " << juice
                           << ")";
    int differing = 0;
    for (int y = 0; y < drunk.getHeight(); ++y)
      for (int x = 0; x < drunk.getWidth(); ++x)
        differing += !gltest::near(h->pixelAt(drunk, x, y), h->pixelAt(withoutDrink, x, y), 2);
    EXPECT_EQ(differing, 0) << "drink " << juice << " is still drawn";
  }
}

// A tap drinks a sip (a fifth of the cup): a child who taps empties it too.
TEST_F(EatScreen, EachTapOnTheCupDrinksASip) {
  open(0);
  engine::Sprite* drink = eat->getDrink();
  ASSERT_TRUE(drink);
  float full = drink->getPositionY();
  Vec2 cup = layoutOf(eat->getDrinkBtn());
  h->tap(cup.x, cup.y);
  h->wait(0.5f);
  EXPECT_EQ(stopped(), 0) << "the sip stopped with the finger";
  h->wait(0.5f);
  float sip = full - drink->getPositionY();
  EXPECT_NEAR(sip, 320 * EatLayer::kSipSeconds / 4, 6);
  EXPECT_EQ(stopped(), 1);
  h->wait(1.0f);
  EXPECT_EQ(full - drink->getPositionY(), sip) << "it drank on after the sip";
  int taps = 1;
  while (!eat->isDrinkFinished() && taps < 10) {
    h->tap(cup.x, cup.y);
    h->wait(1.0f);
    ++taps;
  }
  EXPECT_TRUE(eat->isDrinkFinished());
  EXPECT_EQ(taps, 5);
}

TEST_F(EatScreen, EatAgainRestoresAWholeSandwichAndAFullDrink) {
  open(0);
  float full = eat->getDrink()->getPositionY();
  eatItAll();
  holdCup(4.1f);
  h->wait(2.6f);
  ASSERT_TRUE(button(EatLayer::kTagEatAgain));
  h->wait(0.9f);
  tapNode(button(EatLayer::kTagEatAgain));
  EXPECT_FALSE(eat->isEatFinished());
  EXPECT_FALSE(eat->isDrinkFinished());
  EXPECT_FALSE(eat->isDrinkStarted());
  // Two children again, one for each picture: the eaten nodes were replaced, not covered by new
  // ones.
  EXPECT_EQ(eat->getScribbleLayer()->getChildrenCount(), 2u);
  ASSERT_TRUE(upper());
  EXPECT_EQ(leftOnCanvas(upper()), upper()->getTotalPixels());
  EXPECT_EQ(eat->getDrink()->getPositionY(), full);
  h->wait(0.7f);
  EXPECT_FALSE(button(EatLayer::kTagEatAgain));  // gone with its drop

  h->wait(2.6f);  // measured again, from nothing eaten
  EXPECT_FALSE(eat->isEatFinished());
  // This second takes 80 of the 320 units, so 240 are left and the hold of 3.2 seconds further
  // down is enough to empty the cup.
  holdCup(1.0f);
  EXPECT_LT(eat->getDrink()->getPositionY(), full);
  // The new sandwich is measured like the first: eaten up, it is noticed.
  eatItAll();
  h->wait(2.6f);
  EXPECT_TRUE(eat->isEatFinished());
  EXPECT_FALSE(button(EatLayer::kTagEatAgain)) << "the drink is not empty yet";
  holdCup(3.2f);
  EXPECT_TRUE(button(EatLayer::kTagEatAgain));
}

TEST_F(EatScreen, BackReturnsToTheSameScreenBelow) {
  open();
  // This point is 20 units left of the square. The tap starts the eat sound, so that the check of
  // the sound flag below has something to prove.
  h->tap(200, 480);
  tapNode(button(EatLayer::kTagBack));
  h->step(2);
  EXPECT_EQ(h->runningScene(), below);
  EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
  EXPECT_FALSE(g_bEatSoundPlaying);
  EXPECT_EQ(g_iBreadIndex, 0);  // the sandwich is still being made
}

TEST_F(EatScreen, HomeYesDiscardsBothScreensAndResetsThePlayState) {
  open(1);
  tapNode(button(EatLayer::kTagHome));
  ASSERT_TRUE(dialog());
  EXPECT_TRUE(showsPicture(dialog()->getContentSprite(), "dialog/text_4.png"));
  tapNode(dialog()->getPositiveItem());
  // The first part lets the dialog shrink away, the second lets the change of scene finish.
  h->wait(0.6f + 1.1f);
  EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
  // Only the address is compared; the scene has left the stack and may already be destroyed.
  EXPECT_NE(h->runningScene(), below);
  EXPECT_FALSE(h->find<EatLayer>());
  EXPECT_EQ(g_iBreadIndex, -1);
  EXPECT_EQ(g_iCupType, -1);
  EXPECT_EQ(g_fDrinkX, 0.0f);
}

TEST_F(EatScreen, AlbumCopyHasTheVisibleSize) {
  open();
  tapNode(button(EatLayer::kTagAlbum));
  ASSERT_TRUE(game_test::answerGate(*h));
  std::vector<std::string> files = filesIn(h->storage() + "Pictures/Plattery/", ".jpg");
  ASSERT_EQ(files.size(), 1u);
  engine::Image copy;
  ASSERT_TRUE(copy.initWithImageFile(files[0]));
  engine::Size visible = Director::getInstance()->getVisibleSize();
  EXPECT_EQ(copy.getWidth(), int(visible.width));
  EXPECT_EQ(copy.getHeight(), int(visible.height));
  ASSERT_TRUE(dialog());
  ASSERT_TRUE(dialog()->getContentLabel());
  // Splits the path at its last slash, as the notice names folder and file separately; the + 1
  // further down skips the slash itself.
  const std::string dir = files[0].substr(0, files[0].rfind('/'));
  EXPECT_EQ(dialog()->getContentLabel()->getString(), "The picture is saved in the folder\n" + dir +
                                                          "\nas " + files[0].substr(dir.size() + 1))
      << "the grown-up is told where it went";
  // The lock layer stays under the notice and has to go with it, or the screen would take no more
  // touches.
  EXPECT_TRUE(eat->getLockScreenLayer());
  tapNode(dialog()->getNegativeItem());
  h->wait(0.6f);
  EXPECT_FALSE(eat->getLockScreenLayer());
}

TEST_F(EatScreen, EmailWritesThePictureAndAMessage) {
  open();
  tapNode(button(EatLayer::kTagEmail));
  ASSERT_TRUE(game_test::answerGate(*h));
  EXPECT_TRUE(eat->getLockScreenLayer()) << "locked while the platform takes the e-mail";
  FavoriteStorageWorker::getInstance()->finishAll();  // where it tried the mail program
  engine::Image picture;
  ASSERT_TRUE(picture.initWithImageFile(h->storage() + "Pictures/Plattery/Plattery.png"));
  engine::Size visible = Director::getInstance()->getVisibleSize();
  EXPECT_EQ(picture.getWidth(), int(visible.width));
  EXPECT_EQ(picture.getHeight(), int(visible.height));
  Vec2 centre = AdapterScreen::getInstance()->getExactPostion(Vec2(320, 480));
  EXPECT_TRUE(gltest::near(gltest::pixelAt(picture, int(centre.x), int(visible.height - centre.y)),
                           kTop, 3));
  std::vector<std::string> mails = filesIn(h->storage() + "Pictures/Plattery/", ".eml");
  ASSERT_EQ(mails.size(), 1u) << "no mail program here: the message is a file";
  ASSERT_TRUE(dialog());
  ASSERT_TRUE(dialog()->getContentLabel());
  const std::string dir = mails[0].substr(0, mails[0].rfind('/'));
  EXPECT_EQ(dialog()->getContentLabel()->getString(),
            "The e-mail is saved in the folder\n" + dir + "\nas " + mails[0].substr(dir.size() + 1))
      << "the notice says where the e-mail is";
  EXPECT_TRUE(eat->getLockScreenLayer());
  tapNode(dialog()->getNegativeItem());
  h->wait(0.6f);
  EXPECT_FALSE(eat->getLockScreenLayer());
}

TEST_F(EatScreen, EmailWithoutStoragePathSendsNothingAndSaysSo) {
  open();
  ASSERT_TRUE(engine::FileUtils::writeStringToFile("x", h->storage() + "blocker"));
  DesktopSystemFunction::setPicturesDirectory(h->storage() + "blocker/Pictures");
  gltest::LogCapture log;
  tapNode(button(EatLayer::kTagEmail));
  ASSERT_TRUE(game_test::answerGate(*h));
  EXPECT_TRUE(log.contains("nothing sent"));
  EXPECT_FALSE(engine::FileUtils::isRegularFile("/Plattery.png"));
  ASSERT_TRUE(dialog());
  EXPECT_TRUE(showsPicture(dialog()->getContentSprite(), "dialog/text_10.png"));
  tapNode(dialog()->getNegativeItem());
  h->wait(0.6f);
  EXPECT_FALSE(eat->getLockScreenLayer());
}

// A storage that takes no more files: what the child asked to keep or send
// says it could not be saved, and closing the notice lets the child go on.
TEST_F(EatScreen, AFullStorageSaysNotSavedForEachWayOfKeeping) {
  open();
  testing_support::FileSizeLimit full(512);
  ASSERT_TRUE(full.ok);
  for (int tag : {EatLayer::kTagFavorite, EatLayer::kTagAlbum, EatLayer::kTagEmail}) {
    SCOPED_TRACE(tag);
    tapNode(button(tag));
    if (tag == EatLayer::kTagFavorite)
      tapNode(dialog()->getPositiveItem());
    else
      ASSERT_TRUE(game_test::answerGate(*h));
    h->wait(0.1f);
    FavoriteStorageWorker::getInstance()->finishAll();
    h->wait(0.6f);
    ASSERT_TRUE(dialog());
    EXPECT_TRUE(showsPicture(dialog()->getContentSprite(), "dialog/text_10.png"));
    tapNode(dialog()->getNegativeItem());
    h->wait(0.6f);
    EXPECT_FALSE(dialog());
    EXPECT_FALSE(eat->getLockScreenLayer());
  }
}

TEST_F(EatScreen, FavouriteIsTheLayoutAreaOnATallPhone) {
  open(0);
  tapNode(button(EatLayer::kTagFavorite));
  ASSERT_TRUE(dialog());
  EXPECT_TRUE(showsPicture(dialog()->getContentSprite(), "dialog/text_6.png"));
  tapNode(dialog()->getPositiveItem());
  FavoriteStorageWorker::getInstance()->finishAll();
  h->wait(0.6f);
  std::vector<std::string> pictures, thumbs;
  FavoriteManager::getInstance()->obtainFavoritePaths(pictures, thumbs, "plattery");
  ASSERT_EQ(pictures.size(), 1u);
  engine::Image fav;
  ASSERT_TRUE(fav.initWithImageFile(pictures[0]));
  // The favourite keeps the fixed layout area of 640 x 960, unlike the album and e-mail pictures,
  // which have the size of the visible screen.
  EXPECT_EQ(fav.getWidth(), 640);
  EXPECT_EQ(fav.getHeight(), 960);
  EXPECT_TRUE(gltest::near(gltest::pixelAt(fav, 320, 960 - 480), kTop, 3));
  // Five pixels inside the square's upper left corner, at column 225 and row 960 - 580 + 5 = 385.
  // The next check looks five pixels outside it, at (215, 375); together they pin down both
  // position and scale.
  EXPECT_TRUE(gltest::near(gltest::pixelAt(fav, int(kLeft) + 5, 960 - int(kTopEdge) + 5), kTop, 3));
  EXPECT_FALSE(
      gltest::near(gltest::pixelAt(fav, int(kLeft) - 5, 960 - int(kTopEdge) - 5), kTop, 30));
  ASSERT_TRUE(dialog());
  EXPECT_TRUE(showsPicture(dialog()->getContentSprite(), "dialog/text_8.png"));
  // The scene is back in place after the off-screen picture.
  EXPECT_EQ(eat->getScribbleLayer()->getPosition(), Vec2(0, 0));
}

// The largest frame the game opens (4096 a side) keeps the favourite at the
// size the gallery takes, and the gallery shows it.
TEST_F(EatScreen, AFavouriteKeptOnTheLargestFrameShowsInTheGallery) {
  open(0, 0, engine::Size(4096, 4096));
  tapNode(button(EatLayer::kTagFavorite));
  ASSERT_TRUE(dialog());
  tapNode(dialog()->getPositiveItem());
  FavoriteStorageWorker::getInstance()->finishAll();
  h->wait(0.6f);
  ASSERT_TRUE(dialog());
  EXPECT_TRUE(showsPicture(dialog()->getContentSprite(), "dialog/text_8.png"));
  SceneManager::getInstance()->enterFavScene();
  h->wait(game_test::kFadeSeconds + 2.0f / 60);
  FavoriteLayer* gallery = game_test::screen<FavoriteLayer>(*h);
  ASSERT_TRUE(gallery);
  ASSERT_EQ(gallery->getThumbPaths().size(), 1u);
  std::vector<engine::MenuItem*> items = gallery->getGridView()->getMenuItemsVector();
  ASSERT_EQ(items.size(), 1u);
  const std::vector<engine::Sprite*> shown = game_test::findAllIn<engine::Sprite>(items[0]);
  ASSERT_EQ(shown.size(), 2u);  // the frame and the thumbnail in it
  for (engine::Sprite* s : shown) EXPECT_TRUE(s->getTexture()) << "decoded and shown";
}

TEST_F(EatScreen, FailedFavouriteSaveSaysSo) {
  open();
  // A file where the collection's directory belongs: nothing can be written.
  ASSERT_TRUE(engine::FileUtils::writeStringToFile("x", h->storage() + "plattery"));
  tapNode(button(EatLayer::kTagFavorite));
  tapNode(dialog()->getPositiveItem());
  FavoriteStorageWorker::getInstance()->finishAll();
  h->wait(0.6f);
  ASSERT_TRUE(dialog());
  // A different picture from the text_8.png of a successful save, so the two outcomes cannot be
  // confused.
  EXPECT_TRUE(showsPicture(dialog()->getContentSprite(), "dialog/text_10.png"));
}

TEST_F(EatScreen, WithoutBreadThereIsNothingToEat) {
  open(0, -1);
  // The pictures are on disk here as in the other tests and a cup is chosen too, so it is the
  // bread index alone that leaves the screen empty.
  EXPECT_EQ(eat->getScribbleLayer()->getChildrenCount(), 0u);
  EXPECT_FALSE(eat->getDrink());
  EXPECT_TRUE(button(EatLayer::kTagBack) && button(EatLayer::kTagHome));
  h->tap(320, 480);
  EXPECT_EQ(played("eat.mp3"), 0);
}

// Without the grown-up's answer nothing leaves the game: a wrong answer or
// the back arrow writes nothing and starts nothing; the right one goes on.
TEST_F(EatScreen, EmailAndAlbumWaitForTheGrownUpsAnswer) {
  open();
  const std::string album = h->storage() + "Pictures/Plattery/";
  auto written = [&] {
    return filesIn(album, ".jpg").size() + filesIn(album, ".eml").size() +
           filesIn(album, ".png").size();
  };
  for (int tag : {EatLayer::kTagEmail, EatLayer::kTagAlbum}) {
    tapNode(button(tag));
    GrownUpsGate* gate = h->find<GrownUpsGate>();
    ASSERT_TRUE(gate) << tag;
    const std::vector<int> first = gate->getQuestion();
    ASSERT_TRUE(game_test::answerGate(*h, false));
    EXPECT_EQ(h->find<GrownUpsGate>(), gate) << "a wrong answer keeps the gate";
    EXPECT_TRUE(gate->getEntered().empty());
    h->tap(320, 480);  // beside the keypad: nothing, not even a bite
    EXPECT_EQ(written(), 0u) << tag;
    EXPECT_FALSE(dialog());
    tapNode(gate->getBackButton());
    EXPECT_FALSE(h->find<GrownUpsGate>()) << "the back arrow leaves the gate";
    EXPECT_EQ(written(), 0u) << tag;
    EXPECT_FALSE(eat->getLockScreenLayer());
    EXPECT_EQ(played("eat.mp3"), 0) << "the gate took every touch";
    (void)first;
  }
  h->wait(GrownUpsGate::lockoutLeft());  // the second wrong answer closed the keypad
  tapNode(button(EatLayer::kTagAlbum));
  ASSERT_TRUE(game_test::answerGate(*h, true));
  EXPECT_FALSE(h->find<GrownUpsGate>());
  EXPECT_EQ(filesIn(album, ".jpg").size(), 1u) << "the right answer goes on";
}

// ---- the guest behind the plate

namespace {

Vec2 guestHead(EatLayer* eat) {
  return eat->getGuest()->getHeadInWorld() -
         AdapterScreen::getInstance()->getExactPostion(Vec2(0, 0));
}

}  // namespace

// Every bite is shared, the drink too, and an empty plate is cheered before
// eat again has come down; the sandwich and the cup still get their touches.
TEST_F(EatScreen, TheGuestSharesTheMealAndCheersTheEmptyPlateBeforeEatAgain) {
  open(0);
  Guest* guest = eat->getGuest();
  ASSERT_TRUE(guest);
  EXPECT_EQ(guest->getPose(), "lean") << "it leans in as the meal comes";
  h->wait(1.3f);
  EXPECT_EQ(guest->getPose(), "idle");
  const int whole = leftOnCanvas(upper());
  h->tap(320, 480);
  EXPECT_EQ(guest->getPose(), "chomp");
  EXPECT_EQ(played("guest_munch.mp3"), 1);
  EXPECT_EQ(played("eat.mp3"), 1);
  EXPECT_LT(leftOnCanvas(upper()), whole) << "the bite is the child's";
  h->wait(1.2f);
  EXPECT_EQ(guest->getPose(), "idle") << "back to watching";

  Vec2 cup = layoutOf(eat->getDrinkBtn());
  h->press(cup.x, cup.y);
  h->step(2);
  EXPECT_EQ(guest->getPose(), "slurp");
  EXPECT_EQ(played("guest_slurp.mp3"), 1);
  EXPECT_EQ(played("drink.mp3", true), 1) << "the cup still drinks";
  h->wait(4.2f);
  h->release();
  ASSERT_TRUE(eat->isDrinkFinished());

  eatItAll();
  for (int i = 0; i < 200 && !button(EatLayer::kTagEatAgain); ++i) h->step(1);
  engine::Node* again = button(EatLayer::kTagEatAgain);
  ASSERT_TRUE(again);
  EXPECT_EQ(guest->getPose(), "cheer");
  EXPECT_GE(played("guest_yay.mp3"), 1);
  const float restY = AdapterScreen::getInstance()->getExactPostion(Vec2(320, 480)).y;
  EXPECT_GT(again->getPositionY(), restY + 100) << "eat again is still on its way";
  h->wait(1.3f);
  EXPECT_EQ(guest->getPose(), "pat") << "a pat on its full tummy";
  h->screenshot("guest-eat-cheer");
}

// A tap on the guest's head makes it giggle; it takes nothing from the
// meal: the same tap still reaches the sandwich, as every touch no button
// takes does. With the sound switched off it stays silent, but still plays.
TEST_F(EatScreen, ATapOnTheGuestGigglesAndTheSoundSwitchSilencesIt) {
  for (bool soundOn : {true, false}) {
    h.reset();  // one game at a time
    open();
    SoundPlayer::getInstance()->setSoundOn(soundOn);
    h->audio().clear();
    Vec2 head = guestHead(eat);
    h->tap(head.x, head.y);
    EXPECT_EQ(eat->getGuest()->getPose(), "giggle") << soundOn;
    EXPECT_EQ(played("guest_giggle.mp3"), soundOn ? 1 : 0);
    EXPECT_EQ(played("eat.mp3"), soundOn ? 1 : 0) << "the sandwich heard the tap";
    h->wait(1.0f);
    h->tap(320, 480);
    EXPECT_EQ(eat->getGuest()->getPose(), "chomp");
    EXPECT_EQ(played("guest_munch.mp3"), soundOn ? 1 : 0);
    SoundPlayer::getInstance()->setSoundOn(true);
  }
}
