// The desktop window's frame loop: SDL events become touches (the mouse on
// the picture; the backdrop beside it takes none), the back key (Escape,
// Backspace), jerks (Space) and background/foreground (focus lost or
// minimised / restored); a resized window is redrawn at once. Frames run at
// the director's animation interval until the director ends or the window
// closes.
#pragma once
#include <functional>

namespace engine {
class Application;
}
namespace shell {
class SdlView;
}

namespace desktop {

struct WindowLoopHooks {
  std::function<void()> onScreenshotKey;  // F12
};

void runWindowLoop(shell::SdlView* view, engine::Application* app, const WindowLoopHooks& hooks);

}  // namespace desktop
