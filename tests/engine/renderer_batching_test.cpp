// Batching: one draw call per run of quads with the same texture, program
// state and blend, in draw order.
#include <gtest/gtest.h>

#include <map>

#include "engine/nodes/RenderTexture.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "support/gl_context.h"

using namespace engine;

namespace {

// Feeds the shared renderer known sequences of quads and compares its per-frame counts of draw
// calls and quads with the number of runs. Each test draws into a Canvas, whose initialiser makes
// rt before the constructor body runs, so gltest::sharedView() has to be called before a Canvas is
// declared. beginFrame comes before the canvas is begun, since it starts the counts afresh and
// closes targets still open. The counts are read once the canvas has ended.
struct Canvas {
  RefPtr<RenderTexture> rt;
  explicit Canvas(int w = 64, int h = 64) : rt(RenderTexture::create(w, h)) {
    gltest::sharedView();
  }
};

}  // namespace

TEST(RendererBatching, DrawCallsEqualTextureRunsInDrawOrder) {
  gltest::sharedView();
  Canvas canvas;
  ASSERT_TRUE(canvas.rt);
  std::map<char, RefPtr<Texture2D>> textures = {
      {'A', gltest::solidTexture({255, 0, 0, 255})},
      {'B', gltest::solidTexture({0, 255, 0, 255})},
      {'C', gltest::solidTexture({0, 0, 255, 255})},
  };
  struct Case {
    const char* order;  // '0' = no texture (the white one)
    // One call for each run: AABBA is AA, BB, A and so 3. ABAB needs 4 although it has two
    // textures, because joining quads across others would change the order they are painted in.
    int drawCalls;
  } cases[] = {{"", 0},       {"A", 1},    {"AAAA", 1}, {"AABBA", 3},    {"ABAB", 4},
               {"ABCABC", 6}, {"0000", 1}, {"A0A", 3},  {"AAABBBCCC", 3}};
  Renderer* r = Renderer::getInstance();
  for (const Case& c : cases) {
    r->beginFrame();
    canvas.rt->begin();
    int n = 0;
    for (const char* p = c.order; *p; ++p, ++n) {
      // Indexing the map with a letter it lacks would add an empty entry and draw like '0', so a
      // new order string needs its letters in the table above.
      Texture2D* t = *p == '0' ? nullptr : textures[*p].get();
      r->drawQuad(gltest::makeQuad(float(n), 0, 1, 1), t, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    }
    canvas.rt->end();
    EXPECT_EQ(r->drawCallsThisFrame(), c.drawCalls) << c.order;
    EXPECT_EQ(r->quadsThisFrame(), n) << c.order;
  }
}

TEST(RendererBatching, BlendOrProgramStateChangeSplitsARun) {
  gltest::sharedView();
  Canvas canvas;
  ASSERT_TRUE(canvas.rt);
  RefPtr<Texture2D> t = gltest::solidTexture({255, 255, 255, 255});
  Program* standard = ProgramCache::getInstance()->getStandardProgram();
  // s1 and s2 are alike but separate objects, which shows that runs are split by state and not by
  // program. They also keep alive the raw pointers held in the steps.
  RefPtr<ProgramState> s1(ProgramState::create(standard));
  RefPtr<ProgramState> s2(ProgramState::create(standard));
  struct Step {
    // Null means the renderer's own default state, which does not join with s1 even though s1 uses
    // the standard program.
    ProgramState* state;
    BlendFunc blend;
  };
  const BlendFunc P = BlendFunc::ALPHA_PREMULTIPLIED, D = BlendFunc::DISABLE;
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int drawCalls;
  } cases[] = {
      {"same state and blend", {{s1.get(), P}, {s1.get(), P}, {s1.get(), P}}, 1},
      {"blend switch", {{nullptr, P}, {nullptr, D}, {nullptr, P}}, 3},
      {"two states of one program", {{s1.get(), P}, {s2.get(), P}}, 2},
      {"default then own state", {{nullptr, P}, {s1.get(), P}}, 2},
  };
  Renderer* r = Renderer::getInstance();
  for (const Case& c : cases) {
    r->beginFrame();
    canvas.rt->begin();
    for (const Step& s : c.steps)
      r->drawQuad(gltest::makeQuad(0, 0, 4, 4), t.get(), s.state, s.blend);
    canvas.rt->end();
    EXPECT_EQ(r->drawCallsThisFrame(), c.drawCalls) << c.name;
  }
}

// More quads than one call can index: the run is split and every quad still
// lands where it was put.
TEST(RendererBatching, RunLongerThanOneCallDrawsEveryQuad) {
  gltest::sharedView();
  Canvas canvas(200, 100);
  ASSERT_TRUE(canvas.rt);
  Renderer* r = Renderer::getInstance();
  r->beginFrame();
  canvas.rt->beginWithClear(0, 0, 0, 1);
  // 200 * 100 = 20000, so each quad gets a pixel of its own: number 450 goes to x = 50, y = 2.
  for (int i = 0; i < 20000; ++i) {
    float x = float(i % 200), y = float(i / 200);
    r->drawQuad(gltest::makeQuad(x, y, 1, 1, {0, 255, 0, 255}), nullptr, nullptr,
                BlendFunc::ALPHA_PREMULTIPLIED);
  }
  canvas.rt->end();
  EXPECT_EQ(r->quadsThisFrame(), 20000);
  // Two calls mean that one call holds at least 10000 quads but fewer than 20000. A different
  // limit in the renderer may change this number.
  EXPECT_EQ(r->drawCallsThisFrame(), 2);
  Image image;
  ASSERT_TRUE(canvas.rt->readInto(image));
  int green = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) green += gltest::pixelAt(image, x, y).g == 255 ? 1 : 0;
  }
  // The canvas was cleared to black and no two quads overlap, so each lost or misplaced quad
  // lowers the count.
  EXPECT_EQ(green, 20000);
}

TEST(RendererBatching, LeftOpenTargetIsClosedAtTheNextFrame) {
  gltest::sharedView();
  Renderer* r = Renderer::getInstance();
  Canvas canvas;
  ASSERT_TRUE(canvas.rt);
  // Taken before begin, so that it does not include the view the canvas pushes.
  size_t depth = r->viewDepth();
  gltest::LogCapture log;
  canvas.rt->begin();
  r->beginFrame();
  EXPECT_EQ(r->viewDepth(), depth);
  EXPECT_TRUE(log.contains("left open"));
  canvas.rt->end();  // its view is gone already: logged, stack untouched
  EXPECT_EQ(r->viewDepth(), depth);
  EXPECT_TRUE(log.contains("popView without"));
}
