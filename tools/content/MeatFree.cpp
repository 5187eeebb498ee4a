// The nine meat-free pieces of the meat-free kitchen, drawn like the meats
// (Meat.cpp): raw at cook 0, browned at cook 1, centred on the origin and
// filling a w x h box. Each has its own silhouette so that a child knows it
// on the plate and in the pan: a green veggie patty with peas and carrot,
// two big tofu blocks, a fried egg, two halloumi slices with bold grill stripes,
// four falafel balls, two halved mushrooms, three aubergine rounds, a dark
// bean burger full of beans, and a pile of paneer cubes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Draw.h"
#include "Meat.h"
#include "MeatParts.h"

namespace content {

namespace {
constexpr double kMarksFrom = 0.3;
const Tint kVeggie{hex(0xa9cf6e), hex(0x8d6a30)};
const Tint kTofu{hex(0xf8f3e2), hex(0xf0c860)};
const Tint kEggWhite{hex(0xfdfdf6), hex(0xfbf1d8)};
const Tint kYolk{hex(0xffb020), hex(0xf8c44a)};
const Tint kHalloumi{hex(0xf9f3df), hex(0xf0cf86)};
const Tint kFalafel{hex(0xa7b45c), hex(0x8a5424)};
const Tint kMushroomSkin{hex(0xb48a68), hex(0x6e4a2c)};
const Tint kMushroomFlesh{hex(0xf5ead2), hex(0xd2a063)};
const Tint kAubergineFlesh{hex(0xf0ecc4), hex(0xc48a40)};
const Tint kBean{hex(0xb4624a), hex(0x6e3a22)};
const Tint kPaneer{hex(0xfffaee), hex(0xf0c068)};

// Rim of browning on a face, stronger as it fries (inside the face's clip).
void browning(cairo_t* cr, const std::vector<Pt>& pts, Rgb c, double cook, double width) {
  if (cook <= 0) return;
  cairo_new_path(cr);
  pathSmooth(cr, pts);
  stroke(cr, withAlpha(darker(c, 0.4), 0.2 + 0.45 * cook), width);
  cairo_new_path(cr);
}

// A thick round puck seen from above the pan, like the patty of the meats.
void puck(cairo_t* cr, double w, double h, double cook, Rng& rng, const Tint& tint,
          const std::function<void(Rgb)>& flecks) {
  double lw = h * 0.035;
  std::vector<Pt> top = blobPoints(0, -h * 0.1, w * 0.46, h * 0.32, 0.03, 20, rng);
  Rgb c = cooked(tint, cook);
  slab(cr, top, h * 0.2, darker(c, 0.22), lw,
       [&] { grain(cr, rng, w, h * 1.6, withAlpha(darker(c, 0.4), 0.5), 70); });
  meatBody(cr, top, c, lw, h, [&] {
    flecks(c);
    browning(cr, top, c, cook, h * 0.12);
    grillMarks(cr, w, h, cook, kMarksFrom, false);
  });
  shine(cr, -w * 0.18, -h * 0.28, w * 0.16, h * 0.05, -0.15, 0.4);
}

void veggiePatty(cairo_t* cr, double w, double h, double cook, Rng& rng) {
  puck(cr, w, h, cook, rng, kVeggie, [&](Rgb c) {
    grain(cr, rng, w, h, withAlpha(darker(c, 0.3), 0.45), 80);
    // Peas, carrot and corn: they stay bright as the patty browns.
    dots(cr, rng, 0, -h * 0.1, w * 0.4, h * 0.26, 16, h * 0.025, h * 0.04, hex(0x5fae3a));
    dots(cr, rng, 0, -h * 0.1, w * 0.4, h * 0.26, 14, h * 0.02, h * 0.035, hex(0xff8a2a));
    dots(cr, rng, 0, -h * 0.1, w * 0.4, h * 0.26, 10, h * 0.018, h * 0.03, hex(0xffd84a));
  });
}

void beanBurger(cairo_t* cr, double w, double h, double cook, Rng& rng) {
  puck(cr, w, h, cook, rng, kBean, [&](Rgb c) {
    grain(cr, rng, w, h, withAlpha(darker(c, 0.35), 0.5), 90);
    // Whole kidney beans pressed into the top, glossy.
    for (int i = 0; i < 11; ++i) {
      double x = rng.range(-0.36, 0.36) * w, y = rng.range(-0.34, 0.12) * h;
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, rng.range(-1.2, 1.2));
      cairo_new_path(cr);
      pathEllipse(cr, 0, 0, h * 0.07, h * 0.04);
      bodyOutline(cr, hex(0x7a1e22), darker(hex(0x7a1e22)), h * 0.012);
      cairo_new_path(cr);
      shine(cr, -h * 0.02, -h * 0.015, h * 0.025, h * 0.01, 0, 0.5);
      cairo_restore(cr);
    }
  });
}

// Two big soft blocks, each seen from above and in front: a square top, a
// tall front and a narrow side, creamy white with the pan's gold creeping
// up from the bottom edges.
void tofu(cairo_t* cr, double w, double h, double cook, Rng& rng) {
  double lw = h * 0.03, bw = w * 0.38, top = h * 0.3, front = h * 0.42, side = w * 0.06;
  Rgb c = cooked(kTofu, cook);
  for (int i = 0; i < 2; ++i) {
    double x = -w * 0.45 + i * (bw + side + w * 0.04), y = -h * 0.38 + (1 - i) * h * 0.04;
    std::vector<Pt> topFace = {{x + side, y}, {x + bw + side, y}, {x + bw, y + top}, {x, y + top}};
    std::vector<Pt> frontFace = {
        {x, y + top}, {x + bw, y + top}, {x + bw, y + top + front}, {x, y + top + front}};
    std::vector<Pt> sideFace = {{x + bw, y + top},
                                {x + bw + side, y},
                                {x + bw + side, y + front},
                                {x + bw, y + top + front}};
    auto face = [&](const std::vector<Pt>& pts, Rgb fill, bool isTop) {
      cairo_new_path(cr);
      pathPolygon(cr, pts);
      body(cr, fill, 0, y, y + top + front);
      {
        ClipScope clip(cr, true);
        cairo_new_path(cr);
        dots(cr, rng, x + bw / 2, y + top + front / 2, bw * 0.45, front * 0.45, 14, h * 0.007,
             h * 0.012, withAlpha(darker(fill, 0.18), 0.45));
        // The edges crisp first.
        cairo_new_path(cr);
        pathPolygon(cr, pts);
        stroke(cr, withAlpha(hex(0xc07a28), 0.6 * cook), h * 0.07);
        cairo_new_path(cr);
        if (isTop) grillMarks(cr, w, h, cook, kMarksFrom, false);  // it lay on the pan
      }
      cairo_new_path(cr);
      pathPolygon(cr, pts);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      stroke(cr, darker(fill, 0.45), lw);
      cairo_new_path(cr);
    };
    face(sideFace, darker(c, 0.2), false);
    face(frontFace, darker(c, 0.08), false);
    face(topFace, lighter(c, 0.2), true);
    shine(cr, x + bw * 0.35, y + top * 0.45, bw * 0.2, top * 0.1, -0.1, 0.5);
  }
}

// Three long slices fanned out, squeaky white, striped hard by the pan.
void halloumi(cairo_t* cr, double w, double h, double cook, Rng& rng) {
  double lw = h * 0.035, sw = w * 0.24, sl = h * 0.7;
  Rgb c = cooked(kHalloumi, cook);
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, (i - 1) * w * 0.27, (i == 1 ? -h * 0.06 : -h * 0.01));
    cairo_rotate(cr, (i - 1) * 0.22);
    std::vector<Pt> face = {{-sw / 2, -sl / 2},     {0, -sl / 2 - h * 0.01}, {sw / 2, -sl / 2},
                            {sw / 2 + h * 0.01, 0}, {sw / 2, sl / 2},        {0, sl / 2 + h * 0.01},
                            {-sw / 2, sl / 2},      {-sw / 2 - h * 0.01, 0}};
    slab(cr, face, h * 0.07, darker(c, 0.15), lw);
    meatBody(cr, face, c, lw, h, [&] {
      grain(cr, rng, sw, sl, withAlpha(darker(c, 0.15), 0.35), 14);
      browning(cr, face, c, cook, h * 0.08);
      if (cook >= kMarksFrom) {
        cairo_new_path(cr);
        for (int k = -2; k <= 2; ++k) {
          cairo_move_to(cr, -sw, k * sl * 0.18 - sw * 0.3);
          cairo_line_to(cr, sw, k * sl * 0.18 + sw * 0.3);
        }
        setColor(cr, withAlpha(hex(0x4a2612), 0.35 + 0.6 * (cook - kMarksFrom) / (1 - kMarksFrom)));
        cairo_set_line_width(cr, h * 0.06);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
      }
    });
    shine(cr, -sw * 0.2, -sl * 0.3, sw * 0.15, sl * 0.05, -1.2, 0.45);
    cairo_restore(cr);
  }
}

