// The engine's drawing surface on SDL2: a window with a GLES 2 context, or
// (headless) SDL's offscreen video driver with EGL on Mesa (llvmpipe); in
// the browser, the page's canvas.
//
// One view per process: the renderer's GL objects live in its context.
// The default framebuffer has 8-bit RGBA colour, 24-bit depth and an 8-bit
// stencil (clipping). Headless, the framebuffer is exactly the frame size.
// A window that would not fit the desktop is scaled down, and a person may
// resize it; the frame size stays what was asked.
#pragma once
#include <string>

#include "engine/platform/GLView.h"

namespace shell {

class SdlView : public engine::GLView {
 public:
  // frame: the device size in pixels. Null with a log line when SDL cannot
  // give a GLES 2 context (or a view exists already).
  // windowScale 0 fits the window to the screen; a positive value asks for
  // that scale (still shrunk to fit).
  static SdlView* create(const std::string& title, const engine::Size& frame, bool headless,
                         float windowScale = 0);
  ~SdlView() override;
  static SdlView* current();  // the live view, or null
  // A new frame size for the live view: a new window (or offscreen surface)
  // under the same GL context, so textures and programs survive. Tests use
  // it to run several device sizes in one process.
  bool setFrameSize(const engine::Size& frame);

  engine::Size getFrameSize() const override { return frameSize_; }
  engine::Size getDrawableSize() const override;
  bool isHeadless() const override { return headless_; }
  void swapBuffers() override;
  float getWindowScale() const { return windowScale_; }
  void* sdlWindow() const { return window_; }
  // Window coordinates (as mouse events give them) to drawable pixels;
  // both have their origin at the top left.
  engine::Vec2 windowToDrawable(float wx, float wy) const;

 private:
  SdlView() = default;
  bool open(const std::string& title, bool headless, float windowScale);
  void* window_ = nullptr;
  void* context_ = nullptr;
  engine::Size frameSize_;
  float windowScale_ = 1;
  bool headless_ = false;
};

// The offscreen driver must be chosen before SDL starts.
void useOffscreenVideo();

// At the end of the process: drops the caches' GL objects, closes the view
// and shuts SDL down, so the platform's own libraries let go of what they
// hold. Call after the director has let its scenes go.
void shutdownPlatform();

}  // namespace shell
