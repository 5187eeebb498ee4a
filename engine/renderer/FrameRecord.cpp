/*
 * Turns a frame's draw calls into a flat list of comparable items and works out which pixels
 * differ from an earlier list. A record begins with start; pushView and popView then keep a stack
 * whose top gives each quad its pixel box at the moment it is recorded, so a view has to be pushed
 * before its quads. Comparing strips the equal beginning and end of two lists, narrows a quad
 * whose texture alone changed to the texels concerned, and merges the boxes that remain into a
 * short list.
 */
#include "engine/renderer/FrameRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/renderer/Program.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

// Items are filled by memcpy with the size of the source, so a larger type would write past the 20
// floats. A smaller view leaves the rest of data at zero, which keeps the memcmp of two items
// meaningful.
static_assert(sizeof(Quad) == 20 * sizeof(float), "a quad fills an item's data");
static_assert(sizeof(Renderer::View) <= 20 * sizeof(float), "a view fits an item's data");

// Floats are compared as bytes, so 0.0 and -0.0 count as different, which costs a redraw but never
// misses one. The box, textureNow and view are left out: a moved view already shows up as a
// different PushView item.
bool FrameRecord::Item::operator==(const Item& o) const {
  return kind == o.kind && step == o.step && texture == o.texture && state == o.state &&
         blend == o.blend && std::memcmp(data, o.data, sizeof(data)) == 0;
}

void FrameRecord::start(int windowWidth, int windowHeight) {
  items_.clear();
  views_.clear();
  pushed_.clear();
  width_ = windowWidth;
  height_ = windowHeight;
  quads_ = 0;
  drawsElsewhere_ = false;
}

void FrameRecord::pushView(const Renderer::View& view) {
  views_.push_back(view);
  // Unlike views_, this list does not shrink on a pop, so the index a quad stores stays valid
  // until the next start.
  pushed_.push_back(view);
  // Once set, the flag stays until start, even after the view is popped, and makes compare answer
  // All.
  drawsElsewhere_ = drawsElsewhere_ || view.framebuffer != 0;
  Item item(Kind::PushView);
  std::memcpy(item.data, &view, sizeof(view));
  items_.push_back(item);
}

void FrameRecord::popView() {
  // A pop on an empty stack leaves the stack alone but is still recorded, so the list mirrors the
  // calls made.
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
  // Stamp 0 stands for no texture here, and for no state below.
  item.texture = texture ? texture->contentStamp() : 0;
  item.state = state ? state->contentStamp() : 0;
  item.blend = blend;
  std::memcpy(item.data, &quad, sizeof(quad));
  // With no view to map through, the quad is taken to touch the whole window.
  item.box = views_.empty() ? window() : pixelBoxOf(quad, views_.back());
  item.textureNow = texture;
  // The view on top of the stack is the last one pushed that is still on it.
  if (!views_.empty()) {
    // Searching from the end by content: after pushing A and B and popping B, the top is A, index
    // 1 fails and index 0 is stored. If equal views were pushed twice, either index gives the same
    // mapping.
    int i = int(pushed_.size()) - 1;
    while (i >= 0 && std::memcmp(&pushed_[size_t(i)], &views_.back(), sizeof(Renderer::View)) != 0)
      --i;
    item.view = i;
  }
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
  // Pixels per view unit. With left 0, right 400 and vw 800, sx is 2, so a quad from x 10.2 to
  // 20.2 covers pixels 20.4 to 40.4 and gets x0 = 19 and x1 = 42.
  float sx = v.vw / (v.right - v.left), sy = v.vh / (v.top - v.bottom);
  float xs[4] = {q.bl.x, q.br.x, q.tl.x, q.tr.x}, ys[4] = {q.bl.y, q.br.y, q.tl.y, q.tr.y};
  float minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
  float minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
  auto px = [&](float x) { return v.vx + (x - v.left) * sx; };
  auto py = [&](float y) { return v.vy + (y - v.bottom) * sy; };
  float ax = px(minX), bx = px(maxX), ay = py(minY), by = py(maxY);
  // A view of zero width or height divides by zero, and converting an infinity or NaN to int is
  // undefined, so such a quad takes the whole viewport.
  if (!(std::isfinite(ax) && std::isfinite(bx) && std::isfinite(ay) && std::isfinite(by)))
    return {v.vx, v.vy, v.vx + v.vw, v.vy + v.vh};
  PixelBox b;
  // The ends are ordered again after mapping, because a view with left and right, or top and
  // bottom, exchanged reverses them.
  b.x0 = std::max(v.vx, int(std::floor(std::min(ax, bx))) - 1);
  b.x1 = std::min(v.vx + v.vw, int(std::ceil(std::max(ax, bx))) + 1);
  b.y0 = std::max(v.vy, int(std::floor(std::min(ay, by))) - 1);
  b.y1 = std::min(v.vy + v.vh, int(std::ceil(std::max(ay, by))) + 1);
  return b;
}

