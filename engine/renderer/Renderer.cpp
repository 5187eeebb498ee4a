#include "engine/renderer/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/RendererImpl.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

using namespace render_detail;

namespace {

void ortho(const Renderer::View& v, float m[16]) {
  std::memset(m, 0, sizeof(float) * 16);
  m[0] = 2.0f / (v.right - v.left);
  m[5] = 2.0f / (v.top - v.bottom);
  m[10] = -1.0f;
  m[12] = -(v.right + v.left) / (v.right - v.left);
  m[13] = -(v.top + v.bottom) / (v.top - v.bottom);
  m[15] = 1.0f;
}

// One opaque colour over the whole view, with nothing that a clear would
// not do the same: such a quad is cleared instead of filled (a frame's
// background, and the first frame then needs no shader at all).
bool coversViewOpaquely(const Quad& q, const Renderer::View& v, bool plain) {
  const Vertex& c = q.bl;
  auto same = [&c](const Vertex& o) {
    return o.r == c.r && o.g == c.g && o.b == c.b && o.a == c.a;
  };
  if (!plain || c.a != 255 || !same(q.br) || !same(q.tl) || !same(q.tr)) return false;
  // Axis-aligned, in either orientation, and reaching every edge.
  if (q.bl.x != q.tl.x || q.br.x != q.tr.x || q.bl.y != q.br.y || q.tl.y != q.tr.y) return false;
  float x0 = std::min(q.bl.x, q.br.x), x1 = std::max(q.bl.x, q.br.x);
  float y0 = std::min(q.bl.y, q.tl.y), y1 = std::max(q.bl.y, q.tl.y);
  float left = std::min(v.left, v.right), right = std::max(v.left, v.right);
  float bottom = std::min(v.bottom, v.top), top = std::max(v.bottom, v.top);
  return x0 <= left && x1 >= right && y0 <= bottom && y1 >= top;
}

}  // namespace

Renderer* Renderer::getInstance() {
  static Renderer* instance = new Renderer();  // lives for the whole process
  return instance;
}

bool Renderer::init() {
  if (impl_ && impl_->vbo) {
    // Again on the same context (a later boot): keep the GL objects, forget
    // what was bound.
    impl_->boundTexture = kUnknown;
    impl_->usedProgram = kUnknown;
    impl_->blendKnown = false;
    impl_->window.lastShown = false;
    return true;
  }
  Program* program = ProgramCache::getInstance()->getStandardProgram();
  if (!program) {
    log("Renderer: the standard sprite program does not build");
    return false;
  }
  if (!impl_) impl_ = new Impl();
  Impl& d = *impl_;
  if (d.standard) d.standard->release();
  d.standard = ProgramState::create(program);
  d.standard->retain();
  if (d.colour) d.colour->release();
  d.colour = nullptr;

  glGenBuffers(1, &d.vbo);
  glGenBuffers(1, &d.ibo);
  std::vector<GLushort> indices(size_t(kMaxQuadsPerCall) * 6);
  for (int q = 0; q < kMaxQuadsPerCall; ++q) {
    // Corners bl, br, tl, tr: two triangles bl-br-tl and br-tr-tl.
    GLushort base = GLushort(q * 4);
    GLushort* i = &indices[size_t(q) * 6];
    i[0] = base;
    i[1] = GLushort(base + 1);
    i[2] = GLushort(base + 2);
    i[3] = GLushort(base + 1);
    i[4] = GLushort(base + 3);
    i[5] = GLushort(base + 2);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)),
               indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
  glEnableVertexAttribArray(Program::ATTRIB_POSITION);
  glEnableVertexAttribArray(Program::ATTRIB_COLOR);
  glEnableVertexAttribArray(Program::ATTRIB_TEXCOORD);

  const uint8_t whitePixel[4] = {255, 255, 255, 255};
  glGenTextures(1, &d.white);
  glBindTexture(GL_TEXTURE_2D, d.white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
  d.boundTexture = d.white;

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  d.blendKnown = false;
  d.usedProgram = kUnknown;

  GLint vp[4] = {0, 0, 1, 1};
  glGetIntegerv(GL_VIEWPORT, vp);
  View base;
  base.right = float(vp[2]);
  base.top = float(vp[3]);
  base.vw = vp[2];
  base.vh = vp[3];
  d.levels.assign(1, Level{base, {}, -1, {}});
  applyView();
  return true;
}

