// Full-screen backgrounds (JPEG). They are 720 x 1280 so that both a 3:4
// tablet (720 x 960 design units) and a 9:16 phone (640 x 1138) are covered
// when centred on (320, 480). In pixels, layout point (x, y) is at
// (x + 40, 1120 - y).
#include <cmath>
#include <functional>

#include "Draw.h"
#include "Icons.h"
#include "Jobs.h"

namespace content {

namespace {
constexpr int W = 720, H = 1280;
// Layout y grows upwards and pixel y downwards, so a higher layout point gives a smaller result:
// py(700) is 420 and py(330) is 790. Layout y 480, the point the picture is centred on, gives 640,
// half of H.
double py(double layoutY) { return 1120 - layoutY; }

// Fills the full width from y0 to y1, running from a to b; passing the same colour twice gives a
// flat band. The rectangle is added to the current path, so a shape left unfinished by the caller
// would be filled with the gradient too. The fill leaves the path empty for the next painter.
void vertical(cairo_t* cr, double y0, double y1, Rgb a, Rgb b) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
  cairo_rectangle(cr, 0, y0, W, y1 - y0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context took its own reference in cairo_set_source, so this gives up just the one held
  // here; without it each call would leak a pattern.
  cairo_pattern_destroy(g);
}

// Wall patterns -------------------------------------------------------------
void stripes(cairo_t* cr, double y1, Rgb a, Rgb b) {
  vertical(cr, 0, y1, a, a);
  // Stripes start at 0, 80, ... 640, each 40 wide with a gap as wide, and go into one path that is
  // filled once.
  for (int x = 0; x < W; x += 80) {
    cairo_rectangle(cr, x, 0, 40, y1);
  }
  setColor(cr, b);
  cairo_fill(cr);
}

// Odd rows shift by 35, half the spacing, so the dots stagger. Twelve columns reach x 770, past
// the right edge, which leaves no gap in either kind of row.
void polka(cairo_t* cr, double y1, Rgb a, Rgb b) {
  vertical(cr, 0, y1, lighter(a, 0.15), a);
  // Rows run on past y1 so that the pattern does not stop short of the table. With y1 = 420 the
  // last row is centred on 420 itself, and its lower half is hidden by the table, which therefore
  // has to be painted after the wall.
  for (int j = 0; j * 70 < y1 + 40; ++j)
    for (int i = 0; i < 12; ++i) pathEllipse(cr, i * 70 + (j % 2) * 35, j * 70, 12, 12);
  setColor(cr, b);
  cairo_fill(cr);
}

void tiles(cairo_t* cr, double y1, Rgb a, Rgb b) {
  vertical(cr, 0, y1, a, a);
  // Twelve columns of 60 fill the 720 width exactly. Rows are whole tiles, so the last can pass
  // y1: with y1 = 520 it starts at 480 and ends at 540, and the table painted next covers the
  // extra 20.
  for (int j = 0; j * 60 < y1; ++j)
    for (int i = 0; i < 12; ++i)
      if ((i + j) % 2) cairo_rectangle(cr, i * 60, j * 60, 60, 60);
  setColor(cr, b);
  cairo_fill(cr);
  // The joints are centred on the tile edges, 2 pixels to each side. Both directions share one
  // fill, so the 0.6 white is not laid twice where they cross.
  for (int i = 0; i <= 12; ++i) cairo_rectangle(cr, i * 60 - 2, 0, 4, y1);
  for (int j = 0; j * 60 < y1; ++j) cairo_rectangle(cr, 0, j * 60 - 2, W, 4);
  setColor(cr, withAlpha(pal::white, 0.6));
  cairo_fill(cr);
}

// Kind 0 gives hearts and any other value gives stars. The random numbers tilt the stars and are
// not used for hearts; the seed depends on the kind alone, so units 10 and 16, both kind 1, seed
// it alike despite their different colours.
void shapes(cairo_t* cr, double y1, Rgb a, Rgb b, int kind) {
  vertical(cr, 0, y1, lighter(a, 0.2), a);
  Rng rng("shapes" + std::to_string(kind));
  for (int j = 0; j * 110 < y1 + 60; ++j)
    for (int i = 0; i < 8; ++i) {
      // Odd rows move half a column, 55. With y1 = 520 the last row sits at y 570, below the
      // wall's end, so here too the table must come later.
      double x = i * 110 + (j % 2) * 55, y = j * 110 + 20;
      cairo_new_path(cr);
      if (kind == 0) {
        cairo_save(cr);
        iconHeart(cr, x, y, 40, b);
        cairo_restore(cr);
      } else {
        // The angle of -M_PI / 2 points a star straight up, as y runs down; the random part leans
        // it by up to 0.3 radians either way.
        pathPolygon(cr, starPoints(x, y, 22, 10, 5, -M_PI / 2 + rng.range(-0.3, 0.3)));
        setColor(cr, b);
        cairo_fill(cr);
      }
    }
}

// Outdoor scenes ------------------------------------------------------------
void cloud(cairo_t* cr, double x, double y, double k) {
  // The four puffs overlap in one path and are filled together, so the slightly transparent white
  // stays even; filling them one by one would show the overlaps. Both offsets and radii scale with
  // k, which keeps the shape at any size.
  cairo_new_path(cr);
  pathEllipse(cr, x, y, 60 * k, 34 * k);
  pathEllipse(cr, x - 50 * k, y + 10 * k, 40 * k, 26 * k);
  pathEllipse(cr, x + 52 * k, y + 8 * k, 44 * k, 28 * k);
  pathEllipse(cr, x + 10 * k, y - 22 * k, 40 * k, 30 * k);
  setColor(cr, withAlpha(pal::white, 0.95));
  cairo_fill(cr);
}

// The clouds keep fixed places whatever y1 is. The lowest one reaches 330 + (8 + 28) * 0.8 =
// 358.8, which just fits the beach unit, whose sky ends at 360.
void sky(cairo_t* cr, double y1, Rgb top, Rgb bottom, bool clouds) {
  vertical(cr, 0, y1, top, bottom);
  if (clouds) {
    cloud(cr, 150, 200, 1.0);
    cloud(cr, 560, 330, 0.8);
    cloud(cr, 380, 120, 0.6);
  }
}

// Two humps that meet at (420, y + 10), always the full picture width. The shape is filled 400
// below y, so the caller must either paint a table over the lower part or clip it, as
// kitchenWindow does.
void hills(cairo_t* cr, double y, Rgb c) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, y + 40);
  cairo_curve_to(cr, 160, y - 60, 320, y - 40, 420, y + 10);
  cairo_curve_to(cr, 520, y - 70, 640, y - 50, 720, y);
  cairo_line_to(cr, 720, y + 400);
  cairo_line_to(cr, 0, y + 400);
  cairo_close_path(cr);
  setColor(cr, c);
  cairo_fill(cr);
}

