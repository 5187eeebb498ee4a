// What the audio engine asks of a sound system. Paths are full paths that
// exist; volumes, gains and pans are already within range.
#pragma once
#include <string>

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // One music at a time; playing a new one replaces the old.
  virtual void playMusic(const std::string& path, bool loop) = 0;
  virtual void stopMusic(bool release) = 0;  // release: free the decoded data too
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void setMusicVolume(float volume) = 0;  // 0..1
  virtual bool isMusicPlaying() = 0;              // started, not paused, not finished

  // Returns the new effect's id, 0 when nothing plays. `gain` (0..1) is the
  // effect's final loudness; `pan` runs from -1 (left) to 1 (right).
  virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                              float gain) = 0;
  // Ids of effects that have finished are ignored, never confused with newer ones.
  virtual void stopEffect(unsigned id) = 0;
  virtual void stopAllEffects() = 0;
  // Whether the effect still plays (a paused one counts); false for 0 and
  // for ids that have finished.
  virtual bool isEffectPlaying(unsigned id) = 0;
  virtual void pauseEffect(unsigned id) = 0;
  virtual void resumeEffect(unsigned id) = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void preloadEffect(const std::string& path) = 0;
  virtual void unloadEffect(const std::string& path) = 0;  // stops it where it plays
};

}  // namespace engine
