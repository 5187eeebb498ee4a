// The loading animation: 54 frames of 256 x 256 on one sheet (8 columns,
// 7 rows, 2048 x 1792), with "loading.plist" naming them "001.png" ...
// "054.png", each trimmed to its visible part (frame, offset, sourceSize). A sandwich is stacked
// layer by layer, then it bounces and winks. Frame 029 (never shown by the game) is drawn like its
// neighbours.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "Canvas.h"
#include "Draw.h"
#include "Icons.h"
#include "Jobs.h"
#include "Plist.h"
#include "Text.h"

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

void frame(cairo_t* cr, int f) {
  // Layers land every 6 frames; the last one at frame 36, then a bounce.
  int landed = std::min(6, (f + 5) / 6);
  double fall = (f % 6) / 6.0;
  double squash = 1.0;
  if (f > 36) squash = 1 + 0.06 * std::sin((f - 36) * 0.7) * std::exp(-(f - 36) * 0.08);
  cairo_save(cr);
  cairo_translate(cr, kFrame / 2.0, 140);
  cairo_scale(cr, 1 / squash, -squash);
  drawSandwich(cr, 0.54, f > 36 ? 6 : landed - 1);
  if (f <= 36) {
    // The newest layer falls in with a bounce.
    cairo_save(cr);
    cairo_translate(cr, 0, (1 - easeOutBounce(fall)) * 90);
    drawSandwichLayer(cr, 0.54, landed - 1);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  if (f > 40) {
    happyFace(cr, kFrame / 2.0, 120, 80);
    for (int i = 0; i < 3; ++i) {
      double a = f * 0.3 + i * 2.1;
      cairo_new_path(cr);
      pathPolygon(cr, starPoints(128 + std::cos(a) * 105, 110 + std::sin(a) * 60, 14, 5, 4));
      setColor(cr, pal::yellow);
      cairo_fill(cr);
    }
  }
  TextStyle st;
  st.size = 30;
  st.fill = pal::white;
  st.outline = darker(pal::orange, 0.6);
  st.outlineWidth = 6;
  std::string dots(size_t(f / 4 % 4), '.');
  cairo_save(cr);
  useFont(cr, st.size);
  double w = textWidth(cr, "Loading...");
  cairo_restore(cr);
  std::string text = "Loading" + dots;
  cairo_save(cr);
  useFont(cr, st.size);
  double tw = textWidth(cr, text);
  cairo_restore(cr);
  // Left-aligned so the word stays still while the dots grow.
  drawText(cr, text, kFrame / 2.0 - w / 2 + tw / 2, 226, 0, st);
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
