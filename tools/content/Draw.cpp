/*
 * Turns shapes into cairo paths and paints them in one shared look. The path builders append to
 * the context's current path; body, bodyFlat, bodyOutline and stroke paint it and keep it, so a
 * caller starts the next shape with cairo_new_path. shine, softShadow and dots drop the current
 * path on entry and leave it empty, so they must not come between building a shape and painting
 * it. Colour helpers return new values and leave the context alone.
 */
#include "Draw.h"

#include <cmath>

namespace content {

// Reads red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7: 0xff7d01 gives 1, 125/255
// = 0.49 and 1/255.
Rgb hex(uint32_t rgb, double alpha) {
  return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha};
}

// t is not clamped: 0 gives a, 1 gives b, and alpha is blended too.
Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Rgb darker(Rgb c, double f) {
  // Outlines lean towards the palette's ink instead of grey, which keeps them soft.
  Rgb ink = hex(0x4a2c1a, c.a);
  return mix(c, ink, f);
}

Rgb lighter(Rgb c, double f) { return mix(c, Rgb{1, 1, 1, c.a}, f); }
Rgb withAlpha(Rgb c, double a) { return {c.r, c.g, c.b, a}; }

namespace pal {
const Rgb ink = hex(0x4a2c1a);
const Rgb cream = hex(0xfff3d6);
const Rgb white = hex(0xffffff);
const Rgb orange = hex(0xff7d01);
const Rgb yellow = hex(0xffd23f);
const Rgb red = hex(0xee4540);
const Rgb green = hex(0x7ccf45);
const Rgb leaf = hex(0x4fae3a);
const Rgb sky = hex(0x6cc9f0);
const Rgb blue = hex(0x3f8fdc);
const Rgb pink = hex(0xff8fb3);
const Rgb purple = hex(0x9a6ad8);
const Rgb brown = hex(0x9a5b2c);
const Rgb crust = hex(0xd08a3c);
const Rgb crumb = hex(0xf8e3ad);
const Rgb grey = hex(0xb9c2cc);
const Rgb wood = hex(0xe0a562);
const Rgb darkWood = hex(0xa8652f);
}  // namespace pal

void setColor(cairo_t* cr, Rgb c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Caps the radius at half the shorter side so corners cannot overlap: a box 84 high asked for 50
  // gets 42.
  r = std::fmin(r, std::fmin(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  // Restoring drops the scale but keeps the path, so a later stroke has an even width. rx and ry
  // must not be 0, which cairo rejects as an invalid matrix.
  cairo_restore(cr);
}

void pathSmooth(cairo_t* cr, const std::vector<Pt>& p, bool closed) {
  size_t n = p.size();
  if (n < 3) return;
  auto at = [&](long i) -> const Pt& {
    // Wraps at both ends: with 5 points, -1 gives (-1 + 5) % 5 = 4. An open curve repeats its end
    // points instead.
    if (closed) return p[size_t((i % long(n) + long(n)) % long(n))];
    return p[size_t(std::max(0L, std::min(long(n) - 1, i)))];
  };
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0].x, p[0].y);
  long segs = closed ? long(n) : long(n) - 1;
  for (long i = 0; i < segs; ++i) {
    const Pt &p0 = at(i - 1), &p1 = at(i), &p2 = at(i + 1), &p3 = at(i + 2);
    // Each control point sits a sixth of the neighbours' span away, so joints stay smooth: p0
    // (0,0), p1 (6,0), p2 (12,6) put the first at (8,1).
    cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                   p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
  }
  if (closed) cairo_close_path(cr);
}

std::vector<Pt> blobPoints(double cx, double cy, double rx, double ry, double wobble, int n,
                           Rng& rng, double phase) {
  std::vector<Pt> pts;
  for (int i = 0; i < n; ++i) {
    double a = phase + 2 * M_PI * i / n;
    // One factor serves both axes, so a point moves along its ray from the centre: wobble 0.04 and
    // a draw of 0.75 give 1.02.
    double k = 1 + wobble * (rng.unit() * 2 - 1);
    pts.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
  }
  return pts;
}