void friedEgg(cairo_t* cr, double w, double h, double cook, Rng& rng) {
  double lw = h * 0.03;
  std::vector<Pt> white = blobPoints(0, -h * 0.01, w * 0.42, h * 0.4, 0.08, 16, rng);
  Rgb wc = cooked(kEggWhite, cook);
  slab(cr, white, h * 0.025, darker(wc, 0.1), lw);
  meatBody(cr, white, wc, lw, h, [&] {
    // The edge crisps to a lacy golden brown.
    if (cook > 0) {
      cairo_new_path(cr);
      pathSmooth(cr, white);
      stroke(cr, withAlpha(hex(0xc8863a), 0.25 + 0.6 * cook), h * (0.05 + 0.08 * cook));
      dots(cr, rng, 0, 0, w * 0.46, h * 0.44, int(30 * cook), h * 0.01, h * 0.025,
           withAlpha(hex(0xb87430), 0.5 * cook));
    }
  });
  // The yolk, a dome that firms and pales a little.
  double yr = h * 0.22, yx = -w * 0.06, yy = -h * 0.04;
  cairo_new_path(cr);
  pathEllipse(cr, yx, yy, yr * 1.05, yr);
  Rgb yc = cooked(kYolk, cook);
  body(cr, yc, lw, yy - yr, yy + yr);
  cairo_new_path(cr);
  shine(cr, yx - yr * 0.35, yy - yr * 0.4, yr * 0.35, yr * 0.15, -0.4, 0.7 - 0.3 * cook);
}

