/*
 * Replays a recorded frame through an SDL2 renderer and times it. After open() has made the hidden
 * window, prepare() copies the engine's textures into SDL ones and groups the quads into runs,
 * which drawOnce() can then draw any number of times until release() or the next prepare() drops
 * them. The engine and SDL each have a GL context and only one is current on the thread, so the
 * public calls that touch SDL's end by making the engine's current again.
 */
#include "SdlReference.h"

#include <SDL.h>

#include <map>

#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Image.h"

namespace perf {

namespace {

SDL_BlendFactor sdlFactor(unsigned gl) {
  namespace g = engine::gl;
  switch (gl) {
    case g::ZERO:
      return SDL_BLENDFACTOR_ZERO;
    case g::ONE:
      return SDL_BLENDFACTOR_ONE;
    case g::SRC_COLOR:
      return SDL_BLENDFACTOR_SRC_COLOR;
    case g::ONE_MINUS_SRC_COLOR:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case g::SRC_ALPHA:
      return SDL_BLENDFACTOR_SRC_ALPHA;
    case g::ONE_MINUS_SRC_ALPHA:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case g::DST_COLOR:
      return SDL_BLENDFACTOR_DST_COLOR;
    case g::DST_ALPHA:
      return SDL_BLENDFACTOR_DST_ALPHA;
    case g::ONE_MINUS_DST_ALPHA:
      return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    default:
      return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;  // 0x0307, the one left
  }
}

SDL_BlendMode sdlBlend(const engine::BlendFunc& b) {
  if (b == engine::BlendFunc::DISABLE) return SDL_BLENDMODE_NONE;
  SDL_BlendFactor src = sdlFactor(b.src), dst = sdlFactor(b.dst);
  // The factors are given twice because SDL takes colour and alpha separately, while the engine's
  // pair serves both.
  return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst,
                                    SDL_BLENDOPERATION_ADD);
}

// Maps a point from the view's range to window pixels and turns y over, since SDL counts rows from
// the top. With a view of 0 to 960 upwards, vy 0, vh 480 and height 480, v.y = 240 gives up = 120
// and so y = 360.
SDL_Vertex toSdl(const engine::Vertex& v, const engine::Renderer::View& view, int height) {
  float px = float(view.vx) + (v.x - view.left) / (view.right - view.left) * float(view.vw);
  float up = float(view.vy) + (v.y - view.bottom) / (view.top - view.bottom) * float(view.vh);
  return SDL_Vertex{{px, float(height) - up}, {v.r, v.g, v.b, v.a}, {v.u, v.v}};
}

// The texture's texels, row 0 first, as drawn by a plain sprite of it.
bool copyTexture(engine::Texture2D* texture, engine::Image& out) {
  int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
  engine::RefPtr<engine::RenderTexture> canvas(engine::RenderTexture::create(w, h));
  engine::RefPtr<engine::Sprite> sprite(engine::Sprite::createWithTexture(texture));
  if (!canvas || !sprite) return false;
  sprite->setAnchorPoint(engine::Vec2(0, 0));
  // Without blending the texels reach the canvas unchanged, alpha included; blending would weigh
  // them by their own alpha or the cleared canvas.
  sprite->setBlendFunc(engine::BlendFunc::DISABLE);
  canvas->beginWithClear(0, 0, 0, 0);
  canvas->drawNode(sprite.get());
  canvas->end();
  return canvas->readInto(out);
}

}  // namespace

