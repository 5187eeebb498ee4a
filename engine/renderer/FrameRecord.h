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

// The pixels a quad can touch under `view`, a pixel wider on each side for
// rounding and filtering, within the view's viewport.
PixelBox pixelBoxOf(const Quad& quad, const Renderer::View& view);

class FrameRecord {
 public:
  void start(int windowWidth, int windowHeight);
  void pushView(const Renderer::View& view);
  void popView();
  void clear(const Color4F& color);
  void quad(const Quad& quad, Texture2D* texture, ProgramState* state, BlendFunc blend);
  enum class ClipStep { Stencil, StencilInverted, Content, End };
  void clip(ClipStep step, ProgramState* stencilState);

  // What differs from `before`: nothing, a few rectangles, or everything
  // (the whole window). Items are compared in drawing order after an equal
  // beginning and before an equal end; where as many items lie between in
  // both, only the pairs that differ are damage (the boxes they covered and
  // cover now), else all of them. At most kMaxBoxes rectangles.
  enum class Change { None, Part, All };
  static constexpr size_t kMaxBoxes = 4;
  Change compare(const FrameRecord& before, std::vector<PixelBox>& damage) const;

  size_t quadCount() const { return quads_; }
  // The view the recorded quads go to now; null before the first push.
  const Renderer::View* currentView() const { return views_.empty() ? nullptr : &views_.back(); }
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
    // A quad's texture and view, for the record being compared alone: the
    // frame that recorded it has not ended, so the texture is alive.
    const Texture2D* textureNow = nullptr;
    int view = -1;  // in views_, as it was when the quad was recorded
    bool operator==(const Item& o) const;
  };
  static std::vector<PixelBox> mergeBoxes(std::vector<PixelBox> boxes);
  // Where a quad that shows the same texture, changed in part, changed.
  bool changedPart(const Item& before, const Item& now, PixelBox& box) const;

  std::vector<Item> items_;
  std::vector<Renderer::View> views_;   // the stack as it stands
  std::vector<Renderer::View> pushed_;  // every view pushed, in order
  int width_ = 0, height_ = 0;
  size_t quads_ = 0;
  bool drawsElsewhere_ = false;  // a render texture's view: always draw
};

}  // namespace engine
