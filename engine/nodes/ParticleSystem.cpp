/*
 * Reads a particle effect from an XML property list, simulates it on the CPU and draws each
 * particle as a textured quad. initWithFile fills config_, loads the texture and resets the
 * system; onEnter then schedules update, which moves the living particles, drops the dead and
 * emits new ones, and draw turns the survivors into quads. usable_ is false after a malformed file
 * or a missing texture, which keeps the system from emitting and drawing. Random values come from
 * the system's own generator, so the order of draws is part of the result.
 */
#include "engine/nodes/ParticleSystem.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine {
namespace {

using Config = ParticleSystem::Config;
using FloatField = float& (*)(Config&);

// Every number key of the file and where it lands.
const std::pair<const char*, FloatField> kNumberKeys[] = {
    {"duration", [](Config& c) -> float& { return c.duration; }},
    {"emissionRate", [](Config& c) -> float& { return c.emissionRate; }},
    {"particleLifespan", [](Config& c) -> float& { return c.life; }},
    {"particleLifespanVariance", [](Config& c) -> float& { return c.lifeVar; }},
    {"speed", [](Config& c) -> float& { return c.speed; }},
    {"speedVariance", [](Config& c) -> float& { return c.speedVar; }},
    {"angle", [](Config& c) -> float& { return c.angle; }},
    {"angleVariance", [](Config& c) -> float& { return c.angleVar; }},
    {"gravityx", [](Config& c) -> float& { return c.gravity.x; }},
    {"gravityy", [](Config& c) -> float& { return c.gravity.y; }},
    {"startParticleSize", [](Config& c) -> float& { return c.startSize; }},
    {"startParticleSizeVariance", [](Config& c) -> float& { return c.startSizeVar; }},
    {"finishParticleSize", [](Config& c) -> float& { return c.endSize; }},
    {"finishParticleSizeVariance", [](Config& c) -> float& { return c.endSizeVar; }},
    {"startColorRed", [](Config& c) -> float& { return c.startColor.r; }},
    {"startColorGreen", [](Config& c) -> float& { return c.startColor.g; }},
    {"startColorBlue", [](Config& c) -> float& { return c.startColor.b; }},
    {"startColorAlpha", [](Config& c) -> float& { return c.startColor.a; }},
    {"startColorVarianceRed", [](Config& c) -> float& { return c.startColorVar.r; }},
    {"startColorVarianceGreen", [](Config& c) -> float& { return c.startColorVar.g; }},
    {"startColorVarianceBlue", [](Config& c) -> float& { return c.startColorVar.b; }},
    {"startColorVarianceAlpha", [](Config& c) -> float& { return c.startColorVar.a; }},
    {"finishColorRed", [](Config& c) -> float& { return c.endColor.r; }},
    {"finishColorGreen", [](Config& c) -> float& { return c.endColor.g; }},
    {"finishColorBlue", [](Config& c) -> float& { return c.endColor.b; }},
    {"finishColorAlpha", [](Config& c) -> float& { return c.endColor.a; }},
    {"finishColorVarianceRed", [](Config& c) -> float& { return c.endColorVar.r; }},
    {"finishColorVarianceGreen", [](Config& c) -> float& { return c.endColorVar.g; }},
    {"finishColorVarianceBlue", [](Config& c) -> float& { return c.endColorVar.b; }},
    {"finishColorVarianceAlpha", [](Config& c) -> float& { return c.endColorVar.a; }},
    {"rotationStart", [](Config& c) -> float& { return c.rotationStart; }},
    {"rotationEnd", [](Config& c) -> float& { return c.rotationEnd; }},
    {"sourcePositionVariancex", [](Config& c) -> float& { return c.sourceVar.x; }},
    {"sourcePositionVariancey", [](Config& c) -> float& { return c.sourceVar.y; }},
};

// Takes the whole text or nothing: "12 " is read as 12, while "12px" and an empty value fail. On
// failure `out` keeps its old value, so the default in the config survives.
bool readNumber(pugi::xml_node value, float& out) {
  std::string kind = value.name();
  if (kind != "real" && kind != "integer" && kind != "string") return false;
  const char* text = value.text().get();
  char* end = nullptr;
  // strtof sets errno only on a range error and never clears it, so an old value would look like a
  // failure. The isfinite test refuses "inf" and "nan", which strtof accepts.
  errno = 0;
  float x = std::strtof(text, &end);
  if (end == text || errno == ERANGE || !std::isfinite(x)) return false;
  while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
  if (*end) return false;
  out = x;
  return true;
}

bool readCount(pugi::xml_node value, int& out) {
  float x = 0;
  // "3" and "3.0" pass; "2.5" and "-1" are malformed.
  if (!readNumber(value, x) || x < 0 || x != std::floor(x)) return false;
  // Converting a float beyond the range of int is undefined, so large values are cut first. They
  // become the limit plus one, not the limit, so that parseConfig can still tell that maxParticles
  // was too big and log the cap.
  out = x > float(ParticleSystem::kMaxParticlesLimit) ? ParticleSystem::kMaxParticlesLimit + 1
                                                      : int(x);
  return true;
}

// Accepts the property list's own true and false elements as well as the numbers 0 and 1.
bool readFlag(pugi::xml_node value, bool& out) {
  std::string kind = value.name();
  if (kind == "true" || kind == "false") {
    out = kind == "true";
    return true;
  }
  float x = 0;
  if (!readNumber(value, x) || (x != 0 && x != 1)) return false;
  out = x == 1;
  return true;
}

// One key of the file into the config; false when its value is malformed.
bool readKey(const std::string& key, pugi::xml_node value, Config& c, const std::string& file) {
  // parseConfig passes an empty node for a key without a value.
  if (!value) return false;
  if (key == "textureFileName") {
    if (std::string(value.name()) != "string") return false;
    c.textureFileName = value.text().get();
    return true;
  }
  if (key == "maxParticles") return readCount(value, c.maxParticles);
  if (key == "burst") return readCount(value, c.burst);
  if (key == "blendAdditive") return readFlag(value, c.additive);
  for (const auto& [name, field] : kNumberKeys)
    if (key == name) return readNumber(value, field(c));
  // An unknown key counts as success, so extra keys do not make the file unusable.
  log("ParticleSystem: %s: unknown key %s ignored", file.c_str(), key.c_str());
  return true;
}

// Goes on after a bad key so that one load logs every problem, and returns false at the end if
// there was one. Keys absent from the file leave `c` as it came in; of a repeated key the last
// good value stays.
bool parseConfig(const std::string& text, const std::string& file, Config& c) {
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size())) {
    log("ParticleSystem: %s is not a property list", file.c_str());
    return false;
  }
  pugi::xml_node dict = doc.child("plist").child("dict");
  if (!dict) {
    log("ParticleSystem: %s has no <plist><dict>", file.c_str());
    return false;
  }
  bool ok = true;
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
    std::string key = k.text().get();
    pugi::xml_node value = k.next_sibling();
    // In <key>a</key><key>b</key> the sibling after a is the next key, which must not be taken for
    // a's value.
    if (std::string(value.name()) == "key") value = pugi::xml_node();  // a key without a value
    if (!readKey(key, value, c, file)) {
      log("ParticleSystem: %s: key %s is malformed", file.c_str(), key.c_str());
      ok = false;
    }
  }
  if (c.emissionRate < 0) {
    log("ParticleSystem: %s: emissionRate is negative", file.c_str());
    ok = false;
  }
  if (c.maxParticles > ParticleSystem::kMaxParticlesLimit) {
    log("ParticleSystem: %s: maxParticles capped at %d", file.c_str(),
        ParticleSystem::kMaxParticlesLimit);
    c.maxParticles = ParticleSystem::kMaxParticlesLimit;
  }
  return ok;
}

