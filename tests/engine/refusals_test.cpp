// Calls the engine refuses log one line alike, naming the function, what was
// wrong and where, and leave everything as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Hands the engine null scenes and children and checks what it logs. The fixture installs a sink
// that appends each logged line to lines_; the table test empties that list before each call, runs
// a frame and expects a single line. A separate test, without the fixture, feeds speakerOf
// function signatures and checks the short names it makes of them. The sink captures the fixture's
// pointer, so it must be taken out before the fixture is gone.
class Refusals : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    setLogSink([this](const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override {
    setLogSink(nullptr);
    EngineFixture::TearDown();
  }
  std::vector<std::string> lines_;
};

TEST_F(Refusals, ANullSceneOrChildIsLoggedWhereverItIsHandedIn) {
  Director* d = Director::getInstance();
  Node* parent = addToScene(Node::create());
  struct Case {
    const char* call;
    std::function<void()> run;
  } cases[] = {
      {"Director::runWithScene", [&] { d->runWithScene(nullptr); }},
      {"Director::replaceScene", [&] { d->replaceScene(nullptr); }},
      {"Director::pushScene", [&] { d->pushScene(nullptr); }},
      {"Node::addChild", [&] { parent->addChild(nullptr); }},
      {"Node::addChild", [&] { parent->addChild(nullptr, 3); }},
      {"Node::addChild", [&] { parent->addChild(nullptr, 3, 7); }},
      {"Node::addChild", [&] { parent->addChild(nullptr, 3, "named"); }},
  };
  for (const Case& c : cases) {
    lines_.clear();
    c.run();
    // The frame gives a scene change that was queued rather than refused the chance to show, as a
    // second line or another running scene.
    step();
    ASSERT_EQ(lines_.size(), 1u) << c.call;
    const std::string& line = lines_[0];
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(line.rfind(std::string(c.call) + ": ", 0), 0u) << line;
    EXPECT_NE(line.find("is null"), std::string::npos) << line;
    // "Director::pushScene: ..." has "Director" at index 0 and must name Director.cpp; the other
    // cases must name Node.cpp.
    const char* file = line.find("Director") == 0 ? "(Director.cpp:" : "(Node.cpp:";
    EXPECT_NE(line.find(file), std::string::npos) << line;
    EXPECT_EQ(d->getRunningScene(), scene()) << c.call;
    EXPECT_EQ(d->getSceneCount(), 1u) << c.call;
    EXPECT_TRUE(parent->getChildren().empty()) << c.call;
  }
}

TEST(RefusalSpeaker, IsTheClassAndFunctionOfTheCompilersName) {
  struct Case {
    const char* pretty;
    const char* speaker;
  } cases[] = {
      {"void engine::Node::addChild(engine::Node*, int)", "Node::addChild"},
      {"engine::Texture2D* engine::TextureCache::addImage(const std::string&)",
       "TextureCache::addImage"},
      {"engine::Director::Director()", "Director::Director"},
      {"bool engine::init()", "init"},
      {"", "engine"},
  };
  for (const Case& c : cases) EXPECT_EQ(speakerOf(c.pretty), c.speaker) << c.pretty;
}

}  // namespace
