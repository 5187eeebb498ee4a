/*
 * Plays music and effects through SDL_mixer, opening the device on the first play or preload.
 * Calls that only stop, pause, resume or query check isOpen() and never open it. Decoded effects
 * are shared through chunks_, while channelEffect_ ties each mixer channel to the id last started
 * on it; channelOf() turns an id back into a channel. Music is separate: one loaded piece, kept
 * with its path so that it can be replayed without loading.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {
const int kChannels = 16;
// MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
int mixerVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }
}  // namespace

SdlMixerBackend::~SdlMixerBackend() {
  // A failed opening has already undone its own steps, and a backend never opened has loaded
  // nothing.
  if (state_ != State::Open) return;
  // Playback stops before the sounds are freed, and they are freed before the mixer that owns
  // their format closes.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
  if (music_) Mix_FreeMusic(music_);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::ensureOpen() {
  // Failed is final: later calls return false here without trying again, which keeps the log to
  // one line.
  if (state_ != State::Closed) return state_ == State::Open;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("AudioEngine: no audio device (%s); sound stays off", SDL_GetError());
    state_ = State::Failed;
    return false;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log("AudioEngine: cannot open the audio device (%s); sound stays off", Mix_GetError());
    // Undone here because the destructor only cleans up after a successful opening.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state_ = State::Failed;
    return false;
  }
  Mix_AllocateChannels(kChannels);
  // One slot per mixer channel; 0 marks a channel that has not played yet, as no effect has that
  // id.
  channelEffect_.assign(kChannels, 0);
  // A volume set before the device was open was only stored, so it takes effect here.
  Mix_VolumeMusic(mixerVolume(musicVolume_));
  state_ = State::Open;
  return true;
}

void SdlMixerBackend::playMusic(const std::string& path, bool loop) {
  if (!ensureOpen()) return;
  Mix_HaltMusic();
  // The same path keeps the loaded music and starts it again from the beginning; another path
  // frees it first.
  if (music_ && musicPath_ != path) {
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  if (!music_) {
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
      log("AudioEngine: cannot load music %s: %s", path.c_str(), Mix_GetError());
      return;
    }
    musicPath_ = path;
  }
  // For music the number counts plays, so 1 means once; for effects below it counts repeats, so
  // once is 0.
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
    log("AudioEngine: cannot play music %s: %s", path.c_str(), Mix_GetError());
  }
}

void SdlMixerBackend::stopMusic(bool release) {
  if (!isOpen()) return;
  Mix_HaltMusic();
  // Without release the music stays loaded, ready for the next playMusic of the same path.
  if (release && music_) {
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
  }
}

void SdlMixerBackend::pauseMusic() {
  if (isOpen()) Mix_PauseMusic();
}

void SdlMixerBackend::resumeMusic() {
  if (isOpen()) Mix_ResumeMusic();
}

void SdlMixerBackend::setMusicVolume(float volume) {
  musicVolume_ = volume;
  if (isOpen()) Mix_VolumeMusic(mixerVolume(volume));
}

bool SdlMixerBackend::isMusicPlaying() {
  // Mix_PlayingMusic also reports paused music, hence the second test.
  return isOpen() && Mix_PlayingMusic() && !Mix_PausedMusic();
}

Mix_Chunk* SdlMixerBackend::chunkFor(const std::string& path) {
  auto found = chunks_.find(path);
  if (found != chunks_.end()) return found->second;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  // A failed load is not remembered, so the next request for the path tries the file again.
  if (!chunk) {
    log("AudioEngine: cannot load effect %s: %s", path.c_str(), Mix_GetError());
    return nullptr;
  }
  chunks_[path] = chunk;
  return chunk;
}

unsigned SdlMixerBackend::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                                     float gain) {
  if (!ensureOpen()) return 0;
  Mix_Chunk* chunk = chunkFor(path);
  if (!chunk) return 0;
  // Gives a free channel out of all of them, or -1 when every one is busy; a running effect is
  // never cut off for a new one.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0 || channel >= static_cast<int>(channelEffect_.size())) {
    log("AudioEngine: all %d effect channels busy; %s not played", kChannels, path.c_str());
    return 0;
  }
  // Volume and panning belong to the channel, so set them before it starts.
  Mix_Volume(channel, mixerVolume(gain));
  // Panning only lowers the far side: pan 0.5 gives left 0.5 and right 1, sent as 128 and 255; pan
  // 0 leaves both at 255.
  const float left = pan > 0 ? 1.0f - pan : 1.0f;
  const float right = pan < 0 ? 1.0f + pan : 1.0f;
  Mix_SetPanning(channel, static_cast<Uint8>(std::lround(left * 255)),
                 static_cast<Uint8>(std::lround(right * 255)));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    log("AudioEngine: cannot play effect %s: %s", path.c_str(), Mix_GetError());
    return 0;
  }
  const unsigned id = nextId_++;
  // After the counter wraps round, 0 is skipped because it means that nothing played.
  if (nextId_ == 0) nextId_ = 1;
  // Overwrites the id of the effect that used this channel before, so the old id no longer finds
  // it.
  channelEffect_[channel] = id;
  return id;
}

int SdlMixerBackend::channelOf(unsigned id) const {
  if (id == 0 || !isOpen()) return -1;
  for (size_t c = 0; c < channelEffect_.size(); ++c) {
    // An ended effect leaves its id in the slot until the channel is used again, so the mixer is
    // asked too. Mix_Playing counts a paused channel as playing, which lets resumeEffect find it.
    if (channelEffect_[c] == id) return Mix_Playing(static_cast<int>(c)) ? static_cast<int>(c) : -1;
  }
  return -1;
}

void SdlMixerBackend::stopEffect(unsigned id) {
  const int channel = channelOf(id);
  if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlMixerBackend::stopAllEffects() {
  if (isOpen()) Mix_HaltChannel(-1);
}

void SdlMixerBackend::pauseEffect(unsigned id) {
  const int channel = channelOf(id);
  if (channel >= 0) Mix_Pause(channel);
}

void SdlMixerBackend::resumeEffect(unsigned id) {
  const int channel = channelOf(id);
  if (channel >= 0) Mix_Resume(channel);
}

void SdlMixerBackend::pauseAllEffects() {
  if (isOpen()) Mix_Pause(-1);
}

void SdlMixerBackend::resumeAllEffects() {
  if (isOpen()) Mix_Resume(-1);
}

void SdlMixerBackend::preloadEffect(const std::string& path) {
  // Only the entry left in chunks_ matters here, so the returned pointer is dropped.
  if (ensureOpen()) chunkFor(path);
}

void SdlMixerBackend::unloadEffect(const std::string& path) {
  auto found = chunks_.find(path);
  // Chunks are loaded only once the device is open, so finding one also shows that the mixer calls
  // below may be made.
  if (found == chunks_.end()) return;
  // A chunk must not be freed while a channel still plays it.
  for (int c = 0; c < static_cast<int>(channelEffect_.size()); ++c) {
    if (Mix_GetChunk(c) == found->second) Mix_HaltChannel(c);
  }
  Mix_FreeChunk(found->second);
  chunks_.erase(found);
}

}  // namespace engine
