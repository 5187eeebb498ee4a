// The fry screen: stove panel, knob, lamp, flame, pan, oil, bubbles, bottle,
// plates and the shake hint.
//
// Layout (units of the 640 x 960 area, y up): the pan picture rests centred
// on (230, 460); its bowl is centred on (308, 486) so that the oil (a child
// placed at pan centre + (75, 30)), the bubbles at (310, 475) and the piece
// at (310, 490) all sit in it, with the handle reaching off the left edge.
// The flame, centred on (320, 460), is the drop target of the raw piece.
#include <cmath>
#include <vector>

#include "Draw.h"
#include "Icons.h"
#include "Jobs.h"

namespace content {

void drawPlate(cairo_t* cr, int w, int h, Rgb rim);  // ArtMeat.cpp

namespace {
constexpr double kPanX = 230, kPanY = 460;          // pan picture centre
constexpr double kBowlX = 308, kBowlY = 486;        // bowl centre
constexpr double kBowlRx = 248, kBowlRy = 162;      // rim
constexpr double kWall = 30, kLip = 16, kEar = 42;  // wall below the rim, rim width, handles
constexpr double kFloorDrop = 8, kFloorRx = 214, kFloorRy = 132;  // floor inside the wall
constexpr int kPanW = 780, kPanH = 440;
const Rgb kPanRed = hex(0xe8503a), kPanInside = hex(0x7d6e66);

void stovePanel(cairo_t* cr, int w, int h) {
  cairo_new_path(cr);
  pathRoundRect(cr, -20, 8, w + 40, h + 40, 30);
  body(cr, hex(0xffd98c), 8, 0, h);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 8, w, 22);
  setColor(cr, hex(0xf2b95c));
  cairo_fill(cr);
  // The oven door on the right, under the knob and the lamp; the fried
  // pieces' plate rests on the left, clear of all three.
  cairo_new_path(cr);
  pathRoundRect(cr, 462, 170, 214, 200, 26);
  body(cr, hex(0x3b3f46), 8, 170, 370);
  cairo_new_path(cr);
  pathRoundRect(cr, 478, 186, 182, 110, 18);
  setColor(cr, hex(0x5a4a3e));
  cairo_fill(cr);
  cairo_new_path(cr);
  pathEllipse(cr, 569, 250, 60, 26);
  setColor(cr, withAlpha(hex(0xffb347), 0.35));  // the oven's warm light inside
  cairo_fill(cr);
  cairo_new_path(cr);
  pathRoundRect(cr, 488, 192, 80, 18, 8);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
  cairo_fill(cr);
  cairo_new_path(cr);
  pathRoundRect(cr, 488, 132, 164, 20, 10);
  body(cr, pal::grey, 5, 132, 152);
  // A drawer on the left, under the plate.
  cairo_new_path(cr);
  pathRoundRect(cr, 60, 170, 380, 200, 22);
  body(cr, hex(0xffcf78), 6, 170, 370);
  cairo_new_path(cr);
  pathRoundRect(cr, 190, 200, 120, 18, 9);
  body(cr, pal::grey, 4, 200, 218);
  // A second, idle knob on the right for a real stove look.
  cairo_new_path(cr);
  pathEllipse(cr, 636, 73, 30, 30);
  body(cr, pal::grey, 6, 43, 103);
}

void knob(cairo_t* cr, int w, int h) {
  double c = w / 2.0, r = w * 0.42;
  softShadow(cr, c, c + 4, r * 1.05, r * 1.05, 0.3);
  cairo_new_path(cr);
  pathEllipse(cr, c, c, r, r);
  body(cr, hex(0x6b737d), 6, c - r, c + r);
  cairo_new_path(cr);
  pathRoundRect(cr, c - 10, c - r * 0.95, 20, r * 1.9, 10);
  body(cr, hex(0xe9edf2), 5, c - r, c + r);
  cairo_new_path(cr);
  pathEllipse(cr, c, c - r * 0.7, 5, 5);
  setColor(cr, pal::red);
  cairo_fill(cr);
  (void)h;
}

void lamp(cairo_t* cr, int w, bool on) {
  double c = w / 2.0;
  if (on) {
    cairo_new_path(cr);
    pathEllipse(cr, c, c, c, c);
    setColor(cr, withAlpha(pal::orange, 0.35));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  pathEllipse(cr, c, c, c * 0.62, c * 0.62);
  body(cr, on ? hex(0xff5a2a) : hex(0x7a4a48), 4, c * 0.4, c * 1.6);
  cairo_new_path(cr);
  shine(cr, c - 4, c - 5, 5, 3, -0.5, on ? 0.8 : 0.3);
}

// Adds one tongue of fire to the path: from `base` (hidden under the pan)
// along `dir`, `len` long, its tip curling up by `curl`.
void tongue(cairo_t* cr, Pt base, Pt dir, double len, double half, double curl) {
  Pt side{-dir.y, dir.x};
  auto at = [&](double along, double across, double lift) {
    return Pt{base.x + dir.x * len * along + side.x * half * across,
              base.y + dir.y * len * along + side.y * half * across - curl * lift};
  };
  // Full near the base, narrowing to a sharp tip bent over by the curl.
  Pt b0 = at(0, -1, 0), b1 = at(0, 1, 0), tip = at(1, 0, 1);
  Pt l1 = at(0.5, -1.15, 0.2), l2 = at(0.85, -0.35, 0.7);
  Pt r1 = at(0.5, 1.15, 0.2), r2 = at(0.85, 0.35, 0.7);
  cairo_move_to(cr, b0.x, b0.y);
  cairo_curve_to(cr, l1.x, l1.y, l2.x, l2.y, tip.x, tip.y);
  cairo_curve_to(cr, r2.x, r2.y, r1.x, r1.y, b1.x, b1.y);
  cairo_close_path(cr);
}

// The burner's fire. The picture lies under the pan, whose bowl covers all
// of it but the lower corners and a strip along the bottom, so the tongues
// start under the bowl's near rim and reach out past it, longest where the
// picture leaves room, curling upwards like fire licking round the pan.
void flame(cairo_t* cr, int w, int h) {
  Rng rng("flame");
  // The bowl and its front rim in this picture's pixels (centred on (320, 460)).
  const double bx = w / 2.0 + (kBowlX - 320), by = h / 2.0 - (kBowlY - kWall - 460);
  const double rx = kBowlRx + 14, ry = kBowlRy + 14;
  // A warm glow round the bottom of the pan, gone before the picture's edges.
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h - 64);
  cairo_scale(cr, (w / 2.0 - 8) / 60, 1);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 58);
  cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.62, 0.15, 0.6);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 1.0, 0.5, 0.12, 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.45, 0.1, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  const Rgb layers[] = {hex(0xf2491b), hex(0xff9a1f), hex(0xffe066)};
  const int n = 34;
  struct Tongue {
    Pt base, dir;
    double len, half, curl;
  };
  std::vector<Tongue> tongues;
  for (int i = 0; i <= n; ++i) {
    double a = M_PI * (0.02 + 0.96 * i / n) + rng.range(-0.015, 0.015);
    Pt rim{bx + std::cos(a) * rx, by + std::sin(a) * ry};
    double nx = std::cos(a) / rx, ny = std::sin(a) / ry, nl = std::hypot(nx, ny);
    Pt dir{nx / nl, ny / nl};
    // As long as the picture allows past the rim, up to 130; every other one short.
    double room = 130;
    if (dir.x < 0) room = std::min(room, (rim.x - 8) / -dir.x);
    if (dir.x > 0) room = std::min(room, (w - 8 - rim.x) / dir.x);
    if (dir.y > 0) room = std::min(room, (h - 8 - rim.y) / dir.y);
    if (room < 8) continue;
    double len = room * (i % 2 ? rng.range(0.5, 0.7) : rng.range(0.85, 1.0)) + 26;
    double curl = std::fabs(dir.x) * len * 0.4;
    Pt base{rim.x - dir.x * 26, rim.y - dir.y * 26};
    tongues.push_back({base, dir, len, rng.range(15, 19), curl});
  }
  // Red outer fire outlined as one shape, then orange and yellow hearts.
  for (int layer = 0; layer < 3; ++layer) {
    double k = 1.0 - layer * 0.27;
    cairo_new_path(cr);
    for (const Tongue& t : tongues) tongue(cr, t.base, t.dir, t.len * k, t.half * k, t.curl * k);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (layer == 0) stroke(cr, hex(0xc8361a), 6);
    setColor(cr, layers[layer]);
    cairo_fill(cr);
  }
}

