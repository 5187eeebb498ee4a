#include "Bread.h"

#include <cmath>
#include <vector>

namespace content {

const BreadLook kBreads[9] = {
    {"rye_bread", "rye_bread", hex(0xa7672f), hex(0xdcbf8f), Topping::Seeds, 450, 110, 95},
    {"white_bread", "white_bread", hex(0xeab05a), hex(0xfff3d4), Topping::Flour},
    {"whole_wheat_bread", "whole_wheat", hex(0xbb7434), hex(0xeccb98), Topping::Grains},
    {"italian_bread", "italian_bread", hex(0xe9b761), hex(0xfff0c8), Topping::Scores, 470, 100, 95},
    {"cinnamon_swirl_bread", "cinnamon_swirl_bread", hex(0xc9813f), hex(0xf6deb0), Topping::None},
    {"honey_oat_bread", "honey_oat_bread", hex(0xdc9c45), hex(0xf9e4b6), Topping::Oats},
    {"italian_herb_cheese_bread", "italian_herb_cheese_bread", hex(0xe4aa55), hex(0xfff0c8),
     Topping::HerbCheese},
    {"parmsan_oregano_bread", "parmsan_oregano_bread", hex(0xebbd6c), hex(0xfff2cf),
     Topping::Parmesan},
    {"pumpernickel", "pumpernickel_bread", hex(0x5c3621), hex(0x7d4c2f), Topping::Dark, 450, 108,
     95},
};

namespace {

// Outline of a roll around (cx, cy): a long dome over a flatter bottom.
std::vector<Pt> rollOutline(const BreadLook& b, double cx, double cy, double k) {
  std::vector<Pt> pts;
  const int n = 64;
  double a = b.length / 2 * k;
  for (int i = 0; i < n; ++i) {
    double t = 2 * M_PI * i / n;
    double c = std::cos(t), s = std::sin(t);
    double x = cx + a * (c < 0 ? -1 : 1) * std::pow(std::fabs(c), 0.7);
    double r = s > 0 ? b.top * k : b.bottom * k;
    double e = s > 0 ? 0.95 : 0.45;  // a round dome over a flatter bottom
    double y = cy + r * (s < 0 ? -1 : 1) * std::pow(std::fabs(s), e);
    pts.push_back({x, y});
  }
  return pts;
}

void toppings(cairo_t* cr, const BreadLook& b, double cx, double cy, double k, Rng& rng) {
  double a = b.length / 2 * k * 0.86, h = b.top * k;
  auto spot = [&](double& x, double& y) {
    x = cx + rng.range(-a, a);
    double edge = h * std::pow(std::max(0.0, 1 - std::pow(std::fabs(x - cx) / (a / 0.86), 2)), 0.5);
    y = cy + rng.range(0.45, 0.92) * edge;
  };
  double x, y;
  cairo_new_path(cr);
  switch (b.topping) {
    case Topping::Seeds:
    case Topping::Dark:
      for (int i = 0; i < 55; ++i) {
        spot(x, y);
        pathEllipse(cr, x, y, 5 * k, 2.4 * k);
      }
      setColor(cr, b.topping == Topping::Dark ? hex(0x3b2213) : hex(0x5b3a1c));
      cairo_fill(cr);
      break;
    case Topping::Grains:
      for (int i = 0; i < 70; ++i) {
        spot(x, y);
        pathEllipse(cr, x, y, 3.5 * k, 2 * k);
      }
      setColor(cr, hex(0x7d4a1f));
      cairo_fill(cr);
      break;
    case Topping::Flour:
      for (int i = 0; i < 40; ++i) {
        spot(x, y);
        pathEllipse(cr, x, y, rng.range(4, 9) * k, rng.range(3, 6) * k);
      }
      cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
      cairo_fill(cr);
      break;
    case Topping::Scores:
      for (int i = 0; i < 5; ++i) {
        double sx = cx + (-0.64 + i * 0.32) * a;
        cairo_move_to(cr, sx - 26 * k, cy + h * 0.35);
        cairo_curve_to(cr, sx - 8 * k, cy + h * 0.62, sx + 10 * k, cy + h * 0.78, sx + 30 * k,
                       cy + h * 0.86);
      }
      stroke(cr, lighter(b.crust, 0.45), 13 * k);
      cairo_new_path(cr);
      break;
    case Topping::Oats:
      for (int i = 0; i < 45; ++i) {
        spot(x, y);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.range(-1, 1));
        pathEllipse(cr, 0, 0, 9 * k, 4.5 * k);
        cairo_restore(cr);
      }
      bodyOutline(cr, hex(0xf3dcaa), hex(0xb07a3a), 1.6 * k);
      cairo_new_path(cr);
      break;
    case Topping::HerbCheese:
      for (int i = 0; i < 9; ++i) {
        spot(x, y);
        std::vector<Pt> p = blobPoints(x, y, 26 * k, 12 * k, 0.3, 9, rng);
        pathSmooth(cr, p);
      }
      bodyOutline(cr, hex(0xffb52e), hex(0xd08518), 2 * k);
      cairo_new_path(cr);
      for (int i = 0; i < 60; ++i) {
        spot(x, y);
        pathEllipse(cr, x, y, 3 * k, 2 * k);
      }
      setColor(cr, pal::leaf);
      cairo_fill(cr);
      break;
    case Topping::Parmesan:
      for (int i = 0; i < 60; ++i) {
        spot(x, y);
        pathRoundRect(cr, x, y, 7 * k, 5 * k, 2 * k);
      }
      setColor(cr, hex(0xfffbea));
      cairo_fill(cr);
      for (int i = 0; i < 50; ++i) {
        spot(x, y);
        pathEllipse(cr, x, y, 2.6 * k, 1.8 * k);
      }
      setColor(cr, hex(0x5f8f2e));
      cairo_fill(cr);
      break;
    case Topping::None:
      break;
  }
  cairo_new_path(cr);
}

// Crumb texture: little air holes.
void crumbHoles(cairo_t* cr, Rgb crumb, double cx, double cy, double rx, double ry, Rng& rng) {
  dots(cr, rng, cx, cy, rx, ry, int(rx * ry / 260), 1.5, 4.5, darker(crumb, 0.18));
}

}  // namespace

