// Bread pictures: the choose screen's loaves and basket, the cut screen's
// halves, cut lines and knives, and the decoration screen's halves.
//
// Cut screen geometry (layout units): the one-cut rolls rest centred on
// (250, 500) (honey oat: (220, 530)) and are split along the horizontal
// line through that centre, the height at which the bread knife's blade
// passes while it is sawn from (630, 470) leftwards. Main half, piece and
// line share one canvas centred on that point. The cinnamon swirl loaf rests
// on (350, 530) and is cut upright at x = 318 and then at x = 232, where the
// upright knife's blade comes down.
#include <cmath>

#include "Bread.h"
#include "Jobs.h"

namespace content {

namespace {
// The one-cut breads' pictures rest at x 250 (honey oat 220); the loaf is
// drawn at the board's middle, x 320, inside them.
constexpr int kCutW = 660, kCutH = 280;
constexpr double kBoardMiddle = 320;
constexpr double kCut1X = 318, kCut2X = 232;

struct Place {
  double x, y;
};

Place restPlace(int i) { return i == 5 ? Place{220, 530} : Place{250, 500}; }

void dashedLine(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, withAlpha(pal::ink, 0.85));
  cairo_set_line_width(cr, 15);
  double dash[] = {22, 16};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke_preserve(cr);
  setColor(cr, pal::white);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

// The baskets differ page by page: their wicker, weave and napkin.
struct BasketLook {
  Rgb wicker, napkin;
  int weave;  // 0 round plaits, 1 flat bands, 2 criss-cross
};
const BasketLook kBaskets[3] = {
    {pal::wood, pal::red, 0},
    {hex(0xe8c27a), pal::sky, 1},
    {hex(0xa8703f), pal::green, 2},
};

void basketFront(cairo_t* cr, int w, int h) {
  double cx = w / 2.0;
  cairo_new_path(cr);
  cairo_move_to(cr, 14, 78);
  cairo_curve_to(cr, 30, 150, 60, h - 20, cx, h - 16);
  cairo_curve_to(cr, w - 60, h - 20, w - 30, 150, w - 14, 78);
  cairo_curve_to(cr, w * 0.7, 120, w * 0.3, 120, 14, 78);
  cairo_close_path(cr);
}

void weave(cairo_t* cr, int w, const BasketLook& look) {
  Rgb light = withAlpha(lighter(look.wicker, 0.3), 0.7), dark = withAlpha(darker(look.wicker), 0.7);
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 17; ++col) {
      double x = col * 30.0 + (row % 2) * 15, y = 96 + row * 22.0;
      cairo_new_path(cr);
      if (look.weave == 0) {
        pathEllipse(cr, x, y, 13, 8);
      } else if (look.weave == 1) {
        pathRoundRect(cr, x - 14, y - 6, 28, 12, 5);
      } else {
        cairo_move_to(cr, x - 12, y - 8);
        cairo_line_to(cr, x + 12, y + 8);
        cairo_move_to(cr, x + 12, y - 8);
        cairo_line_to(cr, x - 12, y + 8);
        stroke(cr, dark, 7);
        stroke(cr, light, 3.5);
        continue;
      }
      setColor(cr, light);
      cairo_fill_preserve(cr);
      stroke(cr, dark, 2.5);
    }
  if (look.weave == 1) {  // uprights between the bands
    cairo_new_path(cr);
    for (int col = 0; col < 17; ++col) {
      cairo_move_to(cr, col * 30.0, 80);
      cairo_line_to(cr, col * 30.0 + 4, 240);
    }
    stroke(cr, dark, 3);
  }
  (void)w;
}

void basket(cairo_t* cr, int w, int h, const BasketLook& look) {
  double cx = w / 2.0;
  softShadow(cr, cx, h - 24, w * 0.46, 20, 0.3);
  // Back rim, napkin, then the woven front wall.
  cairo_new_path(cr);
  pathEllipse(cr, cx, 70, w * 0.46, 48);
  body(cr, darker(look.wicker, 0.3), 7, 22, 118);
  cairo_new_path(cr);
  cairo_move_to(cr, 40, 80);
  cairo_curve_to(cr, 90, 20, w - 90, 20, w - 40, 80);
  cairo_line_to(cr, w - 70, 130);
  cairo_line_to(cr, 70, 130);
  cairo_close_path(cr);
  setColor(cr, pal::white);
  cairo_fill_preserve(cr);
  {
    ClipScope clip(cr, true);
    cairo_new_path(cr);
    for (int i = 0; i < 20; ++i) cairo_rectangle(cr, i * 28.0, 0, 14, h);
    for (int j = 0; j < 10; ++j) cairo_rectangle(cr, 0, j * 28.0, w, 14);
    setColor(cr, withAlpha(look.napkin, 0.55));
    cairo_fill(cr);
  }
  stroke(cr, darker(look.napkin), 5);
  basketFront(cr, w, h);
  body(cr, look.wicker, 0, 80, h);
  {
    ClipScope clip(cr, true);
    weave(cr, w, look);
  }
  basketFront(cr, w, h);
  stroke(cr, darker(look.wicker), 7);
  cairo_new_path(cr);
  cairo_move_to(cr, 18, 80);
  cairo_curve_to(cr, w * 0.3, 124, w * 0.7, 124, w - 18, 80);
  stroke(cr, darker(look.wicker, 0.35), 12);
  stroke(cr, look.wicker, 5);
  cairo_new_path(cr);
}

// The bread knife of the one-cut breads. The screen puts its anchor
// (0.84, 0.72) at the knife's position and turns it by -30 degrees, so the
// knife is drawn turned the other way about that anchor: once on screen it
// lies level, handle centred over the anchor, blade to the left with its
// middle kKnifeRise above it. Resting at (630, 470), the blade then lies
// along the cut line at y = 500 across the right half of the roll. The
// canvas is as large as the 30-degree slant needs from that anchor.
constexpr double kKnifeRise = 24;   // blade centre above the anchor, on screen
constexpr double kKnifeTurn = -30;  // the screen's rotation, degrees clockwise

void breadKnife(cairo_t* cr, int w, int h) {
  // Undo the screen's turn: in these coordinates x runs along the knife as
  // it shows on screen (y down), the origin is the anchor.
  cairo_translate(cr, w * 0.84, h * 0.28);
  cairo_rotate(cr, -kKnifeTurn * M_PI / 180);
  double y = -kKnifeRise;
  Rgb steel = hex(0xdfe7ef), handle = hex(0xd9663a);
  cairo_new_path(cr);
  cairo_move_to(cr, -58, y - 22);
  cairo_curve_to(cr, -150, y - 22, -280, y - 21, -336, y - 18);
  cairo_curve_to(cr, -366, y - 16, -378, y + 2, -366, y + 14);
  cairo_curve_to(cr, -360, y + 20, -352, y + 22, -344, y + 22);
  for (double x = -324; x <= -64; x += 20)
    cairo_curve_to(cr, x - 16, y + 30, x - 4, y + 30, x, y + 22);
  cairo_line_to(cr, -58, y + 22);
  cairo_close_path(cr);
  body(cr, steel, 6, y - 22, y + 22);
  cairo_new_path(cr);
  cairo_move_to(cr, -80, y - 10);
  cairo_line_to(cr, -320, y - 8);
  stroke(cr, withAlpha(pal::white, 0.9), 5);
  cairo_new_path(cr);
  pathRoundRect(cr, -68, y - 28, 18, 56, 6);
  body(cr, pal::grey, 5, y - 28, y + 28);
  cairo_new_path(cr);
  pathRoundRect(cr, -52, y - 22, 116, 44, 20);
  body(cr, handle, 6, y - 22, y + 22);
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    pathEllipse(cr, -24 + i * 30, y, 5, 5);
    body(cr, pal::yellow, 3, y - 5, y + 5);
  }
  cairo_new_path(cr);
  shine(cr, 4, y - 11, 34, 5, 0, 0.45);
}

