// Cups and drinks. For each cup type t the pictures cup<t>, cup<t>_h, the
// shade (its inside, used as a stencil) and every drink poured into it share
// one canvas size and are drawn around the same centre, so they line up when
// all are placed at the cup's centre. A drink is the cup's inside filled up
// to its surface; the eat screen lowers it inside the stencil: types 0, 1, 4
// by 320 units and types 2, 3 by 220, more than their inside is tall, so the
// cup ends empty.
#include <cmath>

#include "Draw.h"
#include "Icons.h"
#include "Jobs.h"

namespace content {

namespace {
struct Cup {
  int w, h;
  double top, bottom;          // inside, pixels from the top
  double topHalf, bottomHalf;  // half widths of the inside there
};

// Types 2 and 3 share one inside shape (shade3); their straws and lids use
// the 100 units above it.
const Cup kCups[5] = {
    {170, 300, 36, 282, 66, 50},  {170, 300, 70, 282, 64, 60}, {180, 330, 112, 316, 70, 54},
    {180, 330, 112, 316, 70, 54}, {170, 300, 62, 284, 68, 66},
};

int cupOfDrink(int i) {
  if (i == 0 || i == 1 || i == 2 || i == 8 || i == 9) return 0;
  if (i == 3 || (i >= 10 && i <= 13)) return 1;
  if (i == 16) return 2;
  if (i == 14 || i == 15 || i == 17 || i == 18) return 3;
  return 4;
}

void insidePath(cairo_t* cr, const Cup& c, double inset = 0) {
  double cx = c.w / 2.0, r = 22;
  double t = c.top + inset, b = c.bottom - inset;
  double th = c.topHalf - inset, bh = c.bottomHalf - inset;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - th, t);
  cairo_line_to(cr, cx + th, t);
  cairo_line_to(cr, cx + bh, b - r);
  cairo_curve_to(cr, cx + bh, b, cx + bh - r * 0.3, b, cx + bh - r, b);
  cairo_line_to(cr, cx - bh + r, b);
  cairo_curve_to(cr, cx - bh + r * 0.3, b, cx - bh, b, cx - bh, b - r);
  cairo_close_path(cr);
}

// Glass walls around the inside.
void wallPath(cairo_t* cr, const Cup& c) { insidePath(cr, c, -9); }

struct Drink {
  uint32_t colour;
  int extra;  // 0 none, 1 bubbles, 2 ice, 3 lemon slice, 4 cream, 5 seeds
};
const Drink kDrinks[20] = {
    {0xffa11a, 0}, {0xffd66a, 1}, {0x8a3fa8, 0}, {0xfffdf6, 0}, {0xfff08a, 3},
    {0x6b3a22, 1}, {0xa9e4ff, 2}, {0xd98a2e, 3}, {0xf0485a, 5}, {0x9ad84a, 5},
    {0x8a5232, 0}, {0xffb3c8, 0}, {0xfff0a0, 0}, {0xc9b3f0, 0}, {0xff9fbf, 4},
    {0x8a5232, 4}, {0x8fd05a, 0}, {0xffb838, 4}, {0xfff3d8, 4}, {0xff5a6a, 5},
};

void drink(cairo_t* cr, int i) {
  const Cup& c = kCups[cupOfDrink(i)];
  Rgb col = hex(kDrinks[i].colour);
  Rng rng("drink" + std::to_string(i));
  double surface = c.top + 16;
  insidePath(cr, c);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, surface, c.w, c.h);
  body(cr, col, 0, surface, c.bottom);
  cairo_new_path(cr);
  pathEllipse(cr, c.w / 2.0, surface, c.topHalf, 8);
  setColor(cr, lighter(col, 0.3));
  cairo_fill(cr);
  double cx = c.w / 2.0;
  switch (kDrinks[i].extra) {
    case 1:
      for (int k = 0; k < 14; ++k) {
        cairo_new_path(cr);
        double r = rng.range(3, 7);
        pathEllipse(cr, cx + rng.range(-0.8, 0.8) * c.bottomHalf,
                    rng.range(surface + 20, c.bottom - 10), r, r);
        stroke(cr, withAlpha(pal::white, 0.7), 2.5);
      }
      break;
    case 2:
      for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        double x = cx - 36 + k * 30, y = surface + 10 + (k % 2) * 30;
        pathRoundRect(cr, x - 18, y - 16, 36, 32, 8);
        bodyOutline(cr, withAlpha(pal::white, 0.6), withAlpha(pal::blue, 0.6), 3);
      }
      break;
    case 3:
      cairo_new_path(cr);
      cairo_arc(cr, cx + 20, surface + 10, 26, 0, M_PI);
      cairo_close_path(cr);
      bodyOutline(cr, pal::yellow, hex(0xc9a21a), 4);
      break;
    case 4:
      for (int k = 0; k < 5; ++k) {
        cairo_new_path(cr);
        pathEllipse(cr, cx - 48 + k * 24, surface + 6 - (k % 2) * 6, 22, 16);
        bodyOutline(cr, pal::white, hex(0xe6d8c8), 3);
      }
      break;
    case 5:
      dots(cr, rng, cx, (surface + c.bottom) / 2, c.bottomHalf * 0.8, (c.bottom - surface) * 0.4,
           24, 2, 3.5, darker(col, 0.6));
      break;
    default:
      break;
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  shine(cr, cx - c.topHalf * 0.55, (surface + c.bottom) / 2, 6, (c.bottom - surface) * 0.3, 0.05,
        0.3);
}