void Renderer::beginFrame() {
  drawCalls_ = 0;
  quads_ = 0;
  masks_ = 0;
  if (!impl_) return;
  // An off-screen surface's present waits for nothing: without waiting for
  // the last frame here, llvmpipe queues up to 64 unfinished frames (about
  // a megabyte each at 1080 x 1920) while the game runs ahead of it. Here,
  // the game's update for this frame has run beside the drawing of the last.
  if (impl_->keepsPixels) glFinish();
  if (impl_->levels.size() > 1 || !impl_->levels[0].clips.empty()) {
    log("Renderer: a render target or clip was left open last frame; closing it");
    flush();
    impl_->levels.resize(1);
    for (Clip& c : impl_->levels[0].clips) {
      if (c.override) c.override->release();
    }
    impl_->levels[0].clips.clear();
    applyView();
  }
}

void Renderer::drawQuad(const Quad& quad, Texture2D* texture, ProgramState* state,
                        BlendFunc blend) {
  if (!impl_) return;
  Impl& d = *impl_;
  std::vector<Clip>& clips = d.levels.back().clips;
  if (!clips.empty() && clips.back().phase == ClipPhase::Stencil && clips.back().override) {
    state = clips.back().override;
  }
  ++quads_;
  if (d.recording) return d.recording->quad(quad, texture, state, blend);
  if (texture && !texture->isLoaded()) return;  // its pixels are still on the way
  Level& level = d.levels.back();
  if (level.view.framebuffer) level.drawn.add(pixelBoxOf(quad, level.view));
  if (!clips.empty() && clips.back().gathering)
    clips.back().box.add(pixelBoxOf(quad, d.levels.back().view));
  if (!state) state = d.standard;
  bool plain = !texture && state == d.standard && clips.empty() &&
               (blend == BlendFunc::ALPHA_PREMULTIPLIED || blend == BlendFunc::DISABLE);
  if (coversViewOpaquely(quad, d.levels.back().view, plain)) {
    const Vertex& c = quad.bl;
    return clearView(Color4F(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1));
  }
  if (!texture && state == d.standard) state = colourState();
  Command* last = d.commands.empty() ? nullptr : &d.commands.back();
  if (!last || last->texture != texture || last->state != state || last->blend != blend ||
      last->quads >= kMaxQuadsPerCall) {
    if (texture) texture->retain();
    state->retain();
    d.commands.push_back(Command{texture, state, blend, int(d.vertices.size() / 4), 0});
    last = &d.commands.back();
  }
  ++last->quads;
  d.vertices.push_back(quad.bl);
  d.vertices.push_back(quad.br);
  d.vertices.push_back(quad.tl);
  d.vertices.push_back(quad.tr);
}

// Shading a colour through the white texture costs a fetch per pixel: a
// blended full-window layer took nearly three times as long.
ProgramState* Renderer::colourState() {
  Impl& d = *impl_;
  if (!d.colour) {
    ProgramState* state = ProgramState::create(ProgramCache::getInstance()->getColourProgram());
    if (!state) return d.standard;
    d.colour = state;
    d.colour->retain();
  }
  return d.colour;
}

void Renderer::endFrame() {
  flush();
  glFlush();
}

void Renderer::flush() {
  if (!impl_ || impl_->commands.empty()) return;
  submit();
}

bool Renderer::drawWindowFrame(int windowWidth, int windowHeight, const std::function<void()>& draw,
                               bool straight) {
  if (!impl_) return false;
  Impl& d = *impl_;
  flush();
  bool keeps = d.keepsPixels || preparePicture(d.window, windowWidth, windowHeight);
  if (!straight || !d.window.picture) {
    d.straight.lastShown = false;
    return drawKeptFrame(d.window, keeps, windowWidth, windowHeight, draw);
  }
  // The window itself shows what its picture does not; only a frame like
  // the last straight one is left undrawn.
  d.window.lastShown = false;
  d.drawing = &d.straight;
  applyView();
  bool drawn = drawKeptFrame(d.straight, false, windowWidth, windowHeight, draw);
  d.drawing = &d.window;
  applyView();
  d.window.damage = d.straight.damage;
  d.presentStraight = drawn;
  return drawn;
}