// The pan's wall shows kWall below its rim, which is seen a little from above.
void panOutline(cairo_t* cr, double dx, double dy, double grow) {
  // Rim ellipse joined to the same ellipse kWall lower: the pan's whole body.
  double rx = kBowlRx + grow, ry = kBowlRy + grow;
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, kBowlX + dx, kBowlY + dy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, M_PI);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, kBowlX + dx, kBowlY + dy - kWall);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
  cairo_restore(cr);
  cairo_close_path(cr);
}

// A loop handle on the side `side` (-1 left, +1 right), short enough that the
// whole pan stays on the screen.
void panEar(cairo_t* cr, int side) {
  double x0 = kBowlX + side * (kBowlRx - 14), x1 = kBowlX + side * (kBowlRx + kEar);
  double y = kBowlY - kWall * 0.5;
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y + 26);
  cairo_curve_to(cr, x1 + side * 6, y + 30, x1 + side * 6, y - 30, x0, y - 26);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  stroke(cr, darker(kPanRed, 0.6), 26);
  stroke(cr, kPanRed, 14);
  cairo_new_path(cr);
  cairo_move_to(cr, x0 + side * 10, y + 20);
  cairo_curve_to(cr, x1 - side * 4, y + 22, x1, y + 6, x1 - side * 2, y);
  stroke(cr, withAlpha(pal::white, 0.45), 4);
  cairo_new_path(cr);
}