std::vector<Pt> starPoints(double cx, double cy, double outer, double inner, int spikes,
                           double rotation) {
  std::vector<Pt> pts;
  for (int i = 0; i < spikes * 2; ++i) {
    // Even points are tips, odd ones notches: 5 spikes make 10 points, 36 degrees apart.
    double r = (i % 2) ? inner : outer;
    double a = rotation + M_PI * i / spikes;
    pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return pts;
}

void pathPolygon(cairo_t* cr, const std::vector<Pt>& pts) {
  if (pts.empty()) return;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
  cairo_close_path(cr);
}

void body(cairo_t* cr, Rgb fill, double lw, double y0, double y1) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  // darker with 1.0 is pure ink, so the bottom colour lies 12% of the way there.
  Rgb top = lighter(fill, 0.28), bottom = mix(fill, darker(fill, 1.0), 0.12);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 0.55, fill.r, fill.g, fill.b, fill.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so ours can go now.
  cairo_pattern_destroy(g);
  if (lw > 0) stroke(cr, darker(fill), lw);
}

void bodyFlat(cairo_t* cr, Rgb fill, double lw) {
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  if (lw > 0) stroke(cr, darker(fill), lw);
}

void bodyOutline(cairo_t* cr, Rgb fill, Rgb outline, double lw) {
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  stroke(cr, outline, lw);
}

void stroke(cairo_t* cr, Rgb c, double lw) {
  setColor(cr, c);
  cairo_set_line_width(cr, lw);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
}

void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double angle, double alpha) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  pathEllipse(cr, 0, 0, rx, ry);
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Both sides must exceed 52, or the inner box has no size left. The insets of 8 and 26 leave a rim
// 18 wide.
void framedBox(cairo_t* cr, int w, int h, Rgb rim) {
  softShadow(cr, w / 2.0, h / 2.0 + 8, w * 0.5, h * 0.5, 0.3);
  cairo_new_path(cr);
  pathRoundRect(cr, 8, 8, w - 16, h - 16, 46);
  body(cr, rim, 10, 0, h);
  cairo_new_path(cr);
  pathRoundRect(cr, 26, 26, w - 52, h - 52, 32);
  body(cr, pal::cream, 0, 26, h - 26);
}

void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  // Stacked translucent ellipses give a blur-like falloff without a blur filter.
  cairo_save(cr);
  cairo_new_path(cr);
  for (int i = 0; i < 6; ++i) {
    // Radii shrink from 100% to 70%, so layers pile up inwards: alpha 0.3 gives 0.05 at the edge
    // and 1 - 0.95^6 = 0.265 in the middle.
    double k = 1.0 - i * 0.06;
    pathEllipse(cr, cx, cy, rx * k, ry * k);
    cairo_set_source_rgba(cr, 0.29, 0.17, 0.1, alpha / 6);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void dots(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, int count, double r0,
          double r1, Rgb c) {
  cairo_save(cr);
  cairo_new_path(cr);
  setColor(cr, c);
  for (int i = 0; i < count; ++i) {
    // The square root spreads dots evenly by area; without it they would crowd the centre. Centres
    // stay in the ellipse, but a dot may stick out by its own radius.
    double a = rng.unit() * 2 * M_PI, d = std::sqrt(rng.unit());
    double r = rng.range(r0, r1);
    pathEllipse(cr, cx + std::cos(a) * rx * d, cy + std::sin(a) * ry * d, r,
                r * rng.range(0.6, 1.0));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

ClipScope::ClipScope(cairo_t* c, bool keepPath) : cr(c) {
  // The matching restore lifts the clip and also undoes colour, line and transform changes made in
  // the scope. The path is not part of the saved state.
  cairo_save(cr);
  if (keepPath)
    cairo_clip_preserve(cr);
  else
    cairo_clip(cr);
}
ClipScope::~ClipScope() { cairo_restore(cr); }

}  // namespace content

namespace content {
void layoutFrame(cairo_t* cr, int w, int h, double cx, double cy, double scale) {
  // Discards any earlier transform. With w 200, h 100, centre (10, 20) and scale 1, layout point
  // (10, 30) lands on pixel (100, 40).
  cairo_identity_matrix(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  cairo_scale(cr, scale, -scale);
  cairo_translate(cr, -cx, -cy);
}
}  // namespace content
