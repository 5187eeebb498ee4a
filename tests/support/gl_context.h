// One headless GL view per test process, shared by every GL test.
//
// The first call opens SDL's offscreen driver at 640 x 960 (or reuses a view
// the harness opened) and initialises the renderer. Tests that draw into
// the window should restore the base view they found.
#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/renderer/Types.h"

namespace engine {
class Image;
class Texture2D;
}  // namespace engine
namespace shell {
class SdlView;
}

namespace gltest {

shell::SdlView* sharedView();  // never null; a failure aborts the test run

// Fresh directory under the system's temporary folder, removed at exit.
std::string tempDir();

// Reads one pixel of an upright RGBA image.
engine::Color4B pixelAt(const engine::Image& image, int x, int y);

// A quad over (x, y, w, h) in world units showing the whole texture upright;
// `color` is the vertex colour as the renderer takes it (premultiplied).
engine::Quad makeQuad(float x, float y, float w, float h,
                      engine::Color4B color = engine::Color4B(255, 255, 255, 255));

// A w x h image whose columns, left to right, are split evenly between the
// given straight (not premultiplied) colours.
engine::Image columnsImage(int w, int h, const std::vector<engine::Color4B>& columns);
engine::RefPtr<engine::Texture2D> textureOf(const engine::Image& image);
engine::RefPtr<engine::Texture2D> solidTexture(engine::Color4B straight, int w = 4, int h = 4);

// Channels within `tolerance` of each other.
bool near(engine::Color4B a, engine::Color4B b, int tolerance);
std::string str(engine::Color4B c);

// Collects log lines while alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  bool contains(const std::string& fragment) const;
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace gltest
