// The home screen: logo, buttons, the plate with a sandwich, a drink, the
// tableware and the two-frame twinkle over the sandwich.
#include <cmath>

#include "Bread.h"
#include "Icons.h"
#include "Jobs.h"
#include "Meat.h"
#include "Text.h"
#include "TextPicture.h"
#include "Units.h"

namespace content {

// Draws the home screen's pictures and registers each as a PNG job with its size. addHomeJobs
// pairs an output path with a painter that gets the cairo context and the picture's width and
// height; small pictures are painted in place, larger ones by the helpers before it. The side view
// of the sub is built from numbered layers, and ArtLoading.cpp calls the same two functions, so a
// change to a layer also changes the loading frames.
void drawDrinkInCup(cairo_t* cr, int drinkIndex, double scale);  // ArtDrink.cpp

// One layer of a side view of a finished sub (0 bottom roll, 1 lettuce,
// 2 cheese, 3 tomato, 4 meat, 5 top roll), centred on the origin (layout
// units, y up); the loading frames stack them one by one.
void drawSandwichLayer(cairo_t* cr, double k, int layer) {
  const BreadLook& b = kBreads[1];
  cairo_save(cr);
  cairo_scale(cr, k, k);
  switch (layer) {
    case 0:
      drawRoll(cr, b, 0, -40, LoafPart::Bottom, 0.9);
      break;
    case 1:  // lettuce frill
      cairo_new_path(cr);
      for (int i = 0; i <= 16; ++i) {
        double x = -210 + i * 26.0, y = -28 + ((i % 2) ? 10 : -6);
        i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
      }
      cairo_line_to(cr, 210, -48);
      cairo_line_to(cr, -210, -48);
      cairo_close_path(cr);
      body(cr, hex(0x8ad24a), 6, -10, -48);
      break;
    case 2:  // cheese with a corner hanging down, and a few holes
      cairo_new_path(cr);
      pathPolygon(cr, {{-190, -4}, {200, -4}, {215, -30}, {150, -18}, {-170, -22}, {-205, -40}});
      body(cr, hex(0xffc43a), 6, -4, -40);
      cairo_new_path(cr);
      for (double x : {-120.0, 10.0, 120.0}) pathEllipse(cr, x, -12, 7, 4);
      setColor(cr, hex(0xe09a1c));
      cairo_fill(cr);
      break;
    case 3:  // tomato slices seen from the side, wet and shiny
      for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        pathRoundRect(cr, -180 + i * 125, -2, 115, 22, 11);
        body(cr, hex(0xe8352e), 5, 20, -2);
        shine(cr, -150 + i * 125, 12, 18, 3.5, 0, 0.8);
      }
      break;
    case 4:  // meat, with grill marks and a juicy gloss
      cairo_new_path(cr);
      pathRoundRect(cr, -200, 14, 400, 30, 14);
      body(cr, hex(0xa8602e), 6, 44, 14);
      cairo_new_path(cr);
      for (int i = 0; i < 7; ++i) {
        cairo_move_to(cr, -170 + i * 55, 18);
        cairo_line_to(cr, -150 + i * 55, 40);
      }
      stroke(cr, withAlpha(hex(0x5a2e12), 0.6), 5);
      shine(cr, -60, 36, 70, 3.5, 0, 0.5);
      break;
    default:
      drawRoll(cr, b, 0, 40, LoafPart::Top, 0.9);
      // A glaze over the top and sesame seeds catching the light.
      shine(cr, -40, 40 + b.top * 0.9 * 0.55, 120, 10, 0.04, 0.5);
      {
        Rng rng("home-seeds");
        for (int i = 0; i < 18; ++i) {
          double x = rng.range(-170, 170), y = 40 + b.top * 0.9 * rng.range(0.45, 0.85);
          cairo_new_path(cr);
          cairo_save(cr);
          cairo_translate(cr, x, y);
          cairo_rotate(cr, rng.range(-0.6, 0.6));
          pathEllipse(cr, 0, 0, 5, 2.6);
          cairo_restore(cr);
          bodyOutline(cr, hex(0xfff2cc), hex(0xc89a5a), 1.2);
        }
      }
  }
  cairo_new_path(cr);
  cairo_restore(cr);
}

// Paints from the bottom roll upwards so that later layers overlap earlier ones. Zero layers draws
// nothing, as in the first loading frames, and 6 is the whole sub; a higher count would paint the
// top roll again through the default case.
void drawSandwich(cairo_t* cr, double k, int layers) {
  for (int i = 0; i < layers; ++i) drawSandwichLayer(cr, k, i);
}

