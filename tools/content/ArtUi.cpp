// Buttons, arrows, the hint hand and the dialog box shared by the screens.
#include <cmath>
#include <functional>

#include "Icons.h"
#include "Jobs.h"
#include "Text.h"
#include "TextPicture.h"

namespace content {

namespace {
using IconFn = std::function<void(cairo_t*, double, double, double)>;

// Queues one square button picture. The icon shares the disc's centre, which sits 2% of the width
// above the middle: at size 104 the radius is 47.84 and the centre y is 49.92, leaving about 2
// units free above and 6 below. Several sheets go in one string, separated by commas.
void circleButtonJob(Jobs& jobs, const std::string& path, int size, Rgb colour, IconFn icon,
                     const std::string& sheets) {
  // Captured by value, so the drawing does not depend on this call's parameters.
  jobs.png(path, size, size, sheets, [colour, icon](cairo_t* cr, int w, int h) {
    double r = w * 0.46;
    roundButton(cr, w / 2.0, h / 2.0 - w * 0.02, r, colour);
    icon(cr, w / 2.0, h / 2.0 - w * 0.02, r * 1.05);
  });
}

void labelPill(cairo_t* cr, double w, double h, Rgb colour, const std::string& label, IconFn icon,
               double textShare = 0.42) {
  pillButton(cr, 0, 0, w, h, colour);
  TextStyle st;
  // The style must be filled in before the fitting below, which measures the label with it.
  st.size = h * textShare;
  st.outlineWidth = h * 0.1;
  st.outline = darker(colour, 0.7);
  // Longer words than the English move off the icon and shrink.
  double textX = fitBetween(cr, label, icon ? w * 0.58 : w / 2, icon ? w * 0.24 + h * 0.3 : h * 0.3,
                            w - h * 0.3, st);
  drawText(cr, label, textX, h * 0.47, 0, st);
  if (icon) icon(cr, w * 0.24, h * 0.47, h * 0.5);
}

void dialogBox(cairo_t* cr, int w, int h) {
  framedBox(cr, w, h, pal::orange);
  // A row of small dots along the inner edge, like icing on a cake.
  cairo_new_path(cr);
  // At width 540 this gives 12 dots in each row, from x 60 to 456.
  for (double x = 60; x < w - 50; x += 36) {
    pathEllipse(cr, x, 40, 5, 5);
    pathEllipse(cr, x, h - 40, 5, 5);
  }
  setColor(cr, withAlpha(pal::orange, 0.35));
  cairo_fill(cr);
  cairo_new_path(cr);
  shine(cr, 70, 30, 40, 8, 0, 0.35);
}

// The canvas size is ignored: position and scale are fixed, so they must be adjusted by hand if
// the picture's size changes.
void hintHand(cairo_t* cr, int, int) { pointingHand(cr, 14, 12, 0.82); }

// A white card for one favourite in the grid; the thumbnail covers all of it
// but a 5-unit margin, so the card shows as a border with a strip of tape.
void photoCard(cairo_t* cr, int w, int h) {
  cairo_new_path(cr);
  pathRoundRect(cr, 2, 2, w - 4, h - 4, 12);
  body(cr, pal::white, 3, 0, h);
  cairo_new_path(cr);
  pathRoundRect(cr, 6, 6, w - 12, h - 12, 8);
  setColor(cr, hex(0xf3eadb));
  cairo_fill(cr);
  cairo_save(cr);
  // Moving the origin onto the tape makes it turn about its own anchor rather than the canvas
  // corner. Before the turn it covers y 0 to 20.
  cairo_translate(cr, w / 2.0, 8);
  cairo_rotate(cr, -0.08);
  cairo_new_path(cr);
  cairo_rectangle(cr, -34, -8, 68, 20);
  setColor(cr, withAlpha(pal::yellow, 0.8));
  cairo_fill(cr);
  cairo_restore(cr);
}

// The viewer's frame: a thick rounded border around a clear window slightly
// smaller than the favourite shown at 0.69 (441.6 x 662.4), so no gap shows.
void viewerBox(cairo_t* cr, int w, int h) {
  // The favourite reaches 2.8 units under the frame at the left and right and 3.2 at the top and
  // bottom. On the 500 x 720 canvas the border is 32 wide on all sides.
  const double winW = 436, winH = 656;
  double x0 = (w - winW) / 2, y0 = (h - winH) / 2;
  softShadow(cr, w / 2.0, h / 2.0 + 10, w * 0.5, h * 0.5, 0.3);
  cairo_new_path(cr);
  pathRoundRect(cr, 6, 6, w - 12, h - 12, 40);
  pathRoundRect(cr, x0, y0, winW, winH, 14);
  // Both outlines are in one path, so even-odd fills only the ring between them.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  body(cr, pal::orange, 0, 0, h);
  stroke(cr, darker(pal::orange), 8);
  cairo_new_path(cr);
  // The shadow was painted across the window too, and half of the 8-wide stroke falls inside it.
  // Clearing makes the window transparent again; the operator must then go back to OVER, or the
  // stars would erase instead of paint.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  pathRoundRect(cr, x0, y0, winW, winH, 14);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // The low bit of i picks the side and the next one the row: i = 2 gives x 26, y h - 26.
  for (int i = 0; i < 4; ++i) {
    double x = (i % 2) ? w - 26.0 : 26.0, y = (i / 2) ? h - 26.0 : 26.0;
    cairo_new_path(cr);
    pathPolygon(cr, starPoints(x, y, 14, 6, 5));
    body(cr, pal::yellow, 3, y - 14, y + 14);
  }
}
}  // namespace

// Pictures with words go through textPicture, which hands the words to the drawing callback;
// wordless ones go straight to jobs.png.
void addUiJobs(Jobs& jobs) {
  const std::string ui = "images/ui/";
  // At most 105 wide: it is parked 105 beyond the right edge while hidden.
  circleButtonJob(
      jobs, ui + "public_btn_next.png", 104, pal::orange,
      [](cairo_t* cr, double x, double y, double s) { iconArrow(cr, x, y, s, 1); }, "decoration");
  circleButtonJob(
      jobs, ui + "public_btn_back.png", 100, pal::orange,
      [](cairo_t* cr, double x, double y, double s) { iconArrow(cr, x, y, s, -1); },
      "eat,favourites");
  circleButtonJob(jobs, ui + "public_btn_reset.png", 100, pal::sky, iconReset, "decoration");
  circleButtonJob(jobs, ui + "public_btn_album.png", 100, pal::green, iconPhoto, "eat");
  circleButtonJob(jobs, ui + "public_btn_email.png", 100, pal::blue, iconEnvelope, "eat");
  circleButtonJob(jobs, ui + "public_btn_home.png", 100, pal::purple, iconHome, "eat");
  circleButtonJob(
      jobs, ui + "public_btn_fav.png", 100, pal::pink,
      [](cairo_t* cr, double x, double y, double s) { iconHeart(cr, x, y, s); }, "eat");
  circleButtonJob(jobs, "images/fav/public_btn_edit.png", 100, pal::yellow, iconPencil,
                  "favourites");
  circleButtonJob(jobs, "images/fav/public_btn_done.png", 100, pal::green, iconCheck, "favourites");
  circleButtonJob(jobs, ui + "btn_X.png", 72, pal::red, iconCross, "favourites");
  circleButtonJob(
      jobs, ui + "pre_page.png", 96, pal::yellow,
      [](cairo_t* cr, double x, double y, double s) { iconArrow(cr, x, y, s, -1); },
      "chooseBread,chooseMeat");
  circleButtonJob(
      jobs, ui + "next_page.png", 96, pal::yellow,
      [](cairo_t* cr, double x, double y, double s) { iconArrow(cr, x, y, s, 1); },
      "chooseBread,chooseMeat");
  // A smaller text share than the default: 130 * 0.34 starts the label at 44.2 instead of 54.6.
  textPicture(jobs, ui + "public_eat_again.png", 320, 130, "eat",
              [](cairo_t* cr, int w, int h, const std::string& text) {
                labelPill(cr, w, h, pal::orange, text, nullptr, 0.34);
              });
  jobs.png(ui + "tips_hand.png", 120, 150, "chooseBread,cutBread,fryMeat", hintHand);
  jobs.png("images/fav/photo.png", 176, 264, "favourites", photoCard);
  jobs.png("images/fav/box.png", 500, 720, "favourites", viewerBox);
  jobs.png(ui + "dialog_bg.png", 540, 420, "dialog", dialogBox);
  textPicture(jobs, ui + "dialog_btn_yes.png", 170, 86, "dialog",
              [](cairo_t* cr, int w, int h, const std::string& text) {
                labelPill(cr, w, h, pal::green, text, iconCheck);
              });
  textPicture(jobs, ui + "dialog_btn_no.png", 170, 86, "dialog",
              [](cairo_t* cr, int w, int h, const std::string& text) {
                labelPill(cr, w, h, pal::red, text, iconCross);
              });
  // Without an icon the label centres at 85, within 25.8 to 144.2.
  textPicture(jobs, ui + "dialog_btn_ok.png", 170, 86, "dialog",
              [](cairo_t* cr, int w, int h, const std::string& text) {
                labelPill(cr, w, h, pal::orange, text, nullptr);
              });
}

}  // namespace content
