// Scribble: stamps a brush into an off-screen canvas.
//
// The brush picture only gives the *shape* of a stamp; the colours come from
// a second picture, the target, sampled under the same spot. With the brush
// type this gives two tools:
//   - Paint (0): the canvas pixel becomes the target's colour (blend ONE, ZERO);
//   - Erase (1): the canvas pixel becomes transparent black (blend ZERO, ZERO).
// Brush pixels whose alpha is at or below the brush threshold never stamp.
//
// Usage (what ScribbleNode does):
//   Scribble* s = new Scribble(Sprite::create());
//   s->setBrushShader(); s->setBrushType(Scribble::Paint); s->setTargetSolid(true);
//   s->setBrush(texture); s->setTarget(targetSprite);
//   s->paint(nullptr, canvas, worldPoint);
//   delete s;
//
// A plain object (not reference counted): the owner news and deletes it.
// The painter retains the brush for its whole life and the current target.
// Each stamp is one complete off-screen pass (begin, draw, end, flush).
// Main thread only (the GL thread).
#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class Node;
class Program;
class ProgramState;
class RenderTexture;
class Sprite;
class Texture2D;
}  // namespace engine

// Fragment source of the brush program (GLSL ES 1.00); uniforms:
//   s_texture_brush, v_texSize_brush, f_alpha_value_brush,
//   s_texture_target, v_texSize_target, f_alpha_value_target,
//   v_texCoord_target, v_solid_brush.
extern const char* const ScribbleShader_frag;

// Gives the node and, depth first in child order, all its descendants the
// program, through one shared program state (so the uniforms set on the
// brush reach every piece of it).
void setShaderPrograms(engine::Node* node, engine::Program* program);

class Scribble {
 public:
  // A fixed underlying type, so any number converts (unknown ones keep the blend).
  enum BrushType : int { Paint = 0, Erase = 1 };

  // Retains the brush. Installs no program: call setBrushShader next.
  explicit Scribble(engine::Sprite* brush);
  virtual ~Scribble();
  Scribble(const Scribble&) = delete;
  Scribble& operator=(const Scribble&) = delete;

  // Builds a fresh program instance (cache key "kScribbleShaderName") and
  // gives it to the brush with thresholds 0, solid stamps and the brush
  // uniforms. When the program cannot be built, nothing changes.
  virtual void setBrushShader();
  // Paint and Erase set their blend; any other number is only stored.
  virtual void setBrushType(BrushType type);
  // A sprite showing the current target's texture is ignored (the current
  // sprite and its position stay). Retains the new target.
  virtual void setTarget(engine::Sprite* target);
  virtual engine::Sprite* getTarget() const { return m_pTarget; }

  engine::Sprite* getBrush() const { return m_pBrush; }
  BrushType getBrushType() const { return m_eBrushType; }

  // Standard vertex program + fragment source, stored in the program cache
  // under key (replacing an entry). Null when compiling fails.
  engine::Program* loadShader(const char* fragmentSource, const std::string& key);

  // Shows the whole texture on the brush, then setBrushTexture. Null empties
  // the brush: it stamps nothing until it gets a picture again.
  void setBrush(engine::Texture2D* texture);
  void setBrushTexture();                         // brush size and sampler
  void setTargetTexture(engine::Sprite* target);  // target size and sampler; null: nothing
  void setBrushAlphaTestValue(float value);       // [0, 1]; others logged, applied anyway
  void setTargetAlphaTestValue(float value);      // [0, 1]; others logged, applied anyway
  void setTargetSolid(bool solid);                // false: the graded ramp
  // Where the brush's top-left corner lies in the target (from its top-left
  // corner, y down) for a stamp centred on p (canvas sprite space). The two
  // sprite arguments are not consulted: the painter's own are used.
  void setPaintPosition(engine::Sprite* target, engine::Sprite* brush, const engine::Vec2& p);

  // Points from `from` towards `to` every `step` units (at least 1): `to`
  // itself is left out, and a stroke shorter than 1 unit has no point.
  std::vector<engine::Vec2> interpolate(const engine::Vec2& from, const engine::Vec2& to,
                                        float step) const;

  // Stamps at world points. The target argument is not consulted (pass null).
  void paint(engine::Sprite* target, engine::RenderTexture* canvas, const engine::Vec2& point);
  void paint(engine::Sprite* target, engine::RenderTexture* canvas, const engine::Vec2& from,
             const engine::Vec2& to);
  void paint(engine::Sprite* target, engine::RenderTexture* canvas,
             const std::vector<engine::Vec2>& points);

  // The canvas pixels (GL's way up: x0, y0 inclusive, x1, y1 exclusive) that
  // stamps of the current brush at these world points can touch, a pixel
  // wider for filtering; not clipped to the canvas. Empty (x1 <= x0) without
  // a canvas, a brush or a point.
  engine::PixelBox stampBox(engine::RenderTexture* canvas,
                            const std::vector<engine::Vec2>& points) const;

  // Smooth (linear) or nearest-pixel filtering of the canvas texture.
  void antiAliasing(engine::RenderTexture* canvas);
  void disAntiAliasing(engine::RenderTexture* canvas);

 private:
  engine::ProgramState* brushState() const;
  int strokeStep() const;

  engine::Sprite* m_pBrush = nullptr;
  BrushType m_eBrushType = Paint;
  engine::Sprite* m_pTarget = nullptr;
};
