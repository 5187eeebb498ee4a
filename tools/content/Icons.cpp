/*
 * Draws buttons, a ribbon, icons, a hand and a face from the path and paint helpers of Draw. Most
 * shapes follow one cycle: clear the path, build an outline, paint it. Closed icon shapes mostly
 * go through iconPaint, while open lines get a wide ink stroke with a narrower white one on top.
 * Sizes are fractions of the size passed in, so line widths grow with the picture. Later parts
 * cover earlier ones, so the order of painting matters.
 */
#include "Icons.h"

#include <cmath>

namespace content {

namespace {
// White icon face with an ink outline, the same for every icon.
void iconPaint(cairo_t* cr, double s) {
  // The fill comes second and hides the inner half of the line: at s = 100 the stroke is 9 wide
  // and 4.5 shows. It also empties the path, so callers need not clear it.
  stroke(cr, pal::ink, s * 0.09);
  setColor(cr, pal::white);
  cairo_fill(cr);
}
}  // namespace

// The outline ends at 0.94 r + 0.05 r = 0.99 r, but the shadow reaches 1.12 r below the centre, so
// the canvas needs some room there.
void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb colour) {
  softShadow(cr, cx, cy + r * 0.1, r * 1.02, r * 1.02, 0.25);
  cairo_new_path(cr);
  pathEllipse(cr, cx, cy, r * 0.94, r * 0.94);
  body(cr, colour, r * 0.1, cy - r, cy + r);
  cairo_new_path(cr);
  pathEllipse(cr, cx, cy, r * 0.76, r * 0.76);
  stroke(cr, withAlpha(lighter(colour, 0.45), 0.8), r * 0.05);
  cairo_new_path(cr);
  shine(cr, cx - r * 0.3, cy - r * 0.5, r * 0.34, r * 0.16, -0.5, 0.5);
}

void pillButton(cairo_t* cr, double x, double y, double w, double h, Rgb colour) {
  softShadow(cr, x + w / 2, y + h * 0.56, w * 0.5, h * 0.5, 0.25);
  double lw = h * 0.08;
  cairo_new_path(cr);
  // The radius asks for more than fits and is cut to half the inner height, which makes round
  // ends: h = 100 gives a shape 84 high with radius 42.
  pathRoundRect(cr, x + lw, y + lw, w - 2 * lw, h - 2 * lw, h / 2);
  body(cr, colour, lw, y, y + h);
  cairo_new_path(cr);
  // The gloss strip is w - h / 2 wide, so the pill must be wider than half its height.
  pathRoundRect(cr, x + h * 0.25, y + h * 0.16, w - h * 0.5, h * 0.2, h * 0.1);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
  cairo_fill(cr);
}

void ribbon(cairo_t* cr, double x, double y, double w, double h, Rgb colour) {
  double tail = h * 0.55, lw = h * 0.07;
  Rgb back = mix(colour, darker(colour, 1), 0.25);
  // Both tails are painted before the band, which then covers their inner ends: at h = 100 a tail
  // reaches 62 in from the side and the band starts at 38.5.
  for (int side = -1; side <= 1; side += 2) {
    double ex = side < 0 ? x + lw : x + w - lw;
    double ix = side < 0 ? x + tail + lw : x + w - tail - lw;
    cairo_new_path(cr);
    cairo_move_to(cr, ix, y + h * 0.3);
    cairo_line_to(cr, ex, y + h * 0.3);
    // Multiplying by -side moves this point inwards on either side, cutting the swallowtail notch.
    cairo_line_to(cr, ex + side * -tail * 0.35, y + h * 0.65);
    cairo_line_to(cr, ex, y + h - lw);
    cairo_line_to(cr, ix, y + h - lw);
    cairo_close_path(cr);
    bodyFlat(cr, back, lw);
  }
  cairo_new_path(cr);
  pathRoundRect(cr, x + tail * 0.7, y + lw, w - tail * 1.4, h * 0.78, h * 0.2);
  body(cr, colour, lw, y, y + h * 0.8);
}

