// The desktop game in a real window under a virtual X server the size of an
// ordinary desktop screen, started with the default options, driven by
// synthetic mouse and key events from outside the process and checked
// through pictures of the window, as a person meets it: the window is
// smaller than the frame, and later resized by hand to another shape; each
// time the window shows the whole picture (compared with a headless shot of
// the same moment) and a click lands on the button drawn under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>

#include "Harness.h"
#include "engine/platform/Image.h"
#include "support/x11/XSession.h"

namespace {
// The default frame; its design area is the 640 × 960 layout itself.
constexpr float kDesignW = 640, kDesignH = 960;
// A 19.5:9 phone: its design area is 640 wide and taller than the layout.
constexpr int kTallW = 1080, kTallH = 2340;

engine::Size pictureSize(const char* relative) {
  engine::Image img;
  std::string path = std::string(PLATTERY_SOURCE_DIR) + "/resources/" + relative;
  if (!img.initWithImageFile(path)) return {};
  return {float(img.getWidth()), float(img.getHeight())};
}

// Where a design area of dw × dh sits in a window of w × h: whole, centred.
struct Fit {
  double dw, dh, scale = 1, x0 = 0, y0 = 0;
  Fit(int w, int h, double designW = kDesignW, double designH = kDesignH)
      : dw(designW), dh(designH) {
    scale = std::min(w / dw, h / dh);
    x0 = (w - dw * scale) / 2;
    y0 = (h - dh * scale) / 2;
  }
  // Window pixel of a design point (y up from the bottom).
  void toWindow(float x, float y, int& wx, int& wy) const {
    wx = int(std::lround(x0 + x * scale));
    wy = int(std::lround(y0 + (dh - y) * scale));
  }
};

// Mean colour over a coarse grid: enough to tell screens and dimming apart.
struct Look {
  double r = 0, g = 0, b = 0;
  double luminance() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
  double distance(const Look& o) const {
    return std::fabs(r - o.r) + std::fabs(g - o.g) + std::fabs(b - o.b);
  }
};

Look meanOver(const engine::Image& image, int x0, int y0, int x1, int y1, int step) {
  Look l;
  int n = 0;
  for (int y = y0; y < y1; y += step) {
    for (int x = x0; x < x1; x += step) {
      const uint8_t* p = image.getData() + (size_t(y) * image.getWidth() + x) * 4;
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

Look look(XSession& x) {
  engine::Image image;
  if (!x.capture(image)) return {};
  return meanOver(image, 20, 20, image.getWidth(), image.getHeight(), 40);
}

// Share of the cells of a 16 × 24 grid over the picture in the window whose
// mean colour matches the same cell of the headless shot. The home screen's
// logo bobs and its sparkles blink, so a few cells may differ.
double agreement(const engine::Image& window, const Fit& fit, const engine::Image& shot) {
  const int cols = 16, rows = 24;
  int same = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      auto cell = [&](const engine::Image& img, double x0, double y0, double s) {
        double w = fit.dw * s / cols, h = fit.dh * s / rows;
        return meanOver(img, int(x0 + c * w + 1), int(y0 + r * h + 1), int(x0 + (c + 1) * w - 1),
                        int(y0 + (r + 1) * h - 1), 2);
      };
      Look a = cell(window, fit.x0, fit.y0, fit.scale);
      Look b = cell(shot, 0, 0, shot.getWidth() / fit.dw);
      same += a.distance(b) < 36;
    }
  }
  return double(same) / (cols * rows);
}

// The loading screen's orange.
bool orange(engine::Color4B c) {
  return c.a == 255 && std::abs(c.r - 255) <= 8 && std::abs(c.g - 125) <= 8 && c.b <= 9;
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

// The idle home screen played headless at the default frame: loading, the
// fade and the logo's fall, as the window shows it once it holds still.
bool headlessHome(const std::string& dir, engine::Image& out,
                  const std::string& frame = "640x960") {
  std::string script = dir + "/home.script";
  FILE* f = std::fopen(script.c_str(), "w");
  if (!f) return false;
  std::fputs("wait 10\nshot home\n", f);
  std::fclose(f);
  std::string command = std::string("'") + PLATTERY_BINARY + "' --headless --frame " + frame +
                        " --script '" + script + "' --shots '" + dir + "' --storage '" + dir +
                        "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0 && out.initWithImageFile(dir + "/home.png");
}

// Waits until the home screen holds still (but for its small animations).
bool homeSettles(XSession& x, Look& home) {
  home = look(x);
  bool still = waitFor(
      [&] {
        Look now = look(x);
        bool s = now.distance(home) < 3 && now.luminance() < 230;
        home = now;
        return s;
      },
      20);
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the logo's fall
  home = look(x);
  return still;
}

// The screen once it has held still (but for small animations) for a while:
// a fade or a question's opening can outlast any fixed wait on a loaded
// machine, and a slow frame loop can hold one frame of a fade for a moment.
bool settledLook(XSession& x, Look& now, double seconds = 60) {
  const auto quiet = std::chrono::milliseconds(1500);
  now = look(x);
  auto stillSince = std::chrono::steady_clock::now();
  return waitFor(
      [&] {
        Look next = look(x);
        auto at = std::chrono::steady_clock::now();
        if (next.distance(now) >= 3) stillSince = at;
        now = next;
        return at - stillSince >= quiet;
      },
      seconds);
}

// Answers the question showing (`asking`) with a click at px, py, clicked
// again only while the question still shows: a click during its opening may
// be lost, but once it has gone another would land on the next screen.
bool answer(XSession& x, int px, int py, const Look& asking, const std::function<bool()>& arrived) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!x.click(px, py)) return false;
    if (waitFor([&] { return arrived() || look(x).distance(asking) > 25; }, 10)) break;
  }
  return waitFor(arrived, 60);
}