void panBody(cairo_t* cr, int w, int h) {
  layoutFrame(cr, w, h, kPanX, kPanY);
  softShadow(cr, kBowlX, kBowlY - kWall - kBowlRy * 0.55, kBowlRx * 0.98, kBowlRy * 0.5, 0.35);
  for (int side : {-1, 1}) panEar(cr, side);
  // Red enamel outside, its wall lit from the left.
  cairo_new_path(cr);
  panOutline(cr, 0, 0, 0);
  body(cr, kPanRed, 8, kBowlY, kBowlY - kWall - kBowlRy);
  cairo_new_path(cr);
  pathEllipse(cr, kBowlX, kBowlY, kBowlRx, kBowlRy);
  body(cr, lighter(kPanRed, 0.1), 0, kBowlY + kBowlRy, kBowlY - kBowlRy);
  // The dark non-stick inside: the far wall, then the lighter floor.
  cairo_new_path(cr);
  pathEllipse(cr, kBowlX, kBowlY, kBowlRx - kLip, kBowlRy - kLip);
  bodyOutline(cr, kPanInside, darker(kPanRed, 0.55), 5);
  cairo_new_path(cr);
  pathEllipse(cr, kBowlX, kBowlY - kFloorDrop, kFloorRx, kFloorRy);
  cairo_pattern_t* g = cairo_pattern_create_radial(kBowlX - 70, kBowlY + 30, 10, kBowlX,
                                                   kBowlY - kFloorDrop, kFloorRx);
  Rgb hi = lighter(kPanInside, 0.22);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 1, kPanInside.r * 1.08, kPanInside.g * 1.08,
                                   kPanInside.b * 1.08);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Gloss on the far inner wall and on the rim, both inside the pan's own edge.
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, kBowlX, kBowlY);
  cairo_scale(cr, 1, (kBowlRy - kLip - 9) / (kBowlRx - kLip - 9));
  cairo_arc(cr, 0, 0, kBowlRx - kLip - 9, 0.62 * M_PI, 0.86 * M_PI);
  cairo_restore(cr);
  stroke(cr, withAlpha(pal::white, 0.22), 7);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, kBowlX, kBowlY);
  cairo_scale(cr, 1, (kBowlRy - kLip / 2) / (kBowlRx - kLip / 2));
  cairo_arc(cr, 0, 0, kBowlRx - kLip / 2, 0.58 * M_PI, 0.8 * M_PI);
  cairo_restore(cr);
  stroke(cr, withAlpha(pal::white, 0.55), 5);
  cairo_new_path(cr);
}

void panFront(cairo_t* cr, int w, int h) {
  // Only the near rim, drawn above the piece so it sits inside the pan.
  layoutFrame(cr, w, h, kPanX, kPanY);
  cairo_save(cr);
  cairo_translate(cr, kBowlX, kBowlY);
  cairo_scale(cr, 1, double(kBowlRy - kLip / 2) / (kBowlRx - kLip / 2));
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, kBowlRx - kLip / 2, 1.04 * M_PI, 1.96 * M_PI);
  cairo_restore(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  stroke(cr, darker(kPanRed, 0.55), kLip + 6);
  stroke(cr, lighter(kPanRed, 0.1), kLip - 2);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, kBowlX, kBowlY);
  cairo_scale(cr, 1, double(kBowlRy - kLip / 2 + 3) / (kBowlRx - kLip / 2 + 3));
  cairo_arc(cr, 0, 0, kBowlRx - kLip / 2 + 3, 1.2 * M_PI, 1.45 * M_PI);
  cairo_restore(cr);
  stroke(cr, withAlpha(pal::white, 0.5), 4);
  cairo_new_path(cr);
}