Texture2D* loadTexture(const std::string& plistPath, const std::string& name) {
  if (name.empty()) return nullptr;
  // "fx/fire.plist" with "a.png" gives "fx/a.png". Without a slash, npos + 1 wraps to 0 and the
  // prefix is empty. A file beside the property list wins; otherwise the name goes to the cache as
  // written.
  std::string besideFile = plistPath.substr(0, plistPath.find_last_of('/') + 1) + name;
  if (!FileUtils::isAbsolutePath(name) && FileUtils::isRegularFile(besideFile))
    return TextureCache::getInstance()->addImage(besideFile);
  return TextureCache::getInstance()->addImage(name);
}

float clamp01(float v) { return clampf(v, 0, 1); }

// The unit vector at `degrees` counter-clockwise from +x. Worked out in
// double and rounded once, so that the C libraries' float sine and cosine,
// which differ in the last bit between platforms, do not move particles.
Vec2 turned(float degrees) {
  double r = double(degrees) * (3.14159265358979323846 / 180.0);
  return Vec2(float(std::cos(r)), float(std::sin(r)));
}

}  // namespace

// Null only when the file cannot be read. A malformed file or missing texture still gives a node,
// one that shows nothing.
ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  auto* system = new ParticleSystem();
  if (system->initWithFile(plistFile)) {
    system->autorelease();
    return system;
  }
  delete system;
  return nullptr;
}