// d scales only the x offsets, so -1 mirrors the arrow; it must be 1 or -1, as 0 would flatten the
// shape to a line.
void iconArrow(cairo_t* cr, double cx, double cy, double s, int d) {
  double k = s / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - d * k * 0.8, cy - k * 0.28);
  cairo_line_to(cr, cx + d * k * 0.05, cy - k * 0.28);
  cairo_line_to(cr, cx + d * k * 0.05, cy - k * 0.7);
  cairo_line_to(cr, cx + d * k * 0.85, cy);
  cairo_line_to(cr, cx + d * k * 0.05, cy + k * 0.7);
  cairo_line_to(cr, cx + d * k * 0.05, cy + k * 0.28);
  cairo_line_to(cr, cx - d * k * 0.8, cy + k * 0.28);
  cairo_close_path(cr);
  iconPaint(cr, s);
}

void iconHome(cairo_t* cr, double cx, double cy, double s) {
  double k = s / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - k * 0.85);
  cairo_line_to(cr, cx + k * 0.85, cy - k * 0.05);
  cairo_line_to(cr, cx + k * 0.6, cy - k * 0.05);
  cairo_line_to(cr, cx + k * 0.6, cy + k * 0.75);
  // These four points go round the doorway, which is a gap in the outline, so the background shows
  // through it.
  cairo_line_to(cr, cx + k * 0.18, cy + k * 0.75);
  cairo_line_to(cr, cx + k * 0.18, cy + k * 0.3);
  cairo_line_to(cr, cx - k * 0.18, cy + k * 0.3);
  cairo_line_to(cr, cx - k * 0.18, cy + k * 0.75);
  cairo_line_to(cr, cx - k * 0.6, cy + k * 0.75);
  cairo_line_to(cr, cx - k * 0.6, cy - k * 0.05);
  cairo_line_to(cr, cx - k * 0.85, cy - k * 0.05);
  cairo_close_path(cr);
  iconPaint(cr, s);
}

void iconHeart(cairo_t* cr, double cx, double cy, double s, Rgb fill) {
  double k = s / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy + k * 0.8);
  cairo_curve_to(cr, cx - k * 1.25, cy - k * 0.05, cx - k * 0.6, cy - k * 1.05, cx, cy - k * 0.45);
  cairo_curve_to(cr, cx + k * 0.6, cy - k * 1.05, cx + k * 1.25, cy - k * 0.05, cx, cy + k * 0.8);
  cairo_close_path(cr);
  // Stroked before the fill, so the fill hides the inner half of the line; body then gets width 0
  // to avoid a second outline.
  stroke(cr, pal::ink, s * 0.09);
  // The exact comparison works because 255 / 255.0 is exactly 1. White stays flat like the other
  // icons; other colours get the gradient and a gloss spot.
  if (fill.r == 1 && fill.g == 1 && fill.b == 1) {
    setColor(cr, fill);
    cairo_fill(cr);
  } else {
    body(cr, fill, 0, cy - k, cy + k);
    cairo_new_path(cr);
    shine(cr, cx - k * 0.38, cy - k * 0.35, k * 0.2, k * 0.12, -0.6);
  }
}

void iconEnvelope(cairo_t* cr, double cx, double cy, double s) {
  double w = s * 0.84, h = s * 0.6;
  cairo_new_path(cr);
  pathRoundRect(cr, cx - w / 2, cy - h / 2, w, h, s * 0.08);
  iconPaint(cr, s);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w / 2 + s * 0.06, cy - h / 2 + s * 0.06);
  cairo_line_to(cr, cx, cy + s * 0.04);
  cairo_line_to(cr, cx + w / 2 - s * 0.06, cy - h / 2 + s * 0.06);
  stroke(cr, pal::ink, s * 0.07);
  // stroke keeps the path, so it is cleared here or the flap would join the caller's next shape.
  cairo_new_path(cr);
}

