#include "Bread.h"

#include <cmath>
#include <vector>

namespace content {

// The one-cut breads keep the cut screen's 520 x 280 canvas: each is at most
// 470 long and stays within 125 above and 100 below its cut.
const BreadLook kBreads[9] = {
    {"rye_bread", "rye_bread", hex(0xa7672f), hex(0xdcbf8f), Topping::Seeds, Form::Boule, 440, 118,
     95},
    {"white_bread", "white_bread", hex(0xeab05a), hex(0xfff3d4), Topping::None, Form::Tin, 420, 112,
     92},
    {"whole_wheat_bread", "whole_wheat", hex(0x9a5220), hex(0xeccb98), Topping::None, Form::Pretzel,
     400, 108, 92},
    {"italian_bread", "italian_bread", hex(0xe9b761), hex(0xfff0c8), Topping::Scores,
     Form::Baguette, 470, 82, 74},
    {"cinnamon_swirl_bread", "cinnamon_swirl_bread", hex(0xc9813f), hex(0xf6deb0), Topping::None},
    {"honey_oat_bread", "honey_oat_bread", hex(0xdc9c45), hex(0xf9e4b6), Topping::Oats, Form::Bun,
     340, 122, 84},
    {"italian_herb_cheese_bread", "italian_herb_cheese_bread", hex(0xe6bc74), hex(0xfff0c8),
     Topping::HerbCheese, Form::Ciabatta, 460, 78, 72},
    {"parmsan_oregano_bread", "parmsan_oregano_bread", hex(0xe39a3a), hex(0xfff2cf),
     Topping::Parmesan, Form::Crescent, 460, 112, 84},
    {"pumpernickel", "pumpernickel_bread", hex(0x5c3621), hex(0x7d4c2f), Topping::Dark, Form::Brick,
     420, 100, 92},
};

namespace {

// The exponents bend an ellipse into a box: rollOutline raises |cos| to ends and |sin| to dome or
// base, so 1 keeps the ellipse and values near 0 push points out to the corners. At 45 degrees
// Brick's 0.12 and 0.16 give 0.96 of the half-length and 0.95 of the height, where an ellipse has
// 0.71 of both.
struct Profile {
  double ends, dome, base;  // exponents: squarer ends, fuller dome, flatter bottom when small
  double taper;             // how much the ends thin towards the tips
};

// Roll leaves the switch and takes the values at the end, as would a new Form that is given no
// case here.
Profile profileOf(Form f) {
  switch (f) {
    case Form::Baguette:
      return {1.0, 0.8, 0.45, 0.45};
    case Form::Bun:
      return {0.8, 0.9, 0.35, 0.0};
    case Form::Tin:
      return {0.22, 0.75, 0.12, 0.0};
    case Form::Ciabatta:
      return {0.35, 0.45, 0.28, 0.1};
    case Form::Crescent:
      return {1.0, 0.8, 0.45, 0.0};
    case Form::Pretzel:
      return {0.75, 0.8, 0.38, 0.0};
    case Form::Boule:
      return {0.85, 0.8, 0.42, 0.05};
    case Form::Brick:
      return {0.12, 0.16, 0.12, 0.0};
    case Form::Roll:
      break;
  }
  return {0.7, 0.95, 0.45, 0.0};
}

// A croissant's five rolled layers: each bulges, the whole thins to its tips.
double crescentBulge(double u, bool top) {
  // 1 in the middle and 0 at the tips. The clamp matters because a negative base with a fractional
  // exponent would give NaN.
  double env = std::pow(std::max(0.0, 1 - std::pow(std::fabs(u), 2.2)), 0.55);
  // The underside has no layers and keeps 35% of its height factor at the tips.
  if (!top) return 0.35 + 0.65 * env;
  // Maps -1..1 onto five layers and takes the position within one. At u = 0, seg is 2.5 and the
  // factor is a full 1; at u = -0.6, seg is 1, the start of a layer, and the factor drops to 0.86.
  // The borders at -0.6, -0.2, 0.2 and 0.6 are where formMarks draws its creases.
  double seg = (u + 1) / 2 * 5, frac = seg - std::floor(seg);
  return env * (0.86 + 0.14 * std::pow(std::sin(M_PI * frac), 0.7));
}

// Outline of the loaf around (cx, cy): its own ends, dome and bottom.
std::vector<Pt> rollOutline(const BreadLook& b, double cx, double cy, double k) {
  std::vector<Pt> pts;
  const int n = 96;
  Profile p = profileOf(b.form);
  // Built anew for each call and kept apart from drawRoll's generator, so the outline's draws
  // never shift the toppings. The two halves of a roll come from separate calls and have to trace
  // the same edge.
  Rng rng(std::string(b.prefix) + "outline");
  double a = b.length / 2 * k;
  for (int i = 0; i < n; ++i) {
    double t = 2 * M_PI * i / n;
    double c = std::cos(t), s = std::sin(t);
    // The sign is put back by hand because pow cannot raise a negative cosine to a fractional
    // exponent.
    double u = (c < 0 ? -1 : 1) * std::pow(std::fabs(c), p.ends);  // -1..1 along the loaf
    // With y up, a positive sine is the part above the cut, so each half has its own height and
    // its own exponent.
    double r = s > 0 ? b.top * k : b.bottom * k;
    double y = r * (s < 0 ? -1 : 1) * std::pow(std::fabs(s), s > 0 ? p.dome : p.base);
    // The cube leaves the middle nearly alone: with Baguette's taper of 0.45, a point halfway to
    // the tip keeps 94% of its height, and the factor falls to 55% at the tip.
    y *= 1 - p.taper * std::pow(std::fabs(u), 3);
    if (b.form == Form::Crescent) y *= crescentBulge(u, s > 0);
    if (b.form == Form::Ciabatta) y *= 1 + rng.range(-0.04, 0.04);
    pts.push_back({cx + a * u, cy + y});
  }
  return pts;
}

// Marks of the bread's form over its top: slices, layers, the pretzel split,
// the rye's slashes. Drawn clipped to the crust.
void formMarks(cairo_t* cr, const BreadLook& b, double cx, double cy, double k, Rng& rng) {
  // Marks are placed in fractions of the half-length and the height above the cut, and some run
  // past the crust on purpose because the caller's clip trims them. Forms that draw from rng do so
  // before the toppings, so an extra draw here moves the toppings of that bread.
  double a = b.length / 2 * k, h = b.top * k;
  Rgb dark = darker(b.crust, 0.35), light = lighter(b.crust, 0.45);
  cairo_new_path(cr);
  switch (b.form) {
    case Form::Tin:  // a sliced loaf: the slices show as lines down its side
      // Eight lines make nine equal slices: with a half-length of 210 they stand 46.7 apart.
      for (int i = 1; i < 9; ++i) {
        double x = cx - a + 2 * a * i / 9;
        cairo_move_to(cr, x, cy + h * 1.1);
        cairo_curve_to(cr, x + 4 * k, cy + h * 0.3, x + 4 * k, cy - h * 0.3, x, cy - h);
      }
      stroke(cr, withAlpha(dark, 0.45), 5 * k);
      cairo_new_path(cr);
      // The same eight positions moved 6 to the right, so a pale line runs beside each dark one.
      for (int i = 1; i < 9; ++i) {
        double x = cx - a + 2 * a * i / 9 + 6 * k;
        cairo_move_to(cr, x, cy + h * 0.9);
        cairo_line_to(cr, x + 2 * k, cy - h * 0.6);
      }
      stroke(cr, withAlpha(light, 0.35), 3 * k);
      break;
    case Form::Crescent:  // the creases between the rolled layers
      for (double u : {-0.6, -0.2, 0.2, 0.6}) {
        double x = cx + a * u, side = u < 0 ? -1 : 1;
        cairo_move_to(cr, x, cy + h * 1.1);
        cairo_curve_to(cr, x + side * 14 * k, cy + h * 0.5, x + side * 12 * k, cy - h * 0.1,
                       x - side * 2 * k, cy - h * 0.7);
      }
      stroke(cr, withAlpha(dark, 0.7), 7 * k);
      cairo_new_path(cr);
      // These are the middles of the five layers, between the creases above. Using crescentBulge
      // for the height makes the highlights sink with the crust, and they narrow from a radius of
      // 24.2 in the middle to 15.4 at the outer layers.
      for (double u : {-0.8, -0.4, 0.0, 0.4, 0.8}) {
        double x = cx + a * u;
        pathEllipse(cr, x - 6 * k, cy + h * 0.55 * crescentBulge(u, true),
                    22 * k * (1.1 - std::fabs(u) * 0.5), 8 * k);
      }
      setColor(cr, withAlpha(light, 0.5));
      cairo_fill(cr);
      break;
    case Form::Pretzel:  // the split across its top, paler where it opened, and salt
      cairo_move_to(cr, cx - a * 0.62, cy + h * 0.5);
      cairo_curve_to(cr, cx - a * 0.2, cy + h * 0.78, cx + a * 0.2, cy + h * 0.78, cx + a * 0.62,
                     cy + h * 0.5);
      // Both strokes use the same path: the wide dark one goes first, so 5 units of it remain
      // visible on either side of the pale one.
      stroke(cr, darker(b.crust, 0.3), 20 * k);
      stroke(cr, hex(0xe9c99a), 10 * k);
      cairo_new_path(cr);
      for (int i = 0; i < 26; ++i) {
        double x = cx + rng.range(-0.8, 0.8) * a, y = cy + rng.range(0.2, 0.85) * h;
        pathRoundRect(cr, x, y, rng.range(5, 8) * k, rng.range(4, 6) * k, 1.5 * k);
      }
      setColor(cr, pal::white);
      cairo_fill(cr);
      break;
    case Form::Boule:  // flour dusting and crossing slashes
      // The offsets are -0.45, 0 and 0.45 of the half-length, so a rye loaf with a half-length of
      // 220 has its slashes 99 apart.
      for (int i = 0; i < 3; ++i) {
        double x = cx + (i - 1) * a * 0.45;
        cairo_move_to(cr, x - 46 * k, cy + h * 0.42);
        cairo_curve_to(cr, x - 16 * k, cy + h * 0.7, x + 16 * k, cy + h * 0.82, x + 46 * k,
                       cy + h * 0.9);
      }
      stroke(cr, hex(0xefd2a0), 11 * k);
      cairo_new_path(cr);
      dots(cr, rng, cx, cy + h * 0.7, a * 0.8, h * 0.3, 40, 3 * k, 8 * k,
           withAlpha(pal::white, 0.3));
      break;
    case Form::Ciabatta:  // a thick dusting of flour over the flat top
      dots(cr, rng, cx, cy + h * 0.7, a * 0.9, h * 0.35, 60, 4 * k, 11 * k,
           withAlpha(pal::white, 0.4));
      break;
    case Form::Brick:  // dense and flat, with the marks of its tin
      cairo_move_to(cr, cx - a * 0.9, cy + h * 0.84);
      cairo_line_to(cr, cx + a * 0.9, cy + h * 0.84);
      stroke(cr, withAlpha(lighter(b.crust, 0.2), 0.6), 5 * k);
      break;
    // The remaining forms get no marks of their own; the baguette's slashes come from its topping,
    // Scores.
    default:
      break;
  }
  cairo_new_path(cr);
}

void toppings(cairo_t* cr, const BreadLook& b, double cx, double cy, double k, Rng& rng) {
  // Spots stay within 86% of the half-length, which keeps them off the tips. The lambda divides by
  // 0.86 again to get the full half-length for its ellipse.
  double a = b.length / 2 * k * 0.86, h = b.top * k;
  // Picks a random place on the crust above the cut: x first, then a height between 45% and 92% of
  // an ellipse at that x. For a loaf 118 high, y lies 53 to 109 above the cut in the middle; at
  // the furthest x the ellipse is down to about half its height. It makes two draws per call, so
  // changing a loop count moves whatever is placed after it.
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
        // Five cuts spread evenly from -0.64 to 0.64 of the shortened half-length.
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
        // The restore undoes the turn but keeps the path already added, so all 45 flakes, each at
        // its own angle, are painted together after the loop.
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
      // The cheese goes down first, so the herbs lie on top of it.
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
  // The number of holes follows the area, rounded down: a cut face with radii of 184.8 and 20 gets
  // 14. Their size does not depend on the drawing scale.
  dots(cr, rng, cx, cy, rx, ry, int(rx * ry / 260), 1.5, 4.5, darker(crumb, 0.18));
}

// A baked crust rather than a flat colour: golden where the oven browned
// the top, a soft warm shade low down (never a flat band), pores and
// speckles all over and a paler light caught just under the middle.
void crustTexture(cairo_t* cr, const BreadLook& b, double cx, double cut, double k, Rng& rng) {
  const double top = cut + b.top * k, bottom = cut - b.bottom * k, a = b.length / 2 * k;
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
  Rgb gold = darker(b.crust, 0.18), low = darker(b.crust, 0.28), lit = lighter(b.crust, 0.3);
  cairo_pattern_add_color_stop_rgba(g, 0, gold.r, gold.g, gold.b, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 0.35, gold.r, gold.g, gold.b, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 0.62, lit.r, lit.g, lit.b, 0.28);
  cairo_pattern_add_color_stop_rgba(g, 0.78, lit.r, lit.g, lit.b, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 1, low.r, low.g, low.b, 0.4);
  cairo_new_path(cr);
  cairo_rectangle(cr, cx - a - 20, bottom - 20, 2 * a + 40, top - bottom + 40);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  const double area = 2 * a * (top - bottom);
  const int pores = int(area / (420 * k * k));
  for (int i = 0; i < pores; ++i) {
    double x = cx + rng.range(-a, a), y = rng.range(bottom, top);
    double r = rng.range(1.2, 3.2) * k;
    cairo_new_path(cr);
    pathEllipse(cr, x, y, r * 1.4, r);
    setColor(cr,
             i % 3 ? withAlpha(darker(b.crust, 0.4), 0.28) : withAlpha(lighter(b.crust, 0.5), 0.4));
    cairo_fill(cr);
  }
  // Fine cracks of the baked skin over the top.
  for (int i = 0; i < int(a / (18 * k)); ++i) {
    double x = cx + rng.range(-0.85, 0.85) * a, y = cut + rng.range(0.35, 0.85) * b.top * k;
    double len = rng.range(8, 16) * k, tilt = rng.range(-0.5, 0.5);
    cairo_new_path(cr);
    cairo_move_to(cr, x - len, y + tilt * len);
    cairo_curve_to(cr, x - len / 3, y - 3 * k, x + len / 3, y + 3 * k, x + len, y - tilt * len);
    stroke(cr, withAlpha(lighter(b.crust, 0.4), 0.45), 2.2 * k);
  }
  cairo_new_path(cr);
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
    crustTexture(cr, b, cx, cut, k, rng);
    if (part != LoafPart::Bottom) {
      formMarks(cr, b, cx, cut, k, rng);
      toppings(cr, b, cx, cut, k, rng);
    }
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
// The crust and crumb repeat the colours of the cinnamon row in kBreads. Nothing links the two, so
// change them together.
const Rgb kSwirlCrust = hex(0xc9813f), kSwirlCrumb = hex(0xf6deb0), kSwirl = hex(0xa5562a);

// The loaf spans x 150..550 and y 440..615 in layout units.
constexpr double kLoafX0 = 150, kLoafX1 = 550, kLoafY0 = 440, kLoafY1 = 615;

// The loaf's domed top runs from its right end to its left as one curve.
Pt topCurve(double t) {
  // A cubic Bezier from (550, 565) at t = 0 to (180, 570) at t = 1. The middle control points pull
  // the curve up without lying on it: at t = 0.5 it is at (372.5, 611.4).
  const Pt p0{kLoafX1, kLoafY1 - 50}, p1{kLoafX1 + 10, kLoafY1 + 8}, p2{kLoafX0 + 40, kLoafY1 + 14},
      p3{kLoafX0 + 30, kLoafY1 - 45};
  double u = 1 - t;
  return {u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
          u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y};
}

// Height of the loaf's top at x.
double topAt(double x) {
  // Searches 201 samples for the one nearest in x instead of solving the cubic. An x beyond either
  // end gets the height of the nearest sample.
  double best = kLoafY1 - 50, dist = 1e9;
  for (int i = 0; i <= 200; ++i) {
    Pt p = topCurve(i / 200.0);
    if (std::fabs(p.x - x) < dist) dist = std::fabs(p.x - x), best = p.y;
  }
  return best;
}

// Adds the closed side view to the path without painting it, running along the bottom, up the
// right end, back over the top and down the left. The caller starts a new path first and can then
// fill, clip or stroke it.
void loafSide(cairo_t* cr) {
  cairo_move_to(cr, kLoafX0, kLoafY0 + 20);
  cairo_curve_to(cr, kLoafX0, kLoafY0, kLoafX0, kLoafY0, kLoafX0 + 20, kLoafY0);
  cairo_line_to(cr, kLoafX1 - 20, kLoafY0);
  cairo_curve_to(cr, kLoafX1, kLoafY0, kLoafX1, kLoafY0, kLoafX1, kLoafY0 + 20);
  // Works without a turn because topCurve starts at the right end, where the path has just
  // arrived.
  for (int i = 0; i <= 40; ++i) {
    Pt p = topCurve(i / 40.0);
    cairo_line_to(cr, p.x, p.y);
  }
  cairo_curve_to(cr, kLoafX0 + 10, kLoafY1 - 55, kLoafX0, kLoafY1 - 60, kLoafX0, kLoafY1 - 70);
  cairo_close_path(cr);
}

// Thick white icing lying on the top, following its curve, with drips down the side.
void icing(cairo_t* cr) {
  const int n = 80;
  cairo_new_path(cr);
  // The upper edge runs right to left just above the crust, and the second loop comes back along
  // the lower edge to close the band. Both stop 2% short of the curve's ends.
  for (int i = 0; i <= n; ++i) {
    Pt p = topCurve(0.02 + 0.96 * i / n);
    i ? cairo_line_to(cr, p.x, p.y + 5) : cairo_move_to(cr, p.x, p.y + 5);
  }
  for (int i = n; i >= 0; --i) {
    double t = 0.02 + 0.96 * i / n;
    Pt p = topCurve(t);
    // Only the positive humps of the sine become drips, five along the loaf with plain icing
    // between them, and the cube makes them narrow. At t = 0.5 the sine is 1, so the drip is 30
    // long and the edge hangs 46 below the curve.
    double drip = std::pow(std::max(0.0, std::sin(t * 9 * M_PI)), 3) * 30;
    cairo_line_to(cr, p.x, p.y - 16 - drip);
  }
  cairo_close_path(cr);
  bodyOutline(cr, hex(0xfffaf0), hex(0xe7cfae), 3);
  cairo_new_path(cr);
  for (int i = 0; i < 6; ++i) {
    Pt p = topCurve(0.1 + 0.15 * i);
    pathEllipse(cr, p.x, p.y - 2, 12, 3);
  }
  setColor(cr, withAlpha(pal::white, 0.9));
  cairo_fill(cr);
}

// A cut face of the loaf at `xl`, `width` wide: the loaf's own outline
// there, so the end reads as part of the loaf, not a tile set on it. The
// crust runs round the crumb, the cinnamon spiral inside; a cut's edge
// (`cut`) gets the loaf's dark outline on its left.
void swirlFace(cairo_t* cr, double xl, double width, bool cut) {
  const double xr = xl + width, top = topAt(xl + width / 2), bottom = kLoafY0;
  cairo_save(cr);
  cairo_new_path(cr);
  loafSide(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, xl, bottom - 10, width, kLoafY1 - bottom + 40);
  {
    ClipScope clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, xl, bottom - 10, width, kLoafY1 - bottom + 40);
    body(cr, kSwirlCrumb, 0, top, bottom);
    cairo_new_path(cr);
    loafSide(cr);
    stroke(cr, kSwirlCrust, 22);
    cairo_new_path(cr);
    cairo_rectangle(cr, xr - 10, bottom - 10, 10, kLoafY1 - bottom + 40);
    if (cut) cairo_rectangle(cr, xl, bottom - 10, 10, kLoafY1 - bottom + 40);
    setColor(cr, kSwirlCrust);
    cairo_fill(cr);
    const double cx = xl + width / 2, cy = (top + bottom) / 2 - 4;
    const double rx = width / 2 - 15, ry = (top - bottom) / 2 - 20;
    cairo_new_path(cr);
    for (int i = 0; i < 140; ++i) {
      double t = i / 139.0 * 5.2 * M_PI, r = 0.08 + 0.86 * i / 139.0;
      double x = cx + std::cos(t) * rx * r, y = cy + std::sin(t) * ry * r;
      i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
    }
    stroke(cr, kSwirl, 6);
  }
  // Where the face turns into the side: a soft crease, no outline.
  cairo_new_path(cr);
  cairo_move_to(cr, xr, bottom);
  cairo_line_to(cr, xr, kLoafY1 + 20);
  stroke(cr, withAlpha(darker(kSwirlCrust, 0.3), 0.5), 3);
  cairo_restore(cr);
  cairo_new_path(cr);
  if (cut) {
    cairo_move_to(cr, xl, bottom);
    cairo_line_to(cr, xl, topAt(xl));
    stroke(cr, darker(kSwirlCrust), 7);
    cairo_new_path(cr);
  }
}
}  // namespace

void drawSwirlLoaf(cairo_t* cr, double x0, double x1, double shift, bool face, double tilt) {
  const double faceW = 84;
  cairo_save(cr);
  cairo_translate(cr, shift + (x0 + x1) / 2, kLoafY0);
  cairo_rotate(cr, -tilt);
  cairo_translate(cr, -(x0 + x1) / 2, -kLoafY0);
  cairo_rectangle(cr, x0, kLoafY0 - 20, x1 - x0, kLoafY1 - kLoafY0 + 40);
  cairo_clip(cr);
  cairo_new_path(cr);
  loafSide(cr);
  body(cr, kSwirlCrust, 0, kLoafY1, kLoafY0);
  {
    ClipScope clip(cr, true);
    cairo_new_path(cr);
    // Baked darker low down, as the tin leaves it.
    cairo_rectangle(cr, kLoafX0, kLoafY0, kLoafX1 - kLoafX0, 26);
    setColor(cr, withAlpha(darker(kSwirlCrust, 0.3), 0.35));
    cairo_fill(cr);
  }
  if (x0 <= kLoafX0 + 1) swirlFace(cr, kLoafX0, faceW, false);
  if (face) swirlFace(cr, x0, faceW * 0.9, true);
  cairo_new_path(cr);
  loafSide(cr);
  stroke(cr, darker(kSwirlCrust), 7);
  icing(cr);
  cairo_restore(cr);
}

// The same rounded shape is painted twice, first 16 lower, and the part that shows below the
// second becomes the crust edge. The height must be above 28 for ry to be positive: 100 gives ry =
// 36 and a slice 88 high, leaving 12 for the outlines.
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
  // 2.7 turns whose radius ends at 86% of the scaled radii, about 0.77 rx by 0.67 ry, which stays
  // inside the crumb's 0.92 by 0.8.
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
