// The desktop game in a real window under a virtual X server at a phone's
// frame size, driven by synthetic mouse and key events from outside the
// process and checked through pictures of the window, as a person meets it:
// loading, home, the play button into the choose-bread screen, and back
// home through the back key's question.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdlib>
#include <functional>
#include <thread>

#include "Harness.h"
#include "XSession.h"
#include "engine/platform/Image.h"

namespace {
constexpr int kFrameW = 1080, kFrameH = 1920;
// The design area is 640 wide at this frame; 960 layout units sit centred.
constexpr float kScale = kFrameW / 640.0f;
constexpr float kDesignH = kFrameH / kScale;
constexpr float kOffsetY = (kDesignH - 960) / 2;

engine::Size pictureSize(const char* relative) {
  engine::Image img;
  std::string path = std::string(PLATTERY_SOURCE_DIR) + "/resources/" + relative;
  if (!img.initWithImageFile(path)) return {};
  return {float(img.getWidth()), float(img.getHeight())};
}

// Window pixel of a design point (y up from the bottom).
void toWindow(float x, float y, int& wx, int& wy) {
  wx = int(std::lround(x * kScale));
  wy = int(std::lround((kDesignH - y) * kScale));
}

// Mean colour over a coarse grid: enough to tell screens and dimming apart.
struct Look {
  double r = 0, g = 0, b = 0;
  double luminance() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
  double distance(const Look& o) const {
    return std::fabs(r - o.r) + std::fabs(g - o.g) + std::fabs(b - o.b);
  }
};

Look look(XSession& x) {
  Look l;
  engine::Image image;
  if (!x.capture(image)) return l;
  int n = 0;
  for (int y = 40; y < image.getHeight(); y += 80) {
    for (int xx = 40; xx < image.getWidth(); xx += 80) {
      const uint8_t* p = image.getData() + (size_t(y) * image.getWidth() + xx) * 4;
      l.r += p[0];
      l.g += p[1];
      l.b += p[2];
      ++n;
    }
  }
  if (n == 0) return l;
  l.r /= n;
  l.g /= n;
  l.b /= n;
  return l;
}

// Real time passes in the game's own frame loop; poll instead of guessing.
bool waitFor(const std::function<bool()>& done, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  return done();
}

void shot(XSession& x, const std::string& name) {
  const char* dir = std::getenv("PLATTERY_TEST_SHOTS");
  if (dir && *dir) x.savePng(std::string(dir) + "/window-" + name + ".png");
}
}  // namespace

TEST(RealWindow, HomeThenChooseBreadThenBackHomeThroughTheQuestion) {
  XSession x;
  ASSERT_TRUE(x.startServer(1400, 2400)) << "Xvfb did not start";
  std::string storage = testing_support::Harness::makeTempDir("plattery-window");
  ASSERT_TRUE(x.startProgram(PLATTERY_BINARY,
                             {"--frame", "1080x1920", "--storage", storage}, "Plattery", 30))
      << "no window appeared";
  ASSERT_EQ(x.windowWidth(), kFrameW);
  ASSERT_EQ(x.windowHeight(), kFrameH);

  // Loading: the orange screen fills the window to its corners.
  auto orange = [](engine::Color4B c) {
    return c.a == 255 && std::abs(c.r - 255) <= 8 && std::abs(c.g - 125) <= 8 && c.b <= 9;
  };
  ASSERT_TRUE(waitFor([&] { return orange(x.pixel(5, 5)); }, 15)) << "no loading screen";
  engine::Color4B corner = x.pixel(kFrameW - 5, kFrameH - 5);
  EXPECT_NEAR(corner.r, 255, 8);
  EXPECT_NEAR(corner.g, 125, 8);
  EXPECT_NEAR(corner.b, 1, 8);
  shot(x, "1-loading");

  // Home: the orange goes, and the home picture holds still (but for its
  // small animations) once the fade is over.
  ASSERT_TRUE(waitFor([&] { return !orange(x.pixel(5, 5)); }, 40)) << "loading never ended";
  Look home = look(x);
  ASSERT_TRUE(waitFor([&] {
    Look now = look(x);
    bool still = now.distance(home) < 3 && now.luminance() < 230;
    home = now;
    return still;
  }, 20));
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the logo's fall
  home = look(x);
  shot(x, "2-home");

  engine::Size play = pictureSize("images/home/home_btn_play.png");
  ASSERT_GT(play.width, 0);
  int px, py;
  toWindow(320, play.height / 2 + 90, px, py);
  // Under a loaded machine the game may still be locked for the logo's fall;
  // a person taps again, and so does the test.
  Look choose;
  bool left = false;
  for (int attempt = 0; attempt < 4 && !left; ++attempt) {
    ASSERT_TRUE(x.click(px, py));
    left = waitFor([&] { choose = look(x); return choose.distance(home) > 40; }, 8);
  }
  ASSERT_TRUE(left) << "the play button led nowhere";
  std::this_thread::sleep_for(std::chrono::seconds(3));  // the fade and the pages' opening run
  choose = look(x);
  shot(x, "3-choose-bread");

  // The back key asks first: the question dims the screen behind it.
  ASSERT_TRUE(x.key("Escape"));
  Look asked;
  ASSERT_TRUE(waitFor([&] {
    asked = look(x);
    return asked.luminance() < choose.luminance() * 0.75;
  }, 10)) << "no question after the back key";
  shot(x, "4-question");

  engine::Size box = pictureSize("images/ui/dialog_bg.png");
  engine::Size no = pictureSize("images/ui/dialog_btn_no.png");
  engine::Size yes = pictureSize("images/ui/dialog_btn_yes.png");
  ASSERT_GT(box.width * no.width * yes.width, 0);
  float row = no.width + 30 + yes.width;
  float yesX = 320 + row / 2 - yes.width / 2;
  float yesY = kOffsetY + 540 - box.height / 2 + box.height * 0.1f + 10 + yes.height / 2;
  toWindow(yesX, yesY, px, py);

  // Yes: the sandwich is left and a fresh home screen fades in.
  Look back;
  bool home2 = false;
  for (int attempt = 0; attempt < 3 && !home2; ++attempt) {
    ASSERT_TRUE(x.click(px, py));
    home2 = waitFor([&] { back = look(x); return back.distance(home) < 25; }, 10);
  }
  ASSERT_TRUE(home2) << "the yes answer did not lead home";
  shot(x, "5-home-again");
  EXPECT_TRUE(x.programRunning());
  x.stopProgram();
  testing_support::Harness::removeTree(storage);
}
