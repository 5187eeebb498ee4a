// The one way a picture with words is drawn: once per language, each with
// that language's words from the table (Strings.cpp), the English one where
// the game has always loaded it and the others under lang/<code>/.
#pragma once
#include <functional>
#include <string>

#include "Jobs.h"

namespace content {

// Draws the whole picture around `text`; the same canvas in every language.
using TextDraw = std::function<void(cairo_t* cr, int width, int height, const std::string& text)>;

// English shows on `sheets`, every other language on its own sheet
// ("lang-es", ...). A picture missing from the table fails its jobs.
void textPicture(Jobs& jobs, const std::string& picture, int w, int h, const std::string& sheets,
                 TextDraw draw);

}  // namespace content
