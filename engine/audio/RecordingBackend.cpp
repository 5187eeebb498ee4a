/*
 * Turns each request into a text entry in calls_, then updates the small state the queries answer
 * from: two flags for music and a set of live ids for effects. The entries and that state are
 * separate, so clearing the recorded calls leaves the music, the effects and the id counter as
 * they were.
 */
#include "engine/audio/RecordingBackend.h"

#include <cstdio>

namespace engine {
namespace {
std::string text(bool v) { return v ? "true" : "false"; }
std::string text(float v) {
  char buffer[32];
  // Six significant digits without trailing zeros: 1.0f becomes "1" and 0.5f becomes "0.5".
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}
std::string text(unsigned v) { return std::to_string(v); }
}  // namespace

std::string AudioCall::toString() const {
  std::string out = name + "(";
  for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i];
  return out + ")";
}

std::vector<std::string> RecordingBackend::callStrings() const {
  std::vector<std::string> out;
  for (const AudioCall& call : calls_) out.push_back(call.toString());
  return out;
}

void RecordingBackend::record(const char* name, std::vector<std::string> args) {
  calls_.push_back({name, std::move(args)});
}

void RecordingBackend::playMusic(const std::string& path, bool loop) {
  record("playMusic", {path, text(loop)});
  musicStarted_ = true;
  musicPaused_ = false;
}

void RecordingBackend::stopMusic(bool release) {
  record("stopMusic", {text(release)});
  musicStarted_ = false;
  musicPaused_ = false;
}

void RecordingBackend::pauseMusic() {
  record("pauseMusic");
  // Takes hold only when music has started, so a pause in silence leaves no flag behind.
  musicPaused_ = musicStarted_;
}

void RecordingBackend::resumeMusic() {
  record("resumeMusic");
  musicPaused_ = false;
}

void RecordingBackend::setMusicVolume(float volume) { record("setMusicVolume", {text(volume)}); }

unsigned RecordingBackend::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                      float gain) {
  record("playEffect", {path, text(loop), text(pitch), text(pan), text(gain)});
  playing_.insert(nextId_);
  // Returns the id just inserted and moves on afterwards: the first effect gets 1, the next 2.
  return nextId_++;
}

void RecordingBackend::stopEffect(unsigned id) {
  record("stopEffect", {text(id)});
  playing_.erase(id);
}

void RecordingBackend::stopAllEffects() {
  record("stopAllEffects");
  playing_.clear();
}
// Recorded only: a paused effect stays in playing_, so isEffectPlaying() still answers true for
// it.
void RecordingBackend::pauseEffect(unsigned id) { record("pauseEffect", {text(id)}); }
void RecordingBackend::resumeEffect(unsigned id) { record("resumeEffect", {text(id)}); }
void RecordingBackend::pauseAllEffects() { record("pauseAllEffects"); }
void RecordingBackend::resumeAllEffects() { record("resumeAllEffects"); }
void RecordingBackend::preloadEffect(const std::string& path) { record("preloadEffect", {path}); }
void RecordingBackend::unloadEffect(const std::string& path) { record("unloadEffect", {path}); }

}  // namespace engine
