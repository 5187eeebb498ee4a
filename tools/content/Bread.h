// The nine breads: their looks, and the loaf drawings shared by the choose,
// cut and decoration screens. Loaves are drawn in layout coordinates (y up,
// see layoutFrame); a sub roll is split along the horizontal line y = cut.
#pragma once
#include <string>

#include "Draw.h"

namespace content {

enum class Topping { None, Flour, Seeds, Grains, Scores, Oats, HerbCheese, Parmesan, Dark };

// Each bread's own outline and the marks baking leaves on it.
enum class Form { Roll, Baguette, Bun, Tin, Ciabatta, Crescent, Pretzel, Boule, Brick };

struct BreadLook {
  const char* prefix;  // folder name of the cut screen (bread_prefix)
  const char* choose;  // picture of the choose screen (choose_bread)
  Rgb crust, crumb;
  Topping topping;
  Form form = Form::Roll;
  double length = 460, top = 105, bottom = 95;  // half-heights above/below the cut
};

extern const BreadLook kBreads[9];
constexpr int kCinnamon = 4;

// A sub roll centred on (cx, cut): whole, or the part above / below the cut.
enum class LoafPart { Whole, Top, Bottom };
void drawRoll(cairo_t* cr, const BreadLook& b, double cx, double cut, LoafPart part,
              double scale = 1.0);

// The cinnamon swirl loaf seen from the side with its left end face showing;
// x0..x1 is the part of it to draw (for the pieces between cuts); shift moves
// the piece; face draws its left cut face.
void drawSwirlLoaf(cairo_t* cr, double x0, double x1, double shift, bool face, double tilt = 0);
// A cinnamon swirl slice lying flat (the decoration screen's halves).
void drawSwirlSlice(cairo_t* cr, double cx, double cy, double w, double h, bool upper);

}  // namespace content
