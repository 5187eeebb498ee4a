// A GL framebuffer drawing into a texture, with an optional depth-stencil
// buffer: what a canvas and the window's kept picture are drawn into.
//
// Made and dropped on the thread that owns the GL context. init leaves the
// renderer's current target bound again.
#pragma once

namespace engine {

class Texture2D;

class Framebuffer {
 public:
  Framebuffer() = default;
  ~Framebuffer() { drop(); }
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;

  // What a target has beside its colour. Nothing here tests depth: a
  // stencil alone costs a byte a pixel where depth and stencil cost four.
  enum class Extra { None, DepthStencil, Stencil };
  // Attaches `colour` (not retained: its owner keeps it for as long as this
  // lives) and what `extra` asks for (a stencil alone where the context
  // refuses one, with depth beside it); false when GL cannot make a
  // complete target of that kind.
  bool init(Texture2D* colour, Extra extra);
  void drop();

  unsigned name() const { return framebuffer_; }
  bool hasStencil() const { return stencil_ != 0 || depthStencil_ != 0; }
  // One buffer holds depth and stencil (false also without either).
  bool hasCombinedDepthStencil() const { return depthStencil_ != 0 && stencil_ == 0; }

 private:
  bool attachDepthStencil(int width, int height);
  bool attachStencil(int width, int height);
  bool attachCombined(unsigned format, int width, int height);
  bool attachPair(unsigned depthFormat, unsigned stencilFormat, int width, int height);
  void dropDepthStencil();

  unsigned framebuffer_ = 0;
  unsigned depthStencil_ = 0;  // combined depth / stencil, or depth only
  unsigned stencil_ = 0;       // separate stencil where nothing combined exists
};

}  // namespace engine
