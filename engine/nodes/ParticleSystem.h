// ParticleSystem: an emitter of textured, coloured square particles, read
// from a property-list file.
//
// File: an XML property list whose root <dict> holds <key>/<value> pairs.
// Numbers are <real> or <integer> (or a <string> holding only a number);
// flags are <true/>, <false/> or 0/1. Units: design units, seconds, degrees,
// colour channels 0..1. Missing keys take the default in brackets.
//   textureFileName        <string>: the picture, looked up beside the file,
//                          then through the search paths [none]
//   maxParticles           live particles at most (≤ 10000) [0]
//   duration               seconds of emission; −1 = forever [−1]
//   emissionRate           particles per second; 0 with a burst [0]
//   burst                  particles emitted at once when the system starts [0]
//   particleLifespan(+Variance)              seconds [1, 0]
//   speed(+Variance)       units per second [0, 0]
//   angle(+Variance)       direction, degrees counter-clockwise from +x [90, 0]
//   gravityx, gravityy     acceleration, units per second² [0, 0]
//   startParticleSize(+Variance)             diameter [10, 0]
//   finishParticleSize(+Variance)            diameter; −1 = the start size [−1, 0]
//   startColorRed/Green/Blue/Alpha           [1, 1, 1, 1]
//   startColorVarianceRed/Green/Blue/Alpha   [0, 0, 0, 0]
//   finishColorRed/Green/Blue/Alpha          [1, 1, 1, 0]
//   finishColorVarianceRed/Green/Blue/Alpha  [0, 0, 0, 0]
//   rotationStart, rotationEnd               degrees, clockwise [0, 0]
//   sourcePositionVariancex/y                spread of the birth point [0, 0]
//   blendAdditive          add light instead of covering [false]
// A value "X(+Variance)" is X ± XVariance, drawn uniformly per particle.
// Unknown keys are logged and ignored.
//
// Failures: create() is null only when the file cannot be read. A file that
// does not parse, a malformed value or a missing texture gives a log line
// and an emitter that draws nothing (it still finishes and auto-removes).
//
// Time: particles are born and moved by a per-frame timer while the system
// runs. The system is done when its duration is over (a burst-only system:
// once its burst is out) and its last particle has died; with
// setAutoRemoveOnFinish(true) it then removes itself from its parent.
// Randomness comes from the system's own seeded generator (xorshift32), so
// the same file with the same seed gives the same particles on every run and
// in every build, desktop or browser. Per particle it is drawn in this order,
// each value as X + XVariance · (2u − 1) with u the next number in [0, 1):
// life, birth x, birth y, angle, speed, start size, finish size (only when
// the file gives one), start colour r g b a, finish colour r g b a.
//
// Position types: FREE particles stay where they were born when the emitter
// (or anything above it) moves; RELATIVE particles move with the emitter.
// Drawing: one quad per particle through the batching renderer, one texture
// and blend for all, so a system costs one draw call.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/renderer/Types.h"

namespace engine {

class Texture2D;

class ParticleSystem : public Node {
 public:
  enum class PositionType { FREE, RELATIVE };
  static constexpr int kMaxParticlesLimit = 10000;
  static constexpr uint32_t kDefaultSeed = 0x2545F491u;

  static ParticleSystem* create(const std::string& plistFile);
  ParticleSystem() = default;
  ~ParticleSystem() override;
  bool initWithFile(const std::string& plistFile);

  void setAutoRemoveOnFinish(bool v) { autoRemove_ = v; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }
  void setPositionType(PositionType t) { positionType_ = t; }
  PositionType getPositionType() const { return positionType_; }
  void setRandomSeed(uint32_t seed) { rng_ = seed ? seed : kDefaultSeed; }

  void stopSystem();   // no more births; live particles run out
  void resetSystem();  // starts emitting again from time 0 (burst included), kills the live ones
  bool isActive() const { return active_; }
  bool isFinished() const { return !active_ && particles_.empty(); }
  size_t getParticleCount() const { return particles_.size(); }
  // Where live particle i is (0 = the oldest): world space for FREE,
  // emitter space for RELATIVE.
  Vec2 getParticlePosition(size_t i) const { return particles_.at(i).pos; }
  // False after a failure in the file: such a system never draws.
  bool isUsable() const { return usable_; }
  Texture2D* getTexture() const { return texture_; }

  void update(float dt) override;
  void draw(Renderer* renderer, const AffineTransform& transform) override;
  void onEnter() override;

  // The emitter's settings, as read from the file.
  struct Config {
    std::string textureFileName;
    int maxParticles = 0;
    float duration = -1, emissionRate = 0;
    int burst = 0;
    float life = 1, lifeVar = 0, speed = 0, speedVar = 0, angle = 90, angleVar = 0;
    Vec2 gravity, sourceVar;
    float startSize = 10, startSizeVar = 0, endSize = -1, endSizeVar = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    float rotationStart = 0, rotationEnd = 0;
    bool additive = false;
  };
  const Config& getConfig() const { return config_; }

 private:
  struct Particle {
    Vec2 pos, vel;  // FREE: world space; RELATIVE: emitter space
    float age = 0, life = 1;
    float size = 0, sizeDelta = 0, rotation = 0, rotationDelta = 0;
    Color4F color, colorDelta;  // per second
  };
  float random01();
  float randomSigned() { return random01() * 2 - 1; }
  void emit(int count);
  void emitOne();
  void finish();

  Config config_;
  Texture2D* texture_ = nullptr;  // retained
  bool usable_ = false;
  bool active_ = true;
  bool autoRemove_ = false;
  bool burstDone_ = false;
  float elapsed_ = 0;
  float emitDebt_ = 0;
  PositionType positionType_ = PositionType::FREE;
  uint32_t rng_ = kDefaultSeed;
  std::vector<Particle> particles_;
};

}  // namespace engine
