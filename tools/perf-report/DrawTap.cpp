#include "DrawTap.h"

// The mangled name of engine::Renderer::drawQuad(const Quad&, Texture2D*,
// ProgramState*, BlendFunc); CMakeLists.txt passes the same name to --wrap.
#define PERF_DRAW_QUAD \
  _ZN6engine8Renderer8drawQuadERKNS_4QuadEPNS_9Texture2DEPNS_12ProgramStateENS_9BlendFuncE
#define PERF_JOIN2(a, b) a##b
#define PERF_JOIN(a, b) PERF_JOIN2(a, b)

// A member function takes `this` first, as a free function's first argument.
extern "C" void PERF_JOIN(__real_, PERF_DRAW_QUAD)(engine::Renderer*, const engine::Quad&,
                                                   engine::Texture2D*, engine::ProgramState*,
                                                   engine::BlendFunc);

namespace {
std::vector<perf::TappedQuad>* g_recording = nullptr;
bool g_wired = false;
}  // namespace

extern "C" void PERF_JOIN(__wrap_,
                          PERF_DRAW_QUAD)(engine::Renderer* renderer, const engine::Quad& quad,
                                          engine::Texture2D* texture, engine::ProgramState* state,
                                          engine::BlendFunc blend) {
  g_wired = true;
  if (g_recording)
    g_recording->push_back(perf::TappedQuad{quad, texture, blend, renderer->currentView()});
  PERF_JOIN(__real_, PERF_DRAW_QUAD)(renderer, quad, texture, state, blend);
}

namespace perf {

void DrawTap::start(std::vector<TappedQuad>* into) { g_recording = into; }
void DrawTap::stop() { g_recording = nullptr; }
bool DrawTap::isWired() { return g_wired; }

int textureChanges(const std::vector<TappedQuad>& quads) {
  int changes = 0;
  const engine::Texture2D* last = nullptr;
  bool first = true;
  for (const TappedQuad& q : quads) {
    if (q.view.framebuffer != 0) continue;  // into a canvas, not onto the screen
    changes += first || q.texture.get() != last;
    last = q.texture.get();
    first = false;
  }
  return changes;
}

}  // namespace perf