// Waits until the window shows the headless picture (on a loaded machine the
// logo may still be falling); `window` holds the last capture.
bool showsPicture(XSession& x, engine::Image& window, const Fit& fit,
                  const engine::Image& headless) {
  return waitFor([&] { return x.capture(window) && agreement(window, fit, headless) > 0.9; }, 20);
}

// The mean colour of the picture alone, without the backdrop beside it.
Look lookInside(XSession& x, const Fit& fit) {
  engine::Image image;
  if (!x.capture(image)) return {};
  return meanOver(image, int(fit.x0) + 10, int(fit.y0) + 10, int(fit.x0 + fit.dw * fit.scale) - 10,
                  int(fit.y0 + fit.dh * fit.scale) - 10, 20);
}

// Where the window shows the yes or the no button of a question.
bool questionButton(const Fit& fit, bool yes, int& px, int& py) {
  engine::Size box = pictureSize("images/ui/dialog_bg.png");
  engine::Size no = pictureSize("images/ui/dialog_btn_no.png");
  engine::Size yesSize = pictureSize("images/ui/dialog_btn_yes.png");
  if (box.width * no.width * yesSize.width <= 0) return false;
  float row = no.width + 30 + yesSize.width;
  const engine::Size& button = yes ? yesSize : no;
  float x = yes ? 320 + row / 2 - button.width / 2 : 320 - row / 2 + button.width / 2;
  float y = 540 - box.height / 2 + box.height * 0.1f + 10 + button.height / 2;
  fit.toWindow(x, y, px, py);
  return true;
}

// The play button, through the window's current fit; true when it led on.
bool tapPlay(XSession& x, const Fit& fit, const Look& home) {
  engine::Size play = pictureSize("images/home/home_btn_play.png");
  if (play.width <= 0) return false;
  int px, py;
  fit.toWindow(320, play.height / 2 + 90, px, py);
  // Under a loaded machine the game may still be locked for the logo's fall;
  // a person taps again, and so does the test.
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (!x.click(px, py)) return false;
    if (waitFor([&] { return look(x).distance(home) > 40; }, 8)) return true;
  }
  return false;
}
}  // namespace