bool Renderer::drawKeptFrame(KeptPicture& kept, bool keeps, int width, int height,
                             const std::function<void()>& draw) {
  Impl& d = *impl_;
  FrameRecord& now = kept.records[1 - kept.last];
  now.start(width, height);
  int quadsBefore = quads_;
  d.recording = &now;
  draw();
  d.recording = nullptr;
  std::vector<PixelBox> damage;
  FrameRecord::Change change = FrameRecord::Change::All;
  if (kept.lastShown) change = now.compare(kept.records[kept.last], damage);
  kept.damage.clear();
  if (change == FrameRecord::Change::None) return false;
  // Large parts cost as much as the whole, and a window that forgets its
  // pixels on presenting needs the whole.
  long area = 0;
  for (const PixelBox& b : damage) area += b.area();
  bool part = change == FrameRecord::Change::Part && keeps && area * 3 < now.window().area() * 2;
  if (!part) damage.assign(1, now.window());
  d.inWindowFrame = true;
  d.frameScissored = part;
  for (const PixelBox& b : damage) {
    d.frameBox = b;
    applyScissor();
    quads_ = quadsBefore;
    draw();
    flush();
  }
  d.frameScissored = false;
  applyScissor();
  d.inWindowFrame = false;
  kept.last = 1 - kept.last;
  kept.lastShown = true;
  kept.damage = damage;
  return true;
}

void Renderer::invalidateWindow() {
  if (!impl_) return;
  impl_->window.lastShown = false;
  impl_->straight.lastShown = false;
}

void Renderer::setWindowKeepsPixels(bool keeps) {
  if (!impl_) return;
  impl_->keepsPixels = keeps;
  impl_->window.lastShown = false;
  impl_->window.failed = false;
  if (keeps) preparePicture(impl_->window, 0, 0);  // its own pixels need no picture
}

bool Renderer::windowKeepsPixels() const {
  return impl_ && (impl_->keepsPixels || impl_->window.target.name() != 0);
}

std::vector<Renderer::Box> Renderer::lastWindowDamage() const {
  std::vector<Box> out;
  if (!impl_) return out;
  for (const PixelBox& b : impl_->window.damage)
    out.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
  return out;
}

// Drawing into the window outside a window frame leaves pixels the last
// record does not know.
void Renderer::noteWindowDrawing() {
  if (!impl_->inWindowFrame && impl_->levels.back().view.framebuffer == 0) {
    impl_->drawing->lastShown = false;
  }
}

void Renderer::submit() {
  Impl& d = *impl_;
  noteWindowDrawing();
  // Drawn in parts, a mask's box is not known whole before its first part.
  std::vector<Clip>& clips = d.levels.back().clips;
  if (!clips.empty() && clips.back().gathering) {
    clips.back().gathering = false;
    clearClipBit(clips.back());
  }
  glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(d.vertices.size() * sizeof(Vertex)), d.vertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.ibo);
  float mvp[16];
  ortho(d.levels.back().view, mvp);
  for (Command& c : d.commands) {
    Program* program = c.state->getProgram();
    if (program->getName() != d.usedProgram) {
      glUseProgram(program->getName());
      d.usedProgram = program->getName();
    }
    glUniformMatrix4fv(program->mvpLocation(), 1, GL_FALSE, mvp);
    c.state->apply();
    GLuint tex = c.texture ? c.texture->getName() : d.white;
    if (tex != d.boundTexture && c.state != d.colour) {
      glBindTexture(GL_TEXTURE_2D, tex);
      d.boundTexture = tex;
    }
    if (!d.blendKnown || d.blend != c.blend) {
      // (ONE, ZERO) only replaces: with blending off the target is not read.
      if (c.blend == BlendFunc::DISABLE) {
        glDisable(GL_BLEND);
      } else {
        glEnable(GL_BLEND);
        glBlendFunc(c.blend.src, c.blend.dst);
      }
      d.blend = c.blend;
      d.blendKnown = true;
    }
    const char* base = reinterpret_cast<const char*>(size_t(c.firstQuad) * 4 * sizeof(Vertex));
    const GLsizei stride = sizeof(Vertex);
    glVertexAttribPointer(Program::ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(Vertex, x));
    glVertexAttribPointer(Program::ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(Vertex, r));
    glVertexAttribPointer(Program::ATTRIB_TEXCOORD, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(Vertex, u));
    glDrawElements(GL_TRIANGLES, c.quads * 6, GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
  }
  for (Command& c : d.commands) {
    if (c.texture) c.texture->release();
    c.state->release();
  }
  d.commands.clear();
  d.vertices.clear();
}

// ---- views

void Renderer::setBaseView(const View& view) {
  if (!impl_) return;
  flush();
  impl_->levels[0].view = view;
  if (impl_->levels.size() == 1) applyView();
}

void Renderer::pushView(const View& view) {
  if (!impl_) return;
  if (impl_->recording) return impl_->recording->pushView(view);
  flush();
  impl_->levels.push_back(Level{view, {}, -1, {}});
  applyView();
}

