// Text in the game's one display font, drawn as a bubbly title: a thick
// outline under a filled, top-lit face.
#pragma once
#include <cairo.h>

#include <string>

#include "Draw.h"

namespace content {

// The font file the text pictures use (and the game ships).
const char* fontPath();

struct TextStyle {
  double size = 48;
  Rgb fill = pal::white;
  Rgb outline = pal::ink;
  double outlineWidth = 8;  // 0 = no outline
  double lineGap = 1.12;    // line height as a share of the size
  bool gradient = true;
};

// Sets the display font (a per-thread FreeType face) on the context.
void useFont(cairo_t* cr, double size);
// Width of one line in the current font.
double textWidth(cairo_t* cr, const std::string& text);
// Draws text centred on (cx, cy), wrapped to maxWidth (0 = no wrapping);
// explicit '\n' breaks lines. Returns the number of lines.
int drawText(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth,
             const TextStyle& style);
// Largest size (at most style.size) that makes the text fit the box.
double fitTextSize(cairo_t* cr, const std::string& text, double maxWidth, double maxHeight,
                   const TextStyle& style);
// A one-line label meant to be centred on x, kept between left and right
// (beside an icon): where it would cross either, it is centred between them
// and shrunk to their room. Returns the centre to draw at; sets style.size.
double fitBetween(cairo_t* cr, const std::string& text, double x, double left, double right,
                  TextStyle& style);

}  // namespace content
