#include "utils/Scribble/Scribble.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/Types.h"
#include "utils/Scribble/ScribbleAssert.h"

using engine::Vec2;

// Brush coordinates run 0..1 over the whole brush texture from its top-left
// corner; the target is addressed in its content units from its top-left.
const char* const ScribbleShader_frag = R"(
#ifdef GL_ES
precision highp float;
#endif
varying vec4 v_color;
varying vec2 v_texCoord;

uniform sampler2D s_texture_brush;
uniform vec2 v_texSize_brush;
uniform float f_alpha_value_brush;
uniform sampler2D s_texture_target;
uniform vec2 v_texSize_target;
uniform float f_alpha_value_target;
uniform vec2 v_texCoord_target;
uniform int v_solid_brush;

void main() {
  vec4 brush = texture2D(s_texture_brush, v_texCoord);
  if (brush.a <= f_alpha_value_brush) discard;
  vec2 coord = (v_texCoord_target + v_texCoord * v_texSize_brush) / v_texSize_target;
  vec4 target = texture2D(s_texture_target, coord);
  if (target.a < f_alpha_value_target) discard;
  vec4 color = v_color * target;
  if (v_solid_brush != 0) {
    gl_FragColor = color;
  } else {
    gl_FragColor = vec4(color.rgb, color.a * length(v_texCoord) / 2.0);
  }
}
)";

namespace {

const char* const kScribbleShaderName = "kScribbleShaderName";

// Node and descendants share one state object, so a uniform set through the brush holds for its
// children too.
void shareState(engine::Node* node, engine::ProgramState* state) {
  node->setProgramState(state);
  for (engine::Node* child : node->getChildren()) shareState(child, state);
}

}  // namespace

// The state is new on each call and carries over no uniform values, so the caller has to set them
// again afterwards.
void setShaderPrograms(engine::Node* node, engine::Program* program) {
  if (!node || !program) return;
  shareState(node, engine::ProgramState::create(program));
}

Scribble::Scribble(engine::Sprite* brush) : m_pBrush(brush) {
  if (m_pBrush) m_pBrush->retain();
}

Scribble::~Scribble() {
  if (m_pBrush) m_pBrush->release();
  if (m_pTarget) m_pTarget->release();
}

engine::ProgramState* Scribble::brushState() const {
  return m_pBrush ? m_pBrush->getProgramState() : nullptr;
}

engine::Program* Scribble::loadShader(const char* fragmentSource, const std::string& key) {
  if (!fragmentSource) return nullptr;
  engine::Program* program = engine::Program::createWithFragmentSource(fragmentSource);
  // A GL error is only logged; whether loading failed depends on the program pointer alone, and a
  // failed build leaves the cache untouched.
  if (unsigned error = engine::Renderer::getInstance()->takeGLError())
    engine::log("OpenGL error 0x%04X in %s %s %d\n", error, __FILE__, __func__, __LINE__);
  if (!program) {
    engine::log("Scribble: program %s could not be built", key.c_str());
    return nullptr;
  }
  engine::ProgramCache::getInstance()->addProgram(program, key);
  return program;
}

void Scribble::setBrushShader() {
  if (!m_pBrush) return;
  engine::Program* program = loadShader(ScribbleShader_frag, kScribbleShaderName);
  if (!program) return;
  engine::ProgramState* current = brushState();
  if (current && current->getProgram() == program) return;
  // Must come before the setters below, since they write into whatever state the brush holds at
  // that moment.
  setShaderPrograms(m_pBrush, program);
  // With both limits at 0 the shader drops brush pixels of alpha 0, as it tests with <=, but no
  // target pixels, as it tests those with <.
  setBrushAlphaTestValue(0);
  setTargetAlphaTestValue(0);
  setTargetSolid(true);
  setBrushTexture();
  // A fresh state knows no target yet; keep the one already chosen.
  setTargetTexture(m_pTarget);
}

