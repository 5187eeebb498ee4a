// Buttons on screen: pictures from files, touch events through the real
// input path, touch and enabled switches, colour.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Image.h"
#include "engine/ui/Button.h"
#include "support/gl_context.h"

using namespace engine;
using testing_support::Harness;
using Type = Widget::TouchEventType;

namespace {

// Drives a real button inside a booted harness and checks both what its listener hears and what
// colour reaches the screen. Each test writes flat coloured pictures to a temporary folder, builds
// a button from them, sends presses, moves and releases through the harness, then compares the
// recorded events or the pixel at the button's centre. One colour per state makes a single pixel
// enough to tell which picture is shown.
void writePicture(const std::string& path, int w, int h, Color4B c) {
  Image image;
  ASSERT_TRUE(image.initWithSize(w, h));
  for (int i = 0; i < w * h; ++i) {
    uint8_t* p = image.getData() + i * 4;
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  }
  ASSERT_TRUE(image.saveToFile(path, false));
}

const Color4B kWhite(255, 255, 255, 255), kRed(255, 0, 0, 255), kGrey(90, 90, 90, 255);

}  // namespace

// Every test gets its own harness and folder. Frame and design size are both 640 × 960, so touch
// points and pixels share one scale. The button's listener appends to events_, which a test clears
// before it checks a new stretch of input.
class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<Harness>(Size(640, 960));
    ASSERT_TRUE(harness_->booted());
    Director::getInstance()->setDesignResolutionSize(640, 960, ResolutionPolicy::SHOW_ALL);
    dir_ = Harness::makeTempDir("plattery-button");
    writePicture(dir_ + "normal.png", 80, 40, kWhite);
    writePicture(dir_ + "pressed.png", 80, 40, kRed);
    writePicture(dir_ + "disabled.png", 80, 40, kGrey);
    scene_ = Scene::create();
    Director::getInstance()->runWithScene(scene_);
    harness_->step();
  }
  void TearDown() override {
    // The engine goes down before the folder its pictures came from. scene_ is a bare pointer and
    // must not be used after this.
    harness_.reset();
    Harness::removeTree(dir_);
  }

  // A button with its top-right corner at (600, 900): it covers x 520..600, y 860..900.
  Button* addButton(const std::string& pressed = "pressed.png",
                    const std::string& disabled = "disabled.png") {
    // An empty name is passed on as empty; joined to dir_ it would name the folder instead of no
    // picture.
    Button* b = Button::create(dir_ + "normal.png", pressed.empty() ? "" : dir_ + pressed,
                               disabled.empty() ? "" : dir_ + disabled);
    b->setAnchorPoint(Vec2(1, 1));
    b->setPosition(600, 900);
    b->addTouchEventListener([this](Ref* sender, Type t) {
      EXPECT_NE(sender, nullptr);
      events_.push_back(t);
    });
    scene_->addChild(b);
    return b;
  }
  // Frame pixel at the centre of the button (design = frame at 640 × 960).
  Color4B centrePixel() {
    Image shot = harness_->capture();
    // The middle of 520..600 is 560 and of 860..900 is 880. Picture rows count from the top,
    // design y from the bottom, hence row 960 - 880 = 80.
    return harness_->pixelAt(shot, 560, 960 - 880);
  }

  std::unique_ptr<Harness> harness_;
  std::string dir_;
  Scene* scene_ = nullptr;
  std::vector<Type> events_;
};