FrameRecord::Change FrameRecord::compare(const FrameRecord& before,
                                         std::vector<PixelBox>& damage) const {
  damage.clear();
  // The flag of `before` needs no test: its PushView with another framebuffer finds no equal here
  // and leads to All below.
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
  // The tail may not reach into the head, or one item would be matched twice. Going from one quad
  // to two identical ones gives head 1 and tail 0, which leaves the second quad as the difference.
  size_t tail = 0;
  while (tail < n - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
  // Only quads may differ for a partial redraw: a changed view, clear or
  // clip changes what every later quad means.
  std::vector<PixelBox> boxes;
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
    for (size_t i = head; ok && i < endA; ++i) {
      if (a[i] == b[i]) continue;
      PixelBox part;
      // The older item goes first: changedPart dereferences only the second one's texture, which
      // is still alive.
      if (changedPart(a[i], b[i], part)) {
        if (!part.empty()) boxes.push_back(part);
        continue;
      }
      // Both boxes are needed, the old one to wipe what the quad covered and the new one to draw
      // it.
      ok = add(a[i]) && add(b[i]);
    }
  } else {
    for (size_t i = head; ok && i < endA; ++i) ok = add(a[i]);
    for (size_t i = head; ok && i < endB; ++i) ok = add(b[i]);
  }
  if (!ok) {
    damage.push_back(window());
    return Change::All;
  }
  damage = mergeBoxes(std::move(boxes));
  // Items can differ without visible damage, for example when the quads lie outside their
  // viewport; that counts as None.
  return damage.empty() ? Change::None : Change::Part;
}

// The same quad, blend and state over a texture changed in part since: the
// part of the quad that shows the changed texels (a texel wider on each side
// for filtering), where the quad maps its texture without perspective.
bool FrameRecord::changedPart(const Item& a, const Item& b, PixelBox& box) const {
  if (a.kind != Kind::Quad || b.kind != Kind::Quad || !b.textureNow || b.view < 0 ||
      a.texture == b.texture || a.state != b.state || !(a.blend == b.blend) ||
      std::memcmp(a.data, b.data, sizeof(a.data)) != 0)
    return false;
  PixelBox texels;
  if (!b.textureNow->changedSince(a.texture, texels)) return false;
  box = PixelBox();
  // No changed texels means the pair is settled without damage, while returning false makes
  // compare use the full boxes.
  if (texels.empty()) return true;
  Quad q;
  std::memcpy(&q, b.data, sizeof(q));
  // Texture steps along the bottom edge (1) and the left edge (2). A determinant near zero means
  // they cannot be inverted to find a texel's place, and flat asks that the fourth corner complete
  // a parallelogram.
  float du1 = q.br.u - q.bl.u, dv1 = q.br.v - q.bl.v, du2 = q.tl.u - q.bl.u, dv2 = q.tl.v - q.bl.v;
  float det = du1 * dv2 - du2 * dv1;
  bool flat = std::fabs(q.tr.x - (q.br.x + q.tl.x - q.bl.x)) < 0.01f &&
              std::fabs(q.tr.y - (q.br.y + q.tl.y - q.bl.y)) < 0.01f;
  if (std::fabs(det) < 1e-12f || !flat) return false;
  const float w = float(b.textureNow->getPixelsWide()), h = float(b.textureNow->getPixelsHigh());
  // Solves for the position s along the bottom edge and t along the left. If u runs from 0 to 0.5
  // and v from 0 to 1 on a texture 64 wide, texel 16 has u = 0.25 and s = 0.25 * 1 / 0.5 = 0.5,
  // halfway across. Clamping keeps texels the quad doesn't show at its edge.
  auto at = [&](float tx, float ty, Vertex& out) {
    float u = tx / w - q.bl.u, v = ty / h - q.bl.v;
    float s = std::clamp((u * dv2 - v * du2) / det, 0.0f, 1.0f);
    float t = std::clamp((du1 * v - dv1 * u) / det, 0.0f, 1.0f);
    out.x = q.bl.x + s * (q.br.x - q.bl.x) + t * (q.tl.x - q.bl.x);
    out.y = q.bl.y + s * (q.br.y - q.bl.y) + t * (q.tl.y - q.bl.y);
  };
  float x0 = float(texels.x0 - 1), x1 = float(texels.x1 + 1);
  float y0 = float(texels.y0 - 1), y1 = float(texels.y1 + 1);
  Quad part;
  at(x0, y0, part.bl);
  at(x1, y0, part.br);
  at(x0, y1, part.tl);
  at(x1, y1, part.tr);
  box = pixelBoxOf(part, pushed_[size_t(b.view)]).common(b.box);
  return true;
}

// Overlapping boxes, or boxes whose union wastes nothing, become one; then the pair whose union
// wastes least is merged until at most kMaxBoxes are left (each box is one more pass).
std::vector<PixelBox> FrameRecord::mergeBoxes(std::vector<PixelBox> boxes) {
  auto unite = [](PixelBox x, const PixelBox& y) {
    x.add(y);
    return x;
  };
  // Pixels the union covers beyond the two areas. Two 10x10 boxes side by side unite to 200 pixels
  // and waste 0, so they merge although they don't overlap.
  auto waste = [&](const PixelBox& x, const PixelBox& y) {
    return unite(x, y).area() - x.area() - y.area();
  };
  auto overlap = [](const PixelBox& x, const PixelBox& y) {
    return x.x0 < y.x1 && y.x0 < x.x1 && x.y0 < y.y1 && y.y0 < x.y1;
  };
  // The search restarts after each merge, since the grown box may now meet one already passed. It
  // ends because each merge removes a box.
  bool merged = true;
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
    // bj is always greater than bi, so erasing it doesn't move the united box.
    boxes.erase(boxes.begin() + long(bj));
  }
  return boxes;
}

}  // namespace engine
