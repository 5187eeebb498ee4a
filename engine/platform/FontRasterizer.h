// Text to pixels with SDL2_ttf: lines laid out in a box, aligned, in one
// colour on transparency.
//
// Layout: the text is split at '\n'; with a box width each line is wrapped
// at spaces (a word wider than the box is broken between characters).
// Lines are `size` pixels tall fonts spaced by the font's line skip. The
// image is the box, or the text's own extent where the box is 0; text that
// does not fit the box height is cut at its bottom edge.
// Fonts are opened once per file and size and kept until closeAll().
#pragma once
#include <string>

#include "engine/base/Math.h"

namespace engine {

class Image;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextStyle {
  float size = 24;                  // pixels (the font's point size at 72 dpi)
  int boxWidth = 0, boxHeight = 0;  // 0: fit the text
  TextHAlignment hAlign = TextHAlignment::LEFT;
  TextVAlignment vAlign = TextVAlignment::TOP;
  Color4B color = Color4B::WHITE;  // straight alpha
};

class FontRasterizer {
 public:
  // `fontPath` is a full path. False with a log line when the font cannot
  // be opened, the text cannot be rendered, or a text with letters comes
  // out without a single drawn pixel (a font file cut short opens, but its
  // glyphs are gone); empty text with no box gives an empty image and true.
  static bool render(const std::string& fontPath, const std::string& text, const TextStyle& style,
                     Image& out);
  static void closeAll();
};

}  // namespace engine