void drawRoll(cairo_t* cr, const BreadLook& b, double cx, double cut, LoafPart part, double k) {
  Rng rng(std::string(b.prefix) + "roll");
  double lw = 7 * k;
  std::vector<Pt> outline = rollOutline(b, cx, cut, k);
  double top = cut + b.top * k, bottom = cut - b.bottom * k, a = b.length / 2 * k;
  cairo_save(cr);
  if (part == LoafPart::Bottom) {
    // The flat cut face, seen a little from above; the top half hides it while whole.
    cairo_new_path(cr);
    pathEllipse(cr, cx, cut, a * 0.96, 34 * k);
    bodyOutline(cr, b.crust, darker(b.crust), lw);
    cairo_new_path(cr);
    pathEllipse(cr, cx, cut + 1 * k, a * 0.9, 27 * k);
    body(cr, b.crumb, 0, cut + 27 * k, cut - 27 * k);
    crumbHoles(cr, b.crumb, cx, cut, a * 0.84, 20 * k, rng);
  }
  cairo_new_path(cr);
  if (part != LoafPart::Whole) {
    // Clip to one side of the cut.
    if (part == LoafPart::Top)
      cairo_rectangle(cr, cx - a - 20, cut, 2 * a + 40, top - cut + 20);
    else
      cairo_rectangle(cr, cx - a - 20, bottom - 20, 2 * a + 40, cut - bottom + 20);
    cairo_clip(cr);
  }
  pathSmooth(cr, outline);
  body(cr, b.crust, 0, top, bottom);
  {
    ClipScope clip(cr, true);
    // Darker crust towards the edge makes the roll look round.
    stroke(cr, withAlpha(darker(b.crust, 0.3), 0.35), lw * 5);
    cairo_new_path(cr);
    // A warm darker band low down and a glossy top make it look baked.
    cairo_new_path(cr);
    pathEllipse(cr, cx, bottom + 4 * k, a * 1.1, 34 * k);
    setColor(cr, withAlpha(darker(b.crust, 0.3), 0.5));
    cairo_fill(cr);
    if (part != LoafPart::Bottom) toppings(cr, b, cx, cut, k, rng);
    if (part == LoafPart::Top) {
      cairo_new_path(cr);
      cairo_rectangle(cr, cx - a - 20, cut, 2 * a + 40, 9 * k);
      setColor(cr, b.crumb);
      cairo_fill(cr);
    }
  }
  cairo_new_path(cr);
  pathSmooth(cr, outline);
  stroke(cr, darker(b.crust), lw);
  cairo_new_path(cr);
  cairo_restore(cr);
  if (part != LoafPart::Bottom)
    shine(cr, cx - a * 0.35, cut + b.top * k * 0.72, a * 0.28, 9 * k, 0.08, 0.35);
  if (part != LoafPart::Whole) {
    // The cut edge itself, so each half reads as a clean slice.
    cairo_new_path(cr);
    double inset = a * 0.05;
    cairo_move_to(cr, cx - a + inset, cut);
    cairo_line_to(cr, cx + a - inset, cut);
    stroke(cr, darker(b.crust), lw * 0.8);
    cairo_new_path(cr);
  }
}

