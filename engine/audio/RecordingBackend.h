// A silent sound system that keeps every request, for tests that ask what
// was played. It also keeps the state a real one would report: the music
// plays from playMusic until stopped or paused, effect ids count from 1, and
// an effect plays until it is stopped or the test says it finished (a
// recording has no clock). Queries are not recorded.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioCall {
  std::string name;               // the AudioBackend function, e.g. "playEffect"
  std::vector<std::string> args;  // its arguments as text: paths, "true"/"false", %g numbers, ids

  // "playEffect(/full/path/a.mp3, false, 1, 0, 0.5)"
  std::string toString() const;
};

class RecordingBackend : public AudioBackend {
 public:
  const std::vector<AudioCall>& calls() const { return calls_; }
  std::vector<std::string> callStrings() const;  // toString() of each call, in order
  void clear() { calls_.clear(); }
  // The effect (every effect) has played to its end, as a real one would.
  void finishEffect(unsigned id) { playing_.erase(id); }
  void finishAllEffects() { playing_.clear(); }

  void playMusic(const std::string& path, bool loop) override;
  void stopMusic(bool release) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void setMusicVolume(float volume) override;
  bool isMusicPlaying() override { return musicStarted_ && !musicPaused_; }

  unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                      float gain) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  bool isEffectPlaying(unsigned id) override { return playing_.count(id) > 0; }
  void pauseEffect(unsigned id) override;
  void resumeEffect(unsigned id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void preloadEffect(const std::string& path) override;
  void unloadEffect(const std::string& path) override;

 private:
  void record(const char* name, std::vector<std::string> args = {});

  std::vector<AudioCall> calls_;
  bool musicStarted_ = false;
  bool musicPaused_ = false;
  std::set<unsigned> playing_;
  unsigned nextId_ = 1;
};

}  // namespace engine
