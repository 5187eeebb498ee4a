// The meat table's pieces of the fry screen (nine meats, then the nine
// meat-free ones), drawn from raw (cook 0) to browned (cook 1), centred on
// the origin and filling a w x h box.
#pragma once
#include <cairo.h>

namespace content {

struct MeatInfo {
  const char* name;    // choose_meat / meatPath stem
  const char* folder;  // search-path folder of the frying frames ("" = fryMeat itself)
  int width, height;   // meat_size: the frames' exact size
};

constexpr int kMeatRows = 18, kMeatFreeFirst = 9;
extern const MeatInfo kMeats[kMeatRows];

// kind follows the meat table's rows: 0-8 the meats, 9-17 the meat-free.
void drawMeat(cairo_t* cr, int kind, double w, double h, double cook);
// kind 0-8: the meat-free pieces, rows 9-17 (MeatFree.cpp).
void drawMeatFree(cairo_t* cr, int kind, double w, double h, double cook);

}  // namespace content
