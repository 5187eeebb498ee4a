// The browser entry. The page (page.js) has read the stored files from
// IndexedDB before main runs; main boots the game on the page's canvas at
// the page's size and hands the frames to the browser.
//
// Entry points for the page (and for the browser tests, which drive the
// game by hand with "?drive=hand"):
//   plattery_back()               the browser's back button
//   plattery_motion(x, y, z)      the motion sensor, in g, the engine's axes
//   plattery_visibility(hidden)   the page was hidden or shown again
//   plattery_step(frames)         frames of 1/60 s, when driven by hand
//   plattery_shot(path)           the frame as a PNG file; 1 when written
//   plattery_frame_x/y(x, y)      a layout point's canvas pixel
//   plattery_screen(i)            the visible area in layout units: x, y,
//                                 width, height for i = 0 to 3
//   plattery_language()           the language the words are drawn in
#include <emscripten.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "AdapterScreen.h"
#include "Language.h"
#include "PageWaits.h"
#include "WebLoop.h"
#include "engine/director/Director.h"
#include "engine/platform/GLView.h"

namespace {

constexpr const char* kStorageDir = "/storage";

EM_JS(int, pageFrameWidth, (), { return Module.platteryFrame()[0]; });
EM_JS(int, pageFrameHeight, (), { return Module.platteryFrame()[1]; });
EM_JS(int, pageDrivenByHand, (), { return Module.platteryDrivenByHand ? 1 : 0; });
EM_JS(void, pageCannotDraw, (), { Plattery.fail(Plattery.noWebGL); });
// The browser's preferred languages, most wanted first.
std::vector<std::string> browserLanguages() {
  const char* joined = emscripten_run_script_string(
      "(navigator.languages && navigator.languages.length ? navigator.languages"
      " : [navigator.language || '']).join(',')");
  std::vector<std::string> out;
  std::stringstream list(joined ? joined : "");
  for (std::string tag; std::getline(list, tag, ',');)
    if (!tag.empty()) out.push_back(tag);
  return out;
}

// Drawable pixels (origin at the top left) of a point of the 640 × 960
// layout: the inverse of the director's drawableToDesign.
engine::Vec2 layoutToFrame(float x, float y) {
  engine::Director* d = engine::Director::getInstance();
  engine::Vec2 design = AdapterScreen::getInstance()->getExactPostion(engine::Vec2(x, y));
  engine::Rect v = d->getViewport();
  engine::Size size = d->getWinSize();
  engine::Size drawable = d->getOpenGLView()->getDrawableSize();
  float up = v.origin.y + design.y * v.size.height / size.height;
  return engine::Vec2(v.origin.x + design.x * v.size.width / size.width, drawable.height - up);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void plattery_back() {
  if (web::currentLoop()) web::currentLoop()->back();
}

EMSCRIPTEN_KEEPALIVE void plattery_motion(double x, double y, double z) {
  if (web::currentLoop()) web::currentLoop()->motion(x, y, z);
}

EMSCRIPTEN_KEEPALIVE void plattery_visibility(int hidden) {
  if (web::currentLoop()) web::currentLoop()->setHidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void plattery_step(int frames) {
  web::WebLoop* loop = web::currentLoop();
  if (loop && loop->drivenByHand()) loop->stepFrames(frames);
}

EMSCRIPTEN_KEEPALIVE int plattery_shot(const char* path) {
  web::WebLoop* loop = web::currentLoop();
  return loop && loop->driver().screenshot(path) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE float plattery_frame_x(float x, float y) { return layoutToFrame(x, y).x; }
EMSCRIPTEN_KEEPALIVE float plattery_frame_y(float x, float y) { return layoutToFrame(x, y).y; }

EMSCRIPTEN_KEEPALIVE const char* plattery_language() {
  static std::string code;
  code = Language::current();
  return code.c_str();
}

EMSCRIPTEN_KEEPALIVE float plattery_screen(int i) {
  web::WebLoop* loop = web::currentLoop();
  if (!loop || i < 0 || i > 3) return 0;
  engine::Rect r = loop->driver().screenInLayout();
  const float parts[] = {r.origin.x, r.origin.y, r.size.width, r.size.height};
  return parts[i];
}

}  // extern "C"

int main() {
  Language::setSystemLanguages(browserLanguages());
  shell::BootOptions options;
  options.headless = false;
  options.frame = engine::Size(float(pageFrameWidth()), float(pageFrameHeight()));
  options.storage = kStorageDir;
  // Lives as long as the page: the browser calls its frames.
  auto* loop = new web::WebLoop(options, pageDrivenByHand() != 0);
  if (!loop->booted()) {
    std::fprintf(stderr, "E/plattery: the game cannot start here (no WebGL?)\n");
    pageCannotDraw();
    return 1;
  }
  web::installPageWaits();
  loop->start();
  return 0;
}