void iconPhoto(cairo_t* cr, double cx, double cy, double s) {
  double w = s * 0.86, h = s * 0.66;
  cairo_new_path(cr);
  pathRoundRect(cr, cx - w / 2, cy - h / 2, w, h, s * 0.08);
  iconPaint(cr, s);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w * 0.36, cy + h * 0.3);
  cairo_line_to(cr, cx - w * 0.1, cy - h * 0.05);
  cairo_line_to(cr, cx + w * 0.08, cy + h * 0.15);
  cairo_line_to(cr, cx + w * 0.2, cy + h * 0.02);
  cairo_line_to(cr, cx + w * 0.38, cy + h * 0.3);
  cairo_close_path(cr);
  setColor(cr, pal::green);
  cairo_fill_preserve(cr);
  stroke(cr, pal::ink, s * 0.05);
  cairo_new_path(cr);
  pathEllipse(cr, cx + w * 0.22, cy - h * 0.2, s * 0.08, s * 0.08);
  setColor(cr, pal::yellow);
  cairo_fill_preserve(cr);
  stroke(cr, pal::ink, s * 0.04);
  cairo_new_path(cr);
}

void iconPencil(cairo_t* cr, double cx, double cy, double s) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The pencil is built lying along the x axis with its tip at +l; this turn points the tip up and
  // to the right.
  cairo_rotate(cr, -M_PI / 4);
  double l = s * 0.5, t = s * 0.13;
  cairo_new_path(cr);
  cairo_move_to(cr, -l, -t);
  cairo_line_to(cr, l * 0.55, -t);
  cairo_line_to(cr, l, 0);
  cairo_line_to(cr, l * 0.55, t);
  cairo_line_to(cr, -l, t);
  cairo_close_path(cr);
  iconPaint(cr, s);
  cairo_new_path(cr);
  cairo_move_to(cr, -l * 0.55, -t);
  cairo_line_to(cr, -l * 0.55, t);
  stroke(cr, pal::ink, s * 0.06);
  cairo_new_path(cr);
  cairo_restore(cr);
}

void iconCheck(cairo_t* cr, double cx, double cy, double s) {
  double k = s / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - k * 0.6, cy);
  cairo_line_to(cr, cx - k * 0.15, cy + k * 0.45);
  cairo_line_to(cr, cx + k * 0.65, cy - k * 0.5);
  // iconPaint would fill this open line as a triangle, so two strokes are used: at s = 100 widths
  // 30 and 14 leave an ink border of 8.
  stroke(cr, pal::ink, s * 0.3);
  stroke(cr, pal::white, s * 0.14);
  cairo_new_path(cr);
}

void iconCross(cairo_t* cr, double cx, double cy, double s) {
  double k = s * 0.3;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - k, cy - k);
  cairo_line_to(cr, cx + k, cy + k);
  cairo_move_to(cr, cx + k, cy - k);
  cairo_line_to(cr, cx - k, cy + k);
  // Both bars share one path, so all ink lies below all white; bar by bar, the second one's ink
  // would cut across the first.
  stroke(cr, pal::ink, s * 0.3);
  stroke(cr, pal::white, s * 0.14);
  cairo_new_path(cr);
}

void iconReset(cairo_t* cr, double cx, double cy, double s) {
  double r = s * 0.3;
  cairo_new_path(cr);
  // Runs from -63 to 261 degrees, leaving a gap of 36 at the top. The arrowhead below sits at the
  // start angle, so both values of it must change together.
  cairo_arc(cr, cx, cy, r, -M_PI * 0.35, M_PI * 1.45);
  stroke(cr, pal::ink, s * 0.26);
  stroke(cr, pal::white, s * 0.12);
  double a = -M_PI * 0.35;
  double ax = cx + std::cos(a) * r, ay = cy + std::sin(a) * r;
  cairo_new_path(cr);
  cairo_move_to(cr, ax + s * 0.2, ay - s * 0.02);
  cairo_line_to(cr, ax - s * 0.06, ay - s * 0.18);
  cairo_line_to(cr, ax - s * 0.02, ay + s * 0.14);
  cairo_close_path(cr);
  iconPaint(cr, s * 0.8);
}

void iconPlay(cairo_t* cr, double cx, double cy, double s) {
  double k = s / 2;
  // The tip reaches further out than the back edge, which puts the triangle's centre of mass only
  // 0.05 k from cx.
  std::vector<Pt> tri = {
      {cx - k * 0.45, cy - k * 0.7}, {cx + k * 0.75, cy}, {cx - k * 0.45, cy + k * 0.7}};
  cairo_new_path(cr);
  pathPolygon(cr, tri);
  iconPaint(cr, s);
}

