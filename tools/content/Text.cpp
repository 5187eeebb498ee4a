/*
 * Draws centred, wrapped text with cairo in one fixed font, and finds sizes that make text fit.
 * Drawing and fitting share the same font setup and line breaking, so a size found by fitting
 * wraps the same way when drawn. Measuring depends on the font currently set on the context, so
 * useFont() has to come before textWidth() or wrap().
 */
#include "Text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace content {

const char* fontPath() { return PLATTERY_CONTENT_FONT; }

namespace {
// FreeType faces are not safe to share between threads, so each worker has its own.
struct ThreadFont {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  cairo_font_face_t* cairoFace = nullptr;
  ThreadFont() {
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, fontPath(), 0, &face)) {
      std::fprintf(stderr, "content: cannot open font %s\n", fontPath());
      std::exit(1);
    }
    cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  }
  ~ThreadFont() {
    // Released in reverse order of creation, as the cairo face refers to the FreeType face, which
    // belongs to the library.
    cairo_font_face_destroy(cairoFace);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
  }
};

std::vector<std::string> wrap(cairo_t* cr, const std::string& text, double maxWidth) {
  std::vector<std::string> lines;
  std::stringstream paragraphs(text);
  std::string para;
  while (std::getline(paragraphs, para, '\n')) {
    std::stringstream words(para);
    std::string word, line;
    while (words >> word) {
      std::string candidate = line.empty() ? word : line + " " + word;
      // Breaks before the word that would overflow. A single word wider than maxWidth stays whole
      // on its line, and a maxWidth of 0 or less turns wrapping off.
      if (maxWidth > 0 && !line.empty() && textWidth(cr, candidate) > maxWidth) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
    }
    // Also runs for an empty paragraph, so a blank line in the text keeps its height.
    lines.push_back(line);
  }
  return lines;
}
}  // namespace

void useFont(cairo_t* cr, double size) {
  // Opened on a thread's first call and reused until that thread ends.
  thread_local ThreadFont font;
  cairo_set_font_face(cr, font.cairoFace);
  cairo_set_font_size(cr, size);
  // Fixed options keep the output independent of the machine's font settings.
  cairo_font_options_t* opt = cairo_font_options_create();
  cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, opt);
  cairo_font_options_destroy(opt);
}

double textWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // The advance, unlike the ink width, counts side bearings and trailing spaces.
  return e.x_advance;
}

int drawText(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth,
             const TextStyle& st) {
  cairo_save(cr);
  useFont(cr, st.size);
  std::vector<std::string> lines = wrap(cr, text, maxWidth);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  double lineH = st.size * st.lineGap;
  double top = cy - lineH * double(lines.size()) / 2;
  // Clears any path left by the caller, which would otherwise be painted with the text.
  cairo_new_path(cr);
  for (size_t i = 0; i < lines.size(); ++i) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, lines[i].c_str(), &e);
    // Centre on the ink box of capitals: ascent minus descent halves.
    double baseline = top + lineH * double(i) + lineH / 2 + (fe.ascent - fe.descent) / 2 * 0.82;
    cairo_move_to(cr, cx - e.x_advance / 2, baseline);
    cairo_text_path(cr, lines[i].c_str());
  }
  // Stroked before the fill, which then covers the inner half of the outline and keeps the
  // letters' shapes clear.
  if (st.outlineWidth > 0) {
    stroke(cr, st.outline, st.outlineWidth);
  }
  if (st.gradient) {
    double y0 = top, y1 = top + lineH * double(lines.size());
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgb a = lighter(st.fill, 0.3), b = mix(st.fill, darker(st.fill, 1), 0.1);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  } else {
    setColor(cr, st.fill);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  return int(lines.size());
}

double fitTextSize(cairo_t* cr, const std::string& text, double maxWidth, double maxHeight,
                   const TextStyle& style) {
  double size = style.size;
  cairo_save(cr);
  // Shrinks one unit at a time, wrapping afresh because breaks move with the size. At 8 or below
  // it stops without measuring, so the returned size may still not fit.
  for (; size > 8; size -= 1) {
    useFont(cr, size);
    std::vector<std::string> lines = wrap(cr, text, maxWidth);
    double widest = 0;
    for (const auto& l : lines) widest = std::max(widest, textWidth(cr, l));
    if (widest <= maxWidth && size * style.lineGap * double(lines.size()) <= maxHeight) break;
  }
  cairo_restore(cr);
  return size;
}

// Keeps x if the text fits around it; otherwise it may reduce style.size and returns the middle of
// the span. With limits 0 and 100, x = 80 and a half width of 30, the right edge would be 110, so
// the result is 50.
double fitBetween(cairo_t* cr, const std::string& text, double x, double left, double right,
                  TextStyle& style) {
  cairo_save(cr);
  useFont(cr, style.size);
  const double half = (textWidth(cr, text) + style.outlineWidth) / 2;
  cairo_restore(cr);
  if (x - half >= left && x + half <= right) return x;
  style.size = fitTextSize(cr, text, right - left - style.outlineWidth, style.size * 2, style);
  return (left + right) / 2;
}

}  // namespace content
