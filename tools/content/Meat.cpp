#include "Meat.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Draw.h"
#include "MeatParts.h"

namespace content {

const MeatInfo kMeats[kMeatRows] = {
    {"pork", "pork", 402, 214},
    {"chicken_breast", "chicken_breast", 450, 198},
    {"pork_patty", "Pork_Patty", 417, 254},
    {"beef", "beef", 422, 273},
    {"bacon", "bacon", 532, 192},
    {"chicken_leg", "Chicken_Leg", 286, 215},
    {"meat_ball", "meat_ball", 456, 280},
    {"steak", "Steak", 440, 264},
    {"t_bone_steak", "T_Bone_Steak", 375, 315},
    {"veggie_patty", "", 417, 254},
    {"tofu", "", 430, 230},
    {"fried_egg", "", 400, 300},
    {"halloumi", "", 450, 220},
    {"falafel", "", 440, 270},
    {"mushroom", "", 380, 300},
    {"aubergine", "", 460, 240},
    {"bean_burger", "", 417, 254},
    {"paneer", "", 440, 250},
};

// Each meat has its own silhouette and colours, so that even browned on the
// choose plate a child tells them apart: the chop by its rib bone and fat
// rim, the patty by its thick round puck, the beef by its thin marbled
// slice, the steak by its thick side with a fat cap, the T-bone by its bone.
namespace {
const Tint kPork{hex(0xf7a7ad), hex(0xd7955a)};
const Tint kPorkFat{hex(0xfff3ee), hex(0xf7d694)};
const Tint kChicken{hex(0xfbd6ca), hex(0xeaae52)};
const Tint kPatty{hex(0xf29ca6), hex(0x9a6236)};
const Tint kBeef{hex(0xe23c4a), hex(0x8f4a2c)};
const Tint kBaconLean{hex(0xe04a52), hex(0xa2452a)};
const Tint kMarbling{hex(0xfff1f0), hex(0xe8b878)};
const Tint kSteak{hex(0xc62e3c), hex(0x74401f)};
const Tint kBeefFat{hex(0xfff4ea), hex(0xeeb45e)};
const Tint kBone{hex(0xfff5e2), hex(0xf4e0b8)};
// Grill marks show from the first flip on and darken with every frame.
constexpr double kMarksFrom = 0.3;

// A browned rim round a thin piece, growing as it fries (draw inside its clip).
void searedEdge(cairo_t* cr, const std::vector<Pt>& pts, Rgb c, double cook, double h) {
  if (cook <= 0) return;
  cairo_new_path(cr);
  pathSmooth(cr, pts);
  stroke(cr, withAlpha(darker(c, 0.45), 0.25 + 0.4 * cook), h * (0.05 + 0.08 * cook));
  cairo_new_path(cr);
}

void porkChop(cairo_t* cr, double w, double h, double cook, Rng& rng) {
  double lw = h * 0.035;
  Rgb boneC = cooked(kBone, cook);
  // A comma: a round lobe on the right tapering to a tail at the lower left,
  // where the rib comes out with its knuckle.
  bone(cr, -w * 0.43, h * 0.3, -w * 0.2, h * 0.16, h * 0.2, boneC, lw, false);
  std::vector<Pt> chop = shape({{-0.66, 0.42},
                                {-0.56, 0.0},
                                {-0.34, -0.46},
                                {0.05, -0.8},
                                {0.5, -0.88},
                                {0.85, -0.6},
                                {0.96, -0.1},
                                {0.85, 0.4},
                                {0.5, 0.74},
                                {0.05, 0.84},
                                {-0.4, 0.76}},
                               w, h * 0.88, 0, -h * 0.04);
  slab(cr, chop, h * 0.07, darker(cooked(kPorkFat, cook), 0.18), lw);
  // Fat round the back of the lobe; the lean fills the rest.
  meatBody(cr, chop, cooked(kPorkFat, cook), lw, h, [] {});
  std::vector<Pt> lean = shrink(chop, 0.8, -w * 0.04, h * 0.04);
  meatBody(cr, lean, cooked(kPork, cook), lw * 0.6, h, [&] {
    grain(cr, rng, w, h, withAlpha(darker(cooked(kPork, cook), 0.25), 0.45), 40);
    grillMarks(cr, w, h, cook, kMarksFrom, false);
  });
  // The rib runs on inside along the lower edge, between lean and fat.
  cairo_new_path(cr);
  cairo_move_to(cr, -w * 0.24, h * 0.24);
  cairo_curve_to(cr, -w * 0.12, h * 0.32, w * 0.02, h * 0.34, w * 0.14, h * 0.32);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  stroke(cr, darker(boneC), h * 0.12);
  stroke(cr, boneC, h * 0.12 - lw * 1.4);
  cairo_new_path(cr);
  shine(cr, w * 0.18, -h * 0.34, w * 0.14, h * 0.05, -0.15, 0.3 + 0.15 * cook);
}

void chickenBreast(cairo_t* cr, double w, double h, double cook) {
  double lw = h * 0.04;
  // Plump teardrop: a full round end on the left, tapering to the right.
  std::vector<Pt> pts;
  for (int i = 0; i < 18; ++i) {
    double t = 2 * M_PI * i / 18, x = -std::cos(t) * 0.96;
    double ry = 0.86 * (0.7 - 0.3 * x);
    pts.push_back({x * w / 2, (std::sin(t) * ry - 0.12 * std::max(0.0, x)) * h / 2 - h * 0.05});
  }
  Rgb skin = cooked(kChicken, cook);
  slab(cr, pts, h * 0.12, darker(skin, 0.2), lw);
  meatBody(cr, pts, skin, lw, h, [&] {
    // Soft fibres sweeping along the breast.
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {
      double y = -h * 0.28 + i * h * 0.13;
      cairo_move_to(cr, -w * 0.38, y);
      cairo_curve_to(cr, -w * 0.1, y - h * 0.08, w * 0.15, y + h * 0.02, w * 0.42, y - h * 0.1);
    }
    stroke(cr, withAlpha(darker(skin, 0.2), 0.3), h * 0.022);
    grillMarks(cr, w, h, cook, kMarksFrom, false);
  });
  shine(cr, -w * 0.2, -h * 0.3, w * 0.2, h * 0.08, -0.1, 0.45);
}

void porkPatty(cairo_t* cr, double w, double h, double cook, Rng& rng) {
  double lw = h * 0.035;
  // A thick round puck seen from above the pan: top face and side.
  std::vector<Pt> top = blobPoints(0, -h * 0.1, w * 0.46, h * 0.32, 0.025, 20, rng);
  Rgb meat = cooked(kPatty, cook);
  slab(cr, top, h * 0.2, darker(meat, 0.22), lw,
       [&] { grain(cr, rng, w, h * 1.6, withAlpha(darker(meat, 0.4), 0.5), 90); });
  meatBody(cr, top, meat, lw, h, [&] {
    grain(cr, rng, w, h, withAlpha(darker(meat, 0.35), 0.55), 150);
    grain(cr, rng, w, h, withAlpha(lighter(meat, 0.35), 0.55), 90);
    // The edge browns first: a seared ring that grows with cooking.
    cairo_new_path(cr);
    pathSmooth(cr, top);
    stroke(cr, withAlpha(darker(meat, 0.35), 0.15 + 0.45 * cook), h * 0.12);
    grillMarks(cr, w, h, cook, kMarksFrom, false);
  });
  shine(cr, -w * 0.18, -h * 0.28, w * 0.16, h * 0.05, -0.15, 0.4);
}

void beefSlice(cairo_t* cr, double w, double h, double cook, Rng& rng) {
  double lw = h * 0.03;
  // A thin, wide slice with a lumpy, rippled edge and white marbling.
  std::vector<Pt> pts = shape({{-0.96, -0.1},
                               {-0.8, -0.62},
                               {-0.35, -0.84},
                               {0.2, -0.74},
                               {0.62, -0.9},
                               {0.94, -0.55},
                               {0.86, 0.0},
                               {0.95, 0.46},
                               {0.6, 0.8},
                               {0.05, 0.66},
                               {-0.45, 0.84},
                               {-0.88, 0.55}},
                              w * 0.94, h * 0.86, 0, -h * 0.02);
  Rgb meat = cooked(kBeef, cook), fat = cooked(kMarbling, cook);
  slab(cr, pts, h * 0.035, darker(meat, 0.25), lw);
  meatBody(cr, pts, meat, lw, h, [&] {
    cairo_new_path(cr);
    for (int i = 0; i < 14; ++i) {
      double x = (-0.36 + 0.72 * (i % 5) / 4 + rng.range(-0.06, 0.06)) * w;
      double y = (-0.3 + 0.6 * (i / 5) / 2 + rng.range(-0.06, 0.06)) * h;
      double len = rng.range(0.1, 0.2) * w, a = rng.range(-0.6, 0.6);
      double dx = std::cos(a) * len / 2, dy = std::sin(a) * len / 2;
      cairo_move_to(cr, x - dx, y - dy);
      cairo_curve_to(cr, x - dx / 3, y - dy / 3 - h * 0.07, x + dx / 3, y + dy / 3 + h * 0.07,
                     x + dx, y + dy);
      setColor(cr, withAlpha(fat, 0.9));
      cairo_set_line_width(cr, rng.range(0.018, 0.035) * h);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
    // A strip of fat along the lower edge.
    cairo_new_path(cr);
    pathSmooth(cr, pts);
    cairo_save(cr);
    cairo_translate(cr, w * 0.02, -h * 0.08);
    pathSmooth(cr, pts);
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, fat);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    searedEdge(cr, pts, meat, cook, h);
    grillMarks(cr, w, h, cook, kMarksFrom, false);
  });
  shine(cr, -w * 0.2, -h * 0.3, w * 0.14, h * 0.05, -0.2, 0.35);
}

void bacon(cairo_t* cr, double w, double h, double cook) {
  double lw = h * 0.03;
  Rgb lean = cooked(kBaconLean, cook), fat = cooked(kBeefFat, cook);
  for (int s = 0; s < 3; ++s) {
    double y0 = -h * 0.3 + s * h * 0.3;
    double th = h * 0.25;
    // Frying curls the strips: the waves deepen with every frame.
    double depth = h * (0.04 + 0.03 * cook);
    auto strip = [&](double off, double thick) {
      cairo_new_path(cr);
      const int n = 40;
      auto wave = [&](int i) { return std::sin(i / double(n) * 4 * M_PI + s * 1.3) * depth; };
      for (int i = 0; i <= n; ++i) {
        double x = -w * 0.46 + w * 0.92 * i / n, y = y0 + off + wave(i) - thick / 2;
        i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
      }
      for (int i = n; i >= 0; --i)
        cairo_line_to(cr, -w * 0.46 + w * 0.92 * i / n, y0 + off + wave(i) + thick / 2);
      cairo_close_path(cr);
    };
    strip(0, th);
    body(cr, lean, lw, y0 - th / 2, y0 + th / 2);
    // Bold cream stripes of fat between the red, golden once fried.
    strip(-th * 0.22, th * 0.2);
    setColor(cr, fat);
    cairo_fill(cr);
    strip(th * 0.24, th * 0.14);
    setColor(cr, fat);
    cairo_fill(cr);
    strip(0, th);
    {
      ClipScope clip(cr, true);
      cairo_new_path(cr);
      grillMarks(cr, w, h, cook, kMarksFrom, false);
    }
    strip(0, th);
    stroke(cr, darker(lean), lw);
    cairo_new_path(cr);
  }
}

void drumstick(cairo_t* cr, double w, double h, double cook, Rng& rng) {
  double lw = h * 0.04;
  cairo_save(cr);
  cairo_rotate(cr, -0.16);
  // Bone out to the right with its knobbly end; the meat wraps its left part.
  bone(cr, w * 0.39, -h * 0.02, w * 0.02, -h * 0.02, h * 0.17, cooked(kBone, cook * 0.5), lw);
  std::vector<Pt> pts;
  for (int i = 0; i < 16; ++i) {
    double t = 2 * M_PI * i / 16, x = -std::cos(t);
    double ry = 0.9 * (0.58 - 0.36 * x);
    pts.push_back({(x * 0.6 - 0.3) * w / 2 * 0.98, std::sin(t) * ry * h / 2});
  }
  Rgb skin = cooked(kChicken, cook);
  slab(cr, pts, h * 0.07, darker(skin, 0.2), lw);
  meatBody(cr, pts, skin, lw, h, [&] {
    // Crisp bumps of skin that show more as it browns.
    dots(cr, rng, -w * 0.2, 0, w * 0.26, h * 0.36, 26, h * 0.015, h * 0.035,
         withAlpha(darker(skin, 0.3), 0.2 + 0.4 * cook));
    grillMarks(cr, w, h, cook, kMarksFrom, false);
  });
  shine(cr, -w * 0.3, -h * 0.26, w * 0.13, h * 0.06, -0.3, 0.45);
  cairo_restore(cr);
}

void meatBalls(cairo_t* cr, double w, double h, double cook, Rng& rng) {
  const Pt centres[] = {{-0.17, -0.2}, {0.17, -0.2}, {-0.33, 0.15}, {0, 0.17}, {0.33, 0.15}};
  // Beef mince: between the patty's pink and the steak's red.
  Rgb meat = mix(cooked(kPatty, cook * 0.6), cooked(kSteak, cook), 0.5);
  for (const Pt& c : centres) {
    double r = h * 0.26, x = c.x * w, y = c.y * h;
    std::vector<Pt> pts = blobPoints(x, y, r, r * 0.94, 0.04, 12, rng);
    meatBody(cr, pts, meat, h * 0.03, h, [&] {
      dots(cr, rng, x, y, r, r, 40, h * 0.008, h * 0.022, withAlpha(darker(meat, 0.4), 0.5));
      // Round shading: darker towards the lower right of each ball.
      cairo_pattern_t* g =
          cairo_pattern_create_radial(x - r * 0.3, y - r * 0.35, r * 0.2, x, y, r * 1.1);
      cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.18);
      cairo_pattern_add_color_stop_rgba(g, 0.6, 0, 0, 0, 0);
      cairo_pattern_add_color_stop_rgba(g, 1, 0.2, 0.08, 0.02, 0.35);
      cairo_set_source(cr, g);
      cairo_paint(cr);
      cairo_pattern_destroy(g);
      // Where the ball lay on the pan: a crust that darkens with every turn.
      if (cook > 0) {
        cairo_new_path(cr);
        pathEllipse(cr, x + r * 0.1, y + r * 0.15, r * 0.55, r * 0.42);
        setColor(cr, withAlpha(hex(0x4a2612), 0.12 + 0.4 * cook));
        cairo_fill(cr);
      }
    });
    shine(cr, x - r * 0.35, y - r * 0.45, r * 0.28, r * 0.12, -0.5, 0.5);
  }
}

void steak(cairo_t* cr, double w, double h, double cook, Rng& rng) {
  double lw = h * 0.035;
  // Thick: a tall side shows under the top, and a cap of fat runs along the far edge.
  std::vector<Pt> top = shape({{-0.95, -0.3},
                               {-0.74, -0.86},
                               {0, -0.94},
                               {0.72, -0.88},
                               {0.97, -0.42},
                               {0.9, 0.2},
                               {0.52, 0.42},
                               {0, 0.46},
                               {-0.58, 0.42},
                               {-0.92, 0.14}},
                              w * 0.92, h * 0.96, 0, h * 0.03);
  Rgb meat = cooked(kSteak, cook), fat = cooked(kBeefFat, cook);
  slab(cr, top, h * 0.17, darker(meat, 0.2), lw);
  meatBody(cr, top, fat, lw, h, [] {});
  std::vector<Pt> lean = shrink(top, 0.86, 0, h * 0.05);
  meatBody(cr, lean, meat, lw * 0.6, h, [&] {
    grain(cr, rng, w, h, withAlpha(lighter(meat, 0.3), 0.35), 30);
    grillMarks(cr, w, h, cook, kMarksFrom, true);
  });
  shine(cr, -w * 0.2, -h * 0.34, w * 0.16, h * 0.05, -0.1, 0.3 + 0.1 * cook);
}

void tBone(cairo_t* cr, double w, double h, double cook, Rng& rng) {
  double lw = h * 0.03;
  // One steak lying a little askew: a big strip on the left, a small darker
  // fillet on the right, a rim of fat round them. The backbone is the
  // steak's top edge itself, bumpy, and its blade wedges down between the
  // two parts off the middle, flaring where it meets the backbone.
  cairo_save(cr);
  cairo_rotate(cr, -0.12);
  double sw = w * 0.86, sh = h * 0.8;
  std::vector<Pt> outer = shape({{-0.95, -0.42},
                                 {-0.7, -0.66},
                                 {-0.3, -0.76},
                                 {0.15, -0.8},
                                 {0.6, -0.74},
                                 {0.92, -0.5},
                                 {0.98, -0.1},
                                 {0.8, 0.3},
                                 {0.45, 0.62},
                                 {0.0, 0.84},
                                 {-0.45, 0.84},
                                 {-0.82, 0.58},
                                 {-1.0, 0.1}},
                                sw, sh, 0, h * 0.02);
  Rgb fat = cooked(kBeefFat, cook), meat = cooked(kSteak, cook * 0.95);
  slab(cr, outer, h * 0.07, darker(fat, 0.25), lw);
  meatBody(cr, outer, fat, lw, h, [] {});
  std::vector<Pt> lean = shrink(outer, 0.88, w * 0.02, h * 0.02);
  meatBody(cr, lean, meat, lw * 0.6, h, [&] {
    // The fillet is a separate, darker muscle right of the blade.
    cairo_new_path(cr);
    pathEllipse(cr, w * 0.3, h * 0.05, w * 0.2, h * 0.3);
    setColor(cr, withAlpha(darker(meat, 0.25), 0.55));
    cairo_fill(cr);
    // Marbling in the strip.
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
      double x = rng.range(-0.36, -0.06) * w, y = rng.range(-0.1, 0.3) * h;
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + w * 0.03, y - h * 0.04, x + w * 0.06, y + h * 0.03, x + w * 0.1,
                     y - h * 0.01);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    stroke(cr, withAlpha(fat, 0.75), h * 0.018);
    grain(cr, rng, w, h, withAlpha(lighter(meat, 0.3), 0.3), 20);
    searedEdge(cr, lean, meat, cook, h);
    grillMarks(cr, w, h, cook, kMarksFrom, false);
  });
  Rgb boneC = mix(cooked(kBone, cook), hex(0xd9ccb4), 0.3);
  // The backbone follows the steak's top edge; the blade is a wedge.
  std::vector<Pt> spine = shape({{-0.62, -0.6},
                                 {-0.3, -0.74},
                                 {0.15, -0.78},
                                 {0.58, -0.7},
                                 {0.78, -0.56},
                                 {0.66, -0.46},
                                 {0.4, -0.52},
                                 {0.3, -0.46},
                                 {0.14, -0.5},
                                 {-0.05, -0.56},
                                 {-0.3, -0.54},
                                 {-0.56, -0.46}},
                                sw, sh, 0, h * 0.02);
  std::vector<Pt> blade = shape({{0.02, -0.54},
                                 {0.38, -0.52},
                                 {0.24, -0.34},
                                 {0.2, 0.0},
                                 {0.17, 0.3},
                                 {0.13, 0.4},
                                 {0.11, 0.3},
                                 {0.12, 0.0},
                                 {0.1, -0.34}},
                                sw, sh, 0, h * 0.02);
  unionBody(
      cr,
      [&] {
        pathSmooth(cr, spine);
        pathSmooth(cr, blade);
      },
      boneC, lw, -h * 0.4, h * 0.3);
  // Spongy pits along the backbone, a groove down the blade.
  dots(cr, rng, -w * 0.08, -h * 0.24, w * 0.2, h * 0.02, 12, h * 0.007, h * 0.013,
       withAlpha(darker(boneC, 0.35), 0.6));
  cairo_new_path(cr);
  cairo_move_to(cr, sw * 0.09, -sh * 0.14);
  cairo_curve_to(cr, sw * 0.08, 0, sw * 0.075, sh * 0.08, sw * 0.07, sh * 0.16);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  stroke(cr, withAlpha(darker(boneC, 0.25), 0.5), lw * 0.8);
  cairo_new_path(cr);
  cairo_restore(cr);
}
}  // namespace

void drawMeat(cairo_t* cr, int kind, double w, double h, double cook) {
  if (kind >= kMeatFreeFirst) return drawMeatFree(cr, kind - kMeatFreeFirst, w, h, cook);
  Rng rng("meat" + std::to_string(kind));
  cairo_save(cr);
  switch (kind) {
    case 0:
      porkChop(cr, w, h, cook, rng);
      break;
    case 1:
      chickenBreast(cr, w, h, cook);
      break;
    case 2:
      porkPatty(cr, w, h, cook, rng);
      break;
    case 3:
      beefSlice(cr, w, h, cook, rng);
      break;
    case 4:
      bacon(cr, w, h, cook);
      break;
    case 5:
      drumstick(cr, w, h, cook, rng);
      break;
    case 6:
      meatBalls(cr, w, h, cook, rng);
      break;
    case 7:
      steak(cr, w, h, cook, rng);
      break;
    default:
      tBone(cr, w, h, cook, rng);
      break;
  }
  cairo_restore(cr);
}

}  // namespace content
