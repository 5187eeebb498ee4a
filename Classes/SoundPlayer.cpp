/*
 * Keeps the name of the wanted music, two volumes and two switches, and forwards play requests to
 * the AudioEngine as they allow. The constructor loads the settings from UserDefault. A changed
 * switch is stored at once, while a changed volume stays in memory until flushVolume(). Both kinds
 * of effect, single and looping, go through play().
 */
#include "SoundPlayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/platform/UserDefault.h"

using engine::AudioEngine;
using engine::UserDefault;

namespace {
const char* const kSoundKey = "game_sound";
const char* const kMusicKey = "game_music";
const char* const kSoundOnKey = "game_sound_on";
const char* const kMusicOnKey = "game_music_on";
}  // namespace

SoundPlayer::SoundPlayer() { initVolume(); }

void SoundPlayer::playBackGroundMusic(const std::string& file) {
  if (file == m_sCurMusic) return;
  m_sCurMusic = file;
  if (!m_bMusicOn) return;
  AudioEngine* audio = AudioEngine::getInstance();
  audio->stopBackgroundMusic();
  audio->setBackgroundMusicVolume(m_fMusicV);
  audio->playBackgroundMusic(file, true);
}

void SoundPlayer::pauseBackGroundMusic() { AudioEngine::getInstance()->pauseBackgroundMusic(); }

void SoundPlayer::resumeBackGroundMusic() { AudioEngine::getInstance()->resumeBackgroundMusic(); }

void SoundPlayer::stopBackGroundMusic() { AudioEngine::getInstance()->stopBackgroundMusic(false); }

unsigned SoundPlayer::play(const std::string& file, bool loop) {
  if (!m_bSoundOn) return 0;
  AudioEngine* audio = AudioEngine::getInstance();
  // setSoundV() just stores its number; it reaches the engine here, with the next effect.
  audio->setEffectsVolume(m_fSoundV);
  return audio->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

unsigned SoundPlayer::playEffect(const std::string& file) { return play(file, false); }

unsigned SoundPlayer::playEffectLoop(const std::string& file) { return play(file, true); }

void SoundPlayer::stopEffectLoop(unsigned id) { AudioEngine::getInstance()->stopEffect(id); }

void SoundPlayer::stopAllEffect() { AudioEngine::getInstance()->stopAllEffects(); }

void SoundPlayer::initVolume() {
  UserDefault* store = UserDefault::getInstance();
  m_fSoundV = store->getFloatForKey(kSoundKey, 1.0f);
  m_fMusicV = store->getFloatForKey(kMusicKey, 1.0f);
  m_bSoundOn = store->getBoolForKey(kSoundOnKey, true);
  m_bMusicOn = store->getBoolForKey(kMusicOnKey, true);
}

void SoundPlayer::flushVolume() {
  UserDefault* store = UserDefault::getInstance();
  store->setFloatForKey(kSoundKey, m_fSoundV);
  store->setFloatForKey(kMusicKey, m_fMusicV);
  store->flush();
}

void SoundPlayer::setMusicV(float volume) {
  m_fMusicV = volume;
  AudioEngine::getInstance()->setBackgroundMusicVolume(volume);
}

void SoundPlayer::setMusicOn(bool on) {
  // An unchanged switch stops here, so the music does not start over and the settings file is not
  // written.
  if (on == m_bMusicOn) return;
  m_bMusicOn = on;
  AudioEngine* audio = AudioEngine::getInstance();
  // A single space is the starting value of m_sCurMusic: no screen has asked for music yet, so
  // there is nothing to start.
  if (on && m_sCurMusic != " ") {
    audio->setBackgroundMusicVolume(m_fMusicV);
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
  // Loops ended here do not return when the switch goes back on; whoever wants one has to start it
  // again.
  if (!on) AudioEngine::getInstance()->stopAllEffects();
  UserDefault::getInstance()->setBoolForKey(kSoundOnKey, on);
  UserDefault::getInstance()->flush();
}
