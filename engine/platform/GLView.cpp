#include "engine/platform/GLView.h"

#include "engine/base/Context.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
struct Makers {
  GLView::Maker maker;
};
GLView::Maker& maker() {
  return Context::current()
      ->get<Makers>(Context::Service::Views, [] { return new Makers(); })
      ->maker;
}
}  // namespace

void GLView::setMaker(Maker m) { maker() = std::move(m); }

GLView* GLView::create(const std::string& title, const Size& frame) {
  ENGINE_RETURN_VALUE_IF(!maker(), nullptr, "no front end makes views here");
  return maker()(title, frame);
}

}  // namespace engine
