// Particle systems from property-list files in a temporary directory, drawn
// with real GL: broken files, bursts that remove themselves, the meaning of
// the keys on screen, position types, blending and repeatable randomness.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "Harness.h"
#include "engine/director/Director.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "support/gl_context.h"

using namespace engine;
using testing_support::Harness;

namespace {

using Keys = std::map<std::string, std::string>;  // key → value element

// std::to_string writes a float with six decimals, so 0.5 becomes <real>0.500000</real>.
std::string real(float v) { return "<real>" + std::to_string(v) + "</real>"; }

// One still, white, opaque 10-unit particle that lives 2 s, unless changed.
Keys stillDot() {
  // With a rate of 0 the burst is the only source of particles. No speed is given, so the dot
  // stays at its birth point, and equal alpha at start and finish keeps it from fading. Tests
  // change their own copy of these keys.
  return {{"textureFileName", "<string>dot.png</string>"},
          {"maxParticles", "<integer>50</integer>"},
          {"duration", real(0)},
          {"emissionRate", real(0)},
          {"burst", "<integer>1</integer>"},
          {"particleLifespan", real(2)},
          {"startParticleSize", real(10)},
          {"startColorAlpha", real(1)},
          {"finishColorAlpha", real(1)}};
}

const Color4B kBlack(0, 0, 0, 255);
// Tells a particle from the empty scene, whose background reads back as opaque black. It holds
// only where nothing else is drawn behind the particles.
bool lit(Color4B c) { return !(c == kBlack); }

}  // namespace

// Each test boots its own harness with a 640 x 960 frame, an empty running scene and a temporary
// directory. Frame and design size are equal, so one design unit is one pixel and positions can be
// checked by reading single pixels. The dot picture lies beside the property lists that name it.
class ParticlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<Harness>(Size(640, 960));
    ASSERT_TRUE(harness_->booted());
    Director::getInstance()->setDesignResolutionSize(640, 960, ResolutionPolicy::SHOW_ALL);
    dir_ = Harness::makeTempDir("plattery-particles");
    Image dot;
    ASSERT_TRUE(dot.initWithSize(8, 8));
    // Every byte at 255 makes the dot white and opaque, so the colour seen on screen is set by the
    // keys and the blending alone.
    std::fill(dot.getData(), dot.getData() + dot.getDataLen(), 255);
    ASSERT_TRUE(dot.saveToFile(dir_ + "dot.png", false));
    scene_ = Scene::create();
    Director::getInstance()->runWithScene(scene_);
    // One frame passes before the test body, so emitters are added to a scene that is already
    // running.
    harness_->step();
  }
  void TearDown() override {
    // The engine goes down first, while the files it loaded from still exist; only then is the
    // directory deleted.
    harness_.reset();
    Harness::removeTree(dir_);
  }

  std::string write(const std::string& name, const std::string& body) {
    std::ofstream(dir_ + name) << body;
    return dir_ + name;
  }
  // Values are pasted in unchecked, as whole elements, which lets a test write a wrong type or no
  // value at all. The map sorts its keys, so equal keys give an identical file.
  std::string write(const std::string& name, const Keys& keys) {
    std::string body = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [k, v] : keys) body += "  <key>" + k + "</key>" + v + "\n";
    return write(name, body + "</dict></plist>\n");
  }
  // Each call overwrites the same fx.plist, so an emitter must take in its keys while it is
  // created. A gtest ASSERT cannot be used in a function that returns a value; callers therefore
  // check for null themselves.
  ParticleSystem* addSystem(const Keys& keys, Vec2 at) {
    ParticleSystem* p = ParticleSystem::create(write("fx.plist", keys));
    EXPECT_NE(p, nullptr);
    if (!p) return nullptr;
    p->setPosition(at);
    scene_->addChild(p);
    return p;
  }
  // Design point to frame pixel (design = frame at 640 × 960).
  Color4B at(const Image& shot, float x, float y) {
    // Design y grows upwards while picture rows count from the top: y = 0 is row 959 and y = 480
    // is row 479.
    return harness_->pixelAt(shot, int(x), int(960 - 1 - y));
  }

  std::unique_ptr<Harness> harness_;
  std::string dir_;
  // Not retained or released by the fixture; use it only while the harness is up.
  Scene* scene_ = nullptr;
};

