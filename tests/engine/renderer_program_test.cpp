// Programs built from fragment sources, their cache, and per-node uniforms.
#include <gtest/gtest.h>

#include <regex>

#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "support/gl_context.h"

using namespace engine;

namespace {

// Every uniform kind at once: the output is only non-black when the integer
// switch is on; red and green come from the float and the vector, blue from
// a second texture sampled on its own unit.
const char* kUniformSource = R"(
precision highp float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D s_other;
uniform float u_red;
uniform vec2 u_greenAlpha;
uniform int u_on;
void main() {
  vec4 other = texture2D(s_other, v_texCoord);
  if (u_on == 0) { gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0); return; }
  gl_FragColor = vec4(u_red, u_greenAlpha.x, other.b, u_greenAlpha.y);
}
)";

}  // namespace

// Each source fails at a later stage than a simple syntax check might suggest: the first two stop
// at compiling, while the third compiles alone and fails only once it is joined to the vertex
// program. In every case the caller gets null and the log carries the unit, the step and the
// driver's message.
TEST(RendererProgram, CompileAndLinkErrorsAreLoggedWithUnitOperationAndLine) {
  gltest::sharedView();
  struct Case {
    const char* name;
    const char* source;
    const char* step;
  } cases[] = {
      {"syntax", "precision mediump float;\nvoid main() { gl_FragColor = vec4(1.0) }\n",
       "compiling the fragment shader"},
      {"undeclared", "precision mediump float;\nvoid main() { gl_FragColor = nothing; }\n",
       "compiling the fragment shader"},
      // Compiles, but reads a varying the vertex program does not write.
      {"varying",
       "precision mediump float;\nvarying vec3 v_missing;\n"
       "void main() { gl_FragColor = vec4(v_missing, 1.0); }\n",
       "linking"},
  };
  // The log capture is created inside the loop, so text logged for one case cannot satisfy the
  // checks of the next.
  for (const Case& c : cases) {
    gltest::LogCapture log;
    EXPECT_EQ(Program::createWithFragmentSource(c.source), nullptr) << c.name;
    EXPECT_TRUE(log.contains("engine/renderer/Program")) << c.name << ": " << log.text();
    EXPECT_TRUE(log.contains(c.step)) << c.name << ": " << log.text();
    // "<unit> <operation> <line>:" then the driver's own message.
    EXPECT_TRUE(std::regex_search(log.text(), std::regex("Program [a-z]+ [0-9]+: .+: .+")))
        << log.text();
  }
}

// Two sprites share one program but set opposite uniforms, then are drawn one after the other into
// the same target. A value leaking from one node to the other would show as a wrong colour in one
// half.
TEST(RendererProgram, UniformValuesStayWithTheirNode) {
  gltest::sharedView();
  RefPtr<Program> program(Program::createWithFragmentSource(kUniformSource));
  ASSERT_TRUE(program);
  RefPtr<Texture2D> white = gltest::solidTexture({255, 255, 255, 255}, 8, 8);
  RefPtr<Texture2D> blue = gltest::solidTexture({0, 0, 255, 255});
  RefPtr<Texture2D> black = gltest::solidTexture({0, 0, 0, 255});
  RefPtr<Sprite> left(Sprite::createWithTexture(white.get()));
  RefPtr<Sprite> right(Sprite::createWithTexture(white.get()));
  ASSERT_TRUE(left && right);
  left->setProgram(program.get());
  right->setProgram(program.get());
  // The states must be distinct objects, or the values set for the right sprite below would
  // overwrite those of the left.
  ASSERT_NE(left->getProgramState(), right->getProgramState());

  // The shader takes red from u_red, green from u_greenAlpha.x, blue from s_other and alpha from
  // u_greenAlpha.y, so the left sprite comes out as (1, 0, 1, 1), read back as 255, 0, 255, 255.
  ProgramState* l = left->getProgramState();
  l->setUniformInt("u_on", 1);
  l->setUniformFloat("u_red", 1.0f);
  l->setUniformVec2("u_greenAlpha", Vec2(0.0f, 1.0f));
  l->setUniformTexture("s_other", blue.get());
  l->setUniformFloat("u_not_in_the_program", 3.0f);  // kept, ignored
  // With red 0, green 1 and a black second texture the right sprite gives (0, 1, 0, 1). The switch
  // has to be set here too, as this state shares nothing with the left one.
  ProgramState* r = right->getProgramState();
  r->setUniformInt("u_on", 1);
  r->setUniformFloat("u_red", 0.0f);
  r->setUniformVec2("u_greenAlpha", Vec2(1.0f, 1.0f));
  r->setUniformTexture("s_other", black.get());

  RefPtr<RenderTexture> rt(RenderTexture::create(16, 8));
  ASSERT_TRUE(rt);
  // Positions are sprite centres: 8 pixels wide, the left sprite covers x 0 to 8 and the right one
  // 8 to 16. The pixels read at x 2 and 13 therefore lie well inside their own halves.
  left->setPosition(4, 4);
  right->setPosition(12, 4);
  // Blending is off so that the target holds exactly what the shader wrote, and the colours can be
  // compared without a tolerance.
  left->setBlendFunc(BlendFunc::DISABLE);
  right->setBlendFunc(BlendFunc::DISABLE);
  rt->beginWithClear(0, 0, 0, 0);
  rt->drawNode(left.get());
  rt->drawNode(right.get());
  rt->end();
  Image image;
  ASSERT_TRUE(rt->readInto(image));
  EXPECT_EQ(gltest::pixelAt(image, 2, 4), Color4B(255, 0, 255, 255));
  EXPECT_EQ(gltest::pixelAt(image, 13, 4), Color4B(0, 255, 0, 255));
}

