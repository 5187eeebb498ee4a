/*
 * Gives the scene a canvas to draw on: a texture behind a framebuffer, with optional depth and
 * stencil, shown by a child sprite. `begin` pushes a view of the framebuffer on the renderer,
 * whatever is drawn goes there, and `end` pops it; the pairs may nest but must balance, which
 * `beginDepth_` tracks. Reading back pushes the same view for the length of the read. The object
 * owns its GL names and references, and the destructor gives them up, also after a failed
 * `initWithSize`.
 */
#include "engine/renderer/RenderTexture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"

namespace engine {
namespace {

constexpr int kMaxSide = 8192;

// GLES 3 and WebGL names that GLES 2's headers lack.
constexpr GLenum kDepthStencilAttachment = 0x821A;  // GL_DEPTH_STENCIL_ATTACHMENT
constexpr GLenum kDepth24Stencil8 = 0x88F0;         // GL_DEPTH24_STENCIL8
constexpr GLenum kWebGLDepthStencil = 0x84F9;       // WebGL 1's DEPTH_STENCIL format

// Looks for the name as a whole word, since `strstr` also finds it inside a longer extension's
// name. After such a partial hit the search goes on one character further. The list is null when
// no context is current.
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

// The new buffer stays bound, as `glRenderbufferStorage` works on the bound one;
// `attachDepthStencil` unbinds it at the end.
GLuint newRenderbuffer(GLenum format, int w, int h) {
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
  return rb;
}

// One world unit per pixel with the origin at the bottom left, so a node at (10, 20) is placed 10
// pixels from the left and 20 from the bottom.
Renderer::View viewOf(GLuint framebuffer, int w, int h) {
  Renderer::View v;
  v.left = 0;
  v.right = float(w);
  v.bottom = 0;
  v.top = float(h);
  v.vw = w;
  v.vh = h;
  v.framebuffer = framebuffer;
  return v;
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format,
                                     DepthStencilFormat depthStencil) {
  auto* rt = new RenderTexture();
  // A failed init may leave a texture or framebuffer behind; deleting the object releases them.
  if (!rt->initWithSize(width, height, format, depthStencil)) {
    delete rt;
    return nullptr;
  }
  rt->autorelease();
  return rt;
}

bool RenderTexture::initWithSize(int w, int h, PixelFormat format, DepthStencilFormat ds) {
  Renderer* renderer = Renderer::getInstance();
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || !renderer->isReady()) {
    log("RenderTexture: cannot make a %dx%d canvas%s", w, h,
        renderer->isReady() ? "" : " (no renderer)");
    return false;
  }
  // Comes before the direct `glBindFramebuffer` below, a change of target that does not go through
  // the renderer's views.
  renderer->flush();
  texture_ = new Texture2D();
  if (!texture_->initEmpty(w, h, format)) return false;

  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->getName(),
                         0);
  bool ok = ds == DepthStencilFormat::None || attachDepthStencil(w, h);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Back to the target of the renderer's current view, before the check, so that a failure leaves
  // the binding right as well. The status had to be read first, while the new framebuffer was
  // bound.
  glBindFramebuffer(GL_FRAMEBUFFER, renderer->currentView().framebuffer);
  if (!ok || status != GL_FRAMEBUFFER_COMPLETE) {
    log("RenderTexture: %dx%d target incomplete (status 0x%04X)", w, h, status);
    return false;
  }

  sprite_ = Sprite::createWithTexture(texture_);
  if (!sprite_) return false;
  sprite_->retain();
  sprite_->setFlippedY(true);  // GL rows run bottom to top
  addChild(sprite_);
  setContentSize(Size(float(w), float(h)));
  // Runs a full `begin` and `end`, so it needs the finished framebuffer and `texture_` in place.
  clear(0, 0, 0, 0);
  return true;
}

