// The kept picture of a window that forgets its pixels on presenting: what
// lets a real window and a browser canvas redraw only what changed.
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
bool Renderer::prepareWindowTarget(int width, int height) {
  Impl& d = *impl_;
  Texture2D* had = d.windowPicture;
  if (had && had->getPixelsWide() == width && had->getPixelsHigh() == height) return true;
  if (had || d.windowTarget.name()) {
    flush();
    d.windowTarget.drop();
    had->release();
    d.windowPicture = nullptr;
    d.lastShown = false;
    if (d.levels.size() == 1) applyView();
  }
  if (width <= 0 || height <= 0 || d.windowTargetFailed) return false;
  auto* picture = new Texture2D();
  bool ok = picture->initEmpty(width, height, PixelFormat::RGBA8888);
  if (ok) picture->setAliasTexParameters();
  if (ok) ok = d.windowTarget.init(picture, true);
  if (!ok) {
    log("Renderer: no %dx%d picture of the window; every frame is drawn whole", width, height);
    picture->release();
    d.windowTargetFailed = true;
    return false;
  }
  d.windowPicture = picture;
  d.lastShown = false;
  if (d.levels.size() == 1) applyView();
  return true;
}

void Renderer::presentWindow() {
  if (!impl_ || !impl_->windowPicture) return;
  Impl& d = *impl_;
  flush();
  const int w = d.windowPicture->getPixelsWide(), h = d.windowPicture->getPixelsHigh();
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
  glBindTexture(GL_TEXTURE_2D, d.windowPicture->getName());
  d.boundTexture = d.windowPicture->getName();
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

}  // namespace engine
