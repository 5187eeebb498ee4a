/*
 * Gives the benchmarks a GL view and pictures computed pixel by pixel, so no art files are needed.
 * openView must run first, because it records the context that makeViewCurrent later restores.
 * Both picture functions fill an RGBA buffer through put, taking their tints from hueColour, and
 * copy nothing from disk.
 */
#include "bench_support.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/renderer/Renderer.h"
#include "platform/shell/SdlView.h"

namespace bench {
namespace {

struct Rgb {
  float r, g, b;
};

// Picks one of six 60-degree sectors, then lifts the result towards white so no channel is below
// 0.3. Hue 90 gives h = 1.5 and x = 0.5, so row 1 is (0.5, 1, 0) and the result (0.65, 1, 0.3).
// The hue must not be negative, as % keeps the sign.
Rgb hueColour(int hue) {
  float h = float(hue % 360) / 60.0f;
  float x = 1 - std::fabs(std::fmod(h, 2.0f) - 1);
  Rgb table[6] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
  Rgb c = table[int(h) % 6];
  return {0.3f + 0.7f * c.r, 0.3f + 0.7f * c.g, 0.3f + 0.7f * c.b};
}

// The caller keeps x and y inside the picture; nothing is checked here. Colours are capped at 1 so
// the byte cannot wrap.
void put(std::vector<uint8_t>& px, int w, int x, int y, Rgb c, float a) {
  uint8_t* p = &px[(size_t(y) * w + x) * 4];
  p[0] = uint8_t(std::lround(255 * std::min(1.0f, c.r)));
  p[1] = uint8_t(std::lround(255 * std::min(1.0f, c.g)));
  p[2] = uint8_t(std::lround(255 * std::min(1.0f, c.b)));
  p[3] = uint8_t(std::lround(255 * a));
}

}  // namespace

SDL_GLContext g_context = nullptr;

bool openView() {
  shell::SdlView* view =
      shell::SdlView::create("plattery bench", engine::Size(kFrameW, kFrameH), true);
  g_context = SDL_GL_GetCurrentContext();
  // The renderer is initialised only once a view exists.
  return view && engine::Renderer::getInstance()->init();
}

void makeViewCurrent() {
  shell::SdlView* view = shell::SdlView::current();
  if (view && SDL_GL_GetCurrentContext() != g_context) {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(view->sdlWindow()), g_context);
  }
}

void finishGpu() { glFinish(); }

engine::Image cartoonSprite(int w, int h, int hue) {
  // Zero-filled, so pixels outside the disc, which the loop skips, stay fully transparent.
  std::vector<uint8_t> px(size_t(w) * h * 4, 0);
  Rgb fill = hueColour(hue);
  // A 64 x 64 picture gets radius 31, with the outline on distances above 26. Distances are
  // measured from pixel centres, hence the 0.5 below.
  float cx = w / 2.0f, cy = h / 2.0f, radius = std::min(w, h) / 2.0f - 1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      if (d > radius) continue;
      float shade = 1.0f - 0.25f * (y / float(h));
      Rgb c = d > radius - 5 ? Rgb{0.25f, 0.15f, 0.1f}
                             : Rgb{fill.r * shade, fill.g * shade, fill.b * shade};
      put(px, w, x, y, c, 1.0f);
    }
  }
  engine::Image image;
  image.initWithRawData(px.data(), w, h);
  return image;
}

engine::Image cartoonScene(int w, int h) {
  std::vector<uint8_t> px(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float t = y / float(h);
      put(px, w, x, y, {0.55f + 0.3f * t, 0.8f, 0.95f - 0.2f * t}, 1);
    }
  }
  // A plate, bread and fillings: discs with outlines, as the screens show.
  struct Disc {
    float x, y, r;
    int hue;
  } discs[] = {{320, 600, 280, 200}, {320, 560, 220, 40}, {250, 520, 90, 0},   {400, 500, 80, 120},
               {330, 650, 70, 60},   {120, 200, 60, 300}, {520, 180, 75, 180}, {320, 120, 50, 20}};
  // Later discs paint over earlier ones, so the order of the table is the stacking order.
  // Positions are fixed, and the loop bounds crop discs to a smaller picture.
  for (const Disc& d : discs) {
    Rgb fill = hueColour(d.hue);
    for (int y = std::max(0, int(d.y - d.r)); y < std::min(h, int(d.y + d.r)); ++y) {
      for (int x = std::max(0, int(d.x - d.r)); x < std::min(w, int(d.x + d.r)); ++x) {
        float dist = std::hypot(x - d.x, y - d.y);
        if (dist > d.r) continue;
        float shade = 1.0f - 0.2f * ((y - d.y + d.r) / (2 * d.r));
        Rgb c = dist > d.r - 6 ? Rgb{0.3f, 0.18f, 0.12f}
                               : Rgb{fill.r * shade, fill.g * shade, fill.b * shade};
        put(px, w, x, y, c, 1);
      }
    }
  }
  engine::Image image;
  image.initWithRawData(px.data(), w, h);
  return image;
}

std::string tempPath(const std::string& name) {
  // Made on the first call and shared by later ones. mkdtemp writes the final name into the
  // pattern, which must therefore be a modifiable string; if it fails, files go straight into
  // /tmp.
  static std::string dir = [] {
    std::string pattern = "/tmp/plattery-bench-XXXXXX";
    char* made = mkdtemp(pattern.data());
    return std::string(made ? made : "/tmp");
  }();
  return dir + "/" + name;
}

}  // namespace bench
