/*
 * Turns RGBA images into GL textures and keeps, for each, what helps the renderer draw less: an
 * opaque flag, the box of visible pixels, and a content stamp with the boxes that recently
 * changed. A texture is either loaded at once by createWithImage, or made pending with only its
 * size and given pixels later by fill; both paths run usable and then upload. Code here binds
 * textures without going through the renderer, so those paths call forgetTexture(0) afterwards.
 * Changing a texture that may already be in queued quads needs a flush first.
 */
#include "engine/renderer/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"

namespace engine {
namespace {

// Leaves the new texture bound: upload and initEmpty rely on that for the glTexImage2D that
// follows. The minifying filter uses no mipmaps, so level 0 alone makes the texture complete.
GLuint newTextureObject() {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return name;
}

// Expects four bytes a pixel with alpha last. Alpha stays as it is, so a second pass would darken
// the colours again; callers check isPremultipliedAlpha first.
void premultiplyBytes(uint8_t* px, size_t size) {
  for (size_t i = 0; i + 3 < size; i += 4) {
    unsigned a = px[i + 3];
    // (c * a + 127) / 255, exact rounding without a division.
    for (int k = 0; k < 3; ++k) {
      // For colour 200 and alpha 100, t is 20128, t >> 8 is 78, and (20128 + 78) >> 8 gives 78,
      // which is 20000 / 255 rounded.
      unsigned t = px[i + k] * a + 128;
      px[i + k] = uint8_t((t + (t >> 8)) >> 8);
    }
  }
}

}  // namespace

namespace {

bool usable(const Image& image) {
  int w = image.getWidth(), h = image.getHeight();
  if (w <= 0 || h <= 0 || image.getDataLen() < size_t(w) * h * 4) {
    log("Texture2D: cannot make a texture of an empty image");
    return false;
  }
  if (!Renderer::getInstance()->isReady()) {
    log("Texture2D: no GL context yet (the GL view makes one)");
    return false;
  }
  return true;
}

// A new GL texture holding the image's pixels; 0 on failure.
GLuint upload(const Image& image) {
  int w = image.getWidth(), h = image.getHeight();
  const uint8_t* pixels = image.getData();
  std::vector<uint8_t> converted;
  // The image is const, so its colours are multiplied in a copy; one that went through premultiply
  // is uploaded from its own memory.
  if (!image.isPremultipliedAlpha()) {
    converted.assign(pixels, pixels + size_t(w) * h * 4);
    premultiplyBytes(converted.data(), converted.size());
    pixels = converted.data();
  }
  // Drains errors left by earlier GL calls, so that the one read after glTexImage2D belongs to
  // this upload.
  while (glGetError() != GL_NO_ERROR) {
  }
  GLuint name = newTextureObject();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  GLenum err = glGetError();
  Renderer::getInstance()->forgetTexture(0);  // binding changed behind the renderer
  if (err != GL_NO_ERROR || name == 0) {
    log("Texture2D: upload of %dx%d failed (GL error 0x%04X)", w, h, err);
    glDeleteTextures(1, &name);
    return 0;
  }
  return name;
}

bool allOpaque(const Image& image) {
  const uint8_t* p = image.getData();
  const size_t n = image.getDataLen();
  uint8_t all = 0xFF;
  // One alpha below 0xFF clears a bit for good, so the AND ends at 0xFF only if all of them are
  // 0xFF.
  for (size_t i = 3; i < n; i += 4) all &= p[i];
  return all == 0xFF;
}

// The smallest box (texture pixels, top-left origin) holding every pixel
// with any alpha, grown by one pixel where it can be, so that filtering at
// its edge reads the same texels as over the whole picture. Empty when the
// picture is wholly transparent.
Rect visibleBox(const Image& image) {
  const int w = image.getWidth(), h = image.getHeight();
  const uint8_t* p = image.getData();
  int x0 = w, x1 = -1, y0 = h, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = p + size_t(y) * w * 4 + 3;
    int first = 0;
    while (first < w && row[first * 4] == 0) ++first;
    // Past this check the row has a visible pixel at `first`, which is what stops the backward
    // scan below before it leaves the row.
    if (first == w) continue;
    int last = w - 1;
    while (row[last * 4] == 0) --last;
    x0 = std::min(x0, first);
    x1 = std::max(x1, last);
    y0 = std::min(y0, y);
    y1 = y;
  }
  if (x1 < 0) return Rect();
  x0 = std::max(0, x0 - 1);
  y0 = std::max(0, y0 - 1);
  // x1 and y1 turn from the last visible pixel into an exclusive end: one for that, one for the
  // margin. In a picture 10 wide with columns 3 to 5 visible, x0 becomes 2 and x1 becomes 7, a
  // width of 5.
  x1 = std::min(w, x1 + 2);
  y1 = std::min(h, y1 + 2);
  return Rect(float(x0), float(y0), float(x1 - x0), float(y1 - y0));
}

}  // namespace

