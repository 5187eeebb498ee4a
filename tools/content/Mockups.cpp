/*
 * Composes previews of whole screens by painting picture files one over another. drawMockup looks
 * up the sheet name in kMockups, prepares a clipped 640 x 960 area and hands a Stage to the
 * function found there. That function is mostly a list of put calls, and their order is the
 * stacking order: what comes later covers what came before. Positions are in the layout's y-up
 * system, and put turns them into cairo's y-down one.
 */
#include "Mockups.h"

#include <cmath>
#include <functional>
#include <map>

#include "Canvas.h"

namespace content {

namespace {
// Lives for one drawMockup call; out is held by reference and must outlast it.
struct Stage {
  cairo_t* cr;
  const Output& out;
  // Places a picture like a sprite: anchor point at (x, y), rotation in
  // degrees clockwise, uniform scale.
  void put(const std::string& rel, double x, double y, double ax = 0.5, double ay = 0.5,
           double rot = 0, double scale = 1) const {
    cairo_surface_t* s = loadPicture(out.root + rel);
    // A picture that can't be loaded is left out and the rest of the screen is still drawn.
    if (!s) return;
    double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    cairo_save(cr);
    // Flips the axis: y = 840 in the layout is 120 below the top edge.
    cairo_translate(cr, x, 960 - y);
    cairo_rotate(cr, rot * M_PI / 180);
    cairo_scale(cr, scale, scale);
    // Applied to the picture first, so rotation and scale pivot on the anchor. Since ay counts
    // from the bottom, ay = 0 shifts up by the full height and the picture stands on y; ay = 1
    // hangs it below.
    cairo_translate(cr, -ax * w, -(1 - ay) * h);
    // Cairo ties the source to the transform in force now, so this has to follow the calls above.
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
  // The slice sits 65 left of and 60 above the loaf, turned 11 degrees anticlockwise.
  s.put(b + "bread_1.png", 250 - 65, 500 + 60, 0.5, 0.5, -11);
  s.put(I + "cutBread/honey_oat_bread/bread_0.png", 220, 230);
  s.put(I + "cutBread/honey_oat_bread/bread_1.png", 220, 230);
  s.put(I + "cutBread/honey_oat_bread/line.png", 220, 230);
  // The knife at rest on the honey oat line (its own rest point shifted like the roll).
  s.put(I + "cutBread/bread_knife_2.png", 620, 200, 0.84, 0.72, -30);
  s.put(I + "ui/text_3.png", 320, 840);
}

void fryMeat(const Stage& s) {
  const std::string d = I + "fryMeat/";
  s.put(d + "fryMeat_bg.jpg", 320, 480);
  // Anchored by its bottom edge at -160, so its lowest 160 pixels fall outside the screen and are
  // clipped.
  s.put(d + "fryMeat_bg_1.png", 320, -160, 0.5, 0);
  s.put(d + "off.png", 428, 167.5, 0.5, 0.5, 90);
  s.put(d + "display_lamp_1.png", 500, 165.5);
  s.put(d + "flame.png", 320, 460);
  // The pan comes in two layers: oil, bubbles and meat go between pan_0 and pan_1, so that pan_1
  // overlaps them.
  s.put(d + "pan_0.png", 230, 460);
  s.put(d + "oil_in_pan.png", 230 + 75, 460 + 30, 0.5, 0.5, 0, 1.1);
  s.put(d + "bubble_0.png", 310, 475);
  s.put(d + "pork/pork_2.png", 310, 490, 0.5, 0.5, 0, 0.85);
  s.put(d + "pan_1.png", 230, 460);
  s.put(d + "heat.png", 339, 681.5);
  s.put(d + "oil_bottle_h.png", 505, 764);
  // Anchored by its top right corner, which lands at (319, 820.5).
  s.put(d + "oil_pour0.png", 505 - 204 + 18, 764 - 77.5 + 134, 1, 1);
  s.put(d + "freMeat_plate.png", 400, 170, 0.5, 0.5, 0, 0.8);
  s.put(I + "fryMeat/beef.png", 400, 170, 0.5, 0.5, 0, 0.8);
}

void home(const Stage& s) {
  const std::string d = I + "home/";
  s.put(d + "home_bg.jpg", 320, 480);
  s.put(d + "home_logo.png", 320, 810);
  s.put(d + "drink.png", 86, 522);
  s.put(d + "home_plate.png", 321.5, 280.5);
  s.put(d + "sandwich.png", 314.5, 355.5);
  s.put(d + "tableware.png", 515, 134);
  // Each row is x, y and scale.
  const double stars[][3] = {{408, 508, 1.0},  {293, 398, 0.9},  {240, 382, 0.6},
                             {220, 362, 0.75}, {143, 282, 0.65}, {432, 292, 0.85}};
  for (const auto& star : stars) s.put(d + "flash_0.png", star[0], star[1], 0.5, 0.5, 0, star[2]);
  s.put(d + "home_btn_more.png", 60 + 18, 60 + 30);
  s.put(d + "home_btn_play.png", 320, 65 + 90);
  // Mirrors the button on the left: 562 is 78 in from the right edge.
  s.put(d + "home_btn_fav.png", 640 - 60 - 18, 60 + 30);
}

void chooseBread(const Stage& s) {
  s.put(I + "chooseBread/chooseBread_bg.jpg", 320, 480);
  // The page's basket rests at (320, 330); the bread sits on it at 0.75.
  s.put(I + "chooseBread/basket.png", 320, 330);
  s.put(I + "chooseBread/honey_oat_bread.png", 320 + 12, 330 + 75, 0.5, 0.5, 0, 0.75);
  s.put(I + "ui/text_2.png", 320, 710);
  s.put(I + "ui/pre_page.png", 48 + 5, 480);
  s.put(I + "ui/next_page.png", 640 - 48 - 5, 480);
  // Anchor (0, 1) puts the hand's top left corner on the point.
  s.put(I + "ui/tips_hand.png", 320, 340, 0, 1);
}

void chooseMeat(const Stage& s) {
  s.put(I + "chooseMeat/chooseMeat_bg.jpg", 320, 480);
  s.put(I + "plate.png", 320, 345, 0.5, 0.5, 0, 0.8);
  // The offset from the plate's centre shrinks with the plate: 12 and 5 become 9.6 and 4, giving
  // (329.6, 349).
  s.put(I + "chooseMeat/steak.png", 320 + 12 * 0.8, 345 + 5 * 0.8, 0.5, 0.5, 0, 0.8);
  s.put(I + "ui/text_1.png", 320, 710);
  s.put(I + "ui/pre_page.png", 48 + 5, 480);
  s.put(I + "ui/next_page.png", 640 - 48 - 5, 480);
}

void decoration(const Stage& s) {
  const std::string d = I + "dec/";
  s.put(d + "dec_bg.jpg", 320, 480);
  // The drink goes between cup0 and cup0_h, so the latter is painted over it.
  s.put(d + "cup0.png", 160, 700);
  s.put(I + "category/drink/drink0.png", 160, 700);
  s.put(d + "cup0_h.png", 160, 700);
  s.put(d + "plate.png", 320, 420);
  s.put(d + "rye_bread/down.png", 320, 470);
  s.put(I + "fryMeat/pork/pork_3.png", 320, 500, 0.5, 0.5, 0, 1.12);
  s.put(I + "category/cheese/cheese0.png", 330, 560, 0.5, 0.5, -8, 1.0);
  s.put(d + "dec_zoom_box.png", 330, 560, 0.5, 0.5, -8, 0.6);
  // Button offsets are scaled like the box: 240 and 226 become 144 and 135.6, so this one is at
  // (186, 695.6).
  s.put(d + "dec_btn_close.png", 330 - 240 * 0.6, 560 + 226 * 0.6, 0.5, 0.5, 0, 0.6);
  s.put(d + "dec_btn_zoom.png", 330 + 240 * 0.6, 560 - 226 * 0.6, 0.5, 0.5, 0, 0.6);
  s.put(d + "rye_bread/on.png", 320, 700, 0.5, 0.5, 0, 0.94);
  s.put(d + "dec_bar.png", 320, 107, 0.5, 0);
  // Frames are centred at x = 94, 211, 328, 445 and 562, y = 249, with the icon on the same point.
  for (int i = 0; i < 5; ++i) {
    std::string n = std::to_string(i);
    s.put(d + "dec_frame.png", 320 - 287 + 5 + 56 + i * 117, 107 + 212 - 8 - 62);
    s.put(I + "category/icon_vegetable/icon_vegetable" + n + ".png", 320 - 287 + 5 + 56 + i * 117,
          107 + 212 - 8 - 62);
  }
  // The one name ending in _u belongs to the vegetables, whose icons fill the row above.
  const char* tabs[] = {"bg_d", "cheese_d", "meats_d", "vege_u", "drink_d"};
  for (int i = 0; i < 5; ++i)
    s.put(d + "dec_icon_" + tabs[i] + ".png", 320 - 287 + 5 + 52 + i * 112, 110 + 36);
  s.put(I + "ui/public_btn_reset.png", 68, 960 - 68);
  // Anchored by its top right corner, 18 in from both screen edges.
  s.put(I + "ui/public_btn_next.png", 640 - 18, 960 - 18, 1, 1);
}

void eat(const Stage& s) {
  s.put(I + "category/bg/bg3.jpg", 320, 480);
  s.put(I + "dec/plate.png", 320, 420);
  s.put(I + "dec/cup3.png", 140, 640);
  // With y up, subtracting 90 places the drink lower than the cup's centre.
  s.put(I + "category/drink/drink14.png", 140, 640 - 90);
  s.put(I + "dec/cup3_h.png", 140, 640);
  s.put(I + "dec/white_bread/down.png", 320, 470);
  s.put(I + "fryMeat/bacon/bacon_3.png", 320, 500, 0.5, 0.5, 0, 1.12);
  s.put(I + "category/vegetable/vegetable0.png", 320, 560, 0.5, 0.5, 0, 1.2);
  s.put(I + "dec/white_bread/on.png", 320, 640, 0.5, 0.5, 0, 0.94);
  s.put(I + "ui/text_4.png", 320, 750);
  const char* buttons[] = {"back", "email", "album", "fav", "home"};
  // Centres run from 68 to 572 in steps of 126, leaving 68 on both sides.
  for (int i = 0; i < 5; ++i)
    s.put(I + "ui/public_btn_" + buttons[i] + ".png", 68 + i * 126, 960 - 68);
  s.put(I + "ui/public_eat_again.png", 320, 260);
}

void favourites(const Stage& s) {
  s.put(I + "dec/dec_bg.jpg", 320, 480);
  s.put(I + "fav/title.png", 320, 940, 0.5, 1);
  s.put(I + "ui/public_btn_back.png", 55, 960 - 55);
  s.put(I + "fav/public_btn_edit.png", 640 - 55, 960 - 55);
  for (int i = 0; i < 3; ++i) {
    // Centres fall at 128, 316 and 504: a 176 wide column plus a gap of 12. The X below uses x +
    // 88, the column's right edge.
    double x = 40 + 88 + i * (176 + 12);
    s.put(I + "fav/photo.png", x, 455 + 410 - 8 - 132);
    s.put(I + "category/bg/bg" + std::to_string(i * 4) + ".jpg", x, 455 + 410 - 8 - 132, 0.5, 0.5,
          0, 0.195);
    s.put(I + "ui/btn_X.png", x + 88, 455 + 410 - 8, 1, 1, 0, 0.5);
  }
  // Dims what has been drawn so far; the enlarged picture, box and X that follow keep their full
  // brightness.
  cairo_rectangle(s.cr, 0, 0, 640, 960);
  cairo_set_source_rgba(s.cr, 20 / 255.0, 20 / 255.0, 20 / 255.0, 120 / 255.0);
  cairo_fill(s.cr);
  // The scale is about 0.613, which makes a 720 wide picture 441.6 wide, 0.69 of the screen.
  s.put(I + "category/bg/bg9.jpg", 320, 480, 0.5, 0.5, 0, 0.69 * 640 / 720);
  s.put(I + "fav/box.png", 320, 480);
  s.put(I + "ui/btn_X.png", 320 + 250 - 12, 480 + 360 - 12);
}

void dialog(const Stage& s) {
  s.put(I + "home/home_bg.jpg", 320, 480);
  cairo_rectangle(s.cr, 0, 0, 640, 960);
  cairo_set_source_rgba(s.cr, 20 / 255.0, 20 / 255.0, 20 / 255.0, 200 / 255.0);
  cairo_fill(s.cr);
  // The box at (320, 540): content 50 above its centre, title on its top
  // edge, buttons in a row 30 apart with their bottoms at 0.1 of its height + 10.
  s.put(I + "ui/dialog_bg.png", 320, 540);
  s.put(I + "dialog/text_4.png", 320, 540 + 50);
  s.put(I + "dialog/text_0.png", 320, 540 + 210);
  // 330 is the box's bottom edge, 540 - 210, and 52 is 0.1 of its height of 420 plus 10. Anchor y
  // = 0 sets the button's bottom there.
  s.put(I + "ui/dialog_btn_no.png", 320 - 100, 330 + 52, 0.5, 0);
  s.put(I + "ui/dialog_btn_yes.png", 320 + 100, 330 + 52, 0.5, 0);
}

// Keys are matched exactly against the sheet name; a new screen needs its function above and an
// entry here.
const std::map<std::string, std::function<void(const Stage&)>> kMockups = {
    {"home", home},
    {"chooseBread", chooseBread},
    {"chooseMeat", chooseMeat},
    {"decoration", decoration},
    {"eat", eat},
    {"favourites", favourites},
    {"dialog", dialog},
    {"cutBread", cutBread},
    {"fryMeat", fryMeat},
};
}  // namespace

bool drawMockup(cairo_t* cr, const Output& out, const std::string& sheet) {
  auto it = kMockups.find(sheet);
  // Leaves before touching the context, so a sheet without a mock-up stays unmarked.
  if (it == kMockups.end()) return false;
  cairo_save(cr);
  // Keeps oversized or overhanging pictures inside the screen's area; the restore at the end lifts
  // the clip again.
  cairo_rectangle(cr, 0, 0, 640, 960);
  cairo_clip(cr);
  // A plain base that shows through wherever no picture covers it.
  cairo_set_source_rgb(cr, 0.95, 0.9, 0.8);
  cairo_paint(cr);
  it->second(Stage{cr, out});
  cairo_restore(cr);
  return true;
}

}  // namespace content
