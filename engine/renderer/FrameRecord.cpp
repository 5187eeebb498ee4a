/*
 * Keeps a window frame as a flat list of comparable items and works out which pixel rectangles
 * differ from another frame's list. `start` empties the record, then the recording methods append
 * to `items_` in drawing order. `views_` follows the pushes and pops alongside, because `quad`
 * needs the innermost view to turn its corners into a pixel box. `compare` trims what the two
 * lists share at both ends, collects the boxes of the quads between, and lets `mergeBoxes` reduce
 * them to a few rectangles.
 */
#include "engine/renderer/FrameRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/renderer/Program.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

static_assert(sizeof(Quad) == 20 * sizeof(float), "a quad fills an item's data");
static_assert(sizeof(Renderer::View) <= 20 * sizeof(float), "a view fits an item's data");

// The bytes of `data` are compared whole, which works because it starts zeroed and each kind fills
// the same part. `box` is left out: it follows from the quad and its view, and a changed view is
// an unequal item of its own.
bool FrameRecord::Item::operator==(const Item& o) const {
  return kind == o.kind && step == o.step && texture == o.texture && state == o.state &&
         blend == o.blend && std::memcmp(data, o.data, sizeof(data)) == 0;
}

void FrameRecord::start(int windowWidth, int windowHeight) {
  items_.clear();
  views_.clear();
  width_ = windowWidth;
  height_ = windowHeight;
  quads_ = 0;
  drawsElsewhere_ = false;
}

void FrameRecord::pushView(const Renderer::View& view) {
  views_.push_back(view);
  // Stays set until the next `start`, even after the view is popped.
  drawsElsewhere_ = drawsElsewhere_ || view.framebuffer != 0;
  Item item(Kind::PushView);
  std::memcpy(item.data, &view, sizeof(view));
  items_.push_back(item);
}

void FrameRecord::popView() {
  if (!views_.empty()) views_.pop_back();
  items_.push_back(Item(Kind::PopView));
}

void FrameRecord::clear(const Color4F& color) {
  Item item(Kind::Clear);
  item.data[0] = color.r;
  item.data[1] = color.g;
  item.data[2] = color.b;
  item.data[3] = color.a;
  items_.push_back(item);
}

void FrameRecord::quad(const Quad& quad, Texture2D* texture, ProgramState* state, BlendFunc blend) {
  Item item(Kind::Quad);
  // Stamp 0 stands for no texture, and likewise for no state below.
  item.texture = texture ? texture->contentStamp() : 0;
  item.state = state ? state->contentStamp() : 0;
  item.blend = blend;
  std::memcpy(item.data, &quad, sizeof(quad));
  // With no view to place the quad, the whole window counts as touched.
  item.box = views_.empty() ? window() : pixelBoxOf(quad, views_.back());
  items_.push_back(item);
  ++quads_;
}

void FrameRecord::clip(ClipStep step, ProgramState* stencilState) {
  Item item(Kind::Clip);
  item.step = uint8_t(step);
  item.state = stencilState ? stencilState->contentStamp() : 0;
  items_.push_back(item);
}

PixelBox pixelBoxOf(const Quad& q, const Renderer::View& v) {
  // Pixels per world unit: a view from 0 to 100 across a 200 pixel viewport gives sx = 2, so x =
  // 10 lands 20 pixels right of vx.
  float sx = v.vw / (v.right - v.left), sy = v.vh / (v.top - v.bottom);
  float xs[4] = {q.bl.x, q.br.x, q.tl.x, q.tr.x}, ys[4] = {q.bl.y, q.br.y, q.tl.y, q.tr.y};
  float minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
  float minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
  auto px = [&](float x) { return v.vx + (x - v.left) * sx; };
  auto py = [&](float y) { return v.vy + (y - v.bottom) * sy; };
  float ax = px(minX), bx = px(maxX), ay = py(minY), by = py(maxY);
  // A view of zero width or height divides by zero above. Converting such a result to int would be
  // undefined, so the whole viewport is taken instead.
  if (!(std::isfinite(ax) && std::isfinite(bx) && std::isfinite(ay) && std::isfinite(by)))
    return {v.vx, v.vy, v.vx + v.vw, v.vy + v.vh};
  PixelBox b;
  // Edges from 10.2 to 20.7 become 9 to 22: rounded outwards, then one pixel more. The inner min
  // and max matter when a view runs backwards (right less than left), which makes the scale
  // negative and swaps the edges.
  b.x0 = std::max(v.vx, int(std::floor(std::min(ax, bx))) - 1);
  b.x1 = std::min(v.vx + v.vw, int(std::ceil(std::max(ax, bx))) + 1);
  b.y0 = std::max(v.vy, int(std::floor(std::min(ay, by))) - 1);
  b.y1 = std::min(v.vy + v.vh, int(std::ceil(std::max(ay, by))) + 1);
  return b;
}

