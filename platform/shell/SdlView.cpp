#include "platform/shell/SdlView.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Memory.h"
#include "engine/base/Ref.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/renderer/TextureCache.h"

namespace shell {
using engine::log;
using engine::Size;
using engine::Vec2;

namespace {

SdlView* g_current = nullptr;

// Room for the title bar and panels of a desktop.
constexpr float kDesktopMargin = 0.9f;

float fitScale(const Size& frame) {
#ifdef __EMSCRIPTEN__
  // The canvas holds the frame's pixels; the page fits the canvas to itself.
  (void)frame;
  return 1;
#endif
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 1;
  float sx = usable.w * kDesktopMargin / frame.width;
  float sy = usable.h * kDesktopMargin / frame.height;
  return std::min(1.0f, std::min(sx, sy));
}

void requestGles2() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Mesa's llvmpipe (the driver headless, and on machines without a GPU) can
// free a fence while the rasterizer thread that signals it still holds its
// lock: the drawing thread finds the fence done without taking the lock and
// destroys it. A use after free, and the likely cause of a rare crash at
// start-up on a loaded machine. Drawing on the calling thread has no such
// race and costs this game's frames little. Other drivers ignore the
// variable; a value set outside wins.
void drawOnCallingThread() { setenv("LP_NUM_THREADS", "0", 0); }

}  // namespace

SdlView* SdlView::current() { return g_current; }

SdlView* SdlView::create(const std::string& title, const Size& frame, bool headless,
                         float windowScale) {
  if (g_current) {
    log("SdlView: a view exists already; one per process");
    return nullptr;
  }
  if (frame.width < 1 || frame.height < 1) {
    log("SdlView: bad frame size %gx%g", frame.width, frame.height);
    return nullptr;
  }
  engine::mapLargeBlocksApart();  // before GL and the first picture
  auto* view = new SdlView();
  view->frameSize_ = Size(std::floor(frame.width), std::floor(frame.height));
  if (!view->open(title, headless, windowScale)) {
    delete view;
    return nullptr;
  }
  g_current = view;
  return view;
}

bool SdlView::open(const std::string& title, bool headless, float windowScale) {
  headless_ = headless;
  // The driver is chosen at initialisation, so it must be named first.
  if (headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  drawOnCallingThread();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log("SdlView: SDL video does not start: %s", SDL_GetError());
    return false;
  }
  requestGles2();
  float fit = fitScale(frameSize_);
  windowScale_ = headless ? 1.0f : (windowScale > 0 ? std::min(windowScale, fit) : fit);
  int w = std::max(1, int(std::lround(frameSize_.width * windowScale_)));
  int h = std::max(1, int(std::lround(frameSize_.height * windowScale_)));
  // A person may resize the window; the picture follows its drawable.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                 (headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window) {
    log("SdlView: no window: %s", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    log("SdlView: no GLES 2 context: %s", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  window_ = window;
  context_ = context;
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(headless ? 0 : 1);
  return true;
}

bool SdlView::setFrameSize(const Size& frame) {
  Size size(std::floor(frame.width), std::floor(frame.height));
  if (size == frameSize_) return true;
  if (size.width < 1 || size.height < 1 || !window_) return false;
  auto* old = static_cast<SDL_Window*>(window_);
  float scale = headless_ ? 1.0f : fitScale(size);
  int w = std::max(1, int(std::lround(size.width * scale)));
  int h = std::max(1, int(std::lround(size.height * scale)));
  Uint32 flags =
      SDL_GetWindowFlags(old) & (SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_SHOWN |
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Window* window = SDL_CreateWindow(SDL_GetWindowTitle(old), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window || SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context_)) != 0) {
    log("SdlView: cannot resize to %gx%g: %s", size.width, size.height, SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_GL_MakeCurrent(old, static_cast<SDL_GLContext>(context_));
    return false;
  }
  SDL_DestroyWindow(old);
  window_ = window;
  windowScale_ = scale;
  frameSize_ = size;
  return true;
}

SdlView::~SdlView() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) {
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  if (g_current == this) g_current = nullptr;
}

Size SdlView::getDrawableSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  return Size(float(w), float(h));
}

void SdlView::swapBuffers() {
  if (window_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

Vec2 SdlView::windowToDrawable(float wx, float wy) const {
  if (!window_) return Vec2(wx, wy);
  int w = 0, h = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
  Size drawable = getDrawableSize();
  if (w < 1 || h < 1) return Vec2(wx, wy);
  return Vec2(wx * drawable.width / w, wy * drawable.height / h);
}

void useOffscreenVideo() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

namespace {
// Mesa's DRI driver (llvmpipe here) keeps a few blocks for the life of the
// process in its own globals. SDL_Quit terminates EGL, which unloads the
// driver, and those blocks are then held by nothing: the leak checker
// reported 240 bytes at every end. Marked never to be unloaded, the driver
// stays mapped until the process ends, as a linked library would.
void keepGlDriverMapped() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        const bool driver = (name.size() > 7 && name.compare(name.size() - 7, 7, "_dri.so") == 0) ||
                            name.find("/libgallium") != std::string::npos;
        if (driver) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
}  // namespace

void shutdownPlatform() {
  engine::AutoreleasePool::getInstance()->clear();
  engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
  engine::TextureCache::getInstance()->removeAllTextures();
  keepGlDriverMapped();
  delete SdlView::current();
  SDL_Quit();
}

}  // namespace shell