// One combined depth-stencil buffer wherever the context has one: on the
// joint attachment point (WebGL 1, GLES 3), or one packed buffer on both
// points (GLES 2 with OES_packed_depth_stencil). WebGL refuses separate depth
// and stencil buffers on one target ("conflicting DEPTH/STENCIL
// attachments"), so those come last, for a GLES 2 without packing. Each way
// is kept only when the target comes out complete.
bool RenderTexture::attachDepthStencil(int w, int h) {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  bool webgl = version && std::strstr(version, "WebGL");
  // "OpenGL ES 3.2" gives 3. A null or differently worded version leaves 0, which passes over the
  // joint attachment unless the context is WebGL.
  int major = 0;
  if (version) std::sscanf(version, "OpenGL ES %d", &major);
  bool ok = false;
  if (webgl || major >= 3) ok = attachCombined(webgl ? kWebGLDepthStencil : kDepth24Stencil8, w, h);
  if (!ok && !webgl && hasExtension("GL_OES_packed_depth_stencil"))
    ok = attachPair(GL_DEPTH24_STENCIL8_OES, 0, w, h);
  // The last resort for every context, WebGL included, once the ways above have failed or did not
  // apply.
  if (!ok) ok = attachPair(GL_DEPTH_COMPONENT16, GL_STENCIL_INDEX8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  return ok;
}

bool RenderTexture::attachCombined(unsigned format, int w, int h) {
  // GL keeps errors until they are read. Old ones are drained first, or `complete` would blame
  // them on this attempt.
  while (glGetError() != GL_NO_ERROR) {
  }
  depthStencil_ = newRenderbuffer(format, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, kDepthStencilAttachment, GL_RENDERBUFFER,
                            depthStencil_);
  if (complete()) return true;
  // Detached and deleted, so the next way starts from a framebuffer without leftovers.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, kDepthStencilAttachment, GL_RENDERBUFFER, 0);
  dropDepthStencil();
  return false;
}

// Depth and stencil on their own points: one buffer for both when
// stencilFormat is 0, else one each.
bool RenderTexture::attachPair(unsigned depthFormat, unsigned stencilFormat, int w, int h) {
  while (glGetError() != GL_NO_ERROR) {
  }
  depthStencil_ = newRenderbuffer(depthFormat, w, h);
  if (stencilFormat) stencil_ = newRenderbuffer(stencilFormat, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
  // A packed buffer goes on both points but is held in `depthStencil_` alone, so it is deleted
  // once.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            stencilFormat ? stencil_ : depthStencil_);
  if (complete()) return true;
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
  dropDepthStencil();
  return false;
}

bool RenderTexture::complete() const {
  // Both tests count: a format the driver rejects raises an error in `glRenderbufferStorage`,
  // which the status alone need not show.
  return glGetError() == GL_NO_ERROR &&
         glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void RenderTexture::dropDepthStencil() {
  if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
  if (stencil_) glDeleteRenderbuffers(1, &stencil_);
  // Zeroed so that neither a further attempt nor the destructor deletes the same names again.
  depthStencil_ = stencil_ = 0;
}

RenderTexture::~RenderTexture() {
  if (beginDepth_ > 0) {
    log("RenderTexture: destroyed between begin and end");
    // One pop for each open `begin`, before the framebuffer goes; the renderer would otherwise
    // keep a view of a deleted target.
    for (; beginDepth_ > 0; --beginDepth_) Renderer::getInstance()->popView();
  }
  if (sprite_) sprite_->release();
  if (texture_) texture_->release();
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  dropDepthStencil();
}

void RenderTexture::begin() {
  Renderer::getInstance()->pushView(viewOf(framebuffer_, getPixelsWide(), getPixelsHigh()));
  ++beginDepth_;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  Renderer::getInstance()->clear(Color4F(r, g, b, a));
}

void RenderTexture::end() {
  // An unmatched `end` must not pop, as the view on top would belong to someone else.
  if (beginDepth_ == 0) {
    log("RenderTexture: end without begin");
    return;
  }
  --beginDepth_;
  Renderer::getInstance()->popView();
  // The canvas may have been drawn on, so each matched `end` touches the texture. The reads below
  // push and pop the view themselves and leave it untouched.
  texture_->touch();
}

void RenderTexture::clear(float r, float g, float b, float a) {
  beginWithClear(r, g, b, a);
  end();
}

// Draws into the renderer's current view, so it belongs between `begin` and `end`. The parent's
// world transform is passed in, which puts the node where it stands in the world and not at the
// canvas's origin.
void RenderTexture::drawNode(Node* node) {
  if (!node) return;
  Node* parent = node->getParent();
  node->visit(Renderer::getInstance(),
              parent ? parent->getNodeToWorldTransform() : AffineTransform::IDENTITY);
}

void RenderTexture::drawNodeUpright(Node* node) {
  if (!node) return;
  Node* parent = node->getParent();
  // Maps y to height - y: on a canvas 100 high, 30 becomes 70 and 0 becomes 100.
  const AffineTransform flip{1, 0, 0, -1, 0, float(getPixelsHigh())};
  node->visit(Renderer::getInstance(),
              flip.concat(parent ? parent->getNodeToWorldTransform() : AffineTransform::IDENTITY));
}

bool RenderTexture::readRows(int x, int y, int width, int height, Image& out, bool glRows) const {
  Renderer* renderer = Renderer::getInstance();
  // With its own view pushed, a read works inside or outside `begin` and `end`, and the pop
  // restores the earlier view even when the read fails.
  renderer->pushView(viewOf(framebuffer_, getPixelsWide(), getPixelsHigh()));
  bool ok = renderer->readPixels(x, y, width, height, out, glRows);
  renderer->popView();
  return ok;
}

bool RenderTexture::readInto(Image& out) const {
  return readRows(0, 0, getPixelsWide(), getPixelsHigh(), out, false);
}

// Goes with `drawNodeUpright`, whose flip puts the picture's top at GL's first row; rows taken in
// GL order then start at the top.
bool RenderTexture::readUprightInto(Image& out) const {
  return readRows(0, 0, getPixelsWide(), getPixelsHigh(), out, true);
}

bool RenderTexture::readBoxInto(int x, int y, int width, int height, Image& out) const {
  // Subtracting on the right avoids the overflow that x + width could cause. On a canvas 100 wide,
  // x 90 with width 10 just fits and x 91 is refused.
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x > getPixelsWide() - width ||
      y > getPixelsHigh() - height) {
    log("RenderTexture: the box %d,%d %dx%d is not inside the %dx%d canvas", x, y, width, height,
        getPixelsWide(), getPixelsHigh());
    return false;
  }
  return readRows(x, y, width, height, out, true);
}

// The caller owns the image returned; null when the read fails.
Image* RenderTexture::newImage() const {
  auto* image = new Image();
  if (!readInto(*image)) {
    delete image;
    return nullptr;
  }
  return image;
}

bool RenderTexture::saveToFile(const std::string& path, bool isRGB) const {
  // A relative path is taken from the writable directory.
  std::string full =
      FileUtils::isAbsolutePath(path) ? path : FileUtils::getInstance()->getWritablePath() + path;
  Image image;
  // A failed read returns before any file is written.
  if (!readInto(image)) return false;
  return image.saveToFile(full, isRGB);
}

}  // namespace engine