// The faint halo, half as wide again as the disc, goes down first so that the disc stays solid on
// top. Each cairo_fill empties the path, so the second ellipse needs no cairo_new_path.
void sun(cairo_t* cr, double x, double y, double r, Rgb c) {
  cairo_new_path(cr);
  pathEllipse(cr, x, y, r * 1.5, r * 1.5);
  setColor(cr, withAlpha(c, 0.25));
  cairo_fill(cr);
  pathEllipse(cr, x, y, r, r);
  setColor(cr, c);
  cairo_fill(cr);
}

void night(cairo_t* cr, double y1) {
  vertical(cr, 0, y1, hex(0x1d2b5c), hex(0x4b4f9a));
  Rng rng("night");
  for (int i = 0; i < 70; ++i) {
    cairo_new_path(cr);
    pathPolygon(cr, starPoints(rng.range(0, W), rng.range(0, y1), rng.range(4, 9), 2.5, 4));
    setColor(cr, withAlpha(pal::yellow, rng.range(0.5, 1)));
    cairo_fill(cr);
  }
  // The same disc and halo in a pale colour serve as the moon. It comes after the stars, so those
  // that fall behind the disc are covered.
  sun(cr, 560, 200, 60, hex(0xfff2b0));
}

void underwater(cairo_t* cr, double y1) {
  vertical(cr, 0, y1, hex(0x5fd3f0), hex(0x1f7fc4));
  Rng rng("sea");
  for (int i = 0; i < 30; ++i) {
    double r = rng.range(6, 20);
    cairo_new_path(cr);
    pathEllipse(cr, rng.range(0, W), rng.range(0, y1), r, r);
    stroke(cr, withAlpha(pal::white, 0.6), 3);
  }
  // Six weeds, 130 apart from x 40 to 690, rise 300 from y1; the opposite control points, 40 to
  // each side, give each its S-bend.
  for (int i = 0; i < 6; ++i) {
    double x = 40 + i * 130;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y1);
    cairo_curve_to(cr, x - 40, y1 - 120, x + 40, y1 - 200, x, y1 - 300);
    stroke(cr, hex(0x3bb273), 18);
  }
}