namespace {
// The name sits a little left of the picture's middle and keeps clear of
// its top-right corner: the grown-ups' padlock has that corner to itself.
void logo(cairo_t* cr, int w, int h, const std::string& motto) {
  const double cx = w / 2.0 - 26;
  TextStyle st;
  st.size = 100;
  st.fill = pal::orange;
  st.outline = pal::white;
  st.outlineWidth = 24;
  drawText(cr, "Plattery", cx, h * 0.46, 0, st);
  st.outline = pal::ink;
  st.outlineWidth = 9;
  drawText(cr, "Plattery", cx, h * 0.46, 0, st);
  TextStyle sub;
  sub.size = 32;
  sub.fill = pal::yellow;
  sub.outline = pal::ink;
  sub.outlineWidth = 7;
  sub.size = fitTextSize(cr, motto, w - 120, h * 0.3, sub);
  drawText(cr, motto, cx, h * 0.84, 0, sub);
  const Pt stars[] = {{cx - 212, 50}, {cx + 200, h - 40.0}};
  for (const Pt& p : stars) {
    cairo_new_path(cr);
    pathPolygon(cr, starPoints(p.x, p.y, 24, 10, 5));
    body(cr, pal::yellow, 5, p.y - 24, p.y + 24);
  }
}

void tableware(cairo_t* cr, int w, int h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  cairo_rotate(cr, -0.25);
  cairo_new_path(cr);
  pathRoundRect(cr, -80, -70, 160, 140, 18);
  body(cr, pal::sky, 6, -70, 70);
  cairo_new_path(cr);
  for (int i = 0; i < 4; ++i) cairo_rectangle(cr, -80 + i * 40 + 10, -70, 20, 140);
  setColor(cr, withAlpha(pal::white, 0.45));
  cairo_fill(cr);
  // Fork.
  cairo_new_path(cr);
  pathRoundRect(cr, -36, -30, 16, 110, 8);
  for (int i = 0; i < 4; ++i) pathRoundRect(cr, -46 + i * 10, -80, 6, 56, 3);
  pathRoundRect(cr, -46, -36, 36, 16, 6);
  bodyFlat(cr, hex(0xe8eef4), 4);
  // Knife.
  cairo_new_path(cr);
  pathRoundRect(cr, 22, -10, 18, 92, 8);
  bodyFlat(cr, pal::orange, 4);
  cairo_new_path(cr);
  cairo_move_to(cr, 22, -10);
  cairo_curve_to(cr, 20, -60, 30, -84, 44, -86);
  cairo_line_to(cr, 40, -10);
  cairo_close_path(cr);
  bodyFlat(cr, hex(0xe8eef4), 4);
  cairo_restore(cr);
  cairo_new_path(cr);
}

// One star in its two looks, bright and small, turned an eighth: the home
// screen sets several over the sandwich, each changing on its own beat, so a
// change redraws one star's box.
void twinkle(cairo_t* cr, int w, int h, int frame) {
  // Frame 0 is the large look and any other value the small one: in a 64 pixel picture the radius
  // is about 30 or 19, so the large star stays within the 32 between centre and edge.
  const double x = w / 2.0, y = h / 2.0, r = frame ? w * 0.3 : w * 0.47;
  cairo_new_path(cr);
  pathPolygon(cr, starPoints(x, y, r, r * 0.22, 4, frame ? -M_PI / 4 : -M_PI / 2));
  setColor(cr, withAlpha(pal::white, 0.95));
  cairo_fill(cr);
  pathEllipse(cr, x, y, r * 0.35, r * 0.35);
  setColor(cr, withAlpha(pal::yellow, 0.8));
  cairo_fill(cr);
}
}  // namespace

void addHomeJobs(Jobs& jobs) {
  const std::string d = "images/home/";
  textPicture(jobs, d + "home_logo.png", 540, 250, "home", logo);
  textPicture(jobs, d + "home_btn_play.png", 280, 130, "home",
              [](cairo_t* cr, int w, int h, const std::string& text) {
                pillButton(cr, 0, 0, w, h, pal::green);
                iconPlay(cr, w * 0.25, h * 0.47, h * 0.5);
                TextStyle st;
                st.size = h * 0.44;
                st.outline = darker(pal::green, 0.7);
                st.outlineWidth = h * 0.1;
                drawText(cr, text,
                         fitBetween(cr, text, w * 0.6, w * 0.25 + h * 0.3, w - h * 0.3, st),
                         h * 0.47, 0, st);
              });
  jobs.png(d + "home_btn_more.png", 120, 120, "home", [](cairo_t* cr, int w, int) {
    roundButton(cr, w / 2.0, w / 2.0, w * 0.46, pal::sky);
    iconDots(cr, w / 2.0, w / 2.0, w * 0.5);
  });
  jobs.png(d + "home_btn_fav.png", 120, 120, "home", [](cairo_t* cr, int w, int) {
    roundButton(cr, w / 2.0, w / 2.0, w * 0.46, pal::pink);
    iconHeart(cr, w / 2.0, w / 2.0, w * 0.5);
  });
  jobs.png(d + "drink.png", 150, 260, "home",
           [](cairo_t* cr, int, int) { drawDrinkInCup(cr, 0, 0.86); });
  jobs.png(d + "home_plate.png", 600, 340, "home", [](cairo_t* cr, int w, int h) {
    softShadow(cr, w / 2.0, h / 2.0 + 12, w * 0.49, h * 0.44, 0.3);
    cairo_new_path(cr);
    pathEllipse(cr, w / 2.0, h / 2.0, w * 0.48, h * 0.44);
    body(cr, pal::white, 8, 0, h);
    cairo_new_path(cr);
    pathEllipse(cr, w / 2.0, h / 2.0, w * 0.41, h * 0.36);
    stroke(cr, withAlpha(pal::orange, 0.7), 10);
    Rng rng("home-crumbs");
    dots(cr, rng, w * 0.72, h * 0.7, 40, 14, 8, 2.5, 5, hex(0xe6b873));
  });
  jobs.png(d + "sandwich.png", 460, 300, "home", [](cairo_t* cr, int w, int h) {
    layoutFrame(cr, w, h, 0, 0);
    drawSandwich(cr, 1.0, 6);
  });
  jobs.png(d + "tableware.png", 200, 200, "home", tableware);
  jobs.png(d + "flash_0.png", 64, 64, "home",
           [](cairo_t* cr, int w, int h) { twinkle(cr, w, h, 0); });
  jobs.png(d + "flash_1.png", 64, 64, "home",
           [](cairo_t* cr, int w, int h) { twinkle(cr, w, h, 1); });
}

}  // namespace content
