// What one window frame draws, kept to tell what the next frame changed.
//
// The renderer records a frame's operations (views, clears, quads, clips)
// without drawing them, compares the record with the last frame's, and then
// draws only the damaged rectangle, or nothing at all. Textures and program
// states are named by their content stamps, never dereferenced, so a record
// holds no references and a dead texture can never look alive.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/renderer/Renderer.h"
#include "engine/renderer/Types.h"

namespace engine {

// A rectangle of window pixels, GL's way up (origin bottom left).
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long area() const { return empty() ? 0 : long(x1 - x0) * (y1 - y0); }
  void add(const PixelBox& o);
};

class FrameRecord {
 public:
  void start(int windowWidth, int windowHeight);
  void pushView(const Renderer::View& view);
  void popView();
  void clear(const Color4F& color);
  void quad(const Quad& quad, Texture2D* texture, ProgramState* state, BlendFunc blend);
  enum class ClipStep { Stencil, StencilInverted, Content, End };
  void clip(ClipStep step, ProgramState* stencilState);

  // What differs from `before`: nothing, a rectangle, or everything (the
  // whole window). Quads are compared in drawing order; a run of changed
  // quads between an equal beginning and an equal end damages the boxes it
  // covered before and covers now.
  enum class Change { None, Part, All };
  Change compare(const FrameRecord& before, PixelBox& damage) const;

  size_t quadCount() const { return quads_; }
  PixelBox window() const { return {0, 0, width_, height_}; }

 private:
  enum class Kind : uint8_t { PushView, PopView, Clear, Quad, Clip };
  struct Item {
    explicit Item(Kind k) : kind(k) {}
    Kind kind;
    uint8_t step = 0;
    uint64_t texture = 0, state = 0;  // content stamps
    BlendFunc blend;
    float data[20] = {};  // a quad's vertices, a view, or a colour
    PixelBox box;
    bool operator==(const Item& o) const;
  };
  PixelBox boxOf(const Quad& quad) const;

  std::vector<Item> items_;
  std::vector<Renderer::View> views_;
  int width_ = 0, height_ = 0;
  size_t quads_ = 0;
  bool drawsElsewhere_ = false;  // a render texture's view: always draw
};

}  // namespace engine
