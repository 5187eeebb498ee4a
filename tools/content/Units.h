// The decoration units: 20 cheeses, 19 meats and 20 vegetables, each drawn
// centred on the origin within a w x h box. The decoration item scales its
// picture to fill its 480 x 452 frame, so only the proportions matter there;
// the icons draw the same food small.
#pragma once
#include <cairo.h>

namespace content {

enum class Unit { Cheese, Meat, Vegetable };

void drawUnit(cairo_t* cr, Unit kind, int index, double w, double h);

}  // namespace content
