// Reusable pieces of the interface art: round buttons, pill buttons, the
// pointing hand and small white icons. Icons are drawn centred on (cx, cy)
// within a square of side s.
#pragma once
#include <string>

#include "Draw.h"

namespace content {

void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb colour);
void pillButton(cairo_t* cr, double x, double y, double w, double h, Rgb colour);
// Banner ribbon behind titles.
void ribbon(cairo_t* cr, double x, double y, double w, double h, Rgb colour);

void iconArrow(cairo_t* cr, double cx, double cy, double s, int direction);  // +1 right
void iconHome(cairo_t* cr, double cx, double cy, double s);
void iconHeart(cairo_t* cr, double cx, double cy, double s, Rgb fill = pal::white);
void iconEnvelope(cairo_t* cr, double cx, double cy, double s);
void iconPhoto(cairo_t* cr, double cx, double cy, double s);
void iconPencil(cairo_t* cr, double cx, double cy, double s);
void iconCheck(cairo_t* cr, double cx, double cy, double s);
void iconCross(cairo_t* cr, double cx, double cy, double s);
void iconReset(cairo_t* cr, double cx, double cy, double s);
void iconPlay(cairo_t* cr, double cx, double cy, double s);
void iconDots(cairo_t* cr, double cx, double cy, double s);
void iconZoom(cairo_t* cr, double cx, double cy, double s);

// Pointing hand, fingertip at (x, y), hand below and to the right of it.
void pointingHand(cairo_t* cr, double x, double y, double scale);

// Cartoon face (eyes and smile) for friendly food.
void happyFace(cairo_t* cr, double cx, double cy, double s);

}  // namespace content