// Upright bread knife for the cinnamon loaf: the handle above the anchor
// (0.8, 0.8), the blade starting right below it so that it reaches the top of
// the loaf while the knife is held at the top of its window; the cutting edge
// is on the left.
void uprightKnife(cairo_t* cr, int w, int h) {
  double ax = w * 0.8, ay = h * 0.2;  // anchor in pixels from the top-left
  // The blade only just reaches under the loaf while the knife rests above
  // it, so that it stands in the loaf rather than hanging far past it.
  double tip = ay + 200;
  Rgb steel = hex(0xdfe7ef), handle = hex(0xd9663a);
  cairo_new_path(cr);
  cairo_move_to(cr, ax + 12, ay + 6);
  cairo_line_to(cr, ax + 12, tip - 58);
  cairo_curve_to(cr, ax + 10, tip - 8, ax - 20, tip + 6, ax - 40, tip);
  for (double y = tip - 28; y > ay + 16; y -= 20)
    cairo_curve_to(cr, ax - 58, y + 6, ax - 58, y - 4, ax - 52, y);
  cairo_line_to(cr, ax - 50, ay + 6);
  cairo_close_path(cr);
  body(cr, steel, 6, ay, tip);
  cairo_new_path(cr);
  cairo_move_to(cr, ax + 2, ay + 26);
  cairo_line_to(cr, ax + 2, tip - 68);
  stroke(cr, withAlpha(pal::white, 0.9), 5);
  cairo_new_path(cr);
  pathRoundRect(cr, ax - 26, ay - 12, 48, 18, 6);
  body(cr, pal::grey, 5, ay - 12, ay + 6);
  cairo_new_path(cr);
  pathRoundRect(cr, ax - 19, 4, 38, ay - 14, 18);
  body(cr, handle, 6, 4, ay - 10);
  for (int i = 0; i < 2; ++i) {
    cairo_new_path(cr);
    pathEllipse(cr, ax, 28 + i * 30, 5, 5);
    body(cr, pal::yellow, 3, 23 + i * 30, 33 + i * 30);
  }
  cairo_new_path(cr);
  shine(cr, ax - 8, 36, 4, 18, 0, 0.45);
}

