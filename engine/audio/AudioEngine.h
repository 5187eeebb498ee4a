// Background music and sound effects.
//
// - Files are named as for every content file (FileUtils search paths); a
//   name that resolves to nothing gives a log line and no sound (effect id 0).
// - One background music at a time. Effects play independently of it and of
//   each other; each gets an id for stopping, pausing or resuming it.
// - The effects volume scales effects started after it is set; effects that
//   already play keep their loudness. The music volume applies at once.
// - Volumes, gains are clamped to 0..1 and pans to -1..1.
// - The sound system sits behind an AudioBackend: SDL_mixer by default,
//   created on first use; tests put in a RecordingBackend.
// - Main thread only.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioEngine {
 public:
  static AudioEngine* getInstance();

  // Replaces the sound system; the old one is stopped and destroyed. Null
  // means the default one is made again on next use. The music volume
  // carries over.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend* getBackend();  // creates the default one if there is none
  // Stops everything and closes the sound system (call before SDL_Quit).
  void end();

  void playBackgroundMusic(const std::string& file, bool loop = true);
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying();
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const { return musicVolume_; }

  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                      float pan = 0.0f, float gain = 1.0f);
  void stopEffect(unsigned id);
  void stopAllEffects();
  bool isEffectPlaying(unsigned id);  // a paused one counts; false for 0
  void pauseEffect(unsigned id);
  void resumeEffect(unsigned id);
  void pauseAllEffects();
  void resumeAllEffects();
  void setEffectsVolume(float volume);
  float getEffectsVolume() const { return effectsVolume_; }

  void preloadEffect(const std::string& file);
  void unloadEffect(const std::string& file);

 private:
  AudioEngine() = default;
  // Full path of a sound file, or "" after logging that it is missing.
  std::string resolve(const std::string& file) const;

  std::unique_ptr<AudioBackend> backend_;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

}  // namespace engine