void cupBack(cairo_t* cr, int t) {
  const Cup& c = kCups[t];
  softShadow(cr, c.w / 2.0, c.bottom + 6, c.bottomHalf + 16, 9, 0.3);
  wallPath(cr, c);
  setColor(cr, hex(0xe8f6ff, 0.45));
  cairo_fill(cr);
  if (t == 1) {  // a handle on the tumbler
    cairo_new_path(cr);
    cairo_arc(cr, c.w / 2.0 + c.bottomHalf + 4, (c.top + c.bottom) / 2, 30, -M_PI / 2, M_PI / 2);
    stroke(cr, hex(0x9fc9e6), 18);
    stroke(cr, hex(0xe8f6ff), 9);
    cairo_new_path(cr);
  }
}

void cupFront(cairo_t* cr, int t) {
  const Cup& c = kCups[t];
  double cx = c.w / 2.0;
  Rgb glassLine = hex(0x7fb4d8);
  if (t == 2 || t == 3) {  // the straw above the inside
    cairo_new_path(cr);
    cairo_move_to(cr, cx + 10, c.top + 60);
    cairo_line_to(cr, cx + 26, 20);
    cairo_line_to(cr, cx + 56, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    stroke(cr, darker(pal::red, 0.5), 20);
    stroke(cr, t == 2 ? pal::green : pal::red, 12);
    cairo_new_path(cr);
  }
  wallPath(cr, c);
  stroke(cr, glassLine, 7);
  cairo_new_path(cr);
  insidePath(cr, c, -9);
  cairo_new_path(cr);
  // Rim, and for the takeaway cup a dome lid.
  pathEllipse(cr, cx, c.top - 9, c.topHalf + 9, 9);
  stroke(cr, glassLine, 6);
  cairo_new_path(cr);
  if (t == 2) {
    cairo_move_to(cr, cx - c.topHalf - 12, c.top - 6);
    cairo_curve_to(cr, cx - c.topHalf, c.top - 80, cx + c.topHalf, c.top - 80, cx + c.topHalf + 12,
                   c.top - 6);
    cairo_close_path(cr);
    setColor(cr, hex(0xffffff, 0.35));
    cairo_fill_preserve(cr);
    stroke(cr, glassLine, 6);
    cairo_new_path(cr);
  }
  // A long shine. Nothing coloured on the glass: an emptied cup must not
  // look as if some drink were left in it.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - c.topHalf + 14, c.top + 20);
  cairo_line_to(cr, cx - c.bottomHalf + 12, c.bottom - 60);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, withAlpha(pal::white, 0.75));
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
}

void shade(cairo_t* cr, int t) {
  insidePath(cr, kCups[t]);
  setColor(cr, pal::white);
  cairo_fill(cr);
}

void drinkIcon(cairo_t* cr, int w, int h, int i) {
  int t = cupOfDrink(i);
  const Cup& c = kCups[t];
  double k = (h - 6.0) / c.h;
  cairo_translate(cr, (w - c.w * k) / 2, 3);
  cairo_scale(cr, k, k);
  cupBack(cr, t);
  drink(cr, i);
  cupFront(cr, t);
}
}  // namespace

void drawCupIcon(cairo_t* cr, double cx, double cy, double s) {
  cairo_save(cr);
  double k = s / 300.0;
  cairo_translate(cr, cx - 85 * k, cy - 150 * k);
  cairo_scale(cr, k, k);
  cupBack(cr, 0);
  drink(cr, 0);
  cupFront(cr, 0);
  cairo_restore(cr);
}

void addDrinkJobs(Jobs& jobs) {
  const std::string d = "images/dec/";
  for (int t = 0; t < 5; ++t) {
    const Cup& c = kCups[t];
    jobs.png(d + "cup" + std::to_string(t) + ".png", c.w, c.h, "drinks",
             [t](cairo_t* cr, int, int) { cupBack(cr, t); });
    jobs.png(d + "cup" + std::to_string(t) + "_h.png", c.w, c.h, "drinks",
             [t](cairo_t* cr, int, int) { cupFront(cr, t); });
  }
  const int shadeCup[5] = {0, 0, 1, 2, 4};  // shade k is the inside of this cup type
  for (int k = 1; k <= 4; ++k) {
    int t = shadeCup[k];
    jobs.png(d + "shade" + std::to_string(k) + ".png", kCups[t].w, kCups[t].h, "drinks",
             [t](cairo_t* cr, int, int) { shade(cr, t); });
  }
  for (int i = 0; i < 20; ++i) {
    const Cup& c = kCups[cupOfDrink(i)];
    std::string n = std::to_string(i);
    jobs.png("images/category/drink/drink" + n + ".png", c.w, c.h, "drinks",
             [i](cairo_t* cr, int, int) { drink(cr, i); });
    jobs.png("images/category/icon_drink/icon_drink" + n + ".png", 96, 96, "drinks",
             [i](cairo_t* cr, int w, int h) { drinkIcon(cr, w, h, i); });
  }
}

}  // namespace content

namespace content {
void drawDrinkInCup(cairo_t* cr, int i, double scale) {
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  int t = cupOfDrink(i);
  cupBack(cr, t);
  drink(cr, i);
  cupFront(cr, t);
  cairo_restore(cr);
}
}  // namespace content
