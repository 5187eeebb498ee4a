#include "Meat.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Draw.h"

namespace content {

const MeatInfo kMeats[9] = {
    {"pork", "pork", 402, 214},           {"chicken_breast", "chicken_breast", 450, 198},
    {"pork_patty", "Pork_Patty", 417, 254}, {"beef", "beef", 422, 273},
    {"bacon", "bacon", 532, 192},         {"chicken_leg", "Chicken_Leg", 286, 215},
    {"meat_ball", "meat_ball", 456, 280}, {"steak", "Steak", 440, 264},
    {"t_bone_steak", "T_Bone_Steak", 375, 315},
};

namespace {
struct Tint {
  Rgb raw, done;
};
const Tint kPinkMeat{hex(0xf59aa0), hex(0xa8602e)};
const Tint kRedMeat{hex(0xe0525a), hex(0x8a4a26)};
const Tint kChicken{hex(0xf8c6b8), hex(0xd99a45)};
const Tint kFat{hex(0xfff2ec), hex(0xf0c070)};

Rgb cooked(const Tint& t, double cook) { return mix(t.raw, t.done, cook); }

void grillMarks(cairo_t* cr, double w, double h, double cook) {
  if (cook < 0.6) return;
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  for (int i = -3; i <= 3; ++i) {
    double x = i * w * 0.16;
    cairo_move_to(cr, x - h * 0.5, -h * 0.6);
    cairo_line_to(cr, x + h * 0.2, h * 0.6);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, withAlpha(hex(0x4a2612), (cook - 0.55) * 1.3));
  cairo_set_line_width(cr, h * 0.07);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void texture(cairo_t* cr, Rng& rng, double w, double h, Rgb c, int n) {
  cairo_save(cr);
  cairo_clip_preserve(cr);
  dots(cr, rng, 0, 0, w * 0.45, h * 0.42, n, h * 0.01, h * 0.03, c);
  cairo_restore(cr);
}

// A meat body: fill, then details inside its clip, then the outline on top.
void meatBody(cairo_t* cr, const std::vector<Pt>& pts, Rgb c, double lw, double h,
              const std::function<void()>& inside) {
  cairo_new_path(cr);
  pathSmooth(cr, pts);
  body(cr, c, 0, -h / 2, h / 2);
  {
    ClipScope clip(cr, true);
    inside();
  }
  cairo_new_path(cr);
  pathSmooth(cr, pts);
  stroke(cr, darker(c), lw);
  cairo_new_path(cr);
}

std::vector<Pt> scaled(std::vector<Pt> pts, double w, double h) {
  for (Pt& p : pts) p = {p.x * w / 2, p.y * h / 2};
  return pts;
}

void chop(cairo_t* cr, double w, double h, double cook, Rng& rng, const Tint& meat, bool bone) {
  double lw = h * 0.035;
  std::vector<Pt> fat = scaled({{-0.95, 0.1}, {-0.8, -0.7}, {-0.2, -0.95}, {0.5, -0.9}, {0.95, -0.4},
                                {0.9, 0.4}, {0.5, 0.9}, {-0.3, 0.92}, {-0.85, 0.65}},
                               w * 0.96, h * 0.94);
  meatBody(cr, fat, cooked(kFat, cook), lw, h, [] {});
  std::vector<Pt> lean = scaled({{-0.8, 0.1}, {-0.65, -0.55}, {-0.1, -0.72}, {0.45, -0.68},
                                 {0.75, -0.25}, {0.7, 0.35}, {0.35, 0.65}, {-0.3, 0.68},
                                 {-0.68, 0.5}},
                                w * 0.96, h * 0.94);
  meatBody(cr, lean, cooked(meat, cook), lw * 0.7, h, [&] {
    texture(cr, rng, w, h, withAlpha(darker(cooked(meat, cook), 0.25), 0.5), 40);
    cairo_new_path(cr);
    pathSmooth(cr, lean);
    grillMarks(cr, w, h, cook);
  });
  if (bone) {
    cairo_new_path(cr);
    pathRoundRect(cr, -w * 0.48, -h * 0.1, w * 0.22, h * 0.2, h * 0.1);
    bodyFlat(cr, hex(0xfff6e6), lw * 0.8);
  }
  shine(cr, -w * 0.15, -h * 0.3, w * 0.18, h * 0.06, -0.1, 0.3 + 0.15 * cook);
}

void patty(cairo_t* cr, double w, double h, double cook, Rng& rng, const Tint& meat) {
  double lw = h * 0.035;
  std::vector<Pt> pts = blobPoints(0, 0, w * 0.46, h * 0.44, 0.04, 14, rng);
  meatBody(cr, pts, cooked(meat, cook), lw, h, [&] {
    texture(cr, rng, w, h, withAlpha(darker(cooked(meat, cook), 0.3), 0.6), 120);
    texture(cr, rng, w, h, withAlpha(lighter(cooked(meat, cook), 0.3), 0.5), 60);
    cairo_new_path(cr);
    pathSmooth(cr, pts);
    grillMarks(cr, w, h, cook);
  });
  shine(cr, -w * 0.18, -h * 0.25, w * 0.16, h * 0.06, -0.2, 0.35);
}

void chickenBreast(cairo_t* cr, double w, double h, double cook, Rng& rng) {
  double lw = h * 0.04;
  std::vector<Pt> pts = scaled({{-0.95, 0.0}, {-0.7, -0.75}, {0.0, -0.95}, {0.6, -0.8}, {0.95, -0.35},
                                {0.85, 0.3}, {0.4, 0.8}, {-0.3, 0.85}, {-0.8, 0.55}},
                               w * 0.95, h * 0.92);
  meatBody(cr, pts, cooked(kChicken, cook), lw, h, [&] {
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {
      cairo_move_to(cr, -w * 0.35 + i * w * 0.16, -h * 0.3);
      cairo_curve_to(cr, -w * 0.3 + i * w * 0.16, 0, -w * 0.38 + i * w * 0.16, h * 0.2,
                     -w * 0.3 + i * w * 0.16, h * 0.35);
    }
    stroke(cr, withAlpha(darker(cooked(kChicken, cook), 0.2), 0.4), h * 0.025);
    cairo_new_path(cr);
    pathSmooth(cr, pts);
    grillMarks(cr, w, h, cook);
  });
  (void)rng;
  shine(cr, -w * 0.2, -h * 0.35, w * 0.2, h * 0.06, -0.1, 0.35);
}

void bacon(cairo_t* cr, double w, double h, double cook) {
  double lw = h * 0.03;
  for (int s = 0; s < 2; ++s) {
    double y0 = -h * 0.22 + s * h * 0.44;
    auto strip = [&](double off, double th) {
      cairo_new_path(cr);
      int n = 40;
      for (int i = 0; i <= n; ++i) {
        double x = -w * 0.46 + w * 0.92 * i / n;
        double y = y0 + off + std::sin(i / double(n) * 4 * M_PI + s) * h * 0.05 - th / 2;
        i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
      }
      for (int i = n; i >= 0; --i) {
        double x = -w * 0.46 + w * 0.92 * i / n;
        double y = y0 + off + std::sin(i / double(n) * 4 * M_PI + s) * h * 0.05 + th / 2;
        cairo_line_to(cr, x, y);
      }
      cairo_close_path(cr);
    };
    strip(0, h * 0.36);
    body(cr, cooked(kPinkMeat, cook * 0.9), lw, y0 - h * 0.2, y0 + h * 0.2);
    strip(-h * 0.06, h * 0.06);
    setColor(cr, cooked(kFat, cook));
    cairo_fill(cr);
    strip(h * 0.09, h * 0.05);
    setColor(cr, cooked(kFat, cook));
    cairo_fill(cr);
  }
}

void drumstick(cairo_t* cr, double w, double h, double cook) {
  double lw = h * 0.04;
  // Bone to the right, meaty end to the left.
  cairo_new_path(cr);
  pathRoundRect(cr, w * 0.05, -h * 0.08, w * 0.36, h * 0.16, h * 0.08);
  pathEllipse(cr, w * 0.4, -h * 0.1, h * 0.1, h * 0.1);
  pathEllipse(cr, w * 0.4, h * 0.1, h * 0.1, h * 0.1);
  bodyFlat(cr, hex(0xfff6e6), lw);
  std::vector<Pt> pts = scaled({{-0.95, 0}, {-0.8, -0.75}, {-0.3, -0.92}, {0.15, -0.5}, {0.25, 0},
                                {0.15, 0.5}, {-0.3, 0.92}, {-0.8, 0.75}},
                               w, h * 0.9);
  meatBody(cr, pts, cooked(kChicken, cook), lw, h, [&] {
    cairo_new_path(cr);
    pathSmooth(cr, pts);
    grillMarks(cr, w * 0.6, h, cook);
  });
  shine(cr, -w * 0.35, -h * 0.3, w * 0.14, h * 0.06, -0.3, 0.4);
}

void meatBalls(cairo_t* cr, double w, double h, double cook, Rng& rng) {
  const Pt centres[] = {{-0.28, 0.22}, {0.28, 0.22}, {0, -0.22}, {-0.5, -0.2}, {0.5, -0.2}};
  for (const Pt& c : centres) {
    double r = h * 0.3;
    std::vector<Pt> pts = blobPoints(c.x * w * 0.62, c.y * h * 0.85, r, r * 0.95, 0.05, 10, rng);
    meatBody(cr, pts, cooked(kRedMeat, cook), h * 0.03, h, [&] {
      texture(cr, rng, w * 0.5, h * 0.5, withAlpha(darker(cooked(kRedMeat, cook), 0.3), 0.5), 25);
    });
    shine(cr, c.x * w * 0.62 - r * 0.3, c.y * h * 0.85 - r * 0.4, r * 0.3, r * 0.12, -0.4, 0.45);
  }
}

void tBone(cairo_t* cr, double w, double h, double cook, Rng& rng) {
  double lw = h * 0.03;
  std::vector<Pt> fat = blobPoints(0, 0, w * 0.47, h * 0.46, 0.05, 12, rng);
  meatBody(cr, fat, cooked(kFat, cook), lw, h, [] {});
  for (int side = -1; side <= 1; side += 2) {
    std::vector<Pt> lean = blobPoints(side * w * 0.22, h * 0.02, w * 0.19, h * 0.36, 0.06, 10, rng);
    meatBody(cr, lean, cooked(kRedMeat, cook), lw * 0.7, h, [&] {
      cairo_new_path(cr);
      pathSmooth(cr, lean);
      grillMarks(cr, w, h, cook);
    });
  }
  cairo_new_path(cr);
  cairo_rectangle(cr, -w * 0.035, -h * 0.32, w * 0.07, h * 0.7);
  cairo_rectangle(cr, -w * 0.3, -h * 0.38, w * 0.6, h * 0.08);
  bodyFlat(cr, hex(0xfff6e6), lw * 0.8);
  cairo_new_path(cr);
}
}  // namespace

void drawMeat(cairo_t* cr, int kind, double w, double h, double cook) {
  Rng rng("meat" + std::to_string(kind));
  cairo_save(cr);
  switch (kind) {
    case 0: chop(cr, w, h, cook, rng, kPinkMeat, true); break;
    case 1: chickenBreast(cr, w, h, cook, rng); break;
    case 2: patty(cr, w, h, cook, rng, kPinkMeat); break;
    case 3: patty(cr, w, h, cook, rng, kRedMeat); break;
    case 4: bacon(cr, w, h, cook); break;
    case 5: drumstick(cr, w, h, cook); break;
    case 6: meatBalls(cr, w, h, cook, rng); break;
    case 7: chop(cr, w, h, cook, rng, kRedMeat, false); break;
    default: tBone(cr, w, h, cook, rng); break;
  }
  cairo_restore(cr);
}

}  // namespace content