void space(cairo_t* cr, double y1) {
  vertical(cr, 0, y1, hex(0x22174a), hex(0x553a8a));
  Rng rng("space");
  for (int i = 0; i < 90; ++i) {
    cairo_new_path(cr);
    double r = rng.range(1.5, 4);
    pathEllipse(cr, rng.range(0, W), rng.range(0, y1), r, r);
    setColor(cr, pal::white);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  pathEllipse(cr, 170, 240, 80, 80);
  // The last two numbers are the planet's own top and bottom, 240 - 80 and 240 + 80, and must move
  // with it. The ring is stroked afterwards and so crosses the planet's face.
  body(cr, pal::orange, 8, 160, 320);
  cairo_new_path(cr);
  pathEllipse(cr, 170, 240, 130, 24);
  stroke(cr, pal::yellow, 10);
  cairo_new_path(cr);
  pathEllipse(cr, 580, 420, 40, 40);
  body(cr, pal::sky, 6, 380, 460);
}

void rainbow(cairo_t* cr, double y1) {
  sky(cr, y1, hex(0x8fd8ff), hex(0xdff4ff), true);
  Rgb bands[] = {pal::red, pal::orange, pal::yellow, pal::green, pal::sky, pal::purple};
  for (int i = 0; i < 6; ++i) {
    cairo_new_path(cr);
    // From M_PI to 2 * M_PI cairo sweeps over the top, since y runs down. Each radius is smaller
    // by 28, the stroke's width, so the bands meet without gaps: the first covers radii 406 to
    // 434, the second 378 to 406. The centre lies 40 below y1, which puts the arcs' ends behind
    // the table.
    cairo_arc(cr, 360, y1 + 40, 420 - i * 28, M_PI, 2 * M_PI);
    stroke(cr, bands[i], 28);
  }
}

// Tables --------------------------------------------------------------------
void woodTable(cairo_t* cr, double top, Rgb c) {
  // Painting starts at top and covers whatever the wall let spill below it, so a table always
  // follows its wall.
  vertical(cr, top, H, lighter(c, 0.1), darker(c, 0.2));
  for (int i = 0; i < 8; ++i) {
    cairo_new_path(cr);
    // Grain lines are 95 apart. For a low table some fall outside the picture: with top = 790 the
    // sixth would be at 1305, past H, and simply does not show.
    double y = top + 40 + i * 95;
    cairo_move_to(cr, 0, y);
    cairo_curve_to(cr, 240, y - 10, 480, y + 12, 720, y);
    stroke(cr, withAlpha(darker(c, 0.3), 0.5), 4);
  }
  cairo_new_path(cr);
  // The dark edge straddles the join, 8 pixels above and 8 below, and hides the line where wall
  // and table meet.
  cairo_rectangle(cr, 0, top - 8, W, 16);
  setColor(cr, darker(c, 0.25));
  cairo_fill(cr);
}

void clothTable(cairo_t* cr, double top, Rgb c) {
  vertical(cr, top, H, pal::white, hex(0xf3ece0));
  // Columns and rows are gathered in one path and filled once, so the squares where they cross get
  // the same 0.45 tint as the rest. A fill for each direction would darken the crossings.
  for (int i = 0; i < 12; ++i) cairo_rectangle(cr, i * 64.0, top, 32, H - top);
  for (int j = 0; top + j * 64 < H; ++j) cairo_rectangle(cr, 0, top + j * 64.0, W, 32);
  setColor(cr, withAlpha(c, 0.45));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, top - 6, W, 12);
  setColor(cr, darker(c, 0.2));
  cairo_fill(cr);
}

void grassTable(cairo_t* cr, double top) {
  vertical(cr, top, H, hex(0x8edb5a), hex(0x5cb83a));
  // The cloth repaints everything from here to the bottom, so the grass shows as a strip about 120
  // high behind it.
  clothTable(cr, top + 120, pal::red);
}

// Paints from 160 above top, not from top: a band of water first, then sand. Whatever the caller
// drew in that band is covered, and the beach unit ends its sky at t - 160 so that the two meet.
void sandTable(cairo_t* cr, double top) {
  vertical(cr, top - 160, top, hex(0x39a7e6), hex(0x6fd0f5));
  vertical(cr, top, H, hex(0xf8e0a0), hex(0xe9c47a));
}

// Screen backgrounds ----------------------------------------------------------
// Three jars standing at the back of the table, behind the sandwich: the
// wall above is the logo's (its subtitle comes down to layout y 705), and
// the jars stay clear of it even when the picture is scaled up 1.11 times
// about (320, 480) to cover a tall phone.
void jars(cairo_t* cr) {
  const Rgb lids[] = {pal::red, pal::green, pal::sky};
  const Rgb fills[] = {hex(0xff8a5c), pal::yellow, hex(0xb06a3a)};
  const double heights[] = {62, 50, 56};
  const double base = py(562);
  for (int i = 0; i < 3; ++i) {
    // The pitch of 56 is the lid's width, so neighbouring lids just touch. The tallest jar's lid
    // tops out at 558 - 62 - 10 = 486, layout y 634; scaled 1.11 times about 480 that becomes
    // about 651, still under the subtitle's 705.
    double x = 472 + i * 56, top = base - heights[i];
    softShadow(cr, x + 24, base, 30, 7, 0.3);
    cairo_new_path(cr);
    pathRoundRect(cr, x, top, 48, heights[i], 12);
    bodyOutline(cr, hex(0xe8f6ff, 0.9), hex(0x7fb4d8), 5);
    cairo_new_path(cr);
    pathRoundRect(cr, x + 6, top + 16, 36, heights[i] - 22, 9);
    setColor(cr, fills[i]);
    cairo_fill(cr);
    cairo_new_path(cr);
    pathRoundRect(cr, x - 4, top - 10, 56, 14, 6);
    bodyFlat(cr, lids[i], 4);
  }
}

// The order matters: the table covers the wall's lower edge, and the jars, whose base at y 558
// lies below the table's top at 500, must come after it.
void homeBg(cairo_t* cr) {
  polka(cr, py(620), hex(0xffd98a), withAlpha(pal::white, 0.45));
  woodTable(cr, py(620), pal::wood);
  jars(cr);
}

