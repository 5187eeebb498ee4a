// The app's own icons, outside the game's content: the desktop's hicolor
// sizes and the web app's manifest icons, favicon and touch icon. All show
// the loading screen's stacked sandwich on the loading orange, drawn on a
// 512 unit square and scaled, so every size is the same picture.
#include <cstdio>
#include <string>

#include "Canvas.h"
#include "Draw.h"
#include "Jobs.h"

namespace content {

void drawSandwich(cairo_t* cr, double k, int layers);  // ArtHome.cpp

namespace {
constexpr double kUnits = 512;

// Rounded tile (a launcher cuts its own shape from a maskable one, so that
// one fills the square and keeps the sandwich inside the middle 80 %).
void appIcon(cairo_t* cr, int side, bool maskable) {
  cairo_scale(cr, side / kUnits, side / kUnits);
  cairo_new_path(cr);
  if (maskable)
    cairo_rectangle(cr, 0, 0, kUnits, kUnits);
  else
    pathRoundRect(cr, 16, 16, kUnits - 32, kUnits - 32, 96);
  body(cr, pal::orange, maskable ? 0 : 10, 16, kUnits - 16);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, kUnits / 2, kUnits * 0.53);
  cairo_scale(cr, 1, -1);
  drawSandwich(cr, maskable ? 0.72 : 0.98, 6);
  cairo_restore(cr);
}

void add(Jobs& jobs, const std::string& path, int side, bool maskable) {
  jobs.add({"icons:" + path, "", [path, side, maskable](const Output& out) {
              Canvas c(side, side);
              appIcon(c.cr(), side, maskable);
              return c.savePng(out.iconFile(path));
            }});
}
}  // namespace

void addAppIconJobs(Jobs& jobs) {
  for (int side : {48, 64, 128, 256, 512}) {
    std::string dir = std::to_string(side) + "x" + std::to_string(side);
    add(jobs, "hicolor/" + dir + "/apps/plattery.png", side, false);
  }
  add(jobs, "web/icon-192.png", 192, false);
  add(jobs, "web/icon-512.png", 512, false);
  add(jobs, "web/icon-maskable-512.png", 512, true);
  add(jobs, "web/favicon-32.png", 32, false);
  add(jobs, "web/apple-touch-icon.png", 180, true);  // iOS rounds the corners itself
}

}  // namespace content
