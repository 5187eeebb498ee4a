// The nine meats of the fry screen, drawn from raw (cook 0) to browned
// (cook 1), centred on the origin and filling a w x h box.
#pragma once
#include <cairo.h>

namespace content {

struct MeatInfo {
  const char* name;    // choose_meat / meatPath stem
  const char* folder;  // search-path folder of the frying frames
  int width, height;   // meat_size: the frames' exact size
};

extern const MeatInfo kMeats[9];

// kind 0-8 follows the meat table; extra kinds 9+ are the decoration's own
// meats (ham, salami, ...), see ArtDecor.
void drawMeat(cairo_t* cr, int kind, double w, double h, double cook);

}  // namespace content