void iconDots(cairo_t* cr, double cx, double cy, double s) {
  double k = s * 0.2;
  for (int i = 0; i < 4; ++i) {
    // i % 2 picks the column and i / 2 the row. At s = 100 the squares are 32 wide and 40 apart,
    // and the outlines take 6.3 of the gap of 8.
    double x = cx + ((i % 2) ? k : -k), y = cy + ((i / 2) ? k : -k);
    cairo_new_path(cr);
    pathRoundRect(cr, x - k * 0.8, y - k * 0.8, k * 1.6, k * 1.6, k * 0.5);
    iconPaint(cr, s * 0.7);
  }
}

void iconZoom(cairo_t* cr, double cx, double cy, double s) {
  double k = s * 0.28;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - k, cy - k);
  cairo_line_to(cr, cx + k, cy + k);
  stroke(cr, pal::ink, s * 0.24);
  stroke(cr, pal::white, s * 0.1);
  for (int d = -1; d <= 1; d += 2) {
    // d = -1 gives the upper left head and 1 the lower right. The heads lie past the shaft's ends
    // and are painted later, covering its round caps.
    double tx = cx + d * k * 1.25, ty = cy + d * k * 1.25;
    cairo_new_path(cr);
    cairo_move_to(cr, tx, ty);
    cairo_line_to(cr, tx - d * s * 0.3, ty);
    cairo_line_to(cr, tx, ty - d * s * 0.3);
    cairo_close_path(cr);
    iconPaint(cr, s * 0.7);
  }
}

void pointingHand(cairo_t* cr, double x, double y, double k) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, k, k);
  // The fingertip is at the local origin, so turning and scaling leave it at (x, y). Line widths
  // below scale with k as well.
  cairo_rotate(cr, -0.5);  // finger points up and to the left
  Rgb skin = hex(0xffd2a8);
  // palm with folded fingers
  cairo_new_path(cr);
  pathRoundRect(cr, -30, 48, 78, 74, 30);
  body(cr, skin, 6, 48, 122);
  // index finger
  cairo_new_path(cr);
  pathRoundRect(cr, -14, 0, 28, 80, 14);
  body(cr, skin, 6, 0, 80);
  cairo_new_path(cr);
  pathRoundRect(cr, -9, 6, 18, 16, 7);
  setColor(cr, hex(0xfff0e0));
  cairo_fill(cr);
  // knuckles
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    pathRoundRect(cr, 14 + i * 0.0, 52 + i * 20, 40, 22, 11);
    body(cr, skin, 5, 52 + i * 20, 74 + i * 20);
  }
  // cuff
  cairo_new_path(cr);
  // Painted last to hide the lower end of the palm, which runs from 112 down to 122 under it.
  pathRoundRect(cr, -34, 112, 86, 34, 12);
  body(cr, pal::sky, 6, 112, 146);
  cairo_new_path(cr);
  cairo_restore(cr);
}

void happyFace(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  for (int side = -1; side <= 1; side += 2) {
    pathEllipse(cr, cx + side * s * 0.22, cy - s * 0.05, s * 0.07, s * 0.1);
    setColor(cr, pal::ink);
    cairo_fill(cr);
    // The shift of 0.02 s is not multiplied by side, so both eyes catch the light from the same
    // direction.
    pathEllipse(cr, cx + side * s * 0.22 + s * 0.02, cy - s * 0.09, s * 0.025, s * 0.03);
    setColor(cr, pal::white);
    cairo_fill(cr);
    pathEllipse(cr, cx + side * s * 0.36, cy + s * 0.12, s * 0.08, s * 0.05);
    setColor(cr, withAlpha(pal::pink, 0.7));
    cairo_fill(cr);
  }
  // With y down, the arc from 27 to 153 degrees passes through the bottom, which makes a smile.
  // The fills above emptied the path, so no line leads into it.
  cairo_arc(cr, cx, cy + s * 0.06, s * 0.14, 0.15 * M_PI, 0.85 * M_PI);
  stroke(cr, pal::ink, s * 0.05);
  cairo_new_path(cr);
}

}  // namespace content