ParticleSystem::~ParticleSystem() {
  if (texture_) texture_->release();
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
  anchor_ = Vec2(0.5f, 0.5f);
  std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) {
    log("ParticleSystem: cannot read %s", plistFile.c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  usable_ = parseConfig(text.str(), plistFile, config_);
  if (usable_) {
    texture_ = loadTexture(path, config_.textureFileName);
    if (texture_) {
      // Pairs with the release in the destructor, so the texture lasts as long as the system does.
      texture_->retain();
    } else {
      log("ParticleSystem: %s: texture \"%s\" is missing; the system draws nothing",
          plistFile.c_str(), config_.textureFileName.c_str());
      usable_ = false;
    }
  }
  resetSystem();
  return true;
}

// ---- life

float ParticleSystem::random01() {
  // The state must not be zero: xorshift maps zero to zero, and every draw would then be the same.
  rng_ ^= rng_ << 13;  // xorshift32: the same sequence on every platform
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The upper 24 bits fit a float exactly, so the result runs from 0 to 16777215 / 16777216 and
  // never reaches 1.
  return float(rng_ >> 8) * (1.0f / 16777216.0f);
}

// Ends emission only; living particles go on moving in update until their life is over.
void ParticleSystem::stopSystem() { active_ = false; }

// Drops the living particles at once. The generator is not reseeded, so a restarted effect goes on
// with the sequence and does not repeat its first run.
void ParticleSystem::resetSystem() {
  particles_.clear();
  elapsed_ = 0;
  emitDebt_ = 0;
  burstDone_ = false;
  active_ = usable_;  // a broken system is finished from the start
}

void ParticleSystem::onEnter() {
  // Must come first: it sets running_, without which scheduleUpdate would add the timer paused.
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::emit(int count) {
  // Particles beyond maxParticles are lost, not postponed, since update has already taken them off
  // emitDebt_. A particle born with no life also uses up one of the count.
  for (int i = 0; i < count && int(particles_.size()) < config_.maxParticles; ++i) emitOne();
}

// The draws from the generator are one statement each, in a fixed order:
// the order in which a call's arguments are evaluated is the compiler's
// choice (GCC and clang differ), and the same seed must give the same
// particles in every build.
void ParticleSystem::emitOne() {
  const Config& c = config_;
  Particle p;
  p.life = c.life + c.lifeVar * randomSigned();
  float birthX = c.sourceVar.x * randomSigned();
  float birthY = c.sourceVar.y * randomSigned();
  Vec2 birth(birthX, birthY);
  float angle = c.angle + c.angleVar * randomSigned();
  float speed = c.speed + c.speedVar * randomSigned();
  Vec2 vel = turned(angle) * speed;
  float startSize = std::max(0.0f, c.startSize + c.startSizeVar * randomSigned());
  float endSize = startSize;
  // An end size of -1 means the particle keeps its start size. No number is drawn then, so this
  // setting also shifts the sequence for everything after it.
  if (c.endSize != -1) endSize = std::max(0.0f, c.endSize + c.endSizeVar * randomSigned());
  auto colour = [this](const Color4F& base, const Color4F& var) {
    float r = clamp01(base.r + var.r * randomSigned());
    float g = clamp01(base.g + var.g * randomSigned());
    float b = clamp01(base.b + var.b * randomSigned());
    float a = clamp01(base.a + var.a * randomSigned());
    return Color4F(r, g, b, a);
  };
  Color4F start = colour(c.startColor, c.startColorVar);
  Color4F end = colour(c.endColor, c.endColorVar);
  // Checked after every draw from the generator, so later particles do not depend on it.
  if (p.life <= 0) return;

  // FREE particles are kept in world space and stay behind when the emitter moves; the others are
  // kept in the node's space and move with it.
  if (positionType_ == PositionType::FREE) {
    AffineTransform w = getNodeToWorldTransform();
    p.pos = w.apply(birth);
    // A velocity has no place, so the translation is left out. Scale still counts: an emitter
    // scaled by 2 throws its particles twice as fast in the world.
    p.vel = Vec2(w.a * vel.x + w.c * vel.y, w.b * vel.x + w.d * vel.y);
  } else {
    p.pos = birth;
    p.vel = vel;
  }
  // Life is above zero after the return above. A size going from 10 to 30 over 2 seconds gets 20 *
  // 0.5 = 10 per second.
  float perSecond = 1.0f / p.life;
  p.size = startSize;
  p.sizeDelta = (endSize - startSize) * perSecond;
  p.rotation = c.rotationStart;
  p.rotationDelta = (c.rotationEnd - c.rotationStart) * perSecond;
  p.color = start;
  p.colorDelta = Color4F((end.r - start.r) * perSecond, (end.g - start.g) * perSecond,
                         (end.b - start.b) * perSecond, (end.a - start.a) * perSecond);
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  Vec2 g = config_.gravity;
  // Gravity is given in the emitter's space, so for FREE particles it is turned into world space
  // every frame and follows the emitter's current rotation and scale.
  if (positionType_ == PositionType::FREE) {
    AffineTransform w = getNodeToWorldTransform();
    g = Vec2(w.a * g.x + w.c * g.y, w.b * g.x + w.d * g.y);
  }
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity before position: from rest, a gravity of -100 and a dt of 0.1 give a velocity of
    // -10 and a move of -1 in the same step.
    p.vel += g * dt;
    p.pos += p.vel * dt;
    p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
    p.color = Color4F(p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                      p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt);
  }
  // Done before emission, so the dead make room under maxParticles. New particles come after the
  // moving loop and are first drawn at their birth place with age 0.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.life; }),
                   particles_.end());

  if (active_) {
    elapsed_ += dt;
    if (!burstDone_) emit(config_.burst);
    burstDone_ = true;
    if (config_.emissionRate > 0) {
      // The fraction is carried over so that low rates come out right: at 100 per second and a dt
      // of 0.016 the debt is 1.6, one is emitted and 0.6 stays; the next frame has 2.2 and emits
      // two.
      emitDebt_ += config_.emissionRate * dt;
      int n = int(emitDebt_);
      emitDebt_ -= float(n);
      emit(n);
    }
    // A negative duration never runs out, so emission lasts until stopSystem. The test follows the
    // emission, so even a duration of 0 emits for one update.
    bool timeUp = config_.duration >= 0 && elapsed_ >= config_.duration;
    if (timeUp || config_.emissionRate <= 0) active_ = false;  // a burst is spent at once
  }
  // Kept last, because finish takes the node out of its parent.
  if (isFinished() && autoRemove_ && parent_) finish();
}