struct SdlReference::Run {
  SDL_Texture* texture = nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

SdlReference::SdlReference() = default;
SdlReference::~SdlReference() { close(); }

void SdlReference::close() {
  // Textures go before the renderer, because destroying an SDL renderer frees its textures too.
  // The engine's window is forgotten last, as makeEngineCurrent() needs it; a second close() then
  // does nothing.
  release();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  makeEngineCurrent();
  engineWindow_ = nullptr;
}

bool SdlReference::open(int frameWidth, int frameHeight) {
  // Remembered before SDL creates its renderer, which makes a context of its own current.
  engineWindow_ = SDL_GL_GetCurrentWindow();
  engineContext_ = SDL_GL_GetCurrentContext();
  height_ = frameHeight;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
  // Asked for explicitly, since SDL leaves batching off by default when a driver is named by hint.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // smooth, as our textures
  window_ = SDL_CreateWindow("reference", 0, 0, frameWidth, frameHeight,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer_) error_ = std::string("SDL2 renderer: ") + SDL_GetError();
  makeEngineCurrent();
  return renderer_ != nullptr;
}

void SdlReference::makeEngineCurrent() {
  if (engineWindow_ && engineContext_) SDL_GL_MakeCurrent(engineWindow_, engineContext_);
}

bool SdlReference::prepare(const std::vector<TappedQuad>& quads) {
  release();
  if (!renderer_) return false;
  makeEngineCurrent();
  // Texels first, all through the engine's context.
  std::map<engine::Texture2D*, engine::Image> texels;
  for (const TappedQuad& q : quads) {
    if (!q.texture || q.view.framebuffer != 0 || texels.count(q.texture.get())) continue;
    if (!copyTexture(q.texture.get(), texels[q.texture.get()])) {
      error_ = "cannot copy a texture for the SDL2 reference";
      return false;
    }
  }
  for (auto& entry : texels) {
    engine::Image& img = entry.second;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       img.getWidth(), img.getHeight());
    if (t) SDL_UpdateTexture(t, nullptr, img.getData(), img.getWidth() * 4);
    uploaded_[entry.first] = t;
  }
  for (const TappedQuad& q : quads) {
    if (q.view.framebuffer != 0) continue;
    SDL_Texture* t = q.texture ? uploaded_[q.texture.get()] : nullptr;
    SDL_BlendMode blend = sdlBlend(q.blend);
    // Only neighbouring quads share a run, because blending depends on the drawing order: textures
    // A, A, B, A make three runs, not two.
    if (runs_.empty() || runs_.back().texture != t || runs_.back().blend != blend)
      runs_.push_back(Run{t, blend, {}, {}});
    Run& r = runs_.back();
    int base = int(r.vertices.size());
    for (const engine::Vertex* v : {&q.quad.bl, &q.quad.br, &q.quad.tl, &q.quad.tr})
      r.vertices.push_back(toSdl(*v, q.view, height_));
    // Two triangles share the edge from br to tl. The second quad of a run has base 4 and adds 4,
    // 5, 6, 6, 5, 7.
    for (int i : {0, 1, 2, 2, 1, 3}) r.indices.push_back(base + i);
  }
  makeEngineCurrent();
  return true;
}

void SdlReference::drawOnce(DrawSamples& out) {
  if (!renderer_) return;
  double w0 = wallMs(), c0 = threadCpuMs();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (Run& r : runs_) {
    // SDL_RenderGeometry takes the blend mode from the texture, or from the renderer's draw state
    // when there is none.
    if (r.texture)
      SDL_SetTextureBlendMode(r.texture, r.blend);
    else
      SDL_SetRenderDrawBlendMode(renderer_, r.blend);
    SDL_RenderGeometry(renderer_, r.texture, r.vertices.data(), int(r.vertices.size()),
                       r.indices.data(), int(r.indices.size()));
  }
  SDL_RenderPresent(renderer_);
  // Read after the present, which flushes the batched commands, and before the wait for the GPU,
  // so that wait counts only in the finished time.
  out.cpu.push_back(threadCpuMs() - c0);
  finishGpu();  // SDL's context is the current one here
  out.finished.push_back(wallMs() - w0);
  makeEngineCurrent();
}

void SdlReference::release() {
  for (auto& entry : uploaded_)
    if (entry.second) SDL_DestroyTexture(entry.second);
  uploaded_.clear();
  runs_.clear();
  makeEngineCurrent();
}

}  // namespace perf