namespace {
const Rgb kSwirlCrust = hex(0xc9813f), kSwirlCrumb = hex(0xf6deb0), kSwirl = hex(0xa5562a);

// The loaf spans x 150..550 and y 440..615 in layout units.
constexpr double kLoafX0 = 150, kLoafX1 = 550, kLoafY0 = 440, kLoafY1 = 615;

void swirlFace(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_new_path(cr);
  pathRoundRect(cr, cx - rx, cy - ry, 2 * rx, 2 * ry, rx * 0.6);
  bodyOutline(cr, kSwirlCrust, darker(kSwirlCrust), 5);
  cairo_new_path(cr);
  pathRoundRect(cr, cx - rx * 0.84, cy - ry * 0.86, 1.68 * rx, 1.72 * ry, rx * 0.5);
  setColor(cr, kSwirlCrumb);
  cairo_fill(cr);
  cairo_new_path(cr);
  for (int i = 0; i < 120; ++i) {
    double t = i / 119.0 * 5.2 * M_PI;
    double r = 0.08 + 0.7 * i / 119.0;
    double x = cx + std::cos(t) * rx * r, y = cy + std::sin(t) * ry * r;
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  stroke(cr, kSwirl, rx * 0.1);
  cairo_new_path(cr);
}
}  // namespace

void drawSwirlLoaf(cairo_t* cr, double x0, double x1, double shift, bool face, double tilt) {
  double midY = (kLoafY0 + kLoafY1) / 2;
  cairo_save(cr);
  cairo_translate(cr, shift + (x0 + x1) / 2, kLoafY0);
  cairo_rotate(cr, -tilt);
  cairo_translate(cr, -(x0 + x1) / 2, -kLoafY0);
  cairo_save(cr);
  cairo_rectangle(cr, x0, kLoafY0 - 20, x1 - x0, kLoafY1 - kLoafY0 + 40);
  cairo_clip(cr);
  // Box loaf with a domed top.
  cairo_new_path(cr);
  cairo_move_to(cr, kLoafX0, kLoafY0 + 20);
  cairo_curve_to(cr, kLoafX0, kLoafY0, kLoafX0, kLoafY0, kLoafX0 + 20, kLoafY0);
  cairo_line_to(cr, kLoafX1 - 20, kLoafY0);
  cairo_curve_to(cr, kLoafX1, kLoafY0, kLoafX1, kLoafY0, kLoafX1, kLoafY0 + 20);
  cairo_line_to(cr, kLoafX1, kLoafY1 - 50);
  cairo_curve_to(cr, kLoafX1 + 10, kLoafY1 + 8, kLoafX0 + 40, kLoafY1 + 14, kLoafX0 + 30,
                 kLoafY1 - 45);
  cairo_curve_to(cr, kLoafX0 + 10, kLoafY1 - 55, kLoafX0, kLoafY1 - 60, kLoafX0, kLoafY1 - 70);
  cairo_close_path(cr);
  body(cr, kSwirlCrust, 7, kLoafY1, kLoafY0);
  cairo_new_path(cr);
  // A sugary glaze drip over the top.
  cairo_move_to(cr, kLoafX0 + 40, kLoafY1 - 30);
  for (double x = kLoafX0 + 40; x <= kLoafX1 - 20; x += 40) {
    double y = kLoafY1 - 24 - 0.05 * (x - kLoafX0);
    cairo_line_to(cr, x, y);
    cairo_curve_to(cr, x + 8, y - 26, x + 24, y - 26, x + 28, y);
  }
  cairo_line_to(cr, kLoafX1 - 10, kLoafY1 - 40);
  cairo_line_to(cr, kLoafX1 - 30, kLoafY1 - 4);
  cairo_line_to(cr, kLoafX0 + 60, kLoafY1 + 6);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 0.97, 0.9, 0.75);
  cairo_fill(cr);
  cairo_restore(cr);
  if (x0 <= kLoafX0 + 1) swirlFace(cr, kLoafX0 + 8, midY - 8, 34, 74);
  if (face) swirlFace(cr, x0 + 6, midY - 8, 30, 72);
  cairo_restore(cr);
}

void drawSwirlSlice(cairo_t* cr, double cx, double cy, double w, double h, bool upper) {
  // Slice in perspective: a thick crust edge below a squashed square face.
  double rx = w / 2, ry = h / 2 - 14;
  cairo_new_path(cr);
  pathRoundRect(cr, cx - rx, cy - ry - 16, 2 * rx, 2 * ry, ry * 0.6);
  bodyFlat(cr, darker(kSwirlCrust, 0.15), 7);
  cairo_new_path(cr);
  pathRoundRect(cr, cx - rx, cy - ry, 2 * rx, 2 * ry, ry * 0.6);
  bodyOutline(cr, kSwirlCrust, darker(kSwirlCrust), 7);
  cairo_new_path(cr);
  pathRoundRect(cr, cx - rx * 0.92, cy - ry * 0.8, 1.84 * rx, 1.6 * ry, ry * 0.5);
  setColor(cr, upper ? lighter(kSwirlCrumb, 0.1) : kSwirlCrumb);
  cairo_fill(cr);
  cairo_new_path(cr);
  for (int i = 0; i < 160; ++i) {
    double t = i / 159.0 * 5.4 * M_PI;
    double r = 0.06 + 0.8 * i / 159.0;
    double x = cx + std::cos(t) * rx * 0.9 * r, y = cy + std::sin(t) * ry * 0.78 * r;
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  stroke(cr, kSwirl, 11);
  cairo_new_path(cr);
  shine(cr, cx - rx * 0.5, cy + ry * 0.55, rx * 0.22, 7, 0.1, 0.35);
}

}  // namespace content