void decBg(cairo_t* cr) {
  stripes(cr, py(640), hex(0xfff0c9), hex(0xffe2a8));
  // Bunting along the top.
  Rgb flags[] = {pal::red, pal::yellow, pal::green, pal::sky, pal::pink, pal::purple};
  for (int i = 0; i < 10; ++i) {
    double x = i * 78.0;
    cairo_new_path(cr);
    pathPolygon(cr, {{x, 150}, {x + 70, 160}, {x + 35, 230}});
    bodyFlat(cr, flags[i % 6], 4);
  }
  // The string is drawn over the flags so that it hides their top edges; its slope from 148 to 162
  // roughly follows the tilt of each flag.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 148);
  cairo_line_to(cr, 720, 162);
  stroke(cr, pal::ink, 4);
  clothTable(cr, py(640), pal::red);
}

using Painter = std::function<void(cairo_t*)>;

// Returns a painter instead of drawing, because the job may run after this call has ended. Each
// lambda copies t for the same reason; a reference to it would dangle. Within a scene the order is
// back to front, with the table last.
Painter unitBg(int i) {
  double t = py(600);
  switch (i) {
    case 0:
      return [t](cairo_t* cr) {
        sky(cr, t, hex(0x7fd0ff), hex(0xd9f3ff), true);
        hills(cr, t - 90, hex(0x9ee06a));
        grassTable(cr, t);
      };
    case 1:
      return [t](cairo_t* cr) {
        polka(cr, t, hex(0xffb3c8), withAlpha(pal::white, 0.5));
        woodTable(cr, t, pal::wood);
      };
    case 2:
      return [t](cairo_t* cr) {
        tiles(cr, t, hex(0xeaf6ff), hex(0xbfe3fb));
        woodTable(cr, t, pal::darkWood);
      };
    case 3:
      return [t](cairo_t* cr) {
        // The sky stops 160 above the table line, at y 360, where sandTable starts its water.
        sky(cr, t - 160, hex(0x7fd0ff), hex(0xd9f3ff), true);
        sun(cr, 560, 200, 60, pal::yellow);
        sandTable(cr, t);
      };
    case 4:
      return [t](cairo_t* cr) {
        night(cr, t);
        woodTable(cr, t, hex(0x8a5a3a));
      };
    case 5:
      return [t](cairo_t* cr) {
        stripes(cr, t, hex(0xd8f5d0), hex(0xbdeab0));
        clothTable(cr, t, pal::green);
      };
    case 6:
      return [t](cairo_t* cr) {
        shapes(cr, t, hex(0xffc2d6), pal::white, 0);
        clothTable(cr, t, pal::pink);
      };
    case 7:
      return [t](cairo_t* cr) {
        underwater(cr, t);
        sandTable(cr, t + 40);
      };
    case 8:
      return [t](cairo_t* cr) {
        space(cr, t);
        woodTable(cr, t, hex(0x6e5a8a));
      };
    case 9:
      return [t](cairo_t* cr) {
        rainbow(cr, t);
        grassTable(cr, t);
      };
    case 10:
      return [t](cairo_t* cr) {
        shapes(cr, t, hex(0xbfdcff), pal::yellow, 1);
        clothTable(cr, t, pal::blue);
      };
    case 11:
      return [t](cairo_t* cr) {
        tiles(cr, t, hex(0xfff5e0), hex(0xffd9a0));
        woodTable(cr, t, pal::wood);
      };
    case 12:
      return [t](cairo_t* cr) {
        sky(cr, t, hex(0xffb36b), hex(0xffe6b0), false);
        // The sun is centred 60 above the table line and painted before the hills, so they hide
        // its lower part and it appears to be setting.
        sun(cr, 360, t - 60, 110, hex(0xff7a4a));
        hills(cr, t - 60, hex(0x7a5aa0));
        woodTable(cr, t, pal::darkWood);
      };
    case 13:
      return [t](cairo_t* cr) {
        polka(cr, t, hex(0xc9b6ff), withAlpha(pal::white, 0.45));
        clothTable(cr, t, pal::purple);
      };
    case 14:
      return [t](cairo_t* cr) {
        sky(cr, t, hex(0xbfe9ff), pal::white, true);
        hills(cr, t - 100, pal::white);
        clothTable(cr, t, pal::sky);
      };
    case 15:
      return [t](cairo_t* cr) {
        stripes(cr, t, hex(0xfff3b0), hex(0xffe680));
        woodTable(cr, t, pal::wood);
      };
    case 16:
      return [t](cairo_t* cr) {
        shapes(cr, t, hex(0x9be3d2), pal::white, 1);
        clothTable(cr, t, pal::green);
      };
    case 17:
      return [t](cairo_t* cr) {
        sky(cr, t, hex(0x9fe0ff), hex(0xe8fbff), true);
        // The far range is higher and goes first; the nearer, darker one then overlaps its foot.
        hills(cr, t - 80, hex(0x6cc24a));
        hills(cr, t - 20, hex(0x55b03a));
        grassTable(cr, t);
      };
    case 18:
      return [t](cairo_t* cr) {
        polka(cr, t, hex(0xffd0a0), pal::white);
        clothTable(cr, t, pal::orange);
      };
    // Serves unit 19 and also any index without a case of its own, so an unexpected number still
    // gets a picture.
    default:
      return [t](cairo_t* cr) {
        shapes(cr, t, hex(0xff9fb0), hex(0xffe1e8), 0);
        woodTable(cr, t, pal::darkWood);
      };
  }
}
// The kitchen on the choose screens' walls, in the room the title leaves:
// a window with curtains, a shelf and hanging utensils, all above the
// arrows and the basket or plate (layout y 560 and up).
void kitchenWindow(cairo_t* cr, double cx, double top, double w, double h, Rgb curtain) {
  // The arguments give the centre and top of the glass; the frame, sill, curtains and rod all
  // reach beyond it, so leave room of about 40 at each side.
  const double x = cx - w / 2;
  cairo_new_path(cr);
  pathRoundRect(cr, x - 14, top - 14, w + 28, h + 28, 18);
  body(cr, pal::white, 6, top - 14, top + h + 14);
  {
    // The clip lasts as long as this block. Inside it the hills, 720 wide and 400 deep, are cut to
    // the glass; the sill and curtains lie outside the glass and have to wait until the block is
    // over.
    cairo_new_path(cr);
    pathRoundRect(cr, x, top, w, h, 8);
    ClipScope clip(cr, true);
    vertical(cr, top, top + h, hex(0x7fd0ff), hex(0xd9f3ff));
    cloud(cr, cx - w * 0.2, top + h * 0.3, 0.45);
    cloud(cr, cx + w * 0.28, top + h * 0.55, 0.3);
    hills(cr, top + h * 0.8, hex(0x9ee06a));
    // The fills above used up the path, so the outline is built again here for the stroke that
    // follows the block, where the clip no longer trims it.
    cairo_new_path(cr);
    pathRoundRect(cr, x, top, w, h, 8);
  }
  stroke(cr, hex(0xb9a58c), 5);
  cairo_new_path(cr);
  cairo_move_to(cr, cx, top);
  cairo_line_to(cr, cx, top + h);
  cairo_move_to(cr, x, top + h * 0.45);
  cairo_line_to(cr, x + w, top + h * 0.45);
  stroke(cr, pal::white, 10);
  cairo_new_path(cr);
  shine(cr, x + w * 0.25, top + h * 0.25, w * 0.08, h * 0.18, 0.5, 0.4);
  // The sill, then a curtain gathered at each side.
  cairo_new_path(cr);
  pathRoundRect(cr, x - 30, top + h + 8, w + 60, 20, 8);
  body(cr, pal::wood, 5, top + h + 8, top + h + 28);
  // side is -1 for the left curtain and 1 for the right, and multiplying by it mirrors the
  // offsets. For cx = 360 and w = 230 the left one runs from 221 to 295.6 and the right one from
  // 499 back to 424.4, each pair adding up to 720.
  for (int side = -1; side <= 1; side += 2) {
    double edge = side < 0 ? x - 24 : x + w + 24, in = side < 0 ? x + w * 0.22 : x + w * 0.78;
    cairo_new_path(cr);
    cairo_move_to(cr, edge, top - 24);
    cairo_line_to(cr, in, top - 24);
    cairo_curve_to(cr, in, top + h * 0.35, edge - side * 6, top + h * 0.5, edge - side * 10,
                   top + h * 0.62);
    cairo_curve_to(cr, edge + side * 4, top + h * 0.8, edge, top + h, edge, top + h + 6);
    cairo_close_path(cr);
    body(cr, curtain, 5, top - 24, top + h);
    cairo_new_path(cr);
    pathEllipse(cr, edge - side * 8, top + h * 0.62, 16, 7);
    bodyFlat(cr, darker(curtain, 0.2), 3);
  }
  // The rod goes on last so that it lies across the tops of both curtains.
  cairo_new_path(cr);
  cairo_move_to(cr, x - 40, top - 26);
  cairo_line_to(cr, x + w + 40, top - 26);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  stroke(cr, pal::darkWood, 9);
  cairo_new_path(cr);
}