Texture2D* Texture2D::createWithImage(const Image& image) {
  if (!usable(image)) return nullptr;
  GLuint name = upload(image);
  if (!name) return nullptr;
  auto* t = new Texture2D();
  t->name_ = name;
  t->width_ = image.getWidth();
  t->height_ = image.getHeight();
  t->opaque_ = allOpaque(image);
  t->visible_ = t->opaque_ ? Rect(0, 0, float(t->width_), float(t->height_)) : visibleBox(image);
  t->autorelease();
  return t;
}

Texture2D* Texture2D::createPending(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  auto* t = new Texture2D();
  t->width_ = width;
  t->height_ = height;
  t->autorelease();
  return t;
}

bool Texture2D::fill(const Image& image) {
  // Pixels are accepted only while there is no GL name, so a texture that has been filled is never
  // uploaded over here.
  if (name_ || !usable(image)) return false;
  if (image.getWidth() != width_ || image.getHeight() != height_) {
    log("Texture2D: a %dx%d picture cannot fill a %dx%d texture", image.getWidth(),
        image.getHeight(), width_, height_);
    return false;
  }
  Renderer::getInstance()->flush();  // quads drawn before the pixels came stay empty
  name_ = upload(image);
  opaque_ = allOpaque(image);
  visible_ = opaque_ ? Rect(0, 0, float(width_), float(height_)) : visibleBox(image);
  touch();
  // upload starts with linear filtering; a nearest filter asked for while the texture was pending
  // takes effect now.
  if (name_ && !antiAlias_) setAliasTexParameters();
  return name_ != 0;
}

void Texture2D::premultiply(Image& image) {
  if (image.isPremultipliedAlpha()) return;
  premultiplyBytes(image.getData(), image.getDataLen());
  image.setPremultipliedAlpha(true);
}

// Go by the return value, not isLoaded: after a refused allocation name_ can still hold the GL
// object, which the destructor deletes.
bool Texture2D::initEmpty(int width, int height, PixelFormat format) {
  while (glGetError() != GL_NO_ERROR) {
  }
  name_ = newTextureObject();
  width_ = width;
  height_ = height;
  format_ = format;
  if (format == PixelFormat::RGB565) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                 nullptr);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  Renderer::getInstance()->forgetTexture(0);
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    log("Texture2D: cannot allocate %dx%d (GL error 0x%04X)", width, height, err);
    return false;
  }
  return true;
}

Texture2D::~Texture2D() {
  if (name_) {
    // Must come before the delete: GL may give the same number to a later texture, and a
    // remembered binding would then mean the wrong one.
    Renderer::getInstance()->forgetTexture(name_);
    glDeleteTextures(1, &name_);
  }
}

void Texture2D::setAntiAliasTexParameters() {
  antiAlias_ = true;
  touch();
  if (!name_) return;                // applied when the pixels come
  Renderer::getInstance()->flush();  // pending quads keep the filter they were drawn with
  glBindTexture(GL_TEXTURE_2D, name_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  Renderer::getInstance()->forgetTexture(0);
}

void Texture2D::setAliasTexParameters() {
  antiAlias_ = false;
  touch();
  if (!name_) return;  // applied when the pixels come
  Renderer::getInstance()->flush();
  glBindTexture(GL_TEXTURE_2D, name_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  Renderer::getInstance()->forgetTexture(0);
}

// Each entry pairs the stamp held before a change with the box it touched, so the entries form a
// chain that ends at stamp_. Once 16 are kept the oldest is dropped, and its stamp can no longer
// be traced.
void Texture2D::touch(const PixelBox& texels) {
  constexpr size_t kKept = 16;
  if (changes_.size() == kKept) changes_.erase(changes_.begin());
  changes_.push_back({stamp_, texels});
  stamp_ = nextContentStamp();
}

bool Texture2D::changedSince(uint64_t stamp, PixelBox& texels) const {
  texels = PixelBox();
  if (stamp == stamp_) return true;
  // Walks from the newest change back, joining boxes until it meets the caller's stamp. If stamps
  // went 5, 6, 7 through boxes A and B, asking from 6 gives B and asking from 5 gives A and B
  // joined. When it returns false, `texels` holds a partial union that must not be used.
  for (size_t i = changes_.size(); i-- > 0;) {
    texels.add(changes_[i].box);
    if (changes_[i].before == stamp) return true;
  }
  return false;
}

}  // namespace engine