void falafel(cairo_t* cr, double w, double h, double cook, Rng& rng) {
  const Pt centres[] = {{-0.33, 0.08}, {-0.11, -0.16}, {0.12, 0.1}, {0.34, -0.12}};
  Rgb c = cooked(kFalafel, cook);
  for (const Pt& p : centres) {
    double r = h * 0.27, x = p.x * w * 0.92, y = p.y * h;
    std::vector<Pt> pts = blobPoints(x, y, r, r * 0.9, 0.06, 14, rng);
    meatBody(cr, pts, c, h * 0.03, h, [&] {
      // Crumbly, with flecks of green herbs and a crust that darkens.
      dots(cr, rng, x, y, r, r, 50, h * 0.008, h * 0.02, withAlpha(darker(c, 0.4), 0.55));
      dots(cr, rng, x, y, r * 0.8, r * 0.8, 12, h * 0.01, h * 0.02, hex(0x4f8a2a, 0.8));
      dots(cr, rng, x, y, r, r, 20, h * 0.008, h * 0.018, withAlpha(lighter(c, 0.4), 0.6));
      browning(cr, pts, c, cook, r * 0.4);
    });
    shine(cr, x - r * 0.35, y - r * 0.45, r * 0.25, r * 0.1, -0.5, 0.4);
  }
}

// A mushroom cut through its middle: the domed cap and its stem.
void mushroomHalf(cairo_t* cr, double x, double y, double s, double cook, Rng& rng) {
  double lw = s * 0.05;
  std::vector<Pt> cut = shape({{-1.0, 0.05},
                               {-0.9, -0.45},
                               {-0.5, -0.85},
                               {0.0, -0.95},
                               {0.5, -0.85},
                               {0.9, -0.45},
                               {1.0, 0.05},
                               {0.6, 0.15},
                               {0.32, 0.2},
                               {0.34, 0.6},
                               {0.3, 0.95},
                               {0.0, 1.0},
                               {-0.3, 0.95},
                               {-0.34, 0.6},
                               {-0.32, 0.2},
                               {-0.6, 0.15}},
                              s * 2, s * 2, x, y);
  Rgb skin = cooked(kMushroomSkin, cook), flesh = cooked(kMushroomFlesh, cook);
  meatBody(cr, cut, skin, lw, s * 2, [] {});
  std::vector<Pt> inside = shrink(cut, 0.86, x * 0.14, y * 0.14 + s * 0.04);
  meatBody(cr, inside, flesh, lw * 0.5, s * 2, [&] {
    // Gills under the cap, then the browning from the pan.
    cairo_new_path(cr);
    for (int i = -4; i <= 4; ++i) {
      cairo_move_to(cr, x + i * s * 0.2, y + s * 0.05);
      cairo_line_to(cr, x + i * s * 0.12, y + s * 0.18);
    }
    stroke(cr, withAlpha(darker(flesh, 0.3), 0.6), s * 0.03);
    grain(cr, rng, s * 2, s * 2, withAlpha(darker(flesh, 0.15), 0.3), 12);
    browning(cr, inside, flesh, cook, s * 0.25);
  });
  shine(cr, x - s * 0.45, y - s * 0.65, s * 0.25, s * 0.08, -0.4, 0.45);
}