void addRollJobs(Jobs& jobs, int i) {
  const BreadLook& b = kBreads[i];
  std::string dir = std::string("images/cutBread/") + b.prefix + "/";
  Place p = restPlace(i);
  Place piece = i == 3 ? Place{253, 546} : p;
  const double x = kBoardMiddle;
  jobs.png(dir + "bread_0.png", kCutW, kCutH, "cutBread", [i, p, x](cairo_t* cr, int w, int h) {
    layoutFrame(cr, w, h, p.x, p.y);
    drawRoll(cr, kBreads[i], x, p.y, LoafPart::Bottom);
  });
  jobs.png(dir + "bread_1.png", kCutW, kCutH, "cutBread",
           [i, p, piece, x](cairo_t* cr, int w, int h) {
             layoutFrame(cr, w, h, piece.x, piece.y);
             drawRoll(cr, kBreads[i], x, p.y, LoafPart::Top);
           });
  jobs.png(dir + "line.png", kCutW, kCutH, "cutBread", [i, p, x](cairo_t* cr, int w, int h) {
    double line = i == 3 ? 501 : p.y;  // the Italian line picture sits one unit higher
    double half = kBreads[i].length / 2 * 0.9;
    layoutFrame(cr, w, h, i == 3 ? 249 : p.x, line);
    dashedLine(cr, x - half, p.y, x + half, p.y);
  });
}