TEST(RealWindow, ScaledAndResizedWindowShowsTheWholePictureAndTakesClicks) {
  std::string storage = testing_support::Harness::makeTempDir("plattery-window");
  std::string reference = testing_support::Harness::makeTempDir("plattery-reference");
  engine::Image headless;
  ASSERT_TRUE(headlessHome(reference, headless)) << "no headless shot of the home screen";

  XSession x;
  ASSERT_TRUE(x.startServer(1280, 1024)) << "Xvfb did not start";
  ASSERT_TRUE(x.startProgram(PLATTERY_BINARY, {"--storage", storage}, "Plattery", 90))
      << (x.programRunning() ? "no window appeared" : "the game ended before its window appeared");
  int w = x.windowWidth(), h = x.windowHeight();
  // Smaller than the 640 × 960 frame, and of its shape.
  ASSERT_GT(w, 0);
  EXPECT_LT(w, 640);
  EXPECT_NEAR(double(h) / w, 1.5, 0.01);

  // Loading: the orange screen fills the window to its corners.
  ASSERT_TRUE(waitFor([&] { return orange(x.pixel(3, 3)); }, 15)) << "no loading screen";
  EXPECT_TRUE(orange(x.pixel(w - 3, h - 3))) << "the picture does not reach the far corner";
  shot(x, "1-loading");

  // Home: the whole picture, as the headless game shows it.
  ASSERT_TRUE(waitFor([&] { return !orange(x.pixel(3, 3)); }, 40)) << "loading never ended";
  Look home;
  ASSERT_TRUE(homeSettles(x, home));
  engine::Image window;
  EXPECT_TRUE(showsPicture(x, window, Fit(w, h), headless)) << "the window shows another picture";
  shot(x, "2-home");

  // The play button, clicked where the scaled window draws it.
  ASSERT_TRUE(tapPlay(x, Fit(w, h), home)) << "the play button led nowhere";
  Look choose;
  ASSERT_TRUE(settledLook(x, choose)) << "the fade and the pages' opening never ended";
  shot(x, "3-choose-bread");

  // The back key asks first: the question dims the screen behind it.
  ASSERT_TRUE(x.key("Escape"));
  ASSERT_TRUE(waitFor([&] { return look(x).luminance() < choose.luminance() * 0.75; }, 20))
      << "no question after the back key";
  Look question;
  ASSERT_TRUE(settledLook(x, question));
  shot(x, "4-question");

  int px, py;
  ASSERT_TRUE(questionButton(Fit(w, h), true, px, py));
  // Yes: the sandwich is left and a fresh home screen fades in.
  ASSERT_TRUE(answer(x, px, py, question, [&] { return look(x).distance(home) < 25; }))
      << "the yes answer did not lead home";
  ASSERT_TRUE(homeSettles(x, home));

  // Resized by hand to a landscape shape: the whole picture in the middle,
  // a calm backdrop (not black) on both sides.
  const int rw = 900, rh = 600;
  ASSERT_TRUE(x.resize(rw, rh));
  ASSERT_TRUE(waitFor([&] { return x.windowWidth() == rw && x.windowHeight() == rh; }, 30));
  Fit fit(rw, rh);
  ASSERT_TRUE(waitFor(
      [&] {
        return x.capture(window) && window.getWidth() == rw &&
               agreement(window, fit, headless) > 0.9;
      },
      30))
      << "the resized window does not show the whole picture";
  engine::Color4B left = x.pixel(10, rh / 2), right = x.pixel(rw - 10, 10);
  EXPECT_EQ(left.r, right.r);
  EXPECT_EQ(left.g, right.g);
  EXPECT_EQ(left.b, right.b);
  EXPECT_GT(left.r + left.g + left.b, 600) << "the backdrop is dark";
  shot(x, "5-resized-home");

  // A click on the backdrop touches nothing. The back key after it is the
  // witness: the game takes its events in order, so once the question that
  // the key asks on the home screen shows, the click was taken, and it left
  // the home screen as it was (a fade to another screen or the grown-ups'
  // gate would have taken the key without a question).
  Look resizedHome = look(x), resizedPicture = lookInside(x, fit);
  ASSERT_TRUE(x.click(int(fit.x0 / 2), rh / 2));
  ASSERT_TRUE(x.key("Escape"));
  ASSERT_TRUE(waitFor(
      [&] { return lookInside(x, fit).luminance() < resizedPicture.luminance() * 0.75; }, 20))
      << "a click beside the picture did something: the back key asked nothing";
  ASSERT_TRUE(settledLook(x, question));
  // No: the question goes, the home screen stays, and its play button leads on.
  ASSERT_TRUE(questionButton(fit, false, px, py));
  ASSERT_TRUE(answer(x, px, py, question, [&] { return look(x).distance(resizedHome) < 25; }))
      << "the no answer did not leave the home screen standing";
  ASSERT_TRUE(tapPlay(x, fit, resizedHome)) << "the play button led nowhere after the resize";
  std::this_thread::sleep_for(std::chrono::seconds(3));
  shot(x, "6-resized-choose-bread");
  EXPECT_TRUE(x.programRunning());
  x.stopProgram();
  testing_support::Harness::removeTree(storage);
  testing_support::Harness::removeTree(reference);
}

