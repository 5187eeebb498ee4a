// Kept pictures: the one of a window that forgets its pixels on presenting
// (what lets a real window and a browser canvas redraw only what changed),
// and those of screens a fade shows under its curtain.
#include <GLES2/gl2.h>

#include <cstddef>

#include "engine/base/Log.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/RendererImpl.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

using namespace render_detail;

// A picture of the window's size, made again when the size changes; 0 × 0
// drops it. False where none can be made (the window is then drawn whole).
bool Renderer::preparePicture(KeptPicture& kept, int width, int height) {
  Impl& d = *impl_;
  Texture2D* had = kept.picture;
  if (had && had->getPixelsWide() == width && had->getPixelsHigh() == height) return true;
  if (had || kept.target.name()) {
    flush();
    kept.target.drop();
    if (had) had->release();
    kept.picture = nullptr;
    kept.lastShown = false;
    if (d.levels.size() == 1) applyView();
  }
  if (width <= 0 || height <= 0 || kept.failed) return false;
  auto* picture = new Texture2D();
  bool ok = picture->initEmpty(width, height, PixelFormat::RGBA8888);
  if (ok) picture->setAliasTexParameters();
  if (ok) ok = kept.target.init(picture, Framebuffer::Extra::Stencil);
  if (!ok) {
    log("Renderer: no %dx%d picture to keep frames in; they are drawn whole", width, height);
    picture->release();
    kept.failed = true;
    return false;
  }
  kept.picture = picture;
  kept.lastShown = false;
  if (d.levels.size() == 1) applyView();
  return true;
}

void Renderer::presentWindow() {
  if (!impl_ || !impl_->window.picture) return;
  Impl& d = *impl_;
  if (d.presentStraight) {
    d.presentStraight = false;
    return;
  }
  flush();
  Texture2D* picture = d.window.picture;
  const int w = picture->getPixelsWide(), h = picture->getPixelsHigh();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_BLEND);
  d.blend = BlendFunc::DISABLE;
  d.blendKnown = true;
  Program* program = d.standard->getProgram();
  glUseProgram(program->getName());
  d.usedProgram = program->getName();
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  glUniformMatrix4fv(program->mvpLocation(), 1, GL_FALSE, identity);
  d.standard->apply();
  glBindTexture(GL_TEXTURE_2D, picture->getName());
  d.boundTexture = picture->getName();
  // Clip space corners; the picture's first row is the window's bottom.
  Vertex v[4];
  v[0].x = -1, v[0].y = -1, v[0].u = 0, v[0].v = 0;
  v[1].x = 1, v[1].y = -1, v[1].u = 1, v[1].v = 0;
  v[2].x = -1, v[2].y = 1, v[2].u = 0, v[2].v = 1;
  v[3].x = 1, v[3].y = 1, v[3].u = 1, v[3].v = 1;
  glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof(v), v, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.ibo);
  const GLsizei stride = sizeof(Vertex);
  glVertexAttribPointer(Program::ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(Program::ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, r)));
  glVertexAttribPointer(Program::ATTRIB_TEXCOORD, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
  ++drawCalls_;
  applyView();  // back to the picture, with the clip state it had
}

KeptPicture* Renderer::newKeptPicture() { return new KeptPicture(); }

void Renderer::deleteKeptPicture(KeptPicture* kept) {
  if (!kept) return;
  if (impl_) {
    if (impl_->drawing == kept) impl_->drawing = &impl_->window;
    preparePicture(*kept, 0, 0);
  } else if (kept->picture) {
    kept->picture->release();
  }
  delete kept;
}

bool Renderer::drawKept(KeptPicture* kept, int width, int height,
                        const std::function<void()>& draw) {
  if (!impl_ || !kept) return false;
  Impl& d = *impl_;
  flush();
  if (d.levels.size() != 1) {
    log("Renderer: a kept picture is drawn with a render target open; it is not drawn");
    return false;
  }
  if (!preparePicture(*kept, width, height)) return false;
  if (!kept->lastShown) startFromWindow(*kept);
  d.drawing = kept;
  applyView();
  bool drawn = drawKeptFrame(*kept, true, width, height, draw);
  d.drawing = &d.window;
  applyView();
  if (drawn) kept->picture->touch();  // the window frame that shows it sees it changed
  return true;
}

// The window's last frame, its pixels and its record, where the window still
// holds them at the picture's size; else the picture's first frame is drawn whole.
void Renderer::startFromWindow(KeptPicture& kept) {
  Impl& d = *impl_;
  const KeptPicture& window = d.window;
  const FrameRecord& shown = window.records[window.last];
  const int w = kept.picture->getPixelsWide(), h = kept.picture->getPixelsHigh();
  PixelBox size = shown.window();
  if (!window.lastShown || !windowKeepsPixels() || size.x1 != w || size.y1 != h) return;
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_FRAMEBUFFER, window.target.name());
  glBindTexture(GL_TEXTURE_2D, kept.picture->getName());
  d.boundTexture = kept.picture->getName();
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
  bool copied = glGetError() == GL_NO_ERROR;
  applyView();
  if (!copied) return;
  kept.records[kept.last] = shown;
  kept.lastShown = true;
}

void Renderer::showKept(KeptPicture* kept) {
  if (!impl_ || !kept || !kept->picture) return;
  const int w = kept->picture->getPixelsWide(), h = kept->picture->getPixelsHigh();
  View view;
  view.right = float(w);
  view.top = float(h);
  view.vw = w;
  view.vh = h;
  pushView(view);
  // Texel for pixel, upright: the picture's first row is the window's bottom.
  Quad q;
  q.br.x = q.tr.x = float(w);
  q.tl.y = q.tr.y = float(h);
  q.br.u = q.tr.u = 1;
  q.tl.v = q.tr.v = 1;
  // A plain copy: llvmpipe copies it and then blends the curtain over it
  // faster than one pass of a shader that does both (3.0 against 5.0 ms).
  drawQuad(q, kept->picture, nullptr, BlendFunc::DISABLE);
  popView();
}

}  // namespace engine
