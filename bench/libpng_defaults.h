// The reference for every PNG the game writes: libpng as most code calls
// it, at its default compression level and row filters. Also used by the
// performance report (tools/perf-report).
#pragma once
#include <string>

#include "engine/platform/Image.h"

namespace bench {

// RGBA8 pixels of `image`, rows top to bottom; `alpha` false drops alpha.
bool saveWithLibpngDefaults(const engine::Image& image, const std::string& path, bool alpha);
// The same through libpng at a zlib level with no row filter (the game's
// writer before libdeflate: level 3).
bool saveWithZlibLevel(const engine::Image& image, const std::string& path, bool alpha, int level);

}  // namespace bench