void Scribble::setBrushType(BrushType type) {
  m_eBrushType = type;
  if (!m_pBrush) return;
  switch (type) {
    case Paint:
      // Source times one plus canvas times zero: the stamp replaces the pixel, so overlapping
      // stamps of a stroke do not build up.
      m_pBrush->setBlendFunc({engine::gl::ONE, engine::gl::ZERO});
      break;
    case Erase:
      // Both factors are zero, so each pixel the shader does not discard becomes 0 in colour and
      // alpha; the brush's shape still decides which pixels those are.
      m_pBrush->setBlendFunc({engine::gl::ZERO, engine::gl::ZERO});
      break;
    default:
      break;  // unknown types keep the blend in force
  }
}

void Scribble::setTarget(engine::Sprite* target) {
  // Compared by texture, not by sprite: another sprite with the same texture is ignored, and the
  // one already held goes on supplying position and size.
  if (m_pTarget && target && target->getTexture() == m_pTarget->getTexture()) return;
  // Retained before the release below, in case the old target holds the last other reference to
  // the new one.
  if (target) target->retain();
  if (m_pTarget) m_pTarget->release();
  m_pTarget = target;
  setTargetTexture(m_pTarget);
}

void Scribble::setBrush(engine::Texture2D* texture) {
  if (!m_pBrush) return;
  if (texture) {
    engine::Size size = texture->getContentSize();
    // The frame covers the whole texture, so the brush's content size follows the new picture;
    // setBrushTexture then passes that size to the shader, which would otherwise sample the target
    // at the old scale.
    m_pBrush->setSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, size.width, size.height)));
  } else {
    m_pBrush->setTexture(static_cast<engine::Texture2D*>(nullptr));
    m_pBrush->setTextureRect(engine::Rect());
  }
  setBrushTexture();
}

void Scribble::setBrushTexture() {
  engine::ProgramState* state = brushState();
  if (!state) return;
  const engine::Size& size = m_pBrush->getContentSize();
  state->setUniformVec2("v_texSize_brush", Vec2(size.width, size.height));
  state->setUniformTexture("s_texture_brush", m_pBrush->getTexture());
}

void Scribble::setTargetTexture(engine::Sprite* target) {
  engine::ProgramState* state = brushState();
  // A null target leaves the previous uniforms in place.
  if (!state || !target) return;
  const engine::Size& size = target->getContentSize();
  state->setUniformVec2("v_texSize_target", Vec2(size.width, size.height));
  state->setUniformTexture("s_texture_target", target->getTexture());
}

void Scribble::setBrushAlphaTestValue(float value) {
  SCRIBBLE_ASSERT(value >= 0.0f && value <= 1.0f, "Apha value must in [0.0,1.0]");
  if (engine::ProgramState* state = brushState())
    state->setUniformFloat("f_alpha_value_brush", value);
}

void Scribble::setTargetAlphaTestValue(float value) {
  SCRIBBLE_ASSERT(value >= 0.0f && value <= 1.0f, "Apha value must in [0.0,1.0]");
  if (engine::ProgramState* state = brushState())
    state->setUniformFloat("f_alpha_value_target", value);
}

// When not solid, the shader multiplies alpha by half the distance from the brush's top-left
// corner: 0 there, about 0.71 at the bottom-right corner, where the coordinate is (1, 1).
void Scribble::setTargetSolid(bool solid) {
  if (engine::ProgramState* state = brushState())
    state->setUniformInt("v_solid_brush", solid ? 1 : 0);
}

// Finds the brush's top-left corner measured from the target's top-left, with y flipped because
// the shader counts downwards. Both sprites are taken as centred on their positions. Example:
// target 200 x 200 at (100, 100), brush 40 x 40, p (50, 150): x is -50 + 100 - 20 = 30 and y is
// 200 - (50 + 100 + 20) = 30.
void Scribble::setPaintPosition(engine::Sprite* /*target*/, engine::Sprite* /*brush*/,
                                const Vec2& p) {
  engine::ProgramState* state = brushState();
  if (!state || !m_pTarget) return;
  const double tx = m_pTarget->getPositionX(), ty = m_pTarget->getPositionY();
  const double tw = m_pTarget->getContentSize().width, th = m_pTarget->getContentSize().height;
  const double bw = m_pBrush->getContentSize().width, bh = m_pBrush->getContentSize().height;
  const double x = (double(p.x) - tx) + tw / 2 - bw / 2;
  const double y = th - ((double(p.y) - ty) + th / 2 + bh / 2);
  state->setUniformVec2("v_texCoord_target", Vec2(float(x), float(y)));
}

