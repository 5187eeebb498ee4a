// Building blocks of the meat drawings (Meat.cpp): colours that brown with
// cooking, outlines scaled from unit points, the visible side of a thick
// piece, grill marks and bones. Pixel coordinates, y down, centred on the
// piece; w x h is the box the piece fills.
#pragma once
#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "Draw.h"

namespace content {

// A colour going from raw (cook 0) to browned (cook 1).
struct Tint {
  Rgb raw, done;
};
Rgb cooked(const Tint& t, double cook);

// Unit points (-1..1 across the box) scaled to w x h and moved by (dx, dy).
std::vector<Pt> shape(std::initializer_list<Pt> unit, double w, double h, double dx, double dy);
// The points scaled by k about the centre of the box, then moved by (dx, dy).
std::vector<Pt> shrink(std::vector<Pt> pts, double k, double dx, double dy);

// A face: filled (top-lit), `inside` drawn clipped to it, outlined on top.
void meatBody(cairo_t* cr, const std::vector<Pt>& pts, Rgb c, double lw, double h,
              const std::function<void()>& inside);
// The side of a piece `depth` thick under the face `pts`, outlined; draw it
// before the face. `inside` (may be empty) is drawn clipped to the side.
void slab(cairo_t* cr, const std::vector<Pt>& pts, double depth, Rgb side, double lw,
          const std::function<void()>& inside = {});

// Flecks scattered over the box (to be drawn inside a clip).
void grain(cairo_t* cr, Rng& rng, double w, double h, Rgb c, int count);
// Dark bars from the pan's ridges, fading in from cook `from`; `cross` adds
// the second direction. Draw inside a clip.
void grillMarks(cairo_t* cr, double w, double h, double cook, double from, bool cross);
// A bone `thick` wide from its free end (x0, y0) to (x1, y1); the free end
// is a double knob (a drumstick) or a single round knuckle (a rib).
void bone(cairo_t* cr, double x0, double y0, double x1, double y1, double thick, Rgb c, double lw,
          bool knobs = true);
// Fills and outlines the union of the sub-paths `build` makes (one outline
// round the whole, none where they overlap).
void unionBody(cairo_t* cr, const std::function<void()>& build, Rgb c, double lw, double y0,
               double y1);

}  // namespace content
