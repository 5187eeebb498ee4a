// PNG bytes from RGBA rows, for saving pictures fast: rows unfiltered and
// compressed in one piece by libdeflate at level 1. On flat cartoon art
// this is faster than zlib at level 3 and the files are about 13 % smaller.
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

enum class PngRows {
  Rgb,               // alpha dropped (colour type 2)
  Rgba,              // as they are (colour type 6)
  RgbaStraightened,  // premultiplied pixels saved with straight colours
};

// `rgba` holds `height` rows of `width` pixels, 4 bytes each, top row first.
// False when the picture is too large to encode.
bool encodePng(const uint8_t* rgba, int width, int height, PngRows rows, std::vector<uint8_t>& out);

}  // namespace engine
