// Meat pictures: the choose screen's raw pieces and plate, the raw piece of
// the fry screen and its four frying frames (exactly meat_size: the screen
// sets that content size when the piece lands in the pan), and the
// meat-free pieces' units and icons of the decoration's meat tab.
#include <algorithm>
#include <string>

#include "Draw.h"
#include "Jobs.h"
#include "Meat.h"

namespace content {

namespace {
const double kFrameCook[4] = {0.0, 0.4, 0.72, 1.0};
// The meat tab's units 19-27 are the fried meat-free pieces (rows 9-17).
constexpr int kMeatFreeUnit = 19;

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

// The piece of row `row` fitted into a box, centred.
void fitted(cairo_t* cr, int row, double boxW, double boxH, double cook) {
  const MeatInfo& m = kMeats[row];
  double k = std::min(boxW / m.width, boxH / m.height);
  drawMeat(cr, row, m.width * k, m.height * k, cook);
}

std::string framePath(const MeatInfo& m, int frame) {
  std::string dir = "images/fryMeat/";
  if (*m.folder) dir += std::string(m.folder) + "/";
  return dir + m.name + "_" + std::to_string(frame) + ".png";
}

void unitJobs(Jobs& jobs, int row) {
  std::string n = std::to_string(kMeatFreeUnit + row - kMeatFreeFirst);
  jobs.png("images/category/meat/meat" + n + ".png", 360, 260, "meatFree",
           [row](cairo_t* cr, int w, int h) {
             cairo_translate(cr, w / 2.0, h / 2.0);
             fitted(cr, row, w - 16, h - 16, 1.0);
           });
  jobs.png("images/category/icon_meat/icon_meat" + n + ".png", 96, 96, "meatFree",
           [row](cairo_t* cr, int w, int h) {
             cairo_translate(cr, w / 2.0, h / 2.0);
             cairo_scale(cr, 0.25, 0.25);  // drawn small, it keeps its thick outline
             fitted(cr, row, (w - 8) * 4.0, (h - 20) * 4.0, 1.0);
           });
}
}  // namespace

void drawPlate(cairo_t* cr, int w, int h, Rgb rim) { plate(cr, w, h, rim); }

void addMeatJobs(Jobs& jobs) {
  for (int i = 0; i < kMeatRows; ++i) {
    const MeatInfo& m = kMeats[i];
    std::string name = m.name;
    bool meatFree = i >= kMeatFreeFirst;
    // On the choose plate, the raw piece the child will fry, in a 330 x 205 box.
    jobs.png("images/chooseMeat/" + name + ".png", 400, 260, meatFree ? "meatFree" : "chooseMeat",
             [i](cairo_t* cr, int w, int h) {
               cairo_translate(cr, w / 2.0, h / 2.0);
               fitted(cr, i, 330, 205, 0.0);
             });
    const char* frying = meatFree ? "meatFree" : "frying";
    jobs.png("images/fryMeat/" + name + ".png", m.width, m.height,
             meatFree ? "meatFree" : "fryMeat,frying", [i](cairo_t* cr, int w, int h) {
               cairo_translate(cr, w / 2.0, h / 2.0);
               drawMeat(cr, i, w - 8, h - 8, 0.0);
             });
    for (int f = 0; f < 4; ++f) {
      double cook = kFrameCook[f];
      jobs.png(framePath(m, f), m.width, m.height, frying, [i, cook](cairo_t* cr, int w, int h) {
        cairo_translate(cr, w / 2.0, h / 2.0);
        drawMeat(cr, i, w - 8, h - 8, cook);
      });
    }
    if (meatFree) unitJobs(jobs, i);
  }
  jobs.png("images/plate.png", 520, 330, "chooseMeat",
           [](cairo_t* cr, int w, int h) { plate(cr, w, h, pal::sky); });
}

}  // namespace content