// Oil: a thin golden film over the pan's floor, shiny rather than deep. The
// picture is placed at (305, 490) scaled 1.1, so the floor is drawn in its
// pixels at that scale.
void oil(cairo_t* cr, int w, int h) {
  const double k = 1 / 1.1;
  const double cx = w / 2.0 + (kBowlX - 305) * k, cy = h / 2.0 - (kBowlY - kFloorDrop - 490) * k;
  const double rx = kFloorRx * 0.92 * k, ry = kFloorRy * 0.9 * k;
  // A puddle a little short of the pan's wall, the floor showing through it.
  Rng rng("oil");
  std::vector<Pt> edge = blobPoints(cx, cy, rx, ry, 0.03, 14, rng);
  cairo_new_path(cr);
  pathSmooth(cr, edge);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - rx * 0.3, cy - ry * 0.3, 0, cx, cy, rx);
  cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.9, 0.42, 0.5);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 1.0, 0.78, 0.2, 0.42);
  cairo_pattern_add_color_stop_rgba(g, 0.9, 0.95, 0.62, 0.08, 0.55);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.85, 0.5, 0.05, 0.75);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  stroke(cr, withAlpha(hex(0xffd84a), 0.85), 4);
  cairo_new_path(cr);
  // Highlights make it read as a shiny film: a long glint at the back,
  // small ones where the oil pools.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, ry / rx);
  cairo_arc(cr, 0, 0, rx * 0.84, 1.12 * M_PI, 1.5 * M_PI);
  cairo_restore(cr);
  stroke(cr, withAlpha(pal::white, 0.75), 7);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, ry / rx);
  cairo_arc(cr, 0, 0, rx * 0.84, 1.56 * M_PI, 1.64 * M_PI);
  cairo_restore(cr);
  stroke(cr, withAlpha(pal::white, 0.75), 7);
  cairo_new_path(cr);
  // Faint rings of the oil's slow swirl.
  for (double f : {0.35, 0.55, 0.72}) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx + rx * 0.05, cy + ry * 0.05);
    cairo_scale(cr, 1, ry / rx);
    cairo_arc(cr, 0, 0, rx * f, 0.15 * M_PI, 0.85 * M_PI);
    cairo_restore(cr);
    stroke(cr, withAlpha(hex(0xfff2b0), 0.45), 3);
  }
  cairo_new_path(cr);
  shine(cr, cx + rx * 0.45, cy - ry * 0.55, rx * 0.14, ry * 0.05, 0.1, 0.6);
  shine(cr, cx - rx * 0.5, cy + ry * 0.5, rx * 0.12, ry * 0.05, -0.2, 0.5);
  shine(cr, cx + rx * 0.6, cy + ry * 0.38, rx * 0.05, ry * 0.03, 0.3, 0.7);
  shine(cr, cx - rx * 0.1, cy + ry * 0.7, rx * 0.06, ry * 0.025, 0, 0.6);
}