// y is the upper face of the board: things are drawn upwards from it, and the board itself comes
// after them so that its outline covers their feet.
void wallShelf(cairo_t* cr, double x, double y, double w, bool plates) {
  if (plates) {
    // Plates standing on edge, a cup and a teapot.
    const Rgb rims[] = {pal::sky, pal::red, pal::green};
    for (int i = 0; i < 3; ++i) {
      double cx = x + 40 + i * 34;
      cairo_new_path(cr);
      pathEllipse(cr, cx, y - 40, 16, 40);
      bodyOutline(cr, pal::white, hex(0xb9a58c), 4);
      cairo_new_path(cr);
      pathEllipse(cr, cx, y - 40, 9, 30);
      stroke(cr, rims[i], 4);
    }
    double tx = x + w - 70;
    cairo_new_path(cr);
    pathEllipse(cr, tx, y - 30, 40, 30);
    body(cr, pal::yellow, 5, y - 60, y);
    cairo_new_path(cr);
    cairo_move_to(cr, tx + 36, y - 36);
    cairo_curve_to(cr, tx + 56, y - 40, tx + 60, y - 56, tx + 70, y - 62);
    // The same curve is stroked twice, wide and dark, then narrow and yellow, which leaves a rim
    // of (11 - 5) / 2 = 3 on each side.
    stroke(cr, darker(pal::yellow), 11);
    stroke(cr, pal::yellow, 5);
    cairo_new_path(cr);
    pathEllipse(cr, tx, y - 62, 16, 7);
    bodyFlat(cr, pal::orange, 4);
    shine(cr, tx - 14, y - 42, 8, 5, -0.4, 0.6);
  } else {
    // Flour, sugar and honey jars.
    const Rgb fills[] = {pal::white, hex(0xf7e9c8), hex(0xf2a93b)};
    const Rgb lids[] = {pal::red, pal::sky, pal::green};
    for (int i = 0; i < 3; ++i) {
      // The jars share out the width left after the margins. For w = 210 the pitch is 58 and each
      // jar is 46 wide, with heights of 72, 56 and 72.
      double jx = x + 18 + i * (w - 36) / 3, jw = (w - 36) / 3 - 12, jh = 72 - (i % 2) * 16;
      cairo_new_path(cr);
      pathRoundRect(cr, jx, y - jh, jw, jh, 12);
      bodyOutline(cr, withAlpha(pal::white, 0.8), hex(0xb9a58c), 4);
      cairo_new_path(cr);
      pathRoundRect(cr, jx + 6, y - jh * 0.66, jw - 12, jh * 0.66 - 6, 8);
      setColor(cr, fills[i]);
      cairo_fill(cr);
      cairo_new_path(cr);
      pathRoundRect(cr, jx - 3, y - jh - 14, jw + 6, 18, 6);
      body(cr, lids[i], 4, y - jh - 14, y - jh + 4);
      shine(cr, jx + 12, y - jh * 0.7, 4, jh * 0.2, 0, 0.6);
    }
  }
  cairo_new_path(cr);
  pathRoundRect(cr, x, y, w, 18, 6);
  body(cr, pal::wood, 5, y, y + 18);
  for (double bx : {x + 24, x + w - 24}) {
    cairo_new_path(cr);
    cairo_move_to(cr, bx, y + 18);
    cairo_line_to(cr, bx, y + 42);
    // The bracket's slant points towards the middle of the shelf: right for the left one, left for
    // the right one.
    cairo_line_to(cr, bx + (bx < x + w / 2 ? 24 : -24), y + 18);
    cairo_close_path(cr);
    body(cr, pal::darkWood, 4, y + 18, y + 42);
  }
}