void addSwirlJobs(Jobs& jobs) {
  std::string dir = "images/cutBread/cinnamon_swirl_bread/";
  struct Part {
    const char* name;
    double cx, cy, x0, x1, shift, tilt;
    bool face;
  };
  const double L0 = 0, L1 = 800;  // "all of the loaf" bounds
  const Part parts[] = {
      {"bread.png", 350, 530, L0, L1, 0, 0, false},
      {"bread_0.png", 350, 530, L0, kCut1X, 0, 0, false},
      {"bread_2.png", 350, 530, kCut1X, L1, 0, 0, false},
      {"bread_2_h.png", 350, 530, kCut1X, L1, 20, 0, true},
      {"bread_h.png", 350, 530, L0, kCut2X, 0, 0, false},
      {"bread_1.png", 356, 528, kCut2X, kCut1X, 0, 0, false},
      {"bread_1_h.png", 356, 528, kCut2X, kCut1X, 10, 0.06, true},
  };
  for (const Part& part : parts) {
    Part q = part;
    jobs.png(dir + q.name, 480, 280, "cutBread", [q](cairo_t* cr, int w, int h) {
      layoutFrame(cr, w, h, q.cx, q.cy);
      drawSwirlLoaf(cr, q.x0, q.x1, q.shift, q.face, q.tilt);
    });
  }
  jobs.png(dir + "bread_temp.png", 480, 280, "cutBread", [](cairo_t*, int, int) {});
  jobs.png(dir + "line.png", 480, 280, "cutBread", [](cairo_t* cr, int w, int h) {
    layoutFrame(cr, w, h, 348, 530);
    dashedLine(cr, kCut1X, 450, kCut1X, 610);
  });
  jobs.png(dir + "line_1.png", 480, 280, "cutBread", [](cairo_t* cr, int w, int h) {
    layoutFrame(cr, w, h, 352.5, 530);
    dashedLine(cr, kCut2X, 450, kCut2X, 610);
  });
}

// The sandwich halves keep the bread's form but are all as long, so that
// every bread covers the widest filling.
BreadLook sandwichLook(int i) {
  BreadLook b = kBreads[i];
  b.length = 460;
  return b;
}

void addDecorationHalves(Jobs& jobs, int i) {
  std::string dir = std::string("images/dec/") + kBreads[i].prefix + "/";
  jobs.png(dir + "down.png", 640, 200, "decoration", [i](cairo_t* cr, int w, int h) {
    layoutFrame(cr, w, h, 0, 0);
    if (i == kCinnamon)
      drawSwirlSlice(cr, 0, 0, 600, 180, false);
    else
      drawRoll(cr, sandwichLook(i), 0, h / 2.0 - 58, LoafPart::Bottom, 1.3);
  });
  jobs.png(dir + "on.png", 640, 190, "decoration", [i](cairo_t* cr, int w, int h) {
    layoutFrame(cr, w, h, 0, 0);
    if (i == kCinnamon)
      drawSwirlSlice(cr, 0, 0, 600, 170, true);
    else
      drawRoll(cr, sandwichLook(i), 0, -h / 2.0 + 14, LoafPart::Top, 1.3);
  });
}
}  // namespace

void addBreadJobs(Jobs& jobs) {
  for (int i = 0; i < 9; ++i) {
    std::string choose = std::string("images/chooseBread/") + kBreads[i].choose + ".png";
    jobs.png(choose, 480, 300, "chooseBread", [i](cairo_t* cr, int w, int h) {
      if (i == kCinnamon) {
        layoutFrame(cr, w, h, 340, 528, 1.0);
        drawSwirlLoaf(cr, 0, 800, 0, false);
      } else {
        layoutFrame(cr, w, h, 0, 0);
        softShadow(cr, 0, -6 - kBreads[i].bottom - 4, kBreads[i].length * 0.48, 20, 0.25);
        drawRoll(cr, kBreads[i], 0, -6, LoafPart::Whole);
      }
    });
    if (i == kCinnamon)
      addSwirlJobs(jobs);
    else
      addRollJobs(jobs, i);
    addDecorationHalves(jobs, i);
  }
  for (int k = 0; k < 3; ++k)
    jobs.png(k ? "images/chooseBread/basket_" + std::to_string(k) + ".png"
               : std::string("images/chooseBread/basket.png"),
             460, 230, "chooseBread",
             [k](cairo_t* cr, int w, int h) { basket(cr, w, h, kBaskets[k]); });
  jobs.png("images/cutBread/bread_knife_2.png", 810, 800, "cutBread", breadKnife);
  jobs.png("images/cutBread/bread_knife_1.png", 120, 470, "cutBread", uprightKnife);
}

}  // namespace content