void mushrooms(cairo_t* cr, double w, double h, double cook, Rng& rng) {
  double s = std::min(w * 0.24, h * 0.46);
  mushroomHalf(cr, -w * 0.24, 0, s, cook, rng);
  mushroomHalf(cr, w * 0.24, h * 0.02, s, cook, rng);
}

void aubergine(cairo_t* cr, double w, double h, double cook, Rng& rng) {
  const Pt centres[] = {{-0.3, 0.05}, {0.02, -0.05}, {0.32, 0.06}};
  Rgb flesh = cooked(kAubergineFlesh, cook), skin = hex(0x5e2468);
  for (const Pt& p : centres) {
    double rx = w * 0.17, ry = h * 0.38, x = p.x * w, y = p.y * h;
    std::vector<Pt> outer = blobPoints(x, y, rx, ry, 0.03, 14, rng);
    meatBody(cr, outer, skin, h * 0.03, h, [] {});
    std::vector<Pt> in = blobPoints(x, y + h * 0.01, rx * 0.85, ry * 0.86, 0.03, 14, rng);
    meatBody(cr, in, flesh, h * 0.012, h, [&] {
      // A ring of seeds round the middle.
      cairo_new_path(cr);
      for (int i = 0; i < 12; ++i) {
        double a = 2 * M_PI * i / 12;
        pathEllipse(cr, x + std::cos(a) * rx * 0.45, y + std::sin(a) * ry * 0.45, h * 0.015,
                    h * 0.022);
      }
      setColor(cr, withAlpha(hex(0x8a7a3a), 0.7));
      cairo_fill(cr);
      browning(cr, in, flesh, cook, h * 0.14);
      grillMarks(cr, w, h, cook, kMarksFrom, false);
    });
    shine(cr, x - rx * 0.5, y - ry * 0.55, rx * 0.22, ry * 0.06, -0.6, 0.4);
  }
}

void paneer(cairo_t* cr, double w, double h, double cook, Rng& rng) {
  // Two rows of small cubes, each with its top and front faces.
  double s = std::min(w / 4.7, h / 2.1), lw = h * 0.025;
  double left = -(3 * 1.12 + 1.1) * s / 2;
  Rgb c = cooked(kPaneer, cook);
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 4 - row; ++i) {
      double x = left + i * s * 1.12 + row * s * 0.56, y = -s * 0.98 + row * s * 0.9;
      x += rng.range(-0.04, 0.04) * s;
      std::vector<Pt> front = {{x, y + s * 0.35},     {x + s, y + s * 0.35},
                               {x + s, y + s * 1.05}, {x + s * 0.5, y + s * 1.08},
                               {x, y + s * 1.05},     {x - s * 0.01, y + s * 0.7}};
      std::vector<Pt> top = {{x + s * 0.15, y},     {x + s * 0.6, y - s * 0.01}, {x + s * 1.1, y},
                             {x + s, y + s * 0.35}, {x + s * 0.5, y + s * 0.37}, {x, y + s * 0.35}};
      meatBody(cr, front, darker(c, 0.08), lw, h, [&] { browning(cr, front, c, cook, s * 0.3); });
      meatBody(cr, top, c, lw, h, [&] {
        grain(cr, rng, w, h, withAlpha(darker(c, 0.12), 0.3), 10);
        browning(cr, top, c, cook, s * 0.25);
      });
    }
}
}  // namespace

void drawMeatFree(cairo_t* cr, int kind, double w, double h, double cook) {
  Rng rng("meatFree" + std::to_string(kind));
  cairo_save(cr);
  switch (kind) {
    case 0:
      veggiePatty(cr, w, h, cook, rng);
      break;
    case 1:
      tofu(cr, w, h, cook, rng);
      break;
    case 2:
      friedEgg(cr, w, h, cook, rng);
      break;
    case 3:
      halloumi(cr, w, h, cook, rng);
      break;
    case 4:
      falafel(cr, w, h, cook, rng);
      break;
    case 5:
      mushrooms(cr, w, h, cook, rng);
      break;
    case 6:
      aubergine(cr, w, h, cook, rng);
      break;
    case 7:
      beanBurger(cr, w, h, cook, rng);
      break;
    default:
      paneer(cr, w, h, cook, rng);
      break;
  }
  cairo_restore(cr);
}

}  // namespace content