// A rail with a ladle, a spatula, a whisk and a wooden spoon on hooks.
void utensils(cairo_t* cr, double x, double y, double w) {
  const double step = w / 4;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 4; ++i) {
    double hx = x + step * (i + 0.5), hy = y + 10;
    cairo_new_path(cr);
    // Three quarters of a circle, from the top round by the right and bottom to the left, so the
    // hook stays open at the upper left. Its lowest point, hy + 16, is where the handle starts.
    cairo_arc(cr, hx, hy + 8, 8, -M_PI / 2, M_PI);
    stroke(cr, hex(0x8a8f99), 4);
    double len = 120 - (i % 2) * 18, end = hy + 16 + len;
    Rgb handle = i == 3 ? pal::wood : (i == 1 ? pal::red : hex(0x9aa4b1));
    cairo_new_path(cr);
    cairo_move_to(cr, hx, hy + 16);
    cairo_line_to(cr, hx, end - 20);
    stroke(cr, darker(handle, 0.3), 12);
    stroke(cr, handle, 7);
    cairo_new_path(cr);
    switch (i) {
      case 0:  // ladle
        pathEllipse(cr, hx, end, 24, 18);
        body(cr, hex(0xc9d1db), 5, end - 18, end + 18);
        break;
      case 1:  // spatula
        pathRoundRect(cr, hx - 18, end - 24, 36, 46, 8);
        body(cr, hex(0xc9d1db), 5, end - 24, end + 22);
        cairo_new_path(cr);
        for (int j = -1; j <= 1; ++j) {
          cairo_move_to(cr, hx + j * 9, end - 14);
          cairo_line_to(cr, hx + j * 9, end + 12);
        }
        stroke(cr, hex(0x8a8f99), 3);
        break;
      case 2:  // whisk
        for (int j = -2; j <= 2; ++j) {
          cairo_move_to(cr, hx, end - 26);
          cairo_curve_to(cr, hx + j * 12, end - 10, hx + j * 10, end + 22, hx, end + 26);
        }
        stroke(cr, hex(0x8a8f99), 3);
        break;
      default:  // wooden spoon
        pathEllipse(cr, hx, end + 4, 15, 22);
        body(cr, pal::wood, 5, end - 18, end + 26);
        break;
    }
  }
  // The rail is drawn after the hooks and covers their upper ends.
  cairo_new_path(cr);
  pathRoundRect(cr, x - 10, y, w + 20, 12, 6);
  body(cr, hex(0x9aa4b1), 4, y, y + 12);
  cairo_new_path(cr);
}