void ParticleSystem::finish() {
  // Without this the parent's release could delete the system while its own update is still
  // running.
  retain();  // outlive the removal until the end of the frame
  removeFromParentAndCleanup(true);
  autorelease();
}

// ---- drawing

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& t) {
  if (!usable_ || !texture_ || particles_.empty()) return;
  AffineTransform toTarget = t;
  // FREE positions are in world space: the inverse brings them into the node's space, and t takes
  // them on to the target. When t equals the world transform the two cancel out.
  if (positionType_ == PositionType::FREE) toTarget = t.concat(getNodeToWorldTransform().inverse());
  BlendFunc blend = config_.additive ? BlendFunc{gl::ONE, gl::ONE} : BlendFunc::ALPHA_PREMULTIPLIED;
  float opacity = displayedOpacity_ / 255.0f;
  for (const Particle& p : particles_) {
    Vec2 centre = toTarget.apply(p.pos);
    float h = p.size / 2;
    Vec2 turn = turned(p.rotation);
    // At 90 degrees cs is 0 and sn is h, so the top right corner (1, 1) moves to (h, -h), the
    // bottom right.
    float cs = turn.x * h, sn = turn.y * h;
    // Corner offsets rotated clockwise, then through the emitter's own scale and turn.
    auto corner = [&](float x, float y, float u, float v, Vertex& out) {
      float rx = x * cs + y * sn, ry = -x * sn + y * cs;
      // Uses t, not toTarget: for FREE particles the inverse has cancelled the emitter's scale and
      // turn, and the quads would lose them.
      out.x = centre.x + t.a * rx + t.c * ry;
      out.y = centre.y + t.b * rx + t.d * ry;
      out.u = u;
      out.v = v;
    };
    // Alpha is multiplied into the colour, as premultiplied blending expects; in additive mode
    // this is also what makes a particle fade. Full red at alpha 0.5, with white and full opacity
    // on the node, gives 127.5 + 0.5 = 128 for both red and alpha.
    float a = clamp01(p.color.a) * opacity;
    Vertex v;
    v.r = uint8_t(clamp01(p.color.r) * a * displayedColor_.r + 0.5f);
    v.g = uint8_t(clamp01(p.color.g) * a * displayedColor_.g + 0.5f);
    v.b = uint8_t(clamp01(p.color.b) * a * displayedColor_.b + 0.5f);
    v.a = uint8_t(a * 255 + 0.5f);
    Quad q{v, v, v, v};
    // Texture v grows downwards, so the bottom corners take 1 and the top ones 0.
    corner(-1, -1, 0, 1, q.bl);
    corner(1, -1, 1, 1, q.br);
    corner(-1, 1, 0, 0, q.tl);
    corner(1, 1, 1, 0, q.tr);
    renderer->drawQuad(q, texture_, programState_, blend);
  }
}

}  // namespace engine
