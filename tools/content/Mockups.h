// Screen mock-ups for the contact sheets: the generated pictures put
// together at the positions the screens use (640 x 960 layout, y up), so a
// reader sees whether sizes and places agree.
#pragma once
#include <cairo.h>

#include <string>

#include "Jobs.h"

namespace content {

// Draws the mock-up of a sheet's screen into a 640 x 960 area; false when
// the sheet has none.
bool drawMockup(cairo_t* cr, const Output& out, const std::string& sheet);

}  // namespace content
