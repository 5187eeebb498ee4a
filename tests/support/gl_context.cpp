/*
 * Supplies GL tests with a shared view, small generated images and quads, pixel comparison and log
 * capture. The view is made once and kept for the whole process, whereas each tempDir() call makes
 * a new directory and leaves its removal to one exit handler. Test pictures pass from
 * columnsImage() through textureOf() to a texture.
 */
#include "gl_context.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "platform/shell/SdlView.h"

namespace gltest {

shell::SdlView* sharedView() {
  // The initialiser runs once, on the first call. The renderer is initialised here even when the
  // view already existed.
  static shell::SdlView* view = [] {
    shell::SdlView* v = shell::SdlView::current();
    if (!v) v = shell::SdlView::create("plattery tests", engine::Size(640, 960), true);
    if (!v || !engine::Renderer::getInstance()->init()) {
      std::fprintf(stderr, "gl_context: no headless GLES 2 context\n");
      std::abort();
    }
    return v;
  }();
  return view;
}

std::string tempDir() {
  namespace fs = std::filesystem;
  static int counter = 0;
  std::string pattern = (fs::temp_directory_path() / "plattery-gl-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  if (!made) {
    ADD_FAILURE() << "cannot make a temporary directory";
    return "/tmp/";
  }
  static std::vector<std::string> dirs;
  // The handler is registered once, after dirs is constructed. Exit work runs in reverse order, so
  // the handler still finds the list intact.
  if (counter++ == 0) {
    std::atexit([] {
      std::error_code ec;
      // The error_code form keeps a failed removal from throwing a filesystem error during exit.
      for (const std::string& d : dirs) fs::remove_all(d, ec);
    });
  }
  dirs.push_back(made);
  return std::string(made) + "/";
}

// There is no bounds check: x and y must lie inside the image.
engine::Color4B pixelAt(const engine::Image& image, int x, int y) {
  const uint8_t* p = image.getData() + (size_t(y) * image.getWidth() + x) * 4;
  return engine::Color4B(p[0], p[1], p[2], p[3]);
}

// All four corners start as copies of one vertex carrying the colour; put() then fills in position
// and texture coordinates. World y grows upwards, so the top corners sit at y + h.
engine::Quad makeQuad(float x, float y, float w, float h, engine::Color4B c) {
  engine::Vertex v;
  v.r = c.r;
  v.g = c.g;
  v.b = c.b;
  v.a = c.a;
  engine::Quad q{v, v, v, v};
  auto put = [](engine::Vertex& out, float px, float py, float u, float vv) {
    out.x = px;
    out.y = py;
    out.u = u;
    out.v = vv;
  };
  // Texture row 0 is the picture's top.
  put(q.bl, x, y, 0, 1);
  put(q.br, x + w, y, 1, 1);
  put(q.tl, x, y + h, 0, 0);
  put(q.tr, x + w, y + h, 1, 0);
  return q;
}

engine::Image columnsImage(int w, int h, const std::vector<engine::Color4B>& columns) {
  std::vector<uint8_t> px(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Scales x to a column index, rounding down. With w = 5 and two colours, x = 0 to 2 gives
      // the first and x = 3 to 4 the second. The list must not be empty.
      const engine::Color4B& c = columns[size_t(x) * columns.size() / size_t(w)];
      uint8_t* p = &px[(size_t(y) * w + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  }
  engine::Image image;
  image.initWithRawData(px.data(), w, h);
  return image;
}

engine::RefPtr<engine::Texture2D> textureOf(const engine::Image& image) {
  return engine::RefPtr<engine::Texture2D>(engine::Texture2D::createWithImage(image));
}

engine::RefPtr<engine::Texture2D> solidTexture(engine::Color4B straight, int w, int h) {
  // With a single colour the column index is 0 for every x.
  return textureOf(columnsImage(w, h, {straight}));
}

// The tolerance is inclusive and alpha counts like the other channels: 10 against 12 passes at 2
// and fails at 1.
bool near(engine::Color4B a, engine::Color4B b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

std::string str(engine::Color4B c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

LogCapture::LogCapture() {
  // The sink appends through this, so it must not outlive the object; the destructor puts an empty
  // one in its place.
  engine::setLogSink([this](const std::string& line) { text_ += line + "\n"; });
}

LogCapture::~LogCapture() { engine::setLogSink({}); }

bool LogCapture::contains(const std::string& fragment) const {
  return text_.find(fragment) != std::string::npos;
}

}  // namespace gltest