void Renderer::popView() {
  if (!impl_) return;
  if (impl_->recording) return impl_->recording->popView();
  if (impl_->levels.size() <= 1) {
    log("Renderer: popView without a matching pushView");
    return;
  }
  flush();
  for (Clip& c : impl_->levels.back().clips) {
    if (c.override) c.override->release();
  }
  impl_->levels.pop_back();
  applyView();
}

const Renderer::View& Renderer::currentView() const {
  static const View none;
  if (!impl_) return none;
  // While a frame is recorded its views are not applied, only noted.
  const View* recorded = impl_->recording ? impl_->recording->currentView() : nullptr;
  return recorded ? *recorded : impl_->levels.back().view;
}

PixelBox Renderer::drawnInView() const { return impl_ ? impl_->levels.back().drawn : PixelBox(); }

size_t Renderer::viewDepth() const { return impl_ ? impl_->levels.size() : 0; }

void Renderer::applyView() {
  const View& v = impl_->levels.back().view;
  glBindFramebuffer(GL_FRAMEBUFFER, v.framebuffer ? v.framebuffer : impl_->drawing->target.name());
  glViewport(v.vx, v.vy, v.vw, v.vh);
  applyClipState();
}

void Renderer::clear(const Color4F& color) {
  if (!impl_) return;
  if (impl_->recording) return impl_->recording->clear(color);
  flush();
  noteWindowDrawing();
  const View& v = impl_->levels.back().view;
  if (v.framebuffer) impl_->levels.back().drawn.add({v.vx, v.vy, v.vx + v.vw, v.vy + v.vh});
  // Colour only: nothing tests depth, and every clip clears its own stencil
  // bit when it starts, so clearing those buffers would only cost fill.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
  applyClipState();
}

// A clear ignores the viewport: it is held to the view's pixels by the
// scissor box, within the box that drawing keeps to already. (The clear
// puts the scissor back when it applies the clip state.)
void Renderer::clearView(const Color4F& color) {
  const View& v = impl_->levels.back().view;
  PixelBox box{v.vx, v.vy, v.vx + v.vw, v.vy + v.vh};
  if (const PixelBox* kept = scissorBox()) box = box.common(*kept);
  if (box.empty()) return;
  glEnable(GL_SCISSOR_TEST);
  glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
  clear(color);
}

bool Renderer::readWindow(const Size& drawable, Image& out) {
  if (!isReady()) {
    log("Renderer: not initialised, no window to read");
    return false;
  }
  // A render texture may be open: read the window through a view of its own.
  View view = currentView();
  view.framebuffer = 0;
  view.vx = view.vy = 0;
  view.vw = int(drawable.width);
  view.vh = int(drawable.height);
  pushView(view);
  bool ok = readPixels(0, 0, view.vw, view.vh, out);
  popView();
  return ok;
}

bool Renderer::readPixels(int x, int y, int width, int height, Image& out, bool glRows) {
  if (!impl_ || width <= 0 || height <= 0 || x < 0 || y < 0) {
    log("Renderer: cannot read pixels %d,%d %dx%d", x, y, width, height);
    return false;
  }
  flush();
  // Reuse the caller's buffer when it fits: reading back every few seconds
  // should not allocate and clear megabytes each time.
  bool fits = out.getWidth() == width && out.getHeight() == height &&
              out.getDataLen() == size_t(width) * height * 4;
  if (!fits && !out.initWithSize(width, height)) return false;
  while (glGetError() != GL_NO_ERROR) {
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.getData());
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    log("Renderer: reading pixels failed (GL error 0x%04X)", err);
    return false;
  }
  out.setPremultipliedAlpha(true);
  if (glRows) return true;
  // GL rows run bottom to top.
  size_t row = size_t(width) * 4;
  std::vector<uint8_t> tmp(row);
  uint8_t* px = out.getData();
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::memcpy(tmp.data(), px + top * row, row);
    std::memcpy(px + top * row, px + bottom * row, row);
    std::memcpy(px + bottom * row, tmp.data(), row);
  }
  return true;
}

unsigned Renderer::takeGLError() { return impl_ ? unsigned(glGetError()) : 0u; }

void Renderer::forgetTexture(unsigned glName) {
  if (impl_ && (glName == 0 || impl_->boundTexture == glName)) impl_->boundTexture = kUnknown;
}

void Renderer::forgetProgram(unsigned glName) {
  if (impl_ && (glName == 0 || impl_->usedProgram == glName)) impl_->usedProgram = kUnknown;
}

}  // namespace engine
