// Contact sheets: one PNG per screen in docs/, showing that screen's
// pictures together on a checkerboard (so transparency shows), each labelled
// with its file name and size.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "Canvas.h"
#include "Jobs.h"
#include "Mockups.h"
#include "Text.h"

namespace content {

namespace {
constexpr int kCell = 210, kThumb = 178, kColumns = 6, kHeader = 80;

// Keys are the sheet ids used in the jobs' sheets field; an id without an entry here is headed by
// the id itself.
const std::map<std::string, std::string> kTitles = {
    {"loading", "Loading"},
    {"home", "Home"},
    {"chooseBread", "Choose bread"},
    {"cutBread", "Cut bread"},
    {"chooseMeat", "Choose meat"},
    {"fryMeat", "Fry meat"},
    {"frying", "Frying frames (raw piece, frames 0-3)"},
    {"decoration", "Decoration"},
    {"cheese", "Cheese (units and icons)"},
    {"meat", "Meat (units and icons)"},
    {"meatFree", "Meat-free kitchen (plate, raw piece, frames 0-3, unit, icon)"},
    {"vegetable", "Vegetables (units and icons)"},
    {"drinks", "Cups and drinks"},
    {"eat", "Eat"},
    {"favourites", "Favourites"},
    {"dialog", "Dialogs"},
    {"titles", "Screen titles"},
    {"backgrounds", "Backgrounds"},
    {"particles", "Particles"},
    {"guest", "The guest at the table (poses)"},
    {"lang-es", "Words in Spanish (es)"},
    {"lang-fr", "Words in French (fr)"},
    {"lang-de", "Words in German (de)"},
    {"lang-pt", "Words in Portuguese (pt)"},
    {"lang-it", "Words in Italian (it)"},
};

// Squares of 12 rarely fill the box exactly: at 178 wide, 15 columns reach 180, so the clip cuts
// the surplus and the restore lifts it again.
void checker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int j = 0; j * 12 < h; ++j)
    for (int i = 0; i * 12 < w; ++i) {
      cairo_rectangle(cr, x + i * 12, y + j * 12, 12, 12);
      double v = ((i + j) % 2) ? 0.93 : 0.85;
      cairo_set_source_rgb(cr, v, v, v);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

bool makeSheet(const Output& out, const std::string& sheet, const std::vector<std::string>& files) {
  // Rounds up, so 7 files take (7 + 5) / 6 = 2 rows.
  int rows = int((files.size() + kColumns - 1) / kColumns);
  // A sheet with a mock-up shows it first, at full layout size.
  Canvas probe(1, 1);
  // The canvas height must be known before the canvas exists, so the mock-up is first drawn into a
  // throwaway pixel, only for its yes or no. The 20 is the gap below the 960-high layout.
  int mock = drawMockup(probe.cr(), Output{"/nonexistent/", ""}, sheet) ? 960 + 20 : 0;
  Canvas c(kColumns * kCell, kHeader + mock + rows * kCell);
  cairo_t* cr = c.cr();
  setColor(cr, pal::cream);
  cairo_paint(cr);
  TextStyle head;
  head.size = 40;
  head.fill = pal::orange;
  head.outlineWidth = 6;
  auto t = kTitles.find(sheet);
  drawText(cr, t != kTitles.end() ? t->second : sheet, c.width() / 2.0, kHeader / 2.0, 0, head);
  if (mock) {
    cairo_save(cr);
    cairo_translate(cr, (c.width() - 640) / 2.0, kHeader);
    drawMockup(cr, out, sheet);
    cairo_restore(cr);
  }
  for (size_t i = 0; i < files.size(); ++i) {
    // The row comes from an integer division made before the cast: file 7 lands in column 1, row
    // 1.
    double x = double(i % kColumns) * kCell, y = kHeader + mock + double(i / kColumns) * kCell;
    double tx = x + (kCell - kThumb) / 2.0, ty = y + 6;
    checker(cr, tx, ty, kThumb, kThumb - 20);
    cairo_surface_t* pic = loadPicture(out.root + files[i]);
    // Both stay 0 when the picture cannot be loaded; its cell then shows a bare checkerboard
    // labelled 0 x 0, and the sheet is still made.
    int w = 0, h = 0;
    if (pic) {
      w = cairo_image_surface_get_width(pic);
      h = cairo_image_surface_get_height(pic);
      // The tighter side decides: 640 x 960 gives min(0.278, 0.165), so it is drawn about 105 x
      // 158. Small pictures are enlarged the same way.
      double k = std::fmin(double(kThumb) / w, double(kThumb - 20) / h);
      cairo_save(cr);
      cairo_translate(cr, tx + (kThumb - w * k) / 2, ty + (kThumb - 20 - h * k) / 2);
      cairo_scale(cr, k, k);
      cairo_set_source_surface(cr, pic, 0, 0);
      // The filter belongs to the current source pattern, so it has to be set after the surface
      // becomes the source.
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
      cairo_surface_destroy(pic);
    }
    std::string name = files[i].substr(files[i].find_last_of('/') + 1);
    std::string parent = files[i].substr(0, files[i].find_last_of('/'));
    // Keeps only the last folder: images/ui/text_1.png is shown as ui/text_1.png.
    parent = parent.substr(parent.find_last_of('/') + 1);
    char size[32];
    std::snprintf(size, sizeof size, "%d x %d", w, h);
    TextStyle label;
    label.size = 14;
    label.fill = pal::ink;
    label.outlineWidth = 0;
    label.gradient = false;
    std::string shown = (parent == "images" || parent.size() > 26) ? name : parent + "/" + name;
    label.size = fitTextSize(cr, shown, kCell - 8, 18, label);
    drawText(cr, shown, x + kCell / 2.0, y + kThumb - 2, 0, label);
    label.size = 12;
    label.fill = darker(pal::grey, 0.5);
    drawText(cr, size, x + kCell / 2.0, y + kThumb + 16, 0, label);
  }
  std::error_code ec;
  std::string path = out.docs + "content-" + sheet + ".png";
  // An error here is not examined; the result rests on savePng alone.
  std::filesystem::create_directories(out.docs, ec);
  return c.savePng(path);
}
}  // namespace

// Turns each job's comma-separated sheet list round into a file list per sheet, in the order of
// `made`; a job may appear on several sheets, and one with an empty list on none. The returned
// jobs read the finished pictures from disk, so they must run after the jobs in `made`.
std::vector<Job> contactSheetJobs(const std::vector<Job>& made) {
  std::map<std::string, std::vector<std::string>> bySheet;
  for (const Job& j : made) {
    std::stringstream s(j.sheets);
    std::string sheet;
    while (std::getline(s, sheet, ','))
      if (!sheet.empty()) bySheet[sheet].push_back(j.name);
  }
  std::vector<Job> jobs;
  for (auto& [sheet, files] : bySheet) {
    // Named copies for the lambda to capture by value: the job runs after bySheet is gone, and
    // C++17 does not let a lambda capture structured bindings.
    std::string name = sheet;
    std::vector<std::string> list = files;
    jobs.push_back({"docs/content-" + sheet + ".png", "",
                    [name, list](const Output& out) { return makeSheet(out, name, list); }});
  }
  return jobs;
}

}  // namespace content
