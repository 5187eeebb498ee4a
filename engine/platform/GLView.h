// The drawing surface: an SDL2 window with a GLES 2 context, or (headless)
// SDL's offscreen video driver with EGL on Mesa (llvmpipe).
//
// One view per process: the renderer's GL objects live in its context.
// The default framebuffer has 8-bit RGBA colour, 24-bit depth and an 8-bit
// stencil (clipping). Headless, the framebuffer is exactly the frame size.
// A window that would not fit the desktop is scaled down, and a person may
// resize it; the frame size (the device the screen adapter fits the design
// area to) stays what was asked, and the Director draws into the window's
// drawable, whatever its size (HiDPI windows have more pixels than points).
#pragma once
#include <string>

#include "engine/base/Math.h"

namespace engine {

class Image;

class GLView {
 public:
  // frame: the device size in pixels. Null with a log line when SDL cannot
  // give a GLES 2 context (or a view exists already).
  // windowScale 0 fits the window to the screen; a positive value asks for
  // that scale (still shrunk to fit).
  static GLView* create(const std::string& title, const Size& frame, bool headless,
                        float windowScale = 0);
  ~GLView();
  static GLView* current();  // the live view, or null
  // A new frame size for the live view: a new window (or offscreen surface)
  // under the same GL context, so textures and programs survive. Tests use
  // it to run several device sizes in one process.
  bool setFrameSize(const Size& frame);

  const Size& getFrameSize() const { return frameSize_; }
  // Pixels of the default framebuffer (the window's, or the frame headless).
  Size getDrawableSize() const;
  float getWindowScale() const { return windowScale_; }
  bool isHeadless() const { return headless_; }
  void swapBuffers();
  // Pixels of the default framebuffer, upright (flushes the renderer).
  bool readPixels(Image& out) const;
  void* sdlWindow() const { return window_; }
  // Window coordinates (as mouse events give them) to drawable pixels;
  // both have their origin at the top left.
  Vec2 windowToDrawable(float wx, float wy) const;

 private:
  GLView() = default;
  bool open(const std::string& title, bool headless, float windowScale);
  void* window_ = nullptr;
  void* context_ = nullptr;
  Size frameSize_;
  float windowScale_ = 1;
  bool headless_ = false;
};

}  // namespace engine
