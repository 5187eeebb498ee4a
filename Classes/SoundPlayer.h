// The game's one way to play sound: a looping background music and effects,
// each scaled by a stored volume.
//
// - Volumes come from the stored floats "game_sound" (effects) and
//   "game_music" (music), 1.0 when absent, read once when the instance is
//   made; only flushVolume writes them back.
// - A request for the music that was last started does nothing, even when
//   it was paused or stopped since: the same music is never restarted.
// - Files are bare names, found through the "sounds" search path.
#pragma once
#include <string>

#include "SingleTon.h"

class SoundPlayer : public SingleTon<SoundPlayer> {
 public:
  void playBackGroundMusic(const std::string& file);
  void pauseBackGroundMusic();
  void resumeBackGroundMusic();
  void stopBackGroundMusic();  // keeps the name: asking again does nothing

  // Effect ids are 0 when nothing could be played.
  unsigned playEffect(const std::string& file);
  unsigned playEffectLoop(const std::string& file);  // repeats until stopped
  void stopEffectLoop(unsigned id);
  void stopAllEffect();

  void initVolume();   // reads both stored volumes
  void flushVolume();  // writes both and flushes the settings file

  void setSoundV(float volume) { m_fSoundV = volume; }  // from the next effect on
  float getSoundV() const { return m_fSoundV; }
  void setMusicV(float volume);  // also changes the music playing now
  float getMusicV() const { return m_fMusicV; }

 private:
  friend class SingleTon<SoundPlayer>;
  SoundPlayer();
  unsigned play(const std::string& file, bool loop);

  std::string m_sCurMusic = " ";
  float m_fSoundV = 1.0f;
  float m_fMusicV = 1.0f;
};
