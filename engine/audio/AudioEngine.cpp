/*
 * Resolves sound names to full paths, clamps levels and passes the requests to a single
 * AudioBackend, which does the actual playing. The backend is made lazily, so the first call that
 * reaches getBackend() opens the sound system. Both volumes live in the engine rather than the
 * backend, so they outlast a change of backend.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {
// NaN comes out as 0, because std::max keeps its first argument when the comparison is false.
float clampUnit(float v) { return std::min(1.0f, std::max(0.0f, v)); }
}  // namespace

AudioEngine* AudioEngine::getInstance() {
  // Never destroyed: the sound system must not be torn down by a static
  // destructor after SDL has already quit. end() closes it in order.
  static AudioEngine* instance = new AudioEngine();
  return instance;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
  if (backend_) {
    backend_->stopAllEffects();
    backend_->stopMusic(true);
  }
  backend_ = std::move(backend);
  // A new backend knows nothing of the stored music volume, so it is handed over here; the effects
  // volume needs no such step, as playEffect multiplies it into each gain.
  if (backend_) backend_->setMusicVolume(musicVolume_);
}

AudioBackend* AudioEngine::getBackend() {
  // After end(), even a stop or pause call gets here and opens a new backend.
  if (!backend_) setBackend(std::make_unique<SdlMixerBackend>());
  return backend_.get();
}

void AudioEngine::end() { setBackend(nullptr); }

std::string AudioEngine::resolve(const std::string& file) const {
  std::string path = FileUtils::getInstance()->fullPathForFilename(file);
  if (path.empty()) log("AudioEngine: sound file not found: %s", file.c_str());
  return path;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  const std::string path = resolve(file);
  // A missing file leaves the music already playing untouched.
  if (!path.empty()) getBackend()->playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) { getBackend()->stopMusic(releaseData); }
void AudioEngine::pauseBackgroundMusic() { getBackend()->pauseMusic(); }
void AudioEngine::resumeBackgroundMusic() { getBackend()->resumeMusic(); }
bool AudioEngine::isBackgroundMusicPlaying() { return getBackend()->isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
  musicVolume_ = clampUnit(volume);
  getBackend()->setMusicVolume(musicVolume_);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
  const std::string path = resolve(file);
  if (path.empty()) return 0;
  // With an effects volume of 0.4, a gain of 0.5 gives 0.2, and a gain of 3 is first cut to 1 and
  // gives 0.4.
  const float finalGain = clampUnit(gain) * effectsVolume_;
  return getBackend()->playEffect(path, loop, pitch, std::min(1.0f, std::max(-1.0f, pan)),
                                  finalGain);
}

void AudioEngine::stopEffect(unsigned id) { getBackend()->stopEffect(id); }
void AudioEngine::stopAllEffects() { getBackend()->stopAllEffects(); }
// Id 0 is answered without creating a backend.
bool AudioEngine::isEffectPlaying(unsigned id) { return id && getBackend()->isEffectPlaying(id); }
void AudioEngine::pauseEffect(unsigned id) { getBackend()->pauseEffect(id); }
void AudioEngine::resumeEffect(unsigned id) { getBackend()->resumeEffect(id); }
void AudioEngine::pauseAllEffects() { getBackend()->pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { getBackend()->resumeAllEffects(); }
void AudioEngine::setEffectsVolume(float volume) { effectsVolume_ = clampUnit(volume); }

void AudioEngine::preloadEffect(const std::string& file) {
  const std::string path = resolve(file);
  if (!path.empty()) getBackend()->preloadEffect(path);
}

void AudioEngine::unloadEffect(const std::string& file) {
  // Looks the path up directly instead of through resolve(), so unloading a missing file logs
  // nothing here.
  const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
  if (!path.empty()) getBackend()->unloadEffect(path);
}

}  // namespace engine
