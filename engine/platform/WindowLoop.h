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
class GLView;

struct WindowLoopHooks {
  std::function<void()> onScreenshotKey;  // F12
};

void runWindowLoop(GLView* view, Application* app, const WindowLoopHooks& hooks);

// The offscreen driver must be chosen before SDL starts.
void useOffscreenVideo();

// At the end of the process: drops the caches' GL objects, closes the view
// and shuts SDL down, so the platform's own libraries let go of what they
// hold. Call after the director has let its scenes go.
void shutdownPlatform();

}  // namespace engine
