// Pictures that teach or comfort: the empty favourites gallery's note (an
// empty plate waiting for a sandwich, and words pointing to play).
#include <string>

#include "Draw.h"
#include "Jobs.h"
#include "Text.h"
#include "TextPicture.h"

namespace content {

namespace {
void emptyGallery(cairo_t* cr, int w, int h, const std::string& note) {
  // The plate, empty, with a dashed sandwich where one will lie.
  double cx = w / 2.0, cy = h * 0.3;
  softShadow(cr, cx, cy + 46, 190, 34);
  cairo_new_path(cr);
  pathEllipse(cr, cx, cy, 200, 78);
  body(cr, pal::white, 8, cy - 78, cy + 78);
  cairo_new_path(cr);
  pathEllipse(cr, cx, cy, 150, 54);
  stroke(cr, pal::sky, 6);
  cairo_new_path(cr);
  pathRoundRect(cr, cx - 110, cy - 56, 220, 80, 36);
  double dash[] = {18, 14};
  cairo_set_dash(cr, dash, 2, 0);
  stroke(cr, withAlpha(pal::crust, 0.9), 7);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_new_path(cr);
  TextStyle title;
  title.size = 50;
  title.fill = pal::orange;
  title.outline = pal::ink;
  title.outlineWidth = 9;
  // The note's two sentences, one per line.
  const size_t split = note.find("! ") + 1;
  const std::string line1 = note.substr(0, split), line2 = note.substr(split + 1);
  title.size = fitTextSize(cr, line1, w - 30, 64, title);
  drawText(cr, line1, cx, h * 0.68, 0, title);
  TextStyle sub = title;
  sub.size = 36;
  sub.fill = pal::yellow;
  sub.outlineWidth = 7;
  sub.size = fitTextSize(cr, line2, w - 30, 46, sub);
  drawText(cr, line2, cx, h * 0.88, 0, sub);
}
}  // namespace

void addHintJobs(Jobs& jobs) {
  textPicture(jobs, "images/fav/fav_empty.png", 520, 360, "favourites", emptyGallery);
}

}  // namespace content