TEST_F(ParticlesTest, BrokenFilesLogAndGiveAnEmitterThatDrawsNothing) {
  struct Case {
    const char* name;
    std::string key, value;  // empty key: the whole file is `value`
    const char* logged;
  };
  const Case cases[] = {
      {"missing texture", "textureFileName", "<string>nowhere.png</string>", "nowhere.png"},
      {"word for a number", "speed", "<string>fast</string>", "speed"},
      {"number with junk", "angle", "<real>90deg</real>", "angle"},
      {"negative count", "maxParticles", "<integer>-5</integer>", "maxParticles"},
      {"key without value", "burst", "", "burst"},
      {"flag out of range", "blendAdditive", "<integer>7</integer>", "blendAdditive"},
      {"not a property list", "", "this is not xml <<", "not a property list"},
  };
  for (const Case& c : cases) {
    gltest::LogCapture logs;
    Keys keys = stillDot();
    // Twenty particles would be plain to see if a broken file still emitted. This is set before
    // the case's own key, because one case replaces the burst itself.
    keys["burst"] = "<integer>20</integer>";
    std::string path;
    if (c.key.empty()) {
      path = write("broken.plist", c.value);
    } else {
      // An empty value leaves <key>burst</key> followed directly by the next key, which is the
      // "key without value" case.
      keys[c.key] = c.value;
      path = write("broken.plist", keys);
    }
    ParticleSystem* p = ParticleSystem::create(path);
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_TRUE(logs.contains(c.logged)) << c.name << ": " << logs.text();
    EXPECT_FALSE(p->isUsable()) << c.name;
    p->setPosition(320, 480);
    p->setAutoRemoveOnFinish(true);
    scene_->addChild(p);
    // Auto-removal drops the scene's hold on the emitter during the steps below. This extra
    // reference keeps p valid for the checks, and the release at the end of the loop balances it.
    p->retain();
    harness_->step(3);
    EXPECT_EQ(p->getParticleCount(), 0u) << c.name;
    EXPECT_EQ(at(harness_->capture(), 320, 480), kBlack) << c.name;
    EXPECT_EQ(p->getParent(), nullptr) << c.name << ": it still finishes and goes";
    p->release();
  }
}

TEST_F(ParticlesTest, OnlyAFileThatCannotBeReadGivesNull) {
  gltest::LogCapture logs;
  EXPECT_EQ(ParticleSystem::create(dir_ + "absent.plist"), nullptr);
  EXPECT_TRUE(logs.contains("absent.plist"));
  Keys keys = stillDot();
  keys["someOtherTool"] = real(3);  // unknown keys are noted, not fatal
  ParticleSystem* p = ParticleSystem::create(write("extra.plist", keys));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->isUsable());
  EXPECT_TRUE(logs.contains("someOtherTool"));
}

TEST_F(ParticlesTest, ABurstDrawsInOneCallAndRemovesItselfWhenDone) {
  Keys keys = stillDot();
  keys["burst"] = "<integer>20</integer>";
  keys["particleLifespan"] = real(0.5f);
  // Spreads the births to either side of the emitter, so the twenty quads do not all lie on one
  // spot.
  keys["sourcePositionVariancex"] = real(20);
  ParticleSystem* p = addSystem(keys, Vec2(320, 480));
  ASSERT_NE(p, nullptr);
  p->setAutoRemoveOnFinish(true);
  p->retain();
  harness_->step();
  EXPECT_EQ(p->getParticleCount(), 20u);
  EXPECT_FALSE(p->isActive()) << "a burst is spent at once";
  Renderer::getInstance()->invalidateWindow();  // drawn whole, so its calls are counted
  Image shot = harness_->capture();
  // All twenty share one texture and one blend mode, so they fit in a single draw call with one
  // quad for each particle. The scene holds nothing else that could add to either count.
  EXPECT_EQ(Renderer::getInstance()->drawCallsThisFrame(), 1);
  EXPECT_EQ(Renderer::getInstance()->quadsThisFrame(), 20);
  EXPECT_TRUE(lit(at(shot, 320, 480)));

  // The particles live 0.5 s. After one step and 0.4 s they are still alive; 0.2 s more takes them
  // past their end, and the emitter must go with them.
  harness_->wait(0.4f);
  EXPECT_EQ(p->getParent(), scene_) << "not before its last particle dies";
  harness_->wait(0.2f);
  EXPECT_EQ(p->getParent(), nullptr);
  EXPECT_EQ(at(harness_->capture(), 320, 480), kBlack);
  p->release();
  harness_->step(2);  // frames after the removal run on
}

