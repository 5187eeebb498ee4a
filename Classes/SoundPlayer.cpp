/*
 * Plays music, effects and voices through the one AudioEngine and keeps the music volume in step
 * with what else is sounding. musicVolumeNow() derives that volume from the stored music volume,
 * the voice and the list of sizzle loops; the methods that start or end a voice or a sizzle apply
 * it again after changing that state. A voice lives as an effect id plus a per-frame watch on the
 * scheduler, which starts the next queued voice or ends the speaking.
 */
#include "SoundPlayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/platform/UserDefault.h"

using engine::AudioEngine;
using engine::Scheduler;
using engine::UserDefault;

namespace {
const char* const kSoundKey = "game_sound";
const char* const kMusicKey = "game_music";
const char* const kSoundOnKey = "game_sound_on";
const char* const kMusicOnKey = "game_music_on";
const char* const kVoiceOnKey = "game_voice_on";
// Names the watch on the scheduler. isVoiceSpeaking() also looks it up, so a voice counts as
// speaking only while its watch is scheduled.
const char* const kWatchKey = "voice";
const char* const kSizzle = "fry_meat.mp3";
}  // namespace

SoundPlayer::SoundPlayer() { initVolume(); }

void SoundPlayer::playBackGroundMusic(const std::string& file) {
  if (file == m_sCurMusic) return;
  // Noted before the switch is checked, so that setMusicOn(true) knows which music to start.
  m_sCurMusic = file;
  if (!m_bMusicOn) return;
  AudioEngine* audio = AudioEngine::getInstance();
  audio->stopBackgroundMusic();
  audio->setBackgroundMusicVolume(musicVolumeNow());
  audio->playBackgroundMusic(file, true);
}

void SoundPlayer::pauseBackGroundMusic() { AudioEngine::getInstance()->pauseBackgroundMusic(); }

void SoundPlayer::resumeBackGroundMusic() { AudioEngine::getInstance()->resumeBackgroundMusic(); }

void SoundPlayer::stopBackGroundMusic() { AudioEngine::getInstance()->stopBackgroundMusic(false); }