TEST(RendererProgram, PendingGLErrorIsReportedOnce) {
  gltest::sharedView();
  Renderer* r = Renderer::getInstance();
  // GL keeps an error until it is read, and the context is shared between tests, so leftovers are
  // drained first; otherwise an older error could be taken for the one provoked below.
  while (r->takeGLError() != 0) {
  }
  // A sampler set to a float: GL refuses it with GL_INVALID_OPERATION.
  RefPtr<Program> program(Program::createWithFragmentSource(kUniformSource));
  ASSERT_TRUE(program);
  RefPtr<ProgramState> state(ProgramState::create(program.get()));
  state->setUniformFloat("s_other", 1.0f);
  RefPtr<RenderTexture> rt(RenderTexture::create(4, 4));
  rt->begin();
  r->drawQuad(gltest::makeQuad(0, 0, 4, 4), nullptr, state.get(), BlendFunc::DISABLE);
  rt->end();
  EXPECT_EQ(r->takeGLError(), 0x0502u);
  // Reading the error also clears it, so a second read finds nothing.
  EXPECT_EQ(r->takeGLError(), 0u);
}

TEST(RendererProgram, CacheHoldsProgramsByKeyAndReplacesEntries) {
  gltest::sharedView();
  ProgramCache* cache = ProgramCache::getInstance();
  const char* key = "test.replaced";
  // The cache is one shared instance, so the key must be free before the test adds to it.
  EXPECT_EQ(cache->getProgram(key), nullptr);
  Program* first = Program::createWithFragmentSource(Program::standardFragmentSource());
  Program* second = Program::createWithFragmentSource(Program::standardFragmentSource());
  ASSERT_TRUE(first && second);
  // This reference keeps the first program alive after the cache drops it, so its count can still
  // be read. The count is compared with its value before the replacement, which makes other
  // holders irrelevant.
  RefPtr<Program> keepFirst(first);
  cache->addProgram(first, key);
  EXPECT_EQ(cache->getProgram(key), first);
  unsigned before = first->getReferenceCount();
  cache->addProgram(second, key);
  EXPECT_EQ(cache->getProgram(key), second);
  EXPECT_EQ(first->getReferenceCount(), before - 1);  // the cache let go of it
  EXPECT_NE(cache->getStandardProgram(), nullptr);
  // The standard program is an ordinary entry of the same cache, reachable by its key as well as
  // by its own getter.
  EXPECT_EQ(cache->getStandardProgram(), cache->getProgram(ProgramCache::STANDARD_KEY));
}
