/*
 * Holds one maker function for the whole process; a front end must set it before create() can give
 * a view.
 */
#include "engine/platform/GLView.h"

#include "engine/base/Log.h"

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

}  // namespace engine