// While a piece fries: small bubbles and sizzle marks round it, in the oil.
// The two frames alternate, so the bubbles pop and the marks flicker.
void bubbles(cairo_t* cr, int w, int h, int frame) {
  Rng rng(frame ? "bubbles1" : "bubbles0");
  const double cx = w / 2.0 + (kBowlX - 310), cy = h / 2.0 - (kBowlY - kFloorDrop - 475);
  const double rx = kFloorRx - 10, ry = kFloorRy - 8;
  for (int i = 0; i < 40; ++i) {
    double a = rng.unit() * 2 * M_PI, d = rng.range(0.55, 0.96);
    double r = rng.range(3, 9) * (rng.unit() < 0.2 ? 1.5 : 1);
    double x = cx + std::cos(a) * rx * d, y = cy + std::sin(a) * ry * d;
    cairo_new_path(cr);
    pathEllipse(cr, x, y, r, r * 0.85);
    setColor(cr, withAlpha(hex(0xfff6d0), 0.45));
    cairo_fill_preserve(cr);
    stroke(cr, withAlpha(hex(0xffffff), 0.85), 1.8);
    cairo_new_path(cr);
    shine(cr, x - r * 0.3, y - r * 0.35, r * 0.32, r * 0.2, 0, 0.9);
  }
  // Sizzle marks: little double arcs pointing away from the piece, with a drop.
  const int marks = 10;
  for (int i = 0; i < marks; ++i) {
    double a = 2 * M_PI * (i + 0.5 * frame + rng.range(-0.15, 0.15)) / marks;
    double d = rng.range(0.62, 0.82);
    double x = cx + std::cos(a) * rx * d, y = cy + std::sin(a) * ry * d;
    double out = std::atan2(std::sin(a) * rx / ry, std::cos(a));
    for (int k = 0; k < 2; ++k) {
      double rr = 10 + k * 9;
      cairo_new_path(cr);
      cairo_arc(cr, x, y, rr, out - 0.55, out + 0.55);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      stroke(cr, withAlpha(pal::white, 0.85 - k * 0.2), 4);
    }
    cairo_new_path(cr);
    pathEllipse(cr, x + std::cos(out) * 32, y + std::sin(out) * 32, 3.5, 3.5);
    setColor(cr, withAlpha(hex(0xfff0b0), 0.9));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
}

void heat(cairo_t* cr, int w, int h) {
  for (int i = 0; i < 4; ++i) {
    double x = 50 + i * (w - 100) / 3.0;
    cairo_new_path(cr);
    cairo_move_to(cr, x, h - 10);
    for (int k = 1; k <= 4; ++k)
      cairo_curve_to(cr, x - 18, h - 10 - k * 30 + 20, x + 18, h - 10 - k * 30 + 10, x,
                     h - 10 - k * 30);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    stroke(cr, withAlpha(pal::white, 0.55), 9);
    cairo_new_path(cr);
  }
}

void bottle(cairo_t* cr, double len, double thick) {
  // A bottle lying along +x from the origin (cap at x = 0), centred on y = 0.
  Rgb glass = hex(0xfff1b0, 0.9), oilc = hex(0xffc43a);
  cairo_new_path(cr);
  pathRoundRect(cr, len * 0.28, -thick / 2, len * 0.72, thick, thick * 0.3);
  cairo_move_to(cr, len * 0.3, -thick * 0.45);
  cairo_curve_to(cr, len * 0.2, -thick * 0.2, len * 0.16, -thick * 0.16, len * 0.1, -thick * 0.16);
  cairo_line_to(cr, len * 0.1, thick * 0.16);
  cairo_curve_to(cr, len * 0.16, thick * 0.16, len * 0.2, thick * 0.2, len * 0.3, thick * 0.45);
  cairo_close_path(cr);
  body(cr, oilc, thick * 0.06, -thick / 2, thick / 2);
  cairo_new_path(cr);
  pathRoundRect(cr, len * 0.45, -thick * 0.32, len * 0.38, thick * 0.64, 10);
  bodyFlat(cr, pal::white, 4);
  cairo_new_path(cr);
  iconHeart(cr, len * 0.64, 0, thick * 0.36, pal::green);
  cairo_new_path(cr);
  pathRoundRect(cr, 0, -thick * 0.2, len * 0.11, thick * 0.4, 6);
  body(cr, pal::green, thick * 0.05, -thick * 0.2, thick * 0.2);
  shine(cr, len * 0.7, -thick * 0.3, len * 0.12, thick * 0.06, 0, 0.5);
  (void)glass;
}

void oilStream(cairo_t* cr, int w, int h, int frame) {
  // From the spout at the top-right corner down to the pan.
  cairo_new_path(cr);
  double phase = frame ? 1.6 : 0;
  cairo_move_to(cr, w - 4, 2);
  for (int i = 1; i <= 12; ++i) {
    double y = h * i / 12.0;
    double x = w - 14 - 8 * (double(i) / 12) + 3 * std::sin(i * 1.3 + phase);
    cairo_line_to(cr, x, y);
  }
  for (int i = 12; i >= 0; --i) {
    double y = h * i / 12.0;
    double x =
        w - 26 - 8 * (double(i) / 12) + 3 * std::sin(i * 1.3 + phase) + 10 * (1 - double(i) / 12);
    cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  bodyOutline(cr, withAlpha(hex(0xffc43a), 0.9), hex(0xd08a1a), 3);
  cairo_new_path(cr);
  for (int i = 0; i < 3; ++i) {
    double y = h * (0.3 + 0.25 * i) + (frame ? 20 : 0);
    pathEllipse(cr, w - 24, y, 3, 8);
  }
  setColor(cr, withAlpha(pal::white, 0.6));
  cairo_fill(cr);
}

void shakePad(cairo_t* cr, int w, int h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  cairo_rotate(cr, -0.2);
  cairo_new_path(cr);
  pathRoundRect(cr, -70, -90, 140, 180, 22);
  body(cr, hex(0x434a56), 7, -90, 90);
  cairo_new_path(cr);
  pathRoundRect(cr, -56, -72, 112, 144, 10);
  setColor(cr, pal::sky);
  cairo_fill(cr);
  cairo_new_path(cr);
  iconArrow(cr, 0, -14, 60, 1);
  cairo_restore(cr);
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 3; ++i) {
      cairo_new_path(cr);
      double x = w / 2.0 + side * (95 + i * 14);
      cairo_arc(cr, x - side * 40, h / 2.0, 40 + i * 14, side > 0 ? -0.5 : M_PI - 0.5,
                side > 0 ? 0.5 : M_PI + 0.5);
      stroke(cr, pal::orange, 7);
    }
  cairo_new_path(cr);
}
}  // namespace

