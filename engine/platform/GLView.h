// The drawing surface as the engine sees it: a frame size, a drawable and a
// swap. A front end makes the real one (an SDL window, an offscreen surface,
// a browser canvas) with its GL context current and hands it to the
// director; the engine never opens a window itself.
//
// The frame size is the device the screen adapter fits the design area to;
// the drawable is what the director draws into, whatever its size (a
// resized window, or a HiDPI one with more pixels than points).
#pragma once
#include <functional>
#include <string>

#include "engine/base/Math.h"

namespace engine {

class GLView {
 public:
  // How the front end makes a view for an application that asks for one
  // (a title and a frame size); null when it cannot.
  using Maker = std::function<GLView*(const std::string& title, const Size& frame)>;
  static void setMaker(Maker maker);
  // A view from the front end's maker; null with a log line without one.
  static GLView* create(const std::string& title, const Size& frame);

  virtual ~GLView() = default;
  virtual Size getFrameSize() const = 0;
  // Pixels of the default framebuffer.
  virtual Size getDrawableSize() const = 0;
  // Headless views keep the last frame's pixels between frames.
  virtual bool isHeadless() const = 0;
  virtual void swapBuffers() = 0;
};

}  // namespace engine
