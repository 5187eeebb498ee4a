/*
 * Paints single foods with cairo, chosen by kind and index. drawUnit saves the context and hands
 * over to the painter for the kind, which places shapes around the origin as shares of w and h.
 * Foods made of several like pieces go through row, which works out each position and calls back
 * to paint one piece there. Random details come from one Rng per picture, seeded with the kind and
 * index, so adding, dropping or reordering a draw changes the details that follow it.
 */
#include "Units.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Draw.h"
#include "Meat.h"

namespace content {

namespace {
using Piece = std::function<void(double x, double y, double r, Rng& rng)>;

// n round pieces overlapping in a gentle arc across the box.
void row(cairo_t* cr, int n, double w, double h, double r, Rng& rng, const Piece& piece) {
  for (int i = 0; i < n; ++i) {
    // A single piece sits in the middle; the special case also avoids dividing by zero.
    double t = n == 1 ? 0.5 : double(i) / (n - 1);
    // The outer pieces just touch the sides of the box: with w = 480, r = 100 and n = 3, x is
    // -140, 0 and 140. The sine lifts the middle by up to 0.08 h (y grows downwards) and odd
    // pieces drop by 0.06 h.
    double x = (t - 0.5) * (w - 2 * r), y = std::sin(t * M_PI) * -h * 0.08 + (i % 2) * h * 0.06;
    // Keeps a piece's line caps and other settings from reaching the next one. The current path is
    // not part of the saved state, so a piece has to start with a new path itself.
    cairo_save(cr);
    piece(x, y, r, rng);
    cairo_restore(cr);
  }
  (void)cr;
}

// Cheese ----------------------------------------------------------------------
const Rgb kCheeses[5] = {hex(0xffc43a), hex(0xff9f1c), hex(0xfff0a0), hex(0xfffbf0), hex(0xfff2c0)};

void holes(cairo_t* cr, Rng& rng, double w, double h, Rgb c, int n) {
  for (int i = 0; i < n; ++i) {
    double r = rng.range(0.05, 0.11) * h;
    cairo_new_path(cr);
    pathEllipse(cr, rng.range(-0.38, 0.38) * w, rng.range(-0.3, 0.3) * h, r, r * 0.85);
    setColor(cr, darker(c, 0.22));
    cairo_fill(cr);
  }
}

void cheese(cairo_t* cr, int i, double w, double h) {
  Rng rng("cheese" + std::to_string(i));
  Rgb c = kCheeses[i % 5];
  // Indices 0 to 4 alternate between shapes 0 and 1, 5 to 9 between 2 and 3, and so on, modulo 7.
  // For example, i = 7 gives 1 * 2 + 1 = 3, a round slice in colour 2, and i = 16 gives 6, the two
  // slices.
  int shape = i / 5 * 2 + (i % 2);  // spreads the shapes over the colours
  shape %= 7;
  double lw = h * 0.035;
  cairo_new_path(cr);
  switch (shape) {
    case 0:  // square slice
      pathRoundRect(cr, -w * 0.42, -h * 0.4, w * 0.84, h * 0.8, h * 0.08);
      break;
    case 1: {  // melting slice
      // Corners as shares of the box, scaled below; the points at y 0.42 and 0.45 are the drips.
      std::vector<Pt> p = {{-0.42, -0.4}, {0.42, -0.4}, {0.42, 0.2}, {0.3, 0.42}, {0.22, 0.18},
                           {0.05, 0.3},   {-0.1, 0.45}, {-0.2, 0.2}, {-0.42, 0.3}};
      for (Pt& q : p) q = {q.x * w, q.y * h};
      pathSmooth(cr, p);
      break;
    }
    case 2:  // wedge
      pathPolygon(cr, {{-w * 0.45, h * 0.35}, {w * 0.45, h * 0.35}, {w * 0.3, -h * 0.4}});
      break;
    case 3:  // round slice
      pathEllipse(cr, 0, 0, w * 0.44, h * 0.42);
      break;
    case 4:  // cubes
      for (int k = 0; k < 3; ++k)
        pathRoundRect(cr, -w * 0.45 + k * w * 0.3, -h * 0.2 + (k % 2) * h * 0.1, w * 0.27, h * 0.35,
                      h * 0.05);
      break;
    case 5: {  // grated pile
      // The turned matrix applies while a shred's points are added, and the path outlives the
      // restore. So all 26 shreds collect in one path, which is painted once after the switch.
      for (int k = 0; k < 26; ++k) {
        double x = rng.range(-0.4, 0.4) * w, y = rng.range(-0.3, 0.3) * h;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.range(0, M_PI));
        pathRoundRect(cr, -w * 0.09, -h * 0.025, w * 0.18, h * 0.05, h * 0.025);
        cairo_restore(cr);
      }
      break;
    }
    default:  // two slices
      pathRoundRect(cr, -w * 0.45, -h * 0.4, w * 0.55, h * 0.62, h * 0.06);
      pathRoundRect(cr, -w * 0.1, -h * 0.22, w * 0.55, h * 0.62, h * 0.06);
      break;
  }
  // Shreds and the two slices overlap within one path; the even-odd rule would leave gaps where
  // they cross.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Painted with outline width 0, because the rim is stroked last, over the holes and dots.
  body(cr, c, 0, -h / 2, h / 2);
  // Cubes and shreds are too small for holes. For the others the hole centres are picked from the
  // whole box, so on a wedge some would land outside; the clip confines them to the cheese.
  if (shape != 5 && shape != 4) {
    ClipScope clip(cr, true);
    holes(cr, rng, w, h, c, i % 5 == 3 ? 0 : 6);
    if (i % 5 == 4) dots(cr, rng, 0, 0, w * 0.4, h * 0.35, 30, h * 0.01, h * 0.02, pal::red);
  }
  stroke(cr, darker(c, 0.45), lw);
  cairo_new_path(cr);
  shine(cr, -w * 0.2, -h * 0.25, w * 0.15, h * 0.04, -0.1, 0.45);
}

// Vegetables --------------------------------------------------------------------
void ringSlice(double x, double y, double r, Rgb skin, Rgb flesh, double hole, cairo_t* cr) {
  // Paints a disc of skin, a smaller disc of flesh and, if hole is above 0, an opening of that
  // share of r. The flesh reaches 0.84 r, so hole has to stay below that to leave a band: with r =
  // 100 and hole = 0.7, flesh shows from 70 to 84.
  cairo_new_path(cr);
  pathEllipse(cr, x, y, r, r * 0.92);
  bodyOutline(cr, skin, darker(skin), r * 0.08);
  cairo_new_path(cr);
  pathEllipse(cr, x, y, r * 0.84, r * 0.78);
  setColor(cr, flesh);
  cairo_fill(cr);
  if (hole > 0) {
    cairo_new_path(cr);
    pathEllipse(cr, x, y, r * hole, r * hole * 0.92);
    // CLEAR makes the opening transparent instead of painting it, and it also erases whatever an
    // earlier, overlapping piece left there. OVER has to be put back at once, or later shapes
    // would erase too.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // cairo_fill consumed the path, so the ellipse is laid again for the rim.
    pathEllipse(cr, x, y, r * hole, r * hole * 0.92);
    stroke(cr, darker(skin), r * 0.06);
    cairo_new_path(cr);
  }
}

void tomato(cairo_t* cr, double x, double y, double r) {
  ringSlice(x, y, r, hex(0xe8352e), hex(0xff6a55), 0, cr);
  // Five seed pockets, 72 degrees apart and turned by 0.3 radians so that none lies exactly on the
  // horizontal axis.
  for (int k = 0; k < 5; ++k) {
    double a = 2 * M_PI * k / 5 + 0.3;
    cairo_new_path(cr);
    pathEllipse(cr, x + std::cos(a) * r * 0.45, y + std::sin(a) * r * 0.42, r * 0.2, r * 0.13);
    setColor(cr, hex(0xffb07a));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  pathEllipse(cr, x, y, r * 0.16, r * 0.14);
  setColor(cr, hex(0xffd0b0));
  cairo_fill(cr);
}

// Walks round an ellipse and alternates the radius between 0.9 and 1.06, with up to 0.04 of jitter
// either way, for a frilled edge. The point count has to stay even, or two equal neighbours would
// meet where the outline closes.
void leaf(cairo_t* cr, double w, double h, Rgb c, Rng& rng, double cx = 0, double cy = 0) {
  std::vector<Pt> pts;
  int n = 22;
  for (int i = 0; i < n; ++i) {
    double a = 2 * M_PI * i / n;
    double k = 1 + ((i % 2) ? -0.1 : 0.06) + rng.range(-0.04, 0.04);
    pts.push_back({cx + std::cos(a) * w / 2 * k, cy + std::sin(a) * h / 2 * k});
  }
  cairo_new_path(cr);
  pathSmooth(cr, pts);
  body(cr, c, h * 0.04, cy - h / 2, cy + h / 2);
  // The midrib and five pairs of side veins share one path and one stroke, so the half-clear
  // colour doesn't build up where they meet.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w * 0.42, cy);
  cairo_curve_to(cr, cx - w * 0.1, cy - h * 0.08, cx + w * 0.1, cy + h * 0.06, cx + w * 0.42, cy);
  for (int k = -2; k <= 2; ++k) {
    cairo_move_to(cr, cx + k * w * 0.15, cy);
    cairo_line_to(cr, cx + k * w * 0.15 + w * 0.08, cy - h * 0.3);
    cairo_move_to(cr, cx + k * w * 0.15, cy);
    cairo_line_to(cr, cx + k * w * 0.15 + w * 0.08, cy + h * 0.3);
  }
  stroke(cr, withAlpha(lighter(c, 0.45), 0.9), h * 0.025);
  cairo_new_path(cr);
}

void vegetable(cairo_t* cr, int i, double w, double h) {
  Rng rng("veg" + std::to_string(i));
  double r = h * 0.32;
  // Binds what the rows have in common, so a case gives only the count, the radius and a painter.
  // The rng captured by some painters is the same object row passes as their last argument, so
  // either way the draws come from one sequence.
  auto slices = [&](int n, double rr, Piece p) { row(cr, n, w, h, rr, rng, p); };
  switch (i) {
    case 0:
      leaf(cr, w * 0.95, h * 0.8, hex(0x8ad24a), rng);
      break;
    case 1:
      tomato(cr, 0, 0, h * 0.44);
      break;
    case 2:
      slices(2, h * 0.4, [&](double x, double y, double rr, Rng&) { tomato(cr, x, y, rr); });
      break;
    case 3:
      slices(3, r, [&](double x, double y, double rr, Rng&) {
        ringSlice(x, y, rr, hex(0x2f8a3a), hex(0xd8f2a8), 0, cr);
        dots(cr, rng, x, y, rr * 0.4, rr * 0.35, 7, rr * 0.05, rr * 0.08, hex(0xf4ffe0));
      });
      break;
    case 4:
    case 5: {
      Rgb skin = i == 4 ? hex(0xf1ead8) : hex(0xa8478c);
      slices(3, r, [&](double x, double y, double rr, Rng&) {
        // Two rings, at radius rr and 0.7 rr. The narrow stroke runs over the wide dark one on the
        // same path and leaves a dark edge of (0.2 - 0.12) / 2 = 0.04 rr on both sides. The middle
        // stays unpainted, so pieces behind show through.
        for (int k = 0; k < 2; ++k) {
          cairo_new_path(cr);
          pathEllipse(cr, x, y, rr * (1 - k * 0.3), rr * 0.9 * (1 - k * 0.3));
          stroke(cr, darker(skin, 0.3), rr * 0.2);
          stroke(cr, skin, rr * 0.12);
        }
      });
      break;
    }
    case 6:
      slices(3, r, [&](double x, double y, double rr, Rng&) {
        ringSlice(x, y, rr, hex(0x5f8f2a), hex(0xb9d46a), 0, cr);
        dots(cr, rng, x, y, rr * 0.5, rr * 0.45, 8, rr * 0.05, rr * 0.08, hex(0xe4f0a8));
      });
      break;
    case 7:
    case 8: {
      Rgb c = i == 7 ? hex(0x4fb03a) : hex(0xe8402e);
      // Skin and flesh share one colour, and the large opening leaves just a thin ring.
      slices(3, r,
             [&](double x, double y, double rr, Rng&) { ringSlice(x, y, rr, c, c, 0.7, cr); });
      break;
    }
    case 9:
      slices(4, h * 0.24, [&](double x, double y, double rr, Rng&) {
        ringSlice(x, y, rr, hex(0x2e2a33), hex(0x3b3642), 0.4, cr);
      });
      break;
    case 10:
      slices(4, h * 0.24, [&](double x, double y, double rr, Rng&) {
        ringSlice(x, y, rr, hex(0x3f9a30), hex(0xc9e88a), 0, cr);
        dots(cr, rng, x, y, rr * 0.3, rr * 0.3, 5, rr * 0.06, rr * 0.09, hex(0xfff4c0));
      });
      break;
    case 11:
      leaf(cr, w * 0.6, h * 0.55, hex(0x3f8f2e), rng, -w * 0.18, -h * 0.1);
      leaf(cr, w * 0.6, h * 0.55, hex(0x4a9f35), rng, w * 0.18, h * 0.12);
      break;
    case 12:
      slices(3, r, [&](double x, double y, double rr, Rng&) {
        cairo_new_path(cr);
        pathEllipse(cr, x, y, rr * 0.7, rr);
        bodyOutline(cr, hex(0xc8e67a), hex(0x3d6b22), rr * 0.12);
        cairo_new_path(cr);
        pathEllipse(cr, x, y + rr * 0.2, rr * 0.34, rr * 0.38);
        body(cr, hex(0x9a5b2c), rr * 0.06, y, y + rr * 0.6);
      });
      break;
    case 13:
      slices(3, r, [&](double x, double y, double rr, Rng&) {
        cairo_new_path(cr);
        // With y growing downwards, the arc from pi to 2 pi runs over the top from left to right,
        // so it forms the cap; the lines then trace the stem down and back up.
        cairo_arc(cr, x, y, rr, M_PI, 2 * M_PI);
        cairo_line_to(cr, x + rr * 0.3, y);
        cairo_line_to(cr, x + rr * 0.25, y + rr * 0.8);
        cairo_line_to(cr, x - rr * 0.25, y + rr * 0.8);
        cairo_line_to(cr, x - rr * 0.3, y);
        cairo_close_path(cr);
        bodyOutline(cr, hex(0xf0e0c8), hex(0x9a7a5a), rr * 0.1);
      });
      break;
    case 14:
      slices(4, h * 0.25, [&](double x, double y, double rr, Rng&) {
        ringSlice(x, y, rr, hex(0xff8a1a), hex(0xffb050), 0, cr);
      });
      break;
    case 15:
      slices(3, r, [&](double x, double y, double rr, Rng&) {
        ringSlice(x, y, rr, hex(0xe0386a), hex(0xfff4f6), 0, cr);
      });
      break;
    case 16:
      // Each kernel is painted by itself and shaded over its own height, so later ones lie visibly
      // on top of earlier ones.
      for (int k = 0; k < 24; ++k) {
        double x = rng.range(-0.4, 0.4) * w, y = rng.range(-0.3, 0.3) * h;
        cairo_new_path(cr);
        pathRoundRect(cr, x - h * 0.06, y - h * 0.05, h * 0.12, h * 0.1, h * 0.04);
        body(cr, pal::yellow, h * 0.02, y - h * 0.05, y + h * 0.05);
      }
      break;
    case 17:
      for (int k = 0; k < 14; ++k) {
        // Spreads 14 strands from -0.35 h to 0.35 h; the 13.0 keeps the division from truncating
        // to 0. Each strand is a dark stroke with a thinner light one on the same path.
        double y = (k / 13.0 - 0.5) * h * 0.7;
        cairo_new_path(cr);
        cairo_move_to(cr, -w * 0.42, y + rng.range(-8, 8));
        cairo_curve_to(cr, -w * 0.1, y - 20, w * 0.1, y + 20, w * 0.42, y + rng.range(-8, 8));
        stroke(cr, hex(0x5a2a6a), h * 0.06);
        stroke(cr, hex(0xb678d0), h * 0.035);
      }
      cairo_new_path(cr);
      break;
    case 18:
      slices(3, r, [&](double x, double y, double rr, Rng&) {
        cairo_new_path(cr);
        pathEllipse(cr, x, y, rr, rr * 0.82);
        bodyOutline(cr, pal::white, pal::grey, rr * 0.08);
        cairo_new_path(cr);
        pathEllipse(cr, x, y, rr * 0.5, rr * 0.45);
        body(cr, pal::yellow, rr * 0.05, y - rr * 0.45, y + rr * 0.45);
      });
      break;
    // Index 19, and any index without a case of its own, ends here.
    default:
      slices(3, r, [&](double x, double y, double rr, Rng&) {
        cairo_new_path(cr);
        pathEllipse(cr, x, y, rr, rr);
        body(cr, hex(0xee3b33), rr * 0.08, y - rr, y + rr);
        cairo_new_path(cr);
        pathPolygon(cr, starPoints(x, y - rr * 0.8, rr * 0.35, rr * 0.12, 5));
        bodyFlat(cr, pal::leaf, rr * 0.05);
        cairo_new_path(cr);
        shine(cr, x - rr * 0.35, y - rr * 0.3, rr * 0.25, rr * 0.12, -0.5, 0.5);
      });
  }
}

// Meats -----------------------------------------------------------------------
void roundCold(cairo_t* cr, double x, double y, double r, Rgb c, Rgb speck, Rng& rng) {
  cairo_new_path(cr);
  pathEllipse(cr, x, y, r, r * 0.94);
  body(cr, c, r * 0.08, y - r, y + r);
  // Specks spread to 0.7 r and are at most 0.1 r in size, which keeps them off the rim.
  dots(cr, rng, x, y, r * 0.7, r * 0.65, 10, r * 0.05, r * 0.1, speck);
  cairo_new_path(cr);
  shine(cr, x - r * 0.35, y - r * 0.4, r * 0.25, r * 0.1, -0.5, 0.45);
}

// A cooked prawn curled round (x, y): a body of shell segments thinning from
// the head end to a fanned tail, a pale belly and a dark eye-less back line.
void prawn(cairo_t* cr, double x, double y, double r) {
  const Rgb shell = hex(0xff8a5c), belly = hex(0xffd2b8);
  const int n = 7;
  const double a0 = -0.35 * M_PI, a1 = 0.95 * M_PI;  // from the head round to the tail
  // Turns a place along the body into a point: t runs from 0 at the head to 1 at the tail, out
  // shifts it away from the centre (the back) or, if negative, towards it (the belly). The angle
  // goes from -63 to 171 degrees, down the right side and along the bottom, while the radius
  // shrinks from 0.72 r to 0.62 r.
  auto at = [&](double t, double out) {
    double a = a0 + (a1 - a0) * t, rad = r * (0.62 + 0.1 * (1 - t)) + out;
    return Pt{x + std::cos(a) * rad, y + std::sin(a) * rad};
  };
  // Half the body's thickness: 0.36 r at the head, 0.14 r at the tail.
  auto thick = [&](double t) { return r * (0.36 - 0.22 * t); };
  // The tail fan first, under the last segment.
  Pt tip = at(1.0, 0), a = at(0.96, 0);
  // Two points close together at the end of the curl give the direction in which the body leaves
  // it; the two tail lobes open 0.55 radians to either side of that.
  double dir = std::atan2(tip.y - a.y, tip.x - a.x);
  for (double side : {-0.55, 0.55}) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, tip.x, tip.y);
    cairo_rotate(cr, dir + side);
    pathEllipse(cr, r * 0.2, 0, r * 0.24, r * 0.11);
    // Restored before painting, because body's shading range is given in the outer, unturned
    // coordinates.
    cairo_restore(cr);
    body(cr, hex(0xff6b3d), r * 0.06, tip.y - r * 0.3, tip.y + r * 0.3);
  }
  Pt head = at(0, 0);
  cairo_new_path(cr);
  pathEllipse(cr, head.x, head.y, thick(0) * 1.02, thick(0) * 1.02);
  body(cr, shell, r * 0.06, y - r, y + r);
  // Segments from the tail end back to the head, each overlapping the next.
  for (int i = n - 1; i >= 0; --i) {
    // The extra 0.04 pushes a segment's end over the start of its neighbour on the tail side,
    // which is already painted, so no gap shows. For the last segment t1 is 1.04, where thick
    // still gives a positive 0.13 r.
    double t0 = double(i) / n, t1 = double(i + 1) / n + 0.04;
    cairo_new_path(cr);
    // Goes along the back and returns along the belly, which closes the strip into one outline.
    for (int k = 0; k <= 8; ++k) {
      double t = t0 + (t1 - t0) * k / 8;
      Pt p = at(t, thick(t));
      k ? cairo_line_to(cr, p.x, p.y) : cairo_move_to(cr, p.x, p.y);
    }
    for (int k = 8; k >= 0; --k) {
      double t = t0 + (t1 - t0) * k / 8;
      Pt p = at(t, -thick(t));
      cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
    // The shading range is the whole prawn, not the segment, so the light runs evenly across the
    // joints.
    body(cr, i % 2 ? shell : lighter(shell, 0.08), r * 0.06, y - r, y + r);
  }
  // The pale inner curve and the stripes across the back.
  cairo_new_path(cr);
  for (int k = 0; k <= 20; ++k) {
    double t = 0.05 + 0.85 * k / 20;
    Pt p = at(t, -thick(t) * 0.55);
    k ? cairo_line_to(cr, p.x, p.y) : cairo_move_to(cr, p.x, p.y);
  }
  // The cap stays set for the stripes below as well; row's restore undoes it after the piece.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  stroke(cr, withAlpha(belly, 0.9), r * 0.12);
  cairo_new_path(cr);
  for (int i = 1; i < n; ++i) {
    double t = double(i) / n;
    Pt p = at(t, thick(t) * 0.85), q = at(t, thick(t) * 0.1);
    cairo_move_to(cr, p.x, p.y);
    cairo_line_to(cr, q.x, q.y);
  }
  stroke(cr, withAlpha(pal::white, 0.55), r * 0.05);
  cairo_new_path(cr);
  Pt s = at(0.15, thick(0.15) * 0.5);
  shine(cr, s.x, s.y, r * 0.12, r * 0.05, 0.6, 0.6);
}

// Paints the meats that drawUnit doesn't take from kMeats, so the cases start at 9. Index 18 and
// any other index without a case get the rolled ham.
void extraMeat(cairo_t* cr, int i, double w, double h) {
  Rng rng("extra" + std::to_string(i));
  double r = h * 0.34;
  auto slices = [&](int n, double rr, Piece p) { row(cr, n, w, h, rr, rng, p); };
  switch (i) {
    case 9:  // ham slice with a fat rim
      cairo_new_path(cr);
      pathEllipse(cr, 0, 0, w * 0.45, h * 0.42);
      body(cr, hex(0xffd6d6), h * 0.035, -h * 0.42, h * 0.42);
      // The smaller ellipse leaves a band of the pale one showing, 0.07 w wide at the sides and
      // 0.08 h at top and bottom.
      cairo_new_path(cr);
      pathEllipse(cr, 0, 0, w * 0.38, h * 0.34);
      body(cr, hex(0xf58c9a), 0, -h * 0.34, h * 0.34);
      break;
    case 10:
      slices(3, r, [&](double x, double y, double rr, Rng& g) {
        roundCold(cr, x, y, rr, hex(0xc8383f), hex(0xfff0e0), g);
      });
      break;
    case 11:
      slices(4, h * 0.26, [&](double x, double y, double rr, Rng& g) {
        roundCold(cr, x, y, rr, hex(0xd9452e), hex(0x9a2418), g);
      });
      break;
    case 12:
      slices(2, h * 0.42, [&](double x, double y, double rr, Rng& g) {
        roundCold(cr, x, y, rr, hex(0xf3dcc4), hex(0xe4bf9c), g);
      });
      break;
    case 13:
      slices(4, h * 0.25, [&](double x, double y, double rr, Rng& g) {
        roundCold(cr, x, y, rr, hex(0xd98a5a), hex(0xb8643a), g);
      });
      break;
    case 14:  // hot dog sausage
      cairo_new_path(cr);
      pathRoundRect(cr, -w * 0.46, -h * 0.16, w * 0.92, h * 0.32, h * 0.16);
      body(cr, hex(0xd9623a), h * 0.035, -h * 0.16, h * 0.16);
      cairo_new_path(cr);
      cairo_move_to(cr, -w * 0.35, 0);
      // Each curve starts where the previous one ended and bends up, then down. Seven steps of 0.1
      // w lead from -0.35 w to 0.35 w.
      for (int k = 0; k < 7; ++k)
        cairo_curve_to(cr, -w * 0.32 + k * w * 0.1, -h * 0.08, -w * 0.28 + k * w * 0.1, h * 0.08,
                       -w * 0.25 + k * w * 0.1, 0);
      stroke(cr, pal::yellow, h * 0.04);
      cairo_new_path(cr);
      break;
    case 15:  // cooked prawns
      slices(2, h * 0.36, [&](double x, double y, double rr, Rng&) { prawn(cr, x, y, rr); });
      break;
    case 16:  // fish fillet, breaded
      cairo_new_path(cr);
      pathSmooth(cr, blobPoints(0, 0, w * 0.45, h * 0.36, 0.06, 10, rng));
      body(cr, hex(0xe6a24a), h * 0.035, -h * 0.36, h * 0.36);
      dots(cr, rng, 0, 0, w * 0.38, h * 0.28, 60, 2, 4, hex(0xc07a2a));
      break;
    case 17:
      slices(3, r, [&](double x, double y, double rr, Rng& g) {
        cairo_new_path(cr);
        pathSmooth(cr, blobPoints(x, y, rr, rr * 0.8, 0.12, 9, g));
        body(cr, hex(0xe8a848), rr * 0.08, y - rr, y + rr);
        dots(cr, g, x, y, rr * 0.7, rr * 0.55, 16, 1.5, 3.5, hex(0xc07a2a));
      });
      break;
    default:  // rolled ham
      slices(2, h * 0.38, [&](double x, double y, double rr, Rng&) {
        cairo_new_path(cr);
        pathRoundRect(cr, x - rr, y - rr * 0.55, rr * 2, rr * 1.1, rr * 0.5);
        body(cr, hex(0xf58c9a), rr * 0.08, y - rr, y + rr);
        cairo_new_path(cr);
        // Comes after the tube, so the pale oval lies on its right end as the open end of the
        // roll.
        pathEllipse(cr, x + rr * 0.75, y, rr * 0.28, rr * 0.5);
        bodyFlat(cr, hex(0xffd6d6), rr * 0.06);
        cairo_new_path(cr);
      });
  }
}
}  // namespace

// The index must not be negative: cheese and the first meats use it to read an array.
void drawUnit(cairo_t* cr, Unit kind, int index, double w, double h) {
  cairo_save(cr);
  switch (kind) {
    case Unit::Cheese:
      cheese(cr, index, w, h);
      break;
    case Unit::Vegetable:
      vegetable(cr, index, w, h);
      break;
    case Unit::Meat:
      if (index < 9) {
        const MeatInfo& m = kMeats[index];
        // The smaller ratio keeps the proportions and fits both sides: a 400 x 200 meat in a 480 x
        // 452 box gets k = 1.2 and is drawn 480 x 240.
        double k = std::min(w / m.width, h / m.height);
        drawMeat(cr, index, m.width * k, m.height * k, 1.0);
      } else {
        extraMeat(cr, index, w, h);
      }
      break;
  }
  cairo_restore(cr);
}

}  // namespace content
