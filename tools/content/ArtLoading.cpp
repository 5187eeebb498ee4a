// The loading animation: 54 frames of 256 x 256 on one sheet (8 columns,
// 7 rows, 2048 x 1792), with "loading.plist" naming them "001.png" ...
// "054.png", each trimmed to its visible part (frame, offset, sourceSize). In a little kitchen
// (a tiled wall, a window, a shelf of jars, a wooden counter) a sandwich is stacked layer by
// layer on the counter, then it bounces and winks. No words: the pictures say it all, in every
// language. Frame 029 (never shown by the game) is drawn like its neighbours.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "Canvas.h"
#include "Draw.h"
#include "Icons.h"
#include "Jobs.h"
#include "Plist.h"

namespace content {

void drawSandwich(cairo_t* cr, double k, int layers);  // ArtHome.cpp
void drawSandwichLayer(cairo_t* cr, double k, int layer);

namespace {
constexpr int kFrame = 256, kCols = 8, kRows = 7, kFrames = 54;

double easeOutBounce(double t) {
  auto arc = [](double u, double top) { return 7.5625 * u * u + top; };
  if (t < 1 / 2.75) return arc(t, 0);
  if (t < 2 / 2.75) return arc(t - 1.5 / 2.75, 0.75);
  if (t < 2.5 / 2.75) return arc(t - 2.25 / 2.75, 0.9375);
  return arc(t - 2.625 / 2.75, 0.984375);
}

constexpr double kCounter = 184;  // the counter's front edge, y down in the frame
constexpr double kInset = 5, kCorner = 40;
constexpr double kSandwich = 0.47;  // small enough to leave the kitchen in view

void vertical(cairo_t* cr, double y0, double y1, Rgb a, Rgb b) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
  cairo_rectangle(cr, 0, y0, kFrame, y1 - y0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void tiledWall(cairo_t* cr) {
  vertical(cr, 0, kCounter, hex(0xfff4dc), hex(0xffe6bf));
  for (int j = 0; j * 32 < kCounter; ++j)
    for (int i = 0; i < 9; ++i)
      if ((i + j) % 2) cairo_rectangle(cr, i * 32, j * 32, 32, 32);
  setColor(cr, withAlpha(hex(0xffd79a), 0.55));
  cairo_fill(cr);
  for (int i = 0; i <= 8; ++i) cairo_rectangle(cr, i * 32 - 1, 0, 2, kCounter);
  for (int j = 0; j * 32 < kCounter; ++j) cairo_rectangle(cr, 0, j * 32 - 1, kFrame, 2);
  setColor(cr, withAlpha(pal::white, 0.7));
  cairo_fill(cr);
}

void smallWindow(cairo_t* cr, double x, double y, double w, double h) {
  cairo_new_path(cr);
  pathRoundRect(cr, x - 6, y - 6, w + 12, h + 12, 8);
  body(cr, pal::white, 3, y - 6, y + h + 6);
  {
    cairo_new_path(cr);
    pathRoundRect(cr, x, y, w, h, 4);
    ClipScope clip(cr);
    vertical(cr, y, y + h, hex(0x7fd0ff), hex(0xd9f3ff));
    cairo_new_path(cr);
    pathEllipse(cr, x + w * 0.3, y + h * 0.35, 11, 6);
    pathEllipse(cr, x + w * 0.42, y + h * 0.3, 9, 7);
    setColor(cr, pal::white);
    cairo_fill(cr);
    cairo_new_path(cr);
    pathEllipse(cr, x + w * 0.5, y + h * 1.15, w * 0.8, h * 0.45);
    setColor(cr, hex(0x9ee06a));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, x + w / 2, y);
  cairo_line_to(cr, x + w / 2, y + h);
  cairo_move_to(cr, x, y + h * 0.45);
  cairo_line_to(cr, x + w, y + h * 0.45);
  stroke(cr, pal::white, 4);
  cairo_new_path(cr);
  pathRoundRect(cr, x - 12, y + h + 4, w + 24, 8, 3);
  body(cr, pal::wood, 2, y + h + 4, y + h + 12);
}

void jarShelf(cairo_t* cr, double x, double y, double w) {
  const Rgb fills[] = {pal::white, hex(0xf2a93b), pal::red};
  const Rgb lids[] = {pal::red, pal::green, pal::sky};
  for (int i = 0; i < 3; ++i) {
    double jx = x + 6 + i * (w - 12) / 3, jw = (w - 12) / 3 - 6, jh = 30 - (i % 2) * 7;
    cairo_new_path(cr);
    pathRoundRect(cr, jx, y - jh, jw, jh, 5);
    bodyOutline(cr, withAlpha(pal::white, 0.85), hex(0xb9a58c), 2);
    cairo_new_path(cr);
    pathRoundRect(cr, jx + 3, y - jh * 0.62, jw - 6, jh * 0.62 - 3, 3);
    setColor(cr, fills[i]);
    cairo_fill(cr);
    cairo_new_path(cr);
    pathRoundRect(cr, jx - 1.5, y - jh - 6, jw + 3, 8, 3);
    body(cr, lids[i], 2, y - jh - 6, y - jh + 2);
  }
  cairo_new_path(cr);
  pathRoundRect(cr, x, y, w, 8, 3);
  body(cr, pal::wood, 2, y, y + 8);
}

void counter(cairo_t* cr) {
  vertical(cr, kCounter - 10, kFrame, lighter(pal::wood, 0.1), darker(pal::wood, 0.2));
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, kCounter - 12, kFrame, 8);
  setColor(cr, lighter(pal::wood, 0.25));
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    double y = kCounter + 12 + i * 17;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y);
    cairo_curve_to(cr, 85, y - 4, 170, y + 5, kFrame, y);
    stroke(cr, withAlpha(darker(pal::wood, 0.3), 0.5), 2);
  }
}

