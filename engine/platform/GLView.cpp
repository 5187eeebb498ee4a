#include "engine/platform/GLView.h"

#include "engine/base/Log.h"
#include "engine/renderer/Renderer.h"

namespace engine {
namespace {
GLView::Maker& maker() {
  static GLView::Maker m;
  return m;
}
}  // namespace

void GLView::setMaker(Maker m) { maker() = std::move(m); }

GLView* GLView::create(const std::string& title, const Size& frame) {
  if (!maker()) {
    log("GLView: no front end makes views here");
    return nullptr;
  }
  return maker()(title, frame);
}

bool GLView::readPixels(Image& out) const {
  Renderer* renderer = Renderer::getInstance();
  if (!renderer->isReady()) {
    log("GLView: the renderer is not initialised");
    return false;
  }
  // The default framebuffer may not be the current target (a render
  // texture open): read it through a view of its own.
  Size size = getDrawableSize();
  Renderer::View view = renderer->currentView();
  view.framebuffer = 0;
  view.vx = view.vy = 0;
  view.vw = int(size.width);
  view.vh = int(size.height);
  renderer->pushView(view);
  bool ok = renderer->readPixels(0, 0, view.vw, view.vh, out);
  renderer->popView();
  return ok;
}

}  // namespace engine