TEST_F(ButtonTest, EndedOnlyForAReleaseInsideTheBox) {
  addButton();
  struct Case {
    const char* name;
    std::vector<Vec2> path;  // press, moves..., release at the last point
    std::vector<Type> expected;
  };
  // With the box at x 520..600, the points at 610 and 500 are outside. Leaving the box does not
  // end the touch: moves are still reported, and the release point alone decides between ENDED and
  // CANCELED. A press that starts outside is not taken at all.
  const Case cases[] = {
      {"tap inside", {{590, 890}}, {Type::BEGAN, Type::ENDED}},
      {"dragged off", {{590, 890}, {610, 890}}, {Type::BEGAN, Type::MOVED, Type::CANCELED}},
      {"off and back",
       {{525, 865}, {500, 865}, {530, 870}},
       {Type::BEGAN, Type::MOVED, Type::MOVED, Type::ENDED}},
      {"pressed outside", {{610, 890}}, {}},
  };
  for (const Case& c : cases) {
    events_.clear();
    harness_->press(c.path[0].x, c.path[0].y);
    // Starts at 1 because point 0 was the press; each path needs at least one point.
    for (size_t i = 1; i < c.path.size(); ++i) harness_->move(c.path[i].x, c.path[i].y);
    harness_->release();
    harness_->step();
    EXPECT_EQ(events_, c.expected) << c.name;
  }
}

TEST_F(ButtonTest, PressedAndDisabledPicturesShowOnScreen) {
  Button* b = addButton();
  harness_->step();
  EXPECT_TRUE(gltest::near(centrePixel(), kWhite, 2)) << gltest::str(centrePixel());
  harness_->press(560, 880);
  harness_->step();
  EXPECT_TRUE(gltest::near(centrePixel(), kRed, 2)) << gltest::str(centrePixel());
  harness_->move(400, 880);  // off the button: back to normal until the release
  harness_->step();
  EXPECT_TRUE(gltest::near(centrePixel(), kWhite, 2)) << gltest::str(centrePixel());
  // Ends the first touch, so the tap on the disabled button below starts a new one.
  harness_->release();

  b->setEnabled(false);
  harness_->step();
  EXPECT_TRUE(gltest::near(centrePixel(), kGrey, 2)) << gltest::str(centrePixel());
  events_.clear();
  harness_->tap(560, 880);
  EXPECT_TRUE(events_.empty()) << "a disabled button hears nothing";
}

TEST_F(ButtonTest, EmptyOrMissingPicturesFallBackToTheNormalOne) {
  // Must exist before the button is made, since the missing picture is logged while the button
  // loads it.
  gltest::LogCapture logs;
  Button* b = addButton("", "missing.png");
  EXPECT_TRUE(logs.contains("missing.png"));
  EXPECT_EQ(b->getContentSize(), Size(80, 40));
  harness_->press(560, 880);
  harness_->step();
  EXPECT_TRUE(gltest::near(centrePixel(), kWhite, 2)) << gltest::str(centrePixel());
  harness_->release();
  b->setEnabled(false);
  EXPECT_TRUE(gltest::near(centrePixel(), kWhite, 2)) << gltest::str(centrePixel());
  EXPECT_EQ(events_, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
}

TEST_F(ButtonTest, TouchOffOrHiddenLetsTouchesThroughUntilSwitchedBack) {
  Button* b = addButton();
  // A press disables touches from inside the callback, as a one-shot button does.
  b->addTouchEventListener([&](Ref*, Type t) {
    // Each event is recorded once because this listener replaced the one addButton set; with both
    // in place a tap would give four entries.
    events_.push_back(t);
    if (t == Type::ENDED) b->setTouchEnabled(false);
  });
  harness_->tap(560, 880);
  // The first tap's ENDED switched touch off, so this one adds nothing.
  harness_->tap(560, 880);
  EXPECT_EQ(events_, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
  EXPECT_FALSE(b->isTouchEnabled());

  // Touch is back on before the button is hidden, so only the hiding can explain the silence.
  b->setTouchEnabled(true);
  b->setVisible(false);
  events_.clear();
  harness_->tap(560, 880);
  EXPECT_TRUE(events_.empty());
  b->setVisible(true);
  harness_->tap(560, 880);
  EXPECT_EQ(events_, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
}

TEST_F(ButtonTest, ColourTintsItsPictures) {
  Button* b = addButton();
  // The normal picture is white, so tinting it gives the tint colour itself on screen.
  b->setColor(Color3B(128, 64, 255));
  harness_->step();
  EXPECT_TRUE(gltest::near(centrePixel(), Color4B(128, 64, 255, 255), 2))
      << gltest::str(centrePixel());
  EXPECT_EQ(b->getColor(), Color3B(128, 64, 255));
}
