// The desktop window's frame loop: SDL events become touches (mouse),
// the back key (Escape, Backspace), jerks (Space) and background/foreground
// (focus lost or minimised / restored); frames run at the director's
// animation interval until the director ends or the window closes.
#pragma once
#include <functional>

namespace engine {

class Application;
class GLView;

struct WindowLoopHooks {
  std::function<void()> onScreenshotKey;  // F12
};

void runWindowLoop(GLView* view, Application* app, const WindowLoopHooks& hooks);

// The offscreen driver must be chosen before SDL starts.
void useOffscreenVideo();

}  // namespace engine