// A tall phone's frame on the same desktop screen: the window is scaled far
// down and still shows the whole picture, edge to edge, with no bars.
TEST(RealWindow, TallPhoneFrameInAScaledWindowShowsTheWholePicture) {
  std::string storage = testing_support::Harness::makeTempDir("plattery-window");
  std::string reference = testing_support::Harness::makeTempDir("plattery-reference");
  const std::string frame = std::to_string(kTallW) + "x" + std::to_string(kTallH);
  engine::Image headless;
  ASSERT_TRUE(headlessHome(reference, headless, frame)) << "no headless shot of the home screen";
  ASSERT_EQ(headless.getWidth(), kTallW);

  XSession x;
  ASSERT_TRUE(x.startServer(1280, 1024)) << "Xvfb did not start";
  ASSERT_TRUE(
      x.startProgram(PLATTERY_BINARY, {"--frame", frame, "--storage", storage}, "Plattery", 90))
      << (x.programRunning() ? "no window appeared" : "the game ended before its window appeared");
  int w = x.windowWidth(), h = x.windowHeight();
  ASSERT_GT(w, 0);
  EXPECT_LT(h, 1024);
  EXPECT_NEAR(double(h) / w, double(kTallH) / kTallW, 0.01);
  ASSERT_TRUE(waitFor([&] { return orange(x.pixel(3, 3)); }, 15)) << "no loading screen";
  EXPECT_TRUE(orange(x.pixel(w - 3, h - 3))) << "the picture does not reach the far corner";
  ASSERT_TRUE(waitFor([&] { return !orange(x.pixel(3, 3)); }, 40)) << "loading never ended";
  Look home;
  ASSERT_TRUE(homeSettles(x, home));
  engine::Image window;
  Fit fit(w, h, 640, 640.0 * kTallH / kTallW);
  EXPECT_TRUE(showsPicture(x, window, fit, headless)) << "the window shows another picture";
  // No dark band along the top or the bottom edge.
  Look top = meanOver(window, 0, 0, w, 3, 1), bottom = meanOver(window, 0, h - 3, w, h, 1);
  EXPECT_GT(top.luminance(), 60) << "a bar at the top";
  EXPECT_GT(bottom.luminance(), 60) << "a bar at the bottom";
  shot(x, "7-tall-phone-home");
  x.stopProgram();
  testing_support::Harness::removeTree(storage);
  testing_support::Harness::removeTree(reference);
}
