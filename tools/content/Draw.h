// Drawing vocabulary of the house style: flat colours with a gentle top-lit
// gradient, thick soft outlines in a darker shade of the fill, round joins.
// All functions draw with cairo in pixel coordinates (y down).
#pragma once
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "Rng.h"

namespace content {

struct Rgb {
  double r = 0, g = 0, b = 0, a = 1;
};

Rgb hex(uint32_t rgb, double alpha = 1.0);
Rgb mix(Rgb a, Rgb b, double t);
Rgb darker(Rgb c, double f = 0.55);   // towards a warm dark brown
Rgb lighter(Rgb c, double f = 0.35);  // towards white
Rgb withAlpha(Rgb c, double a);

// The palette shared by every screen.
namespace pal {
extern const Rgb ink, cream, white, orange, yellow, red, green, leaf, sky, blue, pink, purple,
    brown, crust, crumb, grey, wood, darkWood;
}

struct Pt {
  double x, y;
};

void setColor(cairo_t* cr, Rgb c);

// Path builders (they only make the current path).
void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Smooth closed curve through the points (Catmull-Rom turned into Beziers).
void pathSmooth(cairo_t* cr, const std::vector<Pt>& pts, bool closed = true);
// A wobbly round blob, for food shapes.
std::vector<Pt> blobPoints(double cx, double cy, double rx, double ry, double wobble, int n,
                           Rng& rng, double phase = 0);
std::vector<Pt> starPoints(double cx, double cy, double outer, double inner, int spikes,
                           double rotation = -1.5707963);
void pathPolygon(cairo_t* cr, const std::vector<Pt>& pts);

// Painting the current path. `body` fills with a top-lit gradient between
// y0 and y1 and strokes an outline of width lw (0 = none). The path is kept.
void body(cairo_t* cr, Rgb fill, double lw, double y0, double y1);
void bodyFlat(cairo_t* cr, Rgb fill, double lw);
void bodyOutline(cairo_t* cr, Rgb fill, Rgb outline, double lw);
void stroke(cairo_t* cr, Rgb c, double lw);

// Decorations.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double angle,
           double alpha = 0.45);
void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.22);
// A w x h box with a soft shadow, a thick rim of the given colour and a cream inside:
// the frame of dialogs and panels.
void framedBox(cairo_t* cr, int w, int h, Rgb rim);
void dots(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, int count, double r0,
          double r1, Rgb c);

// Clip to the current path for the duration of a scope.
struct ClipScope {
  ClipScope(cairo_t* cr, bool keepPath = false);
  ~ClipScope();
  cairo_t* cr;
};

}  // namespace content

namespace content {
// Maps the game's layout coordinates (y up) onto a canvas of w x h pixels
// whose centre sits at the layout point (cx, cy): pictures placed at (cx, cy)
// with anchor (0.5, 0.5) then show exactly what was drawn at those points.
void layoutFrame(cairo_t* cr, int w, int h, double cx, double cy, double scale = 1.0);
}  // namespace content
