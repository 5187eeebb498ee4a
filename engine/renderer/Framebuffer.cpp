#include "engine/renderer/Framebuffer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

namespace engine {
namespace {

// GLES 3 and WebGL names that GLES 2's headers lack.
constexpr GLenum kDepthStencilAttachment = 0x821A;  // GL_DEPTH_STENCIL_ATTACHMENT
constexpr GLenum kDepth24Stencil8 = 0x88F0;         // GL_DEPTH24_STENCIL8
constexpr GLenum kWebGLDepthStencil = 0x84F9;       // WebGL 1's DEPTH_STENCIL format

bool hasExtension(const char* name) {
  const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!all) return false;
  size_t n = std::strlen(name);
  for (const char* p = std::strstr(all, name); p; p = std::strstr(p + 1, name)) {
    bool startOk = p == all || p[-1] == ' ';
    bool endOk = p[n] == ' ' || p[n] == '\0';
    if (startOk && endOk) return true;
  }
  return false;
}

GLuint newRenderbuffer(GLenum format, int w, int h) {
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
  return rb;
}

bool complete() {
  return glGetError() == GL_NO_ERROR &&
         glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

bool Framebuffer::init(Texture2D* colour, Extra extra) {
  drop();
  int w = colour->getPixelsWide(), h = colour->getPixelsHigh();
  Renderer::getInstance()->flush();
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour->getName(), 0);
  bool ok = extra == Extra::None || (extra == Extra::Stencil && attachStencil(w, h)) ||
            attachDepthStencil(w, h);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  Renderer::getInstance()->bindCurrentTarget();
  if (!ok || status != GL_FRAMEBUFFER_COMPLETE) {
    log("Framebuffer: %dx%d target incomplete (status 0x%04X)", w, h, status);
    drop();
    return false;
  }
  return true;
}

void Framebuffer::drop() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  framebuffer_ = 0;
  dropDepthStencil();
}

// One combined depth-stencil buffer wherever the context has one: on the
// joint attachment point (WebGL 1, GLES 3), or one packed buffer on both
// points (GLES 2 with OES_packed_depth_stencil). WebGL refuses separate depth
// and stencil buffers on one target ("conflicting DEPTH/STENCIL
// attachments"), so those come last, for a GLES 2 without packing. Each way
// is kept only when the target comes out complete.
bool Framebuffer::attachDepthStencil(int w, int h) {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  bool webgl = version && std::strstr(version, "WebGL");
  int major = 0;
  if (version) std::sscanf(version, "OpenGL ES %d", &major);
  bool ok = false;
  if (webgl || major >= 3) ok = attachCombined(webgl ? kWebGLDepthStencil : kDepth24Stencil8, w, h);
  if (!ok && !webgl && hasExtension("GL_OES_packed_depth_stencil"))
    ok = attachPair(GL_DEPTH24_STENCIL8_OES, 0, w, h);
  if (!ok) ok = attachPair(GL_DEPTH_COMPONENT16, GL_STENCIL_INDEX8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  return ok;
}

bool Framebuffer::attachStencil(int w, int h) {
  while (glGetError() != GL_NO_ERROR) {
  }
  stencil_ = newRenderbuffer(GL_STENCIL_INDEX8, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  if (complete()) return true;
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
  dropDepthStencil();
  return false;
}

bool Framebuffer::attachCombined(unsigned format, int w, int h) {
  while (glGetError() != GL_NO_ERROR) {
  }
  depthStencil_ = newRenderbuffer(format, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, kDepthStencilAttachment, GL_RENDERBUFFER,
                            depthStencil_);
  if (complete()) return true;
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, kDepthStencilAttachment, GL_RENDERBUFFER, 0);
  dropDepthStencil();
  return false;
}

// Depth and stencil on their own points: one buffer for both when
// stencilFormat is 0, else one each.
bool Framebuffer::attachPair(unsigned depthFormat, unsigned stencilFormat, int w, int h) {
  while (glGetError() != GL_NO_ERROR) {
  }
  depthStencil_ = newRenderbuffer(depthFormat, w, h);
  if (stencilFormat) stencil_ = newRenderbuffer(stencilFormat, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            stencilFormat ? stencil_ : depthStencil_);
  if (complete()) return true;
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
  dropDepthStencil();
  return false;
}

void Framebuffer::dropDepthStencil() {
  if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
  if (stencil_) glDeleteRenderbuffers(1, &stencil_);
  depthStencil_ = stencil_ = 0;
}

}  // namespace engine
