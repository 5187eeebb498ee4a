// The desktop window's frame loop: SDL events become touches, the back key
// and jerks through shell::EventMapper (as in the browser); here only F12
// (a screenshot), background/foreground (focus lost or minimised /
// restored) and a resized window, redrawn at once. Frames run at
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