TEST_F(ParticlesTest, ARateEmitterStopsAfterItsDurationAndFinishes) {
  Keys keys = stillDot();
  keys["burst"] = "<integer>0</integer>";
  keys["emissionRate"] = real(30);
  keys["duration"] = real(0.5f);
  keys["particleLifespan"] = real(0.2f);
  ParticleSystem* p = addSystem(keys, Vec2(320, 480));
  ASSERT_NE(p, nullptr);
  // Looked at after 0.25 s, when the oldest particles have begun to die and births balance deaths:
  // 30 x 0.2 = 6 alive. One either way allows for where the frames fall.
  harness_->wait(0.25f);
  EXPECT_TRUE(p->isActive());
  EXPECT_GE(p->getParticleCount(), 5u);  // 30 per second living 0.2 s
  EXPECT_LE(p->getParticleCount(), 7u);
  // Now 0.55 s in, past the 0.5 s duration, so emission has stopped. Particles born last may still
  // live for 0.2 s, which is why finishing is checked only after another 0.3 s.
  harness_->wait(0.3f);
  EXPECT_FALSE(p->isActive());
  harness_->wait(0.3f);
  EXPECT_TRUE(p->isFinished());
  EXPECT_EQ(p->getParent(), scene_) << "kept without auto-remove";
}

TEST_F(ParticlesTest, AngleIsCounterClockwiseFromPlusXAndSpeedIsUnitsPerSecond) {
  struct Case {
    float angle;
    Vec2 expected;  // offset after 0.5 s at 100 units per second
  };
  const Case cases[] = {{0, {50, 0}}, {90, {0, 50}}, {180, {-50, 0}}, {270, {0, -50}}};
  for (const Case& c : cases) {
    Keys keys = stillDot();
    keys["speed"] = real(100);
    keys["angle"] = real(c.angle);
    ParticleSystem* p = addSystem(keys, Vec2(320, 480));
    ASSERT_NE(p, nullptr);
    harness_->wait(0.5f);
    Image shot = harness_->capture();
    // A dot 10 units across covers 5 units around its centre, which absorbs small timing
    // differences. At 50 units from the emitter it is also well clear of the birth point, which
    // must be black again.
    EXPECT_TRUE(lit(at(shot, 320 + c.expected.x, 480 + c.expected.y))) << c.angle;
    EXPECT_EQ(at(shot, 320, 480), kBlack) << c.angle;
    // Takes this case's dot off the screen, so that it cannot light a pixel the next case expects
    // to be black.
    p->removeFromParent();
  }
}

TEST_F(ParticlesTest, FreeParticlesStayBehindRelativeOnesFollowTheEmitter) {
  for (auto type : {ParticleSystem::PositionType::FREE, ParticleSystem::PositionType::RELATIVE}) {
    ParticleSystem* p = addSystem(stillDot(), Vec2(200, 480));
    ASSERT_NE(p, nullptr);
    p->setPositionType(type);
    // The particle has to be born at x = 200 before the emitter moves. Without this step both
    // types would first appear at 400 and look alike.
    harness_->step();
    p->setPosition(400, 480);
    harness_->step();
    Image shot = harness_->capture();
    bool free = type == ParticleSystem::PositionType::FREE;
    EXPECT_EQ(lit(at(shot, 200, 480)), free);
    EXPECT_EQ(lit(at(shot, 400, 480)), !free);
    p->removeFromParent();
  }
}

TEST_F(ParticlesTest, ColourAndAdditiveBlendReachTheScreen) {
  // Order -1 puts the blue layer behind the emitters, giving both blend modes a background to act
  // on.
  scene_->addChild(LayerColor::create(Color4B(0, 0, 255, 255)), -1);
  Keys keys = stillDot();
  // Green and blue are 0 at both start and finish, so the colour does not drift with age. Red is
  // not given and, as the expected pixels show, then counts as full.
  keys["startColorGreen"] = keys["startColorBlue"] = real(0);
  keys["finishColorGreen"] = keys["finishColorBlue"] = real(0);
  ParticleSystem* covering = addSystem(keys, Vec2(200, 480));
  // The first emitter has already been created, so this key reaches only the second one.
  keys["blendAdditive"] = "<true/>";
  ParticleSystem* adding = addSystem(keys, Vec2(400, 480));
  ASSERT_TRUE(covering && adding);
  harness_->step();
  Image shot = harness_->capture();
  EXPECT_EQ(at(shot, 200, 480), Color4B(255, 0, 0, 255));
  // Adding red to the blue layer gives 255, 0, 255, while the covering particle above replaces the
  // blue altogether.
  EXPECT_EQ(at(shot, 400, 480), Color4B(255, 0, 255, 255));
}

