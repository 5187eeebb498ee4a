// The pointing hand's hint, as the choose and cut screens play it.
#pragma once
#include <functional>

#include "engine/base/Math.h"

namespace engine {
class ActionInterval;
}

// Fade in over 0.25 s, grow to 1.2 and back twice (1.1 s each way), fade out
// over 0.2 s, then `done`.
engine::ActionInterval* handTipBreath(const std::function<void()>& done);

// Fade in over 0.25 s, twice move by `stroke` and back (0.6 s each way), fade
// out over 0.2 s, then `done`: the hand shows a sawing motion.
engine::ActionInterval* handTipStroke(const engine::Vec2& stroke,
                                      const std::function<void()>& done);
