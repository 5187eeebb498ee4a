/*
 * Draws the shared pieces from outlines held as point lists, which shape scales and shrink
 * reduces. meatBody paints a face and slab the side below it, while bone goes through unionBody to
 * merge several sub-paths into one silhouette. They build on the context's current path, so it is
 * cleared at the start and again at the end, leaving nothing for the next drawing to pick up.
 */
#include "MeatParts.h"

#include <algorithm>
#include <cmath>

namespace content {

Rgb cooked(const Tint& t, double cook) { return mix(t.raw, t.done, cook); }

// Unit points span 2, hence the halving: x = 1 with w = 200 and dx = 5 lands at 105.
std::vector<Pt> shape(std::initializer_list<Pt> unit, double w, double h, double dx, double dy) {
  std::vector<Pt> pts;
  for (const Pt& p : unit) pts.push_back({p.x * w / 2 + dx, p.y * h / 2 + dy});
  return pts;
}

std::vector<Pt> shrink(std::vector<Pt> pts, double k, double dx, double dy) {
  for (Pt& p : pts) p = {p.x * k + dx, p.y * k + dy};
  return pts;
}

void meatBody(cairo_t* cr, const std::vector<Pt>& pts, Rgb c, double lw, double h,
              const std::function<void()>& inside) {
  cairo_new_path(cr);
  pathSmooth(cr, pts);
  body(cr, c, 0, -h / 2, h / 2);
  {
    ClipScope clip(cr, true);
    cairo_new_path(cr);
    inside();
  }
  // The path is built again because whatever inside drew has replaced it. Stroking last lets the
  // outline cover the edge of the clipped details.
  cairo_new_path(cr);
  pathSmooth(cr, pts);
  stroke(cr, darker(c), lw);
  cairo_new_path(cr);
}

namespace {
// The face swept down by `depth`: every copy in one path, so that filling
// it gives the solid's silhouette.
void sweptPath(cairo_t* cr, const std::vector<Pt>& pts, double depth) {
  // Copies lie at most 1.5 apart, so the swept edge looks smooth: depth 10 gives 7 steps, 8 copies
  // about 1.43 apart. The minimum of 1 keeps the division below valid at depth 0.
  int steps = std::max(1, int(std::ceil(depth / 1.5)));
  cairo_new_path(cr);
  for (int i = 0; i <= steps; ++i) {
    // Cairo fixes points under the transform in force when they are added, and restore leaves the
    // path alone, so the copies stay shifted.
    cairo_save(cr);
    cairo_translate(cr, 0, depth * i / steps);
    pathSmooth(cr, pts);
    cairo_restore(cr);
  }
}
}  // namespace

void slab(cairo_t* cr, const std::vector<Pt>& pts, double depth, Rgb side, double lw,
          const std::function<void()>& inside) {
  sweptPath(cr, pts, depth);
  // The copies overlap and run the same way round; the even-odd rule would punch holes where they
  // cross.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // The outline first, twice as wide: the fill then leaves its outer half.
  stroke(cr, darker(side), lw * 2);
  setColor(cr, side);
  cairo_fill_preserve(cr);
  if (inside) {
    ClipScope clip(cr, true);
    cairo_new_path(cr);
    inside();
  }
  cairo_new_path(cr);
}

void grain(cairo_t* cr, Rng& rng, double w, double h, Rgb c, int count) {
  dots(cr, rng, 0, 0, w * 0.48, h * 0.46, count, h * 0.01, h * 0.028, c);
}

void grillMarks(cairo_t* cr, double w, double h, double cook, double from, bool cross) {
  if (cook < from) return;
  double strength = (cook - from) / (1 - from);
  cairo_save(cr);
  cairo_new_path(cr);
  for (int i = -4; i <= 4; ++i) {
    double x = i * w * 0.15;
    cairo_move_to(cr, x - h * 0.4, -h * 0.6);
    cairo_line_to(cr, x + h * 0.3, h * 0.6);
    if (cross) {
      cairo_move_to(cr, x + h * 0.4, -h * 0.6);
      cairo_line_to(cr, x - h * 0.3, h * 0.6);
    }
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, withAlpha(hex(0x4a2612), 0.3 + 0.55 * strength));
  cairo_set_line_width(cr, h * (cross ? 0.05 : 0.065));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void bone(cairo_t* cr, double x0, double y0, double x1, double y1, double thick, Rgb c, double lw,
          bool knobs) {
  double len = std::hypot(x1 - x0, y1 - y0), a = std::atan2(y1 - y0, x1 - x0);
  unionBody(
      cr,
      [&] {
        cairo_save(cr);
        // From here x runs along the bone and the free end is the origin, so the knobs need no
        // trigonometry.
        cairo_translate(cr, x0, y0);
        cairo_rotate(cr, a);
        if (knobs) {
          pathRoundRect(cr, 0, -thick * 0.32, len, thick * 0.64, thick * 0.3);
          pathEllipse(cr, thick * 0.1, -thick * 0.36, thick * 0.38, thick * 0.38);
          pathEllipse(cr, thick * 0.1, thick * 0.36, thick * 0.38, thick * 0.38);
        } else {
          pathRoundRect(cr, 0, -thick * 0.36, len, thick * 0.72, thick * 0.36);
          pathEllipse(cr, thick * 0.2, 0, thick * 0.5, thick * 0.5);
        }
        cairo_restore(cr);
      },
      c, lw, std::min(y0, y1) - thick, std::max(y0, y1) + thick);
}

void unionBody(cairo_t* cr, const std::function<void()>& build, Rgb c, double lw, double y0,
               double y1) {
  cairo_new_path(cr);
  build();
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Relies on stroke keeping the path, which body then fills over the inner half of the line and
  // over the seams between sub-paths.
  stroke(cr, darker(c), lw * 2);
  body(cr, c, 0, y0, y1);
  cairo_new_path(cr);
}

}  // namespace content
