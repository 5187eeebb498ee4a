// The cut line lies where the knife's blade travels: sweeping the knife
// picture over the positions its sawing can take, the blade (not the
// handle) passes over nearly every pixel of the line.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/platform/Image.h"
#include "support/content/ContentData.h"

using namespace contenttest;

namespace {

const uint8_t* pixel(const engine::Image& img, int x, int y) {
  if (x < 0 || y < 0 || x >= img.getWidth() || y >= img.getHeight()) return nullptr;
  return img.getData() + (size_t(y) * img.getWidth() + x) * 4;
}

// Steel or its outline; the handle is orange and does not cut.
bool isBlade(const uint8_t* p) {
  return p && p[3] > 128 && std::abs(int(p[0]) - int(p[1])) < 40 &&
         std::abs(int(p[1]) - int(p[2])) < 50;
}

struct Knife {
  const engine::Image* img;
  double ax, ay;    // anchor point (0..1, y up)
  double rotation;  // degrees, clockwise
  // Is the layout point (x, y) under the blade when the knife's anchor is at (px, py)?
  bool cutsAt(double x, double y, double px, double py) const {
    double r = rotation * M_PI / 180;  // clockwise rotation undone: turn the offset back
    double dx = x - px, dy = y - py;
    double lx = dx * std::cos(r) - dy * std::sin(r), ly = dx * std::sin(r) + dy * std::cos(r);
    double u = ax * img->getWidth() + lx, v = ay * img->getHeight() + ly;
    return isBlade(pixel(*img, int(u), int(img->getHeight() - v)));
  }
};

struct Sweep {
  double x0, x1, y0, y1;  // where the knife's anchor can be while sawing
};

// Share of the line's pixels (line picture centred on (cx, cy)) that the
// blade passes over somewhere in the sweep.
double coverage(const engine::Image& line, double cx, double cy, const Knife& k, const Sweep& s) {
  int lineCount = 0, cut = 0;
  for (int y = 0; y < line.getHeight(); y += 3)
    for (int x = 0; x < line.getWidth(); x += 3) {
      const uint8_t* p = pixel(line, x, y);
      if (p[3] < 128) continue;
      ++lineCount;
      double lx = cx - line.getWidth() / 2.0 + x, ly = cy + line.getHeight() / 2.0 - y;
      bool hit = false;
      for (double py = s.y0; py <= s.y1 && !hit; py += 6)
        for (double px = s.x0; px <= s.x1 && !hit; px += 4) hit = k.cutsAt(lx, ly, px, py);
      cut += hit;
    }
  return lineCount ? double(cut) / lineCount : 0;
}

TEST(ContentKnife, BreadKnifeBladeSweepsEveryOneCutLine) {
  auto knifePic = picture("images/cutBread/bread_knife_2.png");
  Knife knife{knifePic.get(), 0.84, 0.72, -30};
  // Sawn from its arrival at x 630 until it is more than 300 left of the end
  // point's x (470), with its height kept between 410 and 590 (the window
  // drifts up by a few units over the stroke).
  Sweep sweep{168, 630, 410, 610};
  struct Line {
    const char* folder;
    double x, y;
  } lines[] = {{"rye_bread", 250, 500},
               {"white_bread", 250, 500},
               {"whole_wheat_bread", 250, 500},
               {"italian_bread", 249, 501},
               {"honey_oat_bread", 220, 530},
               {"italian_herb_cheese_bread", 250, 500},
               {"parmsan_oregano_bread", 250, 500},
               {"pumpernickel", 250, 500}};
  for (const Line& l : lines) {
    auto line = picture(std::string("images/cutBread/") + l.folder + "/line.png");
    EXPECT_GT(coverage(*line, l.x, l.y, knife, sweep), 0.9) << l.folder;
  }
}

// Where the knife comes to rest (before any sawing) its blade already lies
// along the line, level, over the right part of the roll: the line's pixels
// from 80 to 360 units left of the knife's position are under steel.
TEST(ContentKnife, BreadKnifeRestsLevelAlongEveryOneCutLine) {
  auto knifePic = picture("images/cutBread/bread_knife_2.png");
  Knife knife{knifePic.get(), 0.84, 0.72, -30};
  struct Rest {
    const char* folder;
    double lineX, lineY, knifeX, knifeY;
  } rests[] = {{"rye_bread", 250, 500, 630, 470},
               {"white_bread", 250, 500, 612, 470},
               {"italian_bread", 249, 501, 620, 470},
               {"honey_oat_bread", 220, 530, 620, 500},
               {"pumpernickel", 250, 500, 655, 470}};
  for (const Rest& r : rests) {
    auto line = picture(std::string("images/cutBread/") + r.folder + "/line.png");
    int covered = 0, count = 0;
    for (int y = 0; y < line->getHeight(); ++y)
      for (int x = 0; x < line->getWidth(); ++x) {
        const uint8_t* p = pixel(*line, x, y);
        double lx = r.lineX - line->getWidth() / 2.0 + x,
               ly = r.lineY + line->getHeight() / 2.0 - y;
        if (p[3] < 128 || lx > r.knifeX - 80 || lx < r.knifeX - 360) continue;
        ++count;
        covered += knife.cutsAt(lx, ly, r.knifeX, r.knifeY);
      }
    ASSERT_GT(count, 100) << r.folder << ": the line reaches under the resting blade";
    EXPECT_GT(double(covered) / count, 0.95) << r.folder;
  }
}

TEST(ContentKnife, UprightKnifeBladeSweepsBothCinnamonLines) {
  auto knifePic = picture("images/cutBread/bread_knife_1.png");
  Knife knife{knifePic.get(), 0.8, 0.8, 0};
  auto first = picture("images/cutBread/cinnamon_swirl_bread/line.png");
  auto second = picture("images/cutBread/cinnamon_swirl_bread/line_1.png");
  // First cut: from x 330 until more than 45 right of 310; second: from
  // 241.5 until more than 120 right of 150. The window starts at 500-630
  // and sinks as the knife is sawn.
  EXPECT_GT(coverage(*first, 348, 530, knife, Sweep{330, 356, 450, 630}), 0.9);
  EXPECT_GT(coverage(*second, 352.5, 530, knife, Sweep{241.5, 271, 450, 630}), 0.9);
  // Each line is cut by its own stroke only.
  EXPECT_LT(coverage(*second, 352.5, 530, knife, Sweep{330, 356, 450, 630}), 0.1);
}

}  // namespace