void addFryJobs(Jobs& jobs) {
  const std::string d = "images/fryMeat/";
  jobs.png(d + "fryMeat_bg_1.png", 720, 400, "fryMeat", stovePanel);
  jobs.png(d + "off.png", 90, 90, "fryMeat", knob);
  jobs.png(d + "display_lamp_0.png", 44, 44, "fryMeat",
           [](cairo_t* cr, int w, int) { lamp(cr, w, false); });
  jobs.png(d + "display_lamp_1.png", 44, 44, "fryMeat",
           [](cairo_t* cr, int w, int) { lamp(cr, w, true); });
  jobs.png(d + "flame.png", 560, 380, "fryMeat", flame);
  jobs.png(d + "heat.png", 300, 140, "fryMeat", heat);
  jobs.png(d + "pan_0.png", kPanW, kPanH, "fryMeat", panBody);
  jobs.png(d + "pan_1.png", kPanW, kPanH, "fryMeat", panFront);
  jobs.png(d + "oil_in_pan.png", 470, 310, "fryMeat", oil);
  // A soft white gleam that glides over the oil.
  jobs.png(d + "oil_glint.png", 150, 60, "fryMeat", [](cairo_t* cr, int w, int h) {
    cairo_pattern_t* g =
        cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w / 2.0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 0.4, 1, 1, 0.9, 0.4);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.9, 0);
    cairo_save(cr);
    cairo_scale(cr, 1, double(h) / w);
    cairo_rectangle(cr, 0, 0, w, w);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(g);
  });
  jobs.png(d + "bubble_0.png", 520, 340, "fryMeat",
           [](cairo_t* cr, int w, int h) { bubbles(cr, w, h, 0); });
  jobs.png(d + "bubble_1.png", 520, 340, "fryMeat",
           [](cairo_t* cr, int w, int h) { bubbles(cr, w, h, 1); });
  jobs.png(d + "oil_bottle.png", 130, 310, "fryMeat", [](cairo_t* cr, int w, int h) {
    cairo_translate(cr, w / 2.0, 6);
    cairo_rotate(cr, M_PI / 2);  // standing, cap on top
    bottle(cr, h - 12, w - 20);
  });
  // Lying and pouring: the spout is the top-left corner, (18, 134) from the
  // bottom-left in the picture's own coordinates, where the stream hangs.
  jobs.png(d + "oil_bottle_h.png", 408, 155, "fryMeat", [](cairo_t* cr, int, int) {
    cairo_translate(cr, 18, 21);
    cairo_rotate(cr, 0.22);
    bottle(cr, 372, 110);
  });
  jobs.png(d + "oil_pour0.png", 48, 330, "fryMeat",
           [](cairo_t* cr, int w, int h) { oilStream(cr, w, h, 0); });
  jobs.png(d + "oil_pour1.png", 48, 330, "fryMeat",
           [](cairo_t* cr, int w, int h) { oilStream(cr, w, h, 1); });
  jobs.png(d + "freMeat_plate.png", 600, 400, "fryMeat",
           [](cairo_t* cr, int w, int h) { drawPlate(cr, w, h, pal::orange); });
  jobs.png(d + "pad.png", 300, 220, "fryMeat", shakePad);
}

}  // namespace content