// The kitchen the sandwich is made in, a rounded picture on the screen's
// orange: the same in every frame.
void kitchen(cairo_t* cr) {
  cairo_new_path(cr);
  pathRoundRect(cr, kInset, kInset, kFrame - 2 * kInset, kFrame - 2 * kInset, kCorner);
  {
    ClipScope clip(cr);
    tiledWall(cr);
    smallWindow(cr, 30, 26, 70, 60);
    jarShelf(cr, 150, 70, 80);
    counter(cr);
    softShadow(cr, kFrame / 2.0, kCounter + 4, 100, 11, 0.3);
  }
  cairo_new_path(cr);
  pathRoundRect(cr, kInset, kInset, kFrame - 2 * kInset, kFrame - 2 * kInset, kCorner);
  stroke(cr, darker(pal::orange, 0.45), 9);
  stroke(cr, pal::white, 4);
  cairo_new_path(cr);
}

void frame(cairo_t* cr, int f) {
  kitchen(cr);
  // Layers land every 6 frames; the last one at frame 36, then a bounce.
  int landed = std::min(6, (f + 5) / 6);
  double fall = (f % 6) / 6.0;
  double squash = 1.0;
  if (f > 36) squash = 1 + 0.06 * std::sin((f - 36) * 0.7) * std::exp(-(f - 36) * 0.08);
  cairo_save(cr);
  cairo_translate(cr, kFrame / 2.0, kCounter - 38);  // the bottom roll rests on the counter
  cairo_scale(cr, 1 / squash, -squash);
  drawSandwich(cr, kSandwich, f > 36 ? 6 : landed - 1);
  if (f <= 36) {
    // The newest layer falls in with a bounce.
    cairo_save(cr);
    cairo_translate(cr, 0, (1 - easeOutBounce(fall)) * 90);
    drawSandwichLayer(cr, kSandwich, landed - 1);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  if (f > 40) {
    happyFace(cr, kFrame / 2.0, kCounter - 55, 70);
    for (int i = 0; i < 3; ++i) {
      double a = f * 0.3 + i * 2.1;
      cairo_new_path(cr);
      pathPolygon(cr, starPoints(128 + std::cos(a) * 100, 100 + std::sin(a) * 50, 14, 5, 4));
      body(cr, pal::yellow, 2.5, 86, 114);
    }
  }
}

struct Box {
  int x0, y0, x1, y1;  // x1, y1 exclusive
};

// The pixels of the cell at (x, y) with any alpha, grown by one pixel within
// the cell so that filtering at the edge reads what it read before; the
// whole cell when it is empty (a frame the sheet always has).
Box visibleBox(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  Box b{kFrame, kFrame, -1, -1};
  for (int j = 0; j < kFrame; ++j) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y + j) * stride) + x;
    for (int i = 0; i < kFrame; ++i) {
      if ((row[i] >> 24) == 0) continue;
      b = {std::min(b.x0, i), std::min(b.y0, j), std::max(b.x1, i), std::max(b.y1, j)};
    }
  }
  if (b.x1 < 0) return {0, 0, kFrame, kFrame};
  return {std::max(0, b.x0 - 1), std::max(0, b.y0 - 1), std::min(kFrame, b.x1 + 2),
          std::min(kFrame, b.y1 + 2)};
}

// A frame trimmed to its visible box: where the box lies in the sheet, and
// the offset of its centre from the cell's (y up), as sheets record it.
PlistDict trimmedFrame(const Box& b, int x, int y) {
  int w = b.x1 - b.x0, h = b.y1 - b.y0;
  char rect[64], offset[48], size[32];
  std::snprintf(rect, sizeof rect, "{{%d,%d},{%d,%d}}", x + b.x0, y + b.y0, w, h);
  std::snprintf(offset, sizeof offset, "{%g,%g}", b.x0 + w / 2.0 - kFrame / 2.0,
                kFrame / 2.0 - (b.y0 + h / 2.0));
  std::snprintf(size, sizeof size, "{%d,%d}", kFrame, kFrame);
  return PlistDict()
      .str("frame", rect)
      .str("offset", offset)
      .boolean("rotated", false)
      .str("sourceSize", size);
}

bool sheet(const Output& out) {
  Canvas c(kCols * kFrame, kRows * kFrame);
  PlistDict frames;
  for (int i = 0; i < kFrames; ++i) {
    int x = (i % kCols) * kFrame, y = (i / kCols) * kFrame;
    cairo_save(c.cr());
    cairo_rectangle(c.cr(), x, y, kFrame, kFrame);
    cairo_clip(c.cr());
    cairo_translate(c.cr(), x, y);
    frame(c.cr(), i + 1);
    cairo_restore(c.cr());
    char name[16];
    std::snprintf(name, sizeof name, "%03d.png", i + 1);
    frames.dict(name, trimmedFrame(visibleBox(c.surface(), x, y), x, y));
  }
  char total[32];
  std::snprintf(total, sizeof total, "{%d,%d}", c.width(), c.height());
  PlistDict root;
  root.dict("frames", frames);
  root.dict("metadata", PlistDict().str("textureFileName", "loading.png").str("size", total));
  return c.savePng(out.file("images/loading/loading.png")) &&
         writeText(out.file("images/loading/loading.plist"), plistDocument(root));
}
}  // namespace

void addLoadingJobs(Jobs& jobs) {
  jobs.add({"images/loading/loading.png", "loading", sheet});  // writes loading.plist too
}

}  // namespace content
