// What the screens rely on beyond names: pictures placed together line up,
// the cut line lies on the bread where the knife saws, drinks stay inside
// their cups and empty them, frames and touch areas are see-through.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Image.h"
#include "support/content/ContentData.h"

using namespace contenttest;

namespace {

int alphaAt(const engine::Image& img, int x, int y) {
  if (x < 0 || y < 0 || x >= img.getWidth() || y >= img.getHeight()) return 0;
  return img.getData()[(size_t(y) * img.getWidth() + x) * 4 + 3];
}

// A picture placed with anchor (0.5, 0.5) at (px, py) in layout units (y up).
struct Placed {
  const engine::Image* img;
  double px, py;
  int alphaAtLayout(double x, double y) const {
    return alphaAt(*img, int(x - px + img->getWidth() / 2.0),
                   int(img->getHeight() / 2.0 - (y - py)));
  }
  double layoutX(int x) const { return px - img->getWidth() / 2.0 + x; }
  double layoutY(int y) const { return py + img->getHeight() / 2.0 - y; }
};

bool sameSize(const engine::Image& a, const engine::Image& b) {
  return a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight();
}

bool fullyClear(const engine::Image& img) {
  for (size_t i = 3; i < img.getDataLen(); i += 4)
    if (img.getData()[i] != 0) return false;
  return true;
}

struct OneCut {
  const char* folder;
  double mainX, mainY, pieceX, pieceY, lineX, lineY;
};
// Rest positions of the cut screen: where each picture comes to rest.
const OneCut kOneCut[] = {
    {"rye_bread", 250, 500, 250, 500, 250, 500},
    {"white_bread", 250, 500, 250, 500, 250, 500},
    {"whole_wheat_bread", 250, 500, 250, 500, 250, 500},
    {"italian_bread", 250, 500, 253, 546, 249, 501},
    {"honey_oat_bread", 220, 530, 220, 530, 220, 530},
    {"italian_herb_cheese_bread", 250, 500, 250, 500, 250, 500},
    {"parmsan_oregano_bread", 250, 500, 250, 500, 250, 500},
    {"pumpernickel", 250, 500, 250, 500, 250, 500},
};

TEST(ContentPictures, CutLineLiesOnTheBreadWhereTheKnifeSaws) {
  for (const OneCut& c : kOneCut) {
    std::string dir = std::string("images/cutBread/") + c.folder + "/";
    auto main = picture(dir + "bread_0.png"), piece = picture(dir + "bread_1.png"),
         line = picture(dir + "line.png");
    Placed m{main.get(), c.mainX, c.mainY}, p{piece.get(), c.pieceX, c.pieceY},
        l{line.get(), c.lineX, c.lineY};
    int onBread = 0, off = 0;
    double minY = 1e9, maxY = -1e9;
    for (int y = 0; y < line->getHeight(); ++y)
      for (int x = 0; x < line->getWidth(); ++x) {
        if (alphaAt(*line, x, y) < 128) continue;
        double lx = l.layoutX(x), ly = l.layoutY(y);
        (m.alphaAtLayout(lx, ly) > 0 || p.alphaAtLayout(lx, ly) > 0) ? ++onBread : ++off;
        minY = std::min(minY, ly);
        maxY = std::max(maxY, ly);
      }
    EXPECT_GT(onBread, 500) << c.folder;
    EXPECT_EQ(off, 0) << c.folder << ": cut line pixels beside the bread";
    // The knife's position stays between 410 and 590 while it is sawn; the
    // line must be within that band to be reached.
    EXPECT_GE(minY, 410) << c.folder;
    EXPECT_LE(maxY, 590) << c.folder;
    // The piece is the top half: it must lie above the line.
    double pieceBottom = 1e9;
    for (int y = 0; y < piece->getHeight(); ++y)
      for (int x = 0; x < piece->getWidth(); x += 3)
        if (alphaAt(*piece, x, y) > 128) pieceBottom = std::min(pieceBottom, p.layoutY(y));
    EXPECT_GE(pieceBottom, minY - 12) << c.folder;
  }
}

TEST(ContentPictures, CinnamonSwirlPiecesShareOneCanvasAndLinesCrossTheLoaf) {
  std::string dir = "images/cutBread/cinnamon_swirl_bread/";
  auto loaf = picture(dir + "bread.png");
  for (const char* n : {"bread_temp", "bread_0", "bread_2", "bread_h", "bread_1", "bread_2_h",
                        "bread_1_h", "line", "line_1"})
    EXPECT_TRUE(sameSize(*loaf, *picture(dir + n + ".png"))) << n;
  EXPECT_TRUE(fullyClear(*picture(dir + "bread_temp.png")));
  Placed whole{loaf.get(), 350, 530};
  double firstX = 0, secondX = 0;
  for (auto [name, px, out] :
       {std::tuple{"line.png", 348.0, &firstX}, {"line_1.png", 352.5, &secondX}}) {
    auto line = picture(dir + name);
    Placed l{line.get(), px, 530};
    int on = 0, n = 0;
    double sumX = 0;
    for (int y = 0; y < line->getHeight(); ++y)
      for (int x = 0; x < line->getWidth(); ++x)
        if (alphaAt(*line, x, y) >= 128) {
          ++n;
          sumX += l.layoutX(x);
          on += whole.alphaAtLayout(l.layoutX(x), l.layoutY(y)) > 0;
        }
    ASSERT_GT(n, 0) << name;
    EXPECT_GT(on, n * 8 / 10) << name;
    *out = sumX / n;
  }
  // The second cut is further left, where the knife is moved after the first.
  EXPECT_LT(secondX, firstX - 40);
}

int cupOfDrink(int i) {  // the decoration screen's table
  if (i == 0 || i == 1 || i == 2 || i == 8 || i == 9) return 0;
  if (i == 3 || (i >= 10 && i <= 13)) return 1;
  if (i == 14 || i == 15) return 3;
  if (i == 16) return 2;
  if (i == 17 || i == 18) return 3;
  return 4;
}

TEST(ContentPictures, DrinksStayInsideTheirCupsAndEmptyThem) {
  const int shadeOf[5] = {1, 2, 3, 3, 4};
  for (int i = 0; i < 20; ++i) {
    int t = cupOfDrink(i);
    auto d = picture("images/category/drink/drink" + std::to_string(i) + ".png");
    auto cup = picture("images/dec/cup" + std::to_string(t) + ".png");
    auto front = picture("images/dec/cup" + std::to_string(t) + "_h.png");
    auto shade = picture("images/dec/shade" + std::to_string(shadeOf[t]) + ".png");
    ASSERT_TRUE(sameSize(*d, *cup) && sameSize(*d, *front) && sameSize(*d, *shade)) << i;
    int outside = 0, top = d->getHeight(), bottom = 0;
    for (int y = 0; y < d->getHeight(); ++y)
      for (int x = 0; x < d->getWidth(); ++x)
        if (alphaAt(*d, x, y) > 32) {
          outside += alphaAt(*shade, x, y) == 0;
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    EXPECT_EQ(outside, 0) << "drink " << i << " spills out of cup " << t;
    int descent = (t == 2 || t == 3) ? 220 : 320;  // how far the eat screen lowers it
    EXPECT_LT(bottom - top, descent) << "drink " << i << " never empties";
  }
}

TEST(ContentPictures, FramesAndTouchAreasAreSeeThrough) {
  EXPECT_TRUE(fullyClear(*picture("images/dec/dec_zoom_box_clear.png")));
  EXPECT_TRUE(fullyClear(*picture("images/dec/dec_temp.png")));
  EXPECT_TRUE(fullyClear(*picture("images/dec/drinkTemp.png")));
  auto box = picture("images/dec/dec_zoom_box.png");
  EXPECT_EQ(alphaAt(*box, 240, 226), 0);  // the decoration shows through
  auto fav = picture("images/fav/box.png");
  // The favourite (640 x 960 at 0.69) shows through the viewer's window.
  int cx = fav->getWidth() / 2, cy = fav->getHeight() / 2;
  for (int dy = -320; dy <= 320; dy += 40)
    for (int dx = -210; dx <= 210; dx += 30) EXPECT_EQ(alphaAt(*fav, cx + dx, cy + dy), 0);
  EXPECT_GE(fav->getWidth(), 442);
  EXPECT_GE(fav->getHeight(), 662);
}

TEST(ContentPictures, BiteMasksAreOpaqueBitesAndTheSmallOneIsSmaller) {
  auto big = picture("images/dec/eat_mask.png"), small = picture("images/dec/eat_mask_small.png");
  for (const auto* m : {big.get(), small.get()}) {
    EXPECT_EQ(alphaAt(*m, m->getWidth() / 2, m->getHeight() / 2), 255);
    EXPECT_EQ(alphaAt(*m, 0, 0), 0);
    EXPECT_EQ(alphaAt(*m, m->getWidth() - 1, m->getHeight() - 1), 0);
  }
  EXPECT_LT(small->getWidth() * small->getHeight(), big->getWidth() * big->getHeight());
}

TEST(ContentPictures, RawPieceMatchesItsFryingFrames) {
  // The piece keeps its size when it lands in the pan and when it is flipped.
  for (const Name& n : loadNames()) {
    if (!endsWith(n.name, "_0.png") || n.width == 0) continue;
    std::string meat = n.name.substr(0, n.name.size() - 6);
    auto raw = picture("images/fryMeat/" + meat + ".png");
    EXPECT_EQ(raw->getWidth(), n.width) << meat;
    EXPECT_EQ(raw->getHeight(), n.height) << meat;
  }
}

// Mean lightness (0-255) of the piece's solid pixels.
double lightness(const engine::Image& img) {
  double sum = 0;
  int n = 0;
  const unsigned char* p = img.getData();
  for (int i = 0; i < img.getWidth() * img.getHeight(); ++i, p += 4) {
    if (p[3] < 128) continue;
    sum += 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
    ++n;
  }
  return n ? sum / n : 0;
}

// Each flip shows the piece browner than the last: the four frames of every
// piece, the raw one included, grow darker one by one.
TEST(ContentPictures, FryingFramesBrownStepByStep) {
  int pieces = 0;
  for (const Name& n : loadNames()) {
    if (!endsWith(n.name, "_0.png") || n.width == 0) continue;
    std::string stem = n.path.substr(0, n.path.size() - 5);
    double last =
        lightness(*picture("images/fryMeat/" + n.name.substr(0, n.name.size() - 6) + ".png"));
    for (int f = 1; f < 4; ++f) {
      double now = lightness(*picture(stem + std::to_string(f) + ".png"));
      EXPECT_LT(now, last - 4) << stem << f << ".png is not browner than the frame before";
      last = now;
    }
    ++pieces;
  }
  EXPECT_EQ(pieces, 18);
}

bool isMeatPicture(const Name& n) {
  const std::string choose = "images/chooseMeat/", fry = "images/fryMeat/";
  if (n.path.rfind(choose, 0) == 0) return endsWith(n.path, ".png");  // not the background
  if (n.name.rfind("fryMeat/", 0) == 0) return true;                  // the raw piece
  // A frying frame: "<meat>_<0-3>.png" at the piece's fixed size.
  bool frame = n.name.size() > 6 && n.name[n.name.size() - 6] == '_' &&
               std::string("0123").find(n.name[n.name.size() - 5]) != std::string::npos;
  return n.path.rfind(fry, 0) == 0 && n.width != 0 && frame && endsWith(n.name, ".png");
}

// Every meat picture (choose plate, raw piece, frying frames) holds the
// whole piece: nothing reaches its outermost pixels, where it would look cut off.
TEST(ContentPictures, MeatsAreWholeInsideTheirPictures) {
  int checked = 0;
  for (const Name& n : loadNames()) {
    if (!isMeatPicture(n)) continue;
    auto img = picture(n.path);
    int w = img->getWidth(), h = img->getHeight(), touching = 0;
    for (int x = 0; x < w; ++x)
      for (int y : {0, 1, h - 2, h - 1}) touching += alphaAt(*img, x, y) > 0;
    for (int y = 0; y < h; ++y)
      for (int x : {0, 1, w - 2, w - 1}) touching += alphaAt(*img, x, y) > 0;
    EXPECT_EQ(touching, 0) << n.path;
    ++checked;
  }
  EXPECT_EQ(checked, 18 * 6) << "choose picture, raw piece and four frames of each meat";
}

TEST(ContentPictures, BackgroundsCoverTabletsAndTallPhones) {
  // 720 x 960 (3:4 tablet) and 640 x 1138 (9:16 phone) design areas.
  for (const Name& n : loadNames()) {
    if (!endsWith(n.path, ".jpg")) continue;
    auto img = picture(n.path);
    EXPECT_GE(img->getWidth(), 720) << n.path;
    EXPECT_GE(img->getHeight(), 1138) << n.path;
  }
}

// The logo lands at (320, 810) and bobs 25 units up; the home background is
// centred on (320, 480) and grows up to 1.11 times on tall phones. Wherever
// the logo is drawn, the background under it is plain wall: the jars and
// the table keep clear of the title and its subtitle.
TEST(ContentPictures, HomeLogoLiesOnPlainWall) {
  auto bg = picture("images/home/home_bg.jpg");
  auto logo = picture("images/home/home_logo.png");
  auto wall = [](const unsigned char* p) {
    return p[0] >= 240 && p[1] >= 205 && p[1] <= 250 && p[2] >= 120 && p[2] <= 215;
  };
  for (double scale : {1.0, 1.083, 1.111})
    for (double logoY : {810.0, 835.0}) {
      Placed placed{logo.get(), 320, logoY};
      int covered = 0, offWall = 0;
      for (int y = 0; y < logo->getHeight(); ++y)
        for (int x = 0; x < logo->getWidth(); ++x) {
          if (alphaAt(*logo, x, y) < 128) continue;
          int bx = int(360 + (placed.layoutX(x) - 320) / scale);
          int by = int(640 - (placed.layoutY(y) - 480) / scale);
          ASSERT_TRUE(bx >= 0 && by >= 0 && bx < bg->getWidth() && by < bg->getHeight());
          ++covered;
          offWall += !wall(bg->getData() + (size_t(by) * bg->getWidth() + bx) * 4);
        }
      EXPECT_GT(covered, 10000);
      EXPECT_EQ(offWall, 0) << "scale " << scale << ", logo at y " << logoY;
    }
}

}  // namespace