unsigned SoundPlayer::play(const std::string& file, bool loop) {
  if (!m_bSoundOn) return 0;
  AudioEngine* audio = AudioEngine::getInstance();
  // Set before every effect, because startVoice() leaves the engine's effects volume at 1.0.
  audio->setEffectsVolume(m_fSoundV);
  return audio->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

unsigned SoundPlayer::playEffect(const std::string& file) { return play(file, false); }

unsigned SoundPlayer::playEffectLoop(const std::string& file) {
  const unsigned id = play(file, true);
  if (id && file == kSizzle) {
    m_vSizzles.push_back(id);
    // Only the first sizzle changes the volume; with a second one the music is already lowered.
    if (m_vSizzles.size() == 1)
      AudioEngine::getInstance()->setBackgroundMusicVolume(musicVolumeNow());
  }
  return id;
}

void SoundPlayer::stopEffectLoop(unsigned id) {
  AudioEngine::getInstance()->stopEffect(id);
  if (id) endLoops(id);  // 0 is no effect, not every one
}

void SoundPlayer::stopAllEffect() {
  AudioEngine::getInstance()->stopAllEffects();
  endLoops(0);
}

void SoundPlayer::endLoops(unsigned id) {
  const size_t before = m_vSizzles.size();
  // Runs from the back, so an erase does not shift the elements still to be looked at.
  for (size_t i = m_vSizzles.size(); i-- > 0;)
    if (!id || m_vSizzles[i] == id) m_vSizzles.erase(m_vSizzles.begin() + long(i));
  // The volume is touched only when the last sizzle goes. Ending one of two, or calling this with
  // none playing, leaves the music as it is.
  if (before && m_vSizzles.empty())
    AudioEngine::getInstance()->setBackgroundMusicVolume(musicVolumeNow());
}

void SoundPlayer::initVolume() {
  UserDefault* store = UserDefault::getInstance();
  m_fSoundV = store->getFloatForKey(kSoundKey, 1.0f);
  m_fMusicV = store->getFloatForKey(kMusicKey, 1.0f);
  m_bSoundOn = store->getBoolForKey(kSoundOnKey, true);
  m_bMusicOn = store->getBoolForKey(kMusicOnKey, true);
  m_bVoiceOn = store->getBoolForKey(kVoiceOnKey, true);
}

void SoundPlayer::flushVolume() {
  UserDefault* store = UserDefault::getInstance();
  store->setFloatForKey(kSoundKey, m_fSoundV);
  store->setFloatForKey(kMusicKey, m_fMusicV);
  store->flush();
}

void SoundPlayer::setMusicV(float volume) {
  m_fMusicV = volume;
  AudioEngine::getInstance()->setBackgroundMusicVolume(musicVolumeNow());
}

float SoundPlayer::musicVolumeNow() const {
  // The voice takes precedence and the two factors are not multiplied: a music volume of 0.8
  // becomes 0.24 under a voice, with or without a sizzle, and 0.4 under the sizzle alone.
  if (isVoiceSpeaking()) return m_fMusicV * kDuckedMusic;
  return m_vSizzles.empty() ? m_fMusicV : m_fMusicV * kSizzleMusic;
}

void SoundPlayer::setMusicOn(bool on) {
  if (on == m_bMusicOn) return;
  m_bMusicOn = on;
  AudioEngine* audio = AudioEngine::getInstance();
  // A single blank is the initial value and means that no music has been asked for yet.
  if (on && m_sCurMusic != " ") {
    audio->setBackgroundMusicVolume(musicVolumeNow());
    audio->playBackgroundMusic(m_sCurMusic, true);
  } else if (!on) {
    audio->stopBackgroundMusic();
  }
  UserDefault::getInstance()->setBoolForKey(kMusicOnKey, on);
  UserDefault::getInstance()->flush();
}

void SoundPlayer::setSoundOn(bool on) {
  if (on == m_bSoundOn) return;
  m_bSoundOn = on;
  if (!on) stopAllEffect();
  UserDefault::getInstance()->setBoolForKey(kSoundOnKey, on);
  UserDefault::getInstance()->flush();
}

void SoundPlayer::setVoiceOn(bool on) {
  if (on == m_bVoiceOn) return;
  m_bVoiceOn = on;
  if (!on) stopVoice();
  UserDefault::getInstance()->setBoolForKey(kVoiceOnKey, on);
  UserDefault::getInstance()->flush();
}

unsigned SoundPlayer::playVoice(const std::string& file) {
  m_vVoiceQueue.clear();
  return startVoice(file);
}

unsigned SoundPlayer::queueVoice(const std::string& file) {
  if (!m_uVoice) return startVoice(file);
  if (m_bVoiceOn) m_vVoiceQueue.push_back(file);
  // This is the id of the voice speaking now; the queued one gets its own id when it starts.
  return m_uVoice;
}

Scheduler* SoundPlayer::scheduler() { return engine::Director::getInstance()->getScheduler(); }

bool SoundPlayer::isVoiceSpeaking() const {
  // A director made afresh has dropped the watch, and with it the voice.
  return m_uVoice && scheduler()->isScheduled(kWatchKey, this);
}

unsigned SoundPlayer::startVoice(const std::string& file) {
  AudioEngine* audio = AudioEngine::getInstance();
  // Asked before m_uVoice is reset, because the answer depends on it and decides below whether the
  // music has to come back.
  const bool wasSpeaking = isVoiceSpeaking();
  if (wasSpeaking) audio->stopEffect(m_uVoice);
  m_uVoice = 0;
  if (m_bVoiceOn) {
    audio->setEffectsVolume(1.0f);  // voices are not effects: the effects' volume is not theirs
    m_uVoice = audio->playEffect(file, false, 1.0f, 0.0f, 1.0f);
  }
  if (!m_uVoice) {
    scheduler()->unschedule(kWatchKey, this);
    if (wasSpeaking) audio->setBackgroundMusicVolume(musicVolumeNow());
    return 0;
  }
  // When one voice cuts off or follows another the watch is already there and is kept.
  if (!scheduler()->isScheduled(kWatchKey, this)) {
    scheduler()->schedule([this](float) { watchVoice(); }, this, 0, Scheduler::REPEAT_FOREVER, 0,
                          false, kWatchKey);
  }
  // Comes after the id and the watch are set: musicVolumeNow() needs both to see the voice and
  // lower the music.
  audio->setBackgroundMusicVolume(musicVolumeNow());
  return m_uVoice;
}

void SoundPlayer::watchVoice() {
  if (AudioEngine::getInstance()->isEffectPlaying(m_uVoice)) return;
  while (!m_vVoiceQueue.empty()) {
    std::string next = m_vVoiceQueue.front();
    m_vVoiceQueue.erase(m_vVoiceQueue.begin());
    // A file that does not play gives 0 and is skipped, so one bad file does not hold up the rest
    // of the queue.
    if (startVoice(next)) return;
  }
  endVoice();
}

void SoundPlayer::stopVoice() {
  m_vVoiceQueue.clear();
  if (isVoiceSpeaking()) AudioEngine::getInstance()->stopEffect(m_uVoice);
  endVoice();
}

void SoundPlayer::endVoice() {
  // Must be read before the id and the watch are dropped, since it would be false afterwards and
  // the music would stay low.
  const bool ducked = isVoiceSpeaking();
  m_uVoice = 0;
  scheduler()->unschedule(kWatchKey, this);
  if (ducked) AudioEngine::getInstance()->setBackgroundMusicVolume(musicVolumeNow());
}
