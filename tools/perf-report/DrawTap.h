// Listens to the quads the renderer is handed, so that the reference can
// draw exactly the same frame with SDL2's renderer.
//
// The engine has no hook for this and needs none: the report's link routes
// every call of engine::Renderer::drawQuad through DrawTap.cpp (the linker's
// --wrap), which forwards it unchanged. While no recording runs the detour
// costs one extra call per quad.
#pragma once
#include <vector>

#include "engine/base/Ref.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/Types.h"

namespace perf {

struct TappedQuad {
  engine::Quad quad;                          // world units of `view`
  engine::RefPtr<engine::Texture2D> texture;  // null: the renderer's white texture
  engine::BlendFunc blend;
  engine::Renderer::View view;  // the target the quad went to
};

class DrawTap {
 public:
  // Quads from now until stop() are appended to `into`.
  static void start(std::vector<TappedQuad>* into);
  static void stop();
  // False when the link did not route drawQuad here (the report then has
  // nothing to replay and says so).
  static bool isWired();
};

// Texture changes in draw order among the quads that went to the screen:
// the fewest draw calls a batching renderer can issue for them.
int textureChanges(const std::vector<TappedQuad>& quads);

}  // namespace perf
