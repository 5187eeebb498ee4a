// Shared set-up of the benchmarks: one headless GL view, test pictures.
#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/platform/Image.h"
#include "libpng_defaults.h"

namespace bench {

// Frame of the shared offscreen view (the phone layout at 640 x 960).
constexpr int kFrameW = 640, kFrameH = 960;

bool openView();         // once, before any benchmark runs
void finishGpu();        // waits until every GL command issued so far is done
void makeViewCurrent();  // after another GL context (SDL's renderer) was used

// A w x h picture in the style of the game's art: a soft gradient disc with
// a thick dark outline on transparency, tinted by `hue` (0..359).
engine::Image cartoonSprite(int w, int h, int hue);
// A full opaque scene of flat shapes, outlines and gentle gradients.
engine::Image cartoonScene(int w, int h);
std::string tempPath(const std::string& name);

}  // namespace bench