FrameRecord::Change FrameRecord::compare(const FrameRecord& before,
                                         std::vector<PixelBox>& damage) const {
  damage.clear();
  // Only this record's flag needs testing. If just the earlier frame drew elsewhere, its PushView
  // has no equal here and leads to `Change::All` below.
  if (width_ != before.width_ || height_ != before.height_ || drawsElsewhere_) {
    damage.push_back(window());
    return Change::All;
  }
  const std::vector<Item>& a = before.items_;
  const std::vector<Item>& b = items_;
  size_t n = std::min(a.size(), b.size());
  size_t head = 0;
  while (head < n && a[head] == b[head]) ++head;
  if (head == a.size() && head == b.size()) return Change::None;
  // The bound n - head keeps the equal end from counting items already in the equal beginning. Two
  // identical quads against three give head 2 and tail 0, so just the third is damage.
  size_t tail = 0;
  while (tail < n - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
  // Only quads may differ for a partial redraw: a changed view, clear or
  // clip changes what every later quad means.
  std::vector<PixelBox> boxes;
  // False means the item is not a quad and the whole window must be redrawn. A quad with an empty
  // box is accepted but adds no damage.
  auto add = [&](const Item& item) {
    if (item.kind != Kind::Quad) return false;
    if (!item.box.empty()) boxes.push_back(item.box);
    return true;
  };
  bool ok = true;
  size_t endA = a.size() - tail, endB = b.size() - tail;
  if (endA - head == endB - head) {
    // The same number of items between: they pair up, and only the pairs
    // that differ are damage.
    for (size_t i = head; ok && i < endA; ++i)
      if (!(a[i] == b[i])) ok = add(a[i]) && add(b[i]);
  } else {
    // With different counts there is no telling which items belong together, so both the old
    // places and the new ones are damage.
    for (size_t i = head; ok && i < endA; ++i) ok = add(a[i]);
    for (size_t i = head; ok && i < endB; ++i) ok = add(b[i]);
  }
  if (!ok) {
    damage.push_back(window());
    return Change::All;
  }
  // Items may differ and still leave no box, when the changed quads touch no pixel of their
  // viewports; nothing needs drawing then.
  damage = mergeBoxes(std::move(boxes));
  return damage.empty() ? Change::None : Change::Part;
}

// Overlapping boxes, or boxes whose union wastes nothing, become one; then the pair whose union
// wastes least is merged until at most kMaxBoxes are left (each box is one more pass).
std::vector<PixelBox> FrameRecord::mergeBoxes(std::vector<PixelBox> boxes) {
  auto unite = [](PixelBox x, const PixelBox& y) {
    x.add(y);
    return x;
  };
  // Pixels the union covers beyond the two areas. Two 10x10 boxes side by side give 200 - 200 = 0
  // and merge; touching only at a corner they give 400 - 200 = 200 and stay apart.
  auto waste = [&](const PixelBox& x, const PixelBox& y) {
    return unite(x, y).area() - x.area() - y.area();
  };
  auto overlap = [](const PixelBox& x, const PixelBox& y) {
    return x.x0 < y.x1 && y.x0 < x.x1 && x.y0 < y.y1 && y.y0 < x.y1;
  };
  bool merged = true;
  // The search starts over after each merge, since the grown box may now overlap one already
  // passed and the erase has shifted the indices.
  while (merged) {
    merged = false;
    for (size_t i = 0; i < boxes.size() && !merged; ++i)
      for (size_t j = i + 1; j < boxes.size() && !merged; ++j)
        if (overlap(boxes[i], boxes[j]) || waste(boxes[i], boxes[j]) <= 0) {
          boxes[i] = unite(boxes[i], boxes[j]);
          boxes.erase(boxes.begin() + long(j));
          merged = true;
        }
  }
  while (boxes.size() > kMaxBoxes) {
    size_t bi = 0, bj = 1;
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j)
        if (waste(boxes[i], boxes[j]) < waste(boxes[bi], boxes[bj])) {
          bi = i;
          bj = j;
        }
    boxes[bi] = unite(boxes[bi], boxes[bj]);
    // bj is always above bi, so erasing it leaves the united box in place.
    boxes.erase(boxes.begin() + long(bj));
  }
  return boxes;
}

}  // namespace engine
