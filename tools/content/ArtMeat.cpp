// Meat pictures: the choose screen's cooked meats and plate, the raw piece
// of the fry screen and its four frying frames (exactly meat_size: the screen
// sets that content size when the piece lands in the pan).
#include "Draw.h"
#include "Jobs.h"
#include "Meat.h"

namespace content {

namespace {
const double kFrameCook[4] = {0.0, 0.4, 0.72, 1.0};

void plate(cairo_t* cr, int w, int h, Rgb rim) {
  softShadow(cr, w / 2.0, h / 2.0 + 10, w * 0.48, h * 0.44, 0.3);
  cairo_new_path(cr);
  pathEllipse(cr, w / 2.0, h / 2.0, w * 0.47, h * 0.43);
  body(cr, pal::white, 8, 0, h);
  cairo_new_path(cr);
  pathEllipse(cr, w / 2.0, h / 2.0, w * 0.4, h * 0.36);
  stroke(cr, withAlpha(rim, 0.8), 10);
  cairo_new_path(cr);
  pathEllipse(cr, w / 2.0, h / 2.0 + 4, w * 0.33, h * 0.28);
  setColor(cr, hex(0xf2f4f7));
  cairo_fill(cr);
}
}  // namespace

void drawPlate(cairo_t* cr, int w, int h, Rgb rim) { plate(cr, w, h, rim); }

void addMeatJobs(Jobs& jobs) {
  for (int i = 0; i < 9; ++i) {
    const MeatInfo& m = kMeats[i];
    std::string name = m.name;
    // On the choose plate, a browned piece in a 330 x 205 box.
    jobs.png("images/chooseMeat/" + name + ".png", 400, 260, "chooseMeat",
             [i](cairo_t* cr, int w, int h) {
               const MeatInfo& mm = kMeats[i];
               double k = std::min(330.0 / mm.width, 205.0 / mm.height);
               cairo_translate(cr, w / 2.0, h / 2.0);
               drawMeat(cr, i, mm.width * k, mm.height * k, 1.0);
             });
    jobs.png("images/fryMeat/" + name + ".png", m.width, m.height, "fryMeat,frying",
             [i](cairo_t* cr, int w, int h) {
               cairo_translate(cr, w / 2.0, h / 2.0);
               drawMeat(cr, i, w - 8, h - 8, 0.0);
             });
    for (int f = 0; f < 4; ++f) {
      std::string path =
          "images/fryMeat/" + std::string(m.folder) + "/" + name + "_" + std::to_string(f) + ".png";
      double cook = kFrameCook[f];
      jobs.png(path, m.width, m.height, "frying", [i, cook](cairo_t* cr, int w, int h) {
        cairo_translate(cr, w / 2.0, h / 2.0);
        drawMeat(cr, i, w - 8, h - 8, cook);
      });
    }
  }
  jobs.png("images/plate.png", 520, 330, "chooseMeat",
           [](cairo_t* cr, int w, int h) { plate(cr, w, h, pal::sky); });
}

}  // namespace content