// A big cutting board in the middle of the table, under the bread, with a
// grain, a hanging hole and a worn centre.
void cutBoard(cairo_t* cr) {
  const double x = 58, w = 604, top = py(700), bottom = py(330);
  // The shadow has to come before the board, which then hides all but its lower part.
  softShadow(cr, 360, bottom + 6, 310, 24, 0.3);
  cairo_new_path(cr);
  pathRoundRect(cr, x, top, w, bottom - top, 46);
  body(cr, hex(0xe3a868), 10, top, bottom);
  {
    // The clip takes the board's outline, still the current path after body(), so no new path may
    // be started in between. It keeps the grain, which runs the full width, inside the rounded
    // corners.
    ClipScope clip(cr, true);
    Rng rng("board");
    for (int i = 0; i < 14; ++i) {
      double y = top + 18 + i * (bottom - top - 30) / 14;
      cairo_new_path(cr);
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + w * 0.3, y + rng.range(-8, 8), x + w * 0.7, y + rng.range(-8, 8),
                     x + w, y + rng.range(-4, 4));
      stroke(cr, withAlpha(darker(hex(0xe3a868), 0.25), 0.35), rng.range(2, 4));
    }
    cairo_new_path(cr);
    pathEllipse(cr, 180, py(420), 26, 9);
    stroke(cr, withAlpha(darker(hex(0xe3a868), 0.3), 0.4), 3);
    cairo_new_path(cr);
    pathEllipse(cr, 360, (top + bottom) / 2, w * 0.4, (bottom - top) * 0.36);
    setColor(cr, withAlpha(pal::white, 0.12));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  pathRoundRect(cr, x + 14, top + 12, w - 28, bottom - top - 24, 36);
  stroke(cr, withAlpha(pal::white, 0.3), 4);
  cairo_new_path(cr);
  pathEllipse(cr, x + w - 34, (top + bottom) / 2, 15, 15);
  setColor(cr, darker(pal::darkWood, 0.2));
  cairo_fill(cr);
}

// On the table in front of the board: a checked tea towel, a butter dish
// and crumbs, so the lower table is not bare wood.
void teaTowel(cairo_t* cr) {
  const double top = py(290), bottom = py(110);
  cairo_new_path(cr);
  cairo_move_to(cr, 60, top + 20);
  cairo_line_to(cr, 330, top);
  cairo_line_to(cr, 360, bottom - 10);
  cairo_line_to(cr, 80, bottom);
  cairo_close_path(cr);
  cairo_save(cr);
  setColor(cr, pal::white);
  // Keeps the towel's outline as the current path, which the clip just below needs; a plain
  // cairo_fill would discard it.
  cairo_fill_preserve(cr);
  {
    ClipScope clip(cr, true);
    cairo_new_path(cr);
    // The checks are upright rectangles larger than the slanted towel, and the clip cuts them to
    // shape. One fill for both directions keeps the tint even where they cross.
    for (int i = 0; i < 14; ++i)
      cairo_rectangle(cr, 40 + i * 26.0, top - 20, 13, bottom - top + 40);
    for (int j = 0; j < 9; ++j) cairo_rectangle(cr, 40, top - 20 + j * 26.0, 360, 13);
    setColor(cr, withAlpha(pal::sky, 0.45));
    cairo_fill(cr);
  }
  stroke(cr, darker(pal::sky, 0.4), 5);
  cairo_restore(cr);
  // Butter dish.
  const double bx = 520, by = py(200);
  softShadow(cr, bx, by + 40, 110, 16, 0.3);
  cairo_new_path(cr);
  pathEllipse(cr, bx, by + 26, 110, 30);
  body(cr, pal::white, 6, by, by + 56);
  cairo_new_path(cr);
  pathRoundRect(cr, bx - 60, by - 24, 120, 48, 10);
  body(cr, hex(0xffe98a), 5, by - 24, by + 24);
  cairo_new_path(cr);
  pathRoundRect(cr, bx - 50, by - 18, 40, 12, 5);
  setColor(cr, withAlpha(pal::white, 0.6));
  cairo_fill(cr);
  cairo_new_path(cr);
  Rng rng("crumbs");
  dots(cr, rng, 420, py(300), 40, 12, 9, 2.5, 5, hex(0xe6b873));
}

// A little wooden shelf of spice jars on the kitchen wall, left of where the
// oil bottle pours.
void spiceShelf(cairo_t* cr, double x, double y) {
  const Rgb lids[] = {pal::red, pal::green, pal::orange};
  const Rgb spices[] = {hex(0xd9622b), hex(0x7a9a3a), hex(0xf2c14e)};
  for (int i = 0; i < 3; ++i) {
    // Fixed sizes, unlike wallShelf: the last jar ends at 20 + 2 * 62 + 50 = 194, within the 210
    // board. Changing the pitch or the jar width means checking that sum again.
    double jx = x + 20 + i * 62, h = 70 - (i % 2) * 14;
    cairo_new_path(cr);
    pathRoundRect(cr, jx, y - h, 50, h, 12);
    bodyOutline(cr, withAlpha(pal::white, 0.75), hex(0xb9a58c), 4);
    cairo_new_path(cr);
    pathRoundRect(cr, jx + 6, y - h * 0.62, 38, h * 0.62 - 6, 8);
    setColor(cr, spices[i]);
    cairo_fill(cr);
    cairo_new_path(cr);
    pathRoundRect(cr, jx - 3, y - h - 14, 56, 18, 6);
    body(cr, lids[i], 4, y - h - 14, y - h + 4);
    shine(cr, jx + 14, y - h * 0.7, 5, h * 0.2, 0, 0.6);
  }
  cairo_new_path(cr);
  pathRoundRect(cr, x, y, 210, 18, 6);
  body(cr, pal::wood, 5, y, y + 18);
  for (double bx : {x + 26, x + 184}) {
    cairo_new_path(cr);
    cairo_move_to(cr, bx, y + 18);
    cairo_line_to(cr, bx, y + 44);
    cairo_line_to(cr, bx + (bx < x + 100 ? 26 : -26), y + 18);
    cairo_close_path(cr);
    body(cr, pal::darkWood, 4, y + 18, y + 44);
  }
}

