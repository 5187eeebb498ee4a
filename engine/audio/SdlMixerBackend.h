// Sound through SDL_mixer (MP3, OGG, WAV).
//
// - The audio device is opened on the first call that needs it, not when the
//   backend is made. If it cannot be opened, that is logged once and the
//   backend stays silent: plays return 0, queries say nothing plays.
// - Effects are decoded once per file and kept until unloaded.
// - Pitch is accepted but not applied: SDL_mixer has no per-channel pitch.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class SdlMixerBackend : public AudioBackend {
 public:
  SdlMixerBackend() = default;
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  void playMusic(const std::string& path, bool loop) override;
  void stopMusic(bool release) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void setMusicVolume(float volume) override;
  bool isMusicPlaying() override;

  unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                      float gain) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void pauseEffect(unsigned id) override;
  void resumeEffect(unsigned id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void preloadEffect(const std::string& path) override;
  void unloadEffect(const std::string& path) override;

  // Whether the device is open (false before first use and after a failure).
  bool isOpen() const { return state_ == State::Open; }
  bool isEffectPlaying(unsigned id) override { return channelOf(id) >= 0; }

 private:
  enum class State { Closed, Open, Failed };
  bool ensureOpen();
  Mix_Chunk* chunkFor(const std::string& path);
  int channelOf(unsigned id) const;  // -1 when the effect no longer plays

  State state_ = State::Closed;
  _Mix_Music* music_ = nullptr;
  std::string musicPath_;
  float musicVolume_ = 1.0f;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<unsigned> channelEffect_;  // id of the effect started last on each channel
  unsigned nextId_ = 1;
};

}  // namespace engine