TEST_F(ParticlesTest, TheSameFileAndSeedGiveTheSamePictureOnEveryRun) {
  Keys keys = stillDot();
  keys["burst"] = "<integer>0</integer>";
  keys["emissionRate"] = real(40);
  keys["duration"] = real(-1);
  keys["speed"] = real(60);
  keys["speedVariance"] = real(40);
  keys["angleVariance"] = real(180);
  keys["sourcePositionVariancex"] = keys["sourcePositionVariancey"] = real(30);
  keys["startParticleSize"] = real(6);
  // A seed of 0 means setRandomSeed is not called, so those runs show the emitter's own starting
  // seed, which has to be the same each time. The emitter is removed after its picture is taken,
  // leaving an empty scene for the next run.
  auto run = [&](uint32_t seed) {
    ParticleSystem* p = addSystem(keys, Vec2(320, 480));
    if (seed) p->setRandomSeed(seed);
    harness_->wait(0.5f);
    Image shot = harness_->capture();
    p->removeFromParent();
    return shot;
  };
  Image first = run(0), second = run(0), reseeded = run(12345);
  ASSERT_EQ(first.getDataLen(), second.getDataLen());
  size_t lit = 0, differs = 0, reseededDiffers = 0;
  // Steps through whole pixels of four bytes. The dots are white on black, so a red byte above 0
  // is enough to call a pixel lit.
  for (size_t i = 0; i < first.getDataLen(); i += 4) {
    lit += first.getData()[i] != 0;
    differs += std::memcmp(first.getData() + i, second.getData() + i, 4) != 0;
    reseededDiffers += std::memcmp(first.getData() + i, reseeded.getData() + i, 4) != 0;
  }
  // Guards against two blank pictures passing as equal. Half a second at 40 per second gives about
  // 20 particles of 6 x 6 pixels at birth, some 720 pixels if none overlap.
  EXPECT_GT(lit, 200u);
  EXPECT_EQ(differs, 0u) << "the same particles, pixel for pixel";
  EXPECT_GT(reseededDiffers, 50u) << "another seed gives other particles";
}

// Birth points and directions from the generator in the documented order,
// worked out here by hand from xorshift32: a build that evaluates a call's
// arguments in another order (GCC and clang differ) would swap draws.
TEST_F(ParticlesTest, TheSameSeedGivesTheSameParticlesInEveryBuild) {
  Keys keys = stillDot();
  keys["burst"] = "<integer>3</integer>";
  // The variance makes the lifespan use the generator too. Even the shortest life, 2 - 0.5 = 1.5
  // s, outlasts the 1 s of updates, so all three particles remain to be compared.
  keys["particleLifespanVariance"] = real(0.5f);
  keys["sourcePositionVariancex"] = real(30);
  keys["sourcePositionVariancey"] = real(20);
  keys["angleVariance"] = real(180);
  keys["speed"] = real(60);
  keys["speedVariance"] = real(40);
  ParticleSystem* p = ParticleSystem::create(write("fx.plist", keys));
  ASSERT_NE(p, nullptr);
  // The emitter is never added to the scene and is updated by hand, so time advances by exactly
  // 0.5 s twice and positions are measured from the emitter.
  p->setPositionType(ParticleSystem::PositionType::RELATIVE);
  p->update(0.5f);  // the burst, at the birth points
  p->update(0.5f);  // half a second of flight
  // Birth lies within 30 by 20 units and flight adds 10 to 50 (half of 60 ± 40). The first y of
  // -52.156 therefore needs at least 32 units of flight, so both birth and direction are being
  // tested.
  const Vec2 expected[] = {{2.826f, -52.156f}, {36.844f, 20.615f}, {14.411f, -44.185f}};
  ASSERT_EQ(p->getParticleCount(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(p->getParticlePosition(i).x, expected[i].x, 0.01f) << i;
    EXPECT_NEAR(p->getParticlePosition(i).y, expected[i].y, 0.01f) << i;
  }
}

// The game's own effects, by the names the screens load them with.
TEST_F(ParticlesTest, TheShippedEffectsLoadCleanlyAndGoWhenDone) {
  harness_->drawEveryFrame();  // it counts the frame's draw calls
  for (const char* name : {"plists/progressLost.plist", "plists/decorateParticle.plist"}) {
    gltest::LogCapture logs;
    ParticleSystem* p = ParticleSystem::create(name);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_TRUE(p->isUsable()) << name;
    // Even a note about an unknown key would fail this, so the shipped files may hold only keys
    // the engine understands.
    EXPECT_EQ(logs.text(), "") << name;
    p->setPosition(320, 480);
    p->setAutoRemoveOnFinish(true);
    scene_->addChild(p, 10);
    // Keeps p readable after the scene has let it go; released at the end of each round.
    p->retain();
    harness_->step(2);
    EXPECT_GT(p->getParticleCount(), 0u) << name;
    EXPECT_EQ(Renderer::getInstance()->drawCallsThisFrame(), 1) << name;
    harness_->wait(2.0f);
    EXPECT_EQ(p->getParent(), nullptr) << name << ": gone within two seconds";
    p->release();
  }
}