// The fry screen: warm tiles behind a cream enamel stove top, whose black
// grate shows round the pan standing on the burner at (320, 460).
void stoveTop(cairo_t* cr) {
  tiles(cr, py(700), hex(0xfff6e2), hex(0xffdcb0));
  spiceShelf(cr, 44, py(806));
  // The stove's back strip fills y 420 to 448 between tiles and enamel; each band starts where the
  // one before ends, so the shared py() values must change together.
  vertical(cr, py(700), py(672), hex(0xc9bfae), hex(0xb3a893));
  vertical(cr, py(672), H, hex(0xfbf6ec), hex(0xe4dac8));
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, py(672), W, 5);
  setColor(cr, withAlpha(pal::white, 0.8));
  cairo_fill(cr);
  Rgb iron = hex(0x3a3533);
  cairo_new_path(cr);
  pathEllipse(cr, 360, py(462), 300, 196);
  stroke(cr, iron, 18);
  cairo_new_path(cr);
  // Bars go to both sides, front and back, plus the two back diagonals: sine is subtracted because
  // y runs down, so M_PI / 4 points up and right. The separate x and y radii, 318 and 208 at the
  // outer end, flatten the circle to match the ring.
  for (double a : {0.0, M_PI / 2, M_PI, 1.5 * M_PI, M_PI / 4, 3 * M_PI / 4}) {
    cairo_move_to(cr, 360 + std::cos(a) * 200, py(462) - std::sin(a) * 130);
    cairo_line_to(cr, 360 + std::cos(a) * 318, py(462) - std::sin(a) * 208);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  stroke(cr, iron, 13);
  cairo_new_path(cr);
  pathEllipse(cr, 360, py(462), 300, 196);
  stroke(cr, withAlpha(pal::white, 0.18), 4);
  cairo_new_path(cr);
}

}  // namespace

// Draws one unit's scene directly, without a job. The painters use fixed 720 x 1280 pixel
// coordinates, so a caller that wants another size must scale the context first.
void paintUnitBackground(cairo_t* cr, int index) { unitBg(index)(cr); }

void addSceneJobs(Jobs& jobs) {
  auto bg = [&](const std::string& path, const std::string& sheets, Painter p) {
    // The job keeps its own copy of the painter, since p ends with this call. The size passed to
    // the callback is ignored because the painters work from W and H, the same values given to the
    // job here.
    jobs.jpg(path, W, H, sheets, [p](cairo_t* cr, int, int) { p(cr); });
  };
  bg("images/home/home_bg.jpg", "home,backgrounds", homeBg);
  bg("images/chooseBread/chooseBread_bg.jpg", "chooseBread,backgrounds", [](cairo_t* cr) {
    stripes(cr, py(330), hex(0xffcf8a), hex(0xffc070));
    kitchenWindow(cr, 360, py(905), 230, 180, pal::red);
    wallShelf(cr, 54, py(640), 210, false);
    utensils(cr, 480, py(680), 190);
    // The table comes last, over the lower edge of the stripes.
    woodTable(cr, py(330), pal::wood);
  });
  bg("images/chooseMeat/chooseMeat_bg.jpg", "chooseMeat,backgrounds", [](cairo_t* cr) {
    tiles(cr, py(330), hex(0xeaf6ff), hex(0xcde9fb));
    kitchenWindow(cr, 470, py(885), 210, 170, pal::green);
    utensils(cr, 60, py(700), 190);
    wallShelf(cr, 440, py(640), 230, true);
    woodTable(cr, py(330), pal::darkWood);
  });
  bg("images/cutBread/cutBread_bg.jpg", "cutBread,backgrounds", [](cairo_t* cr) {
    polka(cr, py(700), hex(0xd7f0c4), withAlpha(pal::white, 0.5));
    woodTable(cr, py(700), pal::darkWood);
    cutBoard(cr);
    teaTowel(cr);
  });
  bg("images/fryMeat/fryMeat_bg.jpg", "fryMeat,backgrounds", stoveTop);
  bg("images/dec/dec_bg.jpg", "decoration,eat,favourites,backgrounds", decBg);
  // The count has to match unitBg: cases 0 to 18 and the default for 19. A higher count without
  // new cases would repeat the default picture.
  for (int i = 0; i < 20; ++i)
    bg("images/category/bg/bg" + std::to_string(i) + ".jpg", "backgrounds", unitBg(i));
}

}  // namespace content
