// Decoration screen furniture (bar, frames, tabs, zoom box and its buttons,
// plate, bite masks, invisible touch areas) and the cheese, meat, vegetable
// and background units with their icons.
#include <cmath>

#include "Draw.h"
#include "Icons.h"
#include "Jobs.h"
#include "Meat.h"
#include "Text.h"
#include "Units.h"

namespace content {

// Declared by hand, so the signatures must match the definitions. They stand outside the unnamed
// namespace below, which would give them internal linkage and break the link to the other files.
void paintUnitBackground(cairo_t* cr, int index);               // ArtScene.cpp
void drawCupIcon(cairo_t* cr, double cx, double cy, double s);  // ArtDrink.cpp

namespace {
constexpr int kUnitW = 360, kUnitH = 260, kIcon = 96;

void bar(cairo_t* cr, int w, int h) {
  softShadow(cr, w / 2.0, h / 2.0 + 6, w * 0.5, h * 0.5, 0.25);
  cairo_new_path(cr);
  pathRoundRect(cr, 6, 6, w - 12, h - 12, 34);
  body(cr, hex(0xffe0a8), 8, 0, h);
  cairo_new_path(cr);
  // The pale panel has a fixed height, from y = 14 to 142, so on the 212 high bar it covers only
  // the upper part.
  pathRoundRect(cr, 18, 14, w - 36, 128, 24);
  setColor(cr, withAlpha(pal::white, 0.55));
  cairo_fill(cr);
}

void tile(cairo_t* cr, int w, int h) {
  cairo_new_path(cr);
  pathRoundRect(cr, 4, 4, w - 8, h - 8, 20);
  body(cr, pal::white, 5, 0, h);
  cairo_new_path(cr);
  pathRoundRect(cr, 10, 10, w - 20, h - 20, 15);
  stroke(cr, withAlpha(pal::orange, 0.4), 3);
  cairo_new_path(cr);
}

void tab(cairo_t* cr, int w, int h, int category, bool on) {
  Rgb c = on ? pal::orange : hex(0xffd79a);
  cairo_new_path(cr);
  pathRoundRect(cr, 4, 4, w - 8, h - 8, 22);
  body(cr, c, 5, 0, h);
  if (on) {
    cairo_new_path(cr);
    pathRoundRect(cr, 10, 10, w - 20, h - 20, 16);
    stroke(cr, withAlpha(pal::white, 0.9), 4);
  }
  cairo_new_path(cr);
  double cx = w / 2.0, cy = h / 2.0, s = h * 0.8;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  switch (category) {
    case 0:
      iconPhoto(cr, 0, 0, s);
      break;
    case 1:
      drawUnit(cr, Unit::Cheese, 10, s * 1.1, s * 0.8);
      break;
    case 2:
      drawMeat(cr, 5, s * 1.1, s * 0.8, 1.0);
      break;
    case 5:  // the meat tab of the meat-free kitchen: a fried egg
      drawMeat(cr, 11, s * 1.1, s * 0.8, 1.0);
      break;
    case 3:
      drawUnit(cr, Unit::Vegetable, 1, s, s * 0.9);
      break;
    default:
      drawCupIcon(cr, 0, 0, s);
  }
  cairo_restore(cr);
}

void zoomBox(cairo_t* cr, int w, int h) {
  // Dashed frame inset so the corner buttons sit on its corners.
  cairo_new_path(cr);
  pathRoundRect(cr, 8, 8, w - 16, h - 16, 24);
  double dash[] = {20, 14};
  cairo_set_dash(cr, dash, 2, 0);
  // Both strokes use the same path and dashes; the 9 wide dark one shows 2 units on either side of
  // the 5 wide white one.
  stroke(cr, withAlpha(pal::ink, 0.5), 9);
  stroke(cr, pal::white, 5);
  // The dash pattern is context state and would carry over to later strokes.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_new_path(cr);
}

// An opaque bite whose edge is a row of rounded tooth marks with sharp
// cusps between them (the two jaws' teeth), with a few crumbs knocked off
// just outside it. A tooth sits on each side of the horizontal middle, so the
// small bite's edge stays inside the big one's all round: the dark rim left
// between them is thin, the bitten face of the bread, not a ring.
void biteMask(cairo_t* cr, int w, int h) {
  Rng rng("bite" + std::to_string(w));
  const double cx = w / 2.0, cy = h / 2.0;
  const int teeth = 10, steps = 400;
  double size[teeth];
  for (double& s : size) s = rng.range(0.97, 1.03);
  std::vector<Pt> edge;
  for (int i = 0; i < steps; ++i) {
    double a = 2 * M_PI * i / steps;
    // Teeth centred on 0 and pi: |cos| of half the tooth angle peaks there.
    double t = std::fabs(std::cos(teeth * a / 2));
    int tooth = int(std::floor((a / (2 * M_PI)) * teeth + 0.5)) % teeth;
    double r = (0.41 + 0.07 * std::pow(t, 0.45) * size[tooth]);
    edge.push_back({cx + std::cos(a) * w * r, cy + std::sin(a) * h * r});
  }
  pathPolygon(cr, edge);
  setColor(cr, pal::white);
  cairo_fill(cr);
  // Crumbs only towards the corners, where the picture has room for them.
  for (int i = 0; i < 5; ++i) {
    double a = M_PI / 4 + M_PI / 2 * (i % 4) + rng.range(-0.25, 0.25);
    double d = rng.range(0.5, 0.54), r = rng.range(2, 3.5);
    cairo_new_path(cr);
    pathEllipse(cr, cx + std::cos(a) * w * d, cy + std::sin(a) * h * d, r, r * 0.8);
    cairo_fill(cr);
  }
}

// Painted from the outside in, since each smaller ellipse covers the one before. The well sits 5
// units lower than the rim.
void bigPlate(cairo_t* cr, int w, int h) {
  softShadow(cr, w / 2.0, h / 2.0 + 12, w * 0.49, h * 0.44, 0.3);
  cairo_new_path(cr);
  pathEllipse(cr, w / 2.0, h / 2.0, w * 0.48, h * 0.44);
  body(cr, pal::white, 8, 0, h);
  cairo_new_path(cr);
  pathEllipse(cr, w / 2.0, h / 2.0, w * 0.42, h * 0.37);
  stroke(cr, withAlpha(pal::sky, 0.8), 9);
  cairo_new_path(cr);
  pathEllipse(cr, w / 2.0, h / 2.0 + 5, w * 0.34, h * 0.28);
  setColor(cr, hex(0xf1f4f8));
  cairo_fill(cr);
}

// Registers a full picture and an icon per unit; cat names both folder and file, so cheese 3
// becomes cheese/cheese3.png and icon_cheese/icon_cheese3.png.
void unitJobs(Jobs& jobs, Unit kind, const std::string& cat, int count) {
  for (int i = 0; i < count; ++i) {
    std::string n = std::to_string(i);
    jobs.png("images/category/" + cat + "/" + cat + n + ".png", kUnitW, kUnitH, cat,
             [kind, i](cairo_t* cr, int w, int h) {
               cairo_translate(cr, w / 2.0, h / 2.0);
               drawUnit(cr, kind, i, w - 16, h - 16);
             });
    jobs.png("images/category/icon_" + cat + "/icon_" + cat + n + ".png", kIcon, kIcon, cat,
             [kind, i](cairo_t* cr, int w, int h) {
               cairo_translate(cr, w / 2.0, h / 2.0);
               cairo_scale(cr, 0.25, 0.25);  // the unit drawn small keeps its thick outline
               // The box is enlarged by 4 to cancel the scale of 0.25: (96 - 8) * 4 = 352 units
               // come out 88 pixels wide, and 304 come out 76 high.
               drawUnit(cr, kind, i, (w - 8) * 4.0, (h - 20) * 4.0);
             });
  }
}
}  // namespace

void addDecorJobs(Jobs& jobs) {
  const std::string d = "images/dec/";
  jobs.png(d + "dec_bar.png", 620, 212, "decoration", bar);
  jobs.png(d + "dec_frame.png", 112, 112, "decoration", tile);
  const char* tabs[] = {"bg", "cheese", "meats", "vege", "drink", "meatfree"};
  for (int c = 0; c < 6; ++c) {
    jobs.png(d + "dec_icon_" + tabs[c] + "_d.png", 104, 70, "decoration",
             [c](cairo_t* cr, int w, int h) { tab(cr, w, h, c, false); });
    jobs.png(d + "dec_icon_" + tabs[c] + "_u.png", 104, 70, "decoration",
             [c](cairo_t* cr, int w, int h) { tab(cr, w, h, c, true); });
  }
  jobs.png(d + "dec_zoom_box.png", 480, 452, "decoration", zoomBox);
  jobs.png(d + "dec_zoom_box_clear.png", 480, 452, "decoration", [](cairo_t*, int, int) {});
  jobs.png(d + "dec_btn_close.png", 70, 70, "decoration", [](cairo_t* cr, int w, int) {
    roundButton(cr, w / 2.0, w / 2.0, w * 0.46, pal::red);
    iconCross(cr, w / 2.0, w / 2.0, w * 0.5);
  });
  jobs.png(d + "dec_btn_zoom.png", 70, 70, "decoration", [](cairo_t* cr, int w, int) {
    roundButton(cr, w / 2.0, w / 2.0, w * 0.46, pal::green);
    iconZoom(cr, w / 2.0, w / 2.0, w * 0.5);
  });
  jobs.png(d + "plate.png", 660, 320, "decoration,eat", bigPlate);
  // Invisible touch areas the size of the tallest cup: on decoration as it
  // is drawn there, 0.62 of its picture (180 x 330); on eat before that.
  jobs.png(d + "dec_temp.png", 112, 205, "decoration", [](cairo_t*, int, int) {});
  jobs.png(d + "drinkTemp.png", 170, 300, "eat", [](cairo_t*, int, int) {});
  jobs.png(d + "eat_mask.png", 150, 138, "eat", biteMask);
  jobs.png(d + "eat_mask_small.png", 130, 120, "eat", biteMask);
  unitJobs(jobs, Unit::Cheese, "cheese", 20);
  unitJobs(jobs, Unit::Meat, "meat", 19);
  unitJobs(jobs, Unit::Vegetable, "vegetable", 20);
  for (int i = 0; i < 20; ++i)
    jobs.png("images/category/icon_bg/icon_bg" + std::to_string(i) + ".png", 110, 110,
             "backgrounds", [i](cairo_t* cr, int w, int h) {
               cairo_new_path(cr);
               pathRoundRect(cr, 3, 3, w - 6, h - 6, 16);
               cairo_save(cr);
               cairo_clip_preserve(cr);
               cairo_scale(cr, w / 720.0 * 1.6, w / 720.0 * 1.6);
               cairo_translate(cr, -135, -260);  // the middle of the scene, table edge included
               paintUnitBackground(cr, i);
               cairo_restore(cr);
               stroke(cr, pal::ink, 4);
             });
}

}  // namespace content
