#include "Mockups.h"

#include <cmath>
#include <functional>
#include <map>

#include "Canvas.h"

namespace content {

namespace {
struct Stage {
  cairo_t* cr;
  const Output& out;
  // Places a picture like a sprite: anchor point at (x, y), rotation in
  // degrees clockwise, uniform scale.
  void put(const std::string& rel, double x, double y, double ax = 0.5, double ay = 0.5,
           double rot = 0, double scale = 1) const {
    cairo_surface_t* s = loadPicture(out.root + rel);
    if (!s) return;
    double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    cairo_save(cr);
    cairo_translate(cr, x, 960 - y);
    cairo_rotate(cr, rot * M_PI / 180);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -ax * w, -(1 - ay) * h);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
  }
};

const std::string I = "images/";

void cutBread(const Stage& s) {
  s.put(I + "cutBread/cutBread_bg.jpg", 320, 480);
  const std::string b = I + "cutBread/rye_bread/";
  s.put(b + "bread_0.png", 250, 500);
  s.put(b + "bread_1.png", 250 - 65, 500 + 60, 0.5, 0.5, -11);
  s.put(I + "cutBread/honey_oat_bread/bread_0.png", 220, 230);
  s.put(I + "cutBread/honey_oat_bread/bread_1.png", 220, 230);
  s.put(I + "cutBread/honey_oat_bread/line.png", 220, 230);
  s.put(I + "cutBread/bread_knife_2.png", 520, 560, 0.84, 0.72, -30);
  s.put(I + "ui/text_3.png", 320, 840);
}

void fryMeat(const Stage& s) {
  const std::string d = I + "fryMeat/";
  s.put(d + "fryMeat_bg.jpg", 320, 480);
  s.put(d + "fryMeat_bg_1.png", 320, -160, 0.5, 0);
  s.put(d + "off.png", 428, 167.5, 0.5, 0.5, 90);
  s.put(d + "display_lamp_1.png", 500, 165.5);
  s.put(d + "flame.png", 320, 460);
  s.put(d + "pan_0.png", 230, 460);
  s.put(d + "oil_in_pan.png", 230 + 75, 460 + 30, 0.5, 0.5, 0, 1.1);
  s.put(d + "bubble_0.png", 310, 475);
  s.put(d + "pork/pork_2.png", 310, 490, 0.5, 0.5, 0, 0.85);
  s.put(d + "pan_1.png", 230, 460);
  s.put(d + "heat.png", 339, 681.5);
  s.put(d + "oil_bottle_h.png", 505, 764);
  s.put(d + "oil_pour0.png", 505 - 204 + 18, 764 - 77.5 + 134, 1, 1);
  s.put(d + "freMeat_plate.png", 400, 170, 0.5, 0.5, 0, 0.8);
  s.put(I + "fryMeat/beef.png", 400, 170, 0.5, 0.5, 0, 0.8);
}

const std::map<std::string, std::function<void(const Stage&)>> kMockups = {
    {"cutBread", cutBread},
    {"fryMeat", fryMeat},
};
}  // namespace

bool drawMockup(cairo_t* cr, const Output& out, const std::string& sheet) {
  auto it = kMockups.find(sheet);
  if (it == kMockups.end()) return false;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 640, 960);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.95, 0.9, 0.8);
  cairo_paint(cr);
  it->second(Stage{cr, out});
  cairo_restore(cr);
  return true;
}

}  // namespace content