// The end point is left out: from (0, 0) to (10, 0) with step 4 the points are at x 0, 4 and 8. A
// distance below 1 gives no points, which also keeps the division by d away from zero.
std::vector<Vec2> Scribble::interpolate(const Vec2& from, const Vec2& to, float step) const {
  // A step below one unit would never advance the loop.
  const int advance = step < 1.0f ? 1 : int(step);
  std::vector<Vec2> points;
  const float d = from.distance(to);
  const int n = int(d);
  for (int i = 0; i < n; i += advance) points.push_back(from + (to - from) * (float(i) / d));
  return points;
}

// A quarter of the drawn width, so neighbouring stamps overlap and the stroke has no gaps: width
// 64 at scale 0.5 gives 8. Tiny or negative results become 1.
int Scribble::strokeStep() const {
  if (!m_pBrush) return 1;
  int step = int(m_pBrush->getContentSize().width / 4 * m_pBrush->getScaleX());
  return step < 1 ? 1 : step;
}

void Scribble::paint(engine::Sprite* target, engine::RenderTexture* canvas, const Vec2& point) {
  paint(target, canvas, std::vector<Vec2>{point});
}

void Scribble::paint(engine::Sprite* target, engine::RenderTexture* canvas, const Vec2& from,
                     const Vec2& to) {
  paint(target, canvas, interpolate(from, to, float(strokeStep())));
}

void Scribble::paint(engine::Sprite* /*target*/, engine::RenderTexture* canvas,
                     const std::vector<Vec2>& points) {
  if (!canvas || !m_pBrush) return;
  engine::Renderer* renderer = engine::Renderer::getInstance();
  engine::Sprite* canvasSprite = canvas->getSprite();
  for (const Vec2& point : points) {
    Vec2 local = canvasSprite->convertToNodeSpace(point);
    // The shader offset and the brush position must come from the same local point, or the picture
    // would shift against the stamp. The target's position is therefore read in the canvas
    // sprite's space too.
    setPaintPosition(m_pTarget, m_pBrush, local);
    m_pBrush->setPosition(local);
    // Each stamp lands in the canvas before the next one reads its uniforms.
    canvas->begin();
    canvas->drawNode(m_pBrush);
    canvas->end();
    renderer->flush();
  }
}

// Bounds the canvas pixels that paint would touch for the same points, converting them the same
// way. Without a canvas, brush or brush texture the box stays as constructed.
engine::PixelBox Scribble::stampBox(engine::RenderTexture* canvas,
                                    const std::vector<Vec2>& points) const {
  engine::PixelBox box;
  if (!canvas || !m_pBrush || !m_pBrush->getTexture()) return box;
  const engine::Size& size = m_pBrush->getContentSize();
  // The absolute value keeps a mirrored brush from giving a negative half width, and 1 is added as
  // a margin. Example: width 20 at scale 1 gives 11, so a point at x 50.3 covers 39 to 62 after
  // rounding outwards.
  const float hw = size.width * std::fabs(m_pBrush->getScaleX()) / 2 + 1;
  const float hh = size.height * std::fabs(m_pBrush->getScaleY()) / 2 + 1;
  engine::Sprite* canvasSprite = canvas->getSprite();
  for (const Vec2& point : points) {
    Vec2 p = canvasSprite->convertToNodeSpace(point);
    box.add({int(std::floor(p.x - hw)), int(std::floor(p.y - hh)), int(std::ceil(p.x + hw)),
             int(std::ceil(p.y + hh))});
  }
  return box;
}

void Scribble::antiAliasing(engine::RenderTexture* canvas) {
  if (canvas) canvas->setAntiAlias();
}

void Scribble::disAntiAliasing(engine::RenderTexture* canvas) {
  if (canvas) canvas->setAlias();
}
