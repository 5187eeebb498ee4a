// The game's one way to play sound: a looping background music and effects,
// each scaled by a stored volume.
//
// - Volumes come from the stored floats "game_sound" (effects) and
//   "game_music" (music), 1.0 when absent, read once when the instance is
//   made; only flushVolume writes them back.
// - A request for the music that was last started does nothing, even when
//   it was paused or stopped since: the same music is never restarted.
// - Files are bare names, found through the "sounds" search path.
// - Two switches a grown-up sets (GrownUpsPanel), stored as the bools
//   "game_sound_on" and "game_music_on" beside the volumes (on when absent)
//   and read with them: with music off nothing starts (the name is still
//   noted, so switching on starts the music the screen asked for); with
//   sound off no effect plays and playEffect gives 0.
// - Voices (the spoken prompts, see SpokenText) have their own switch, the
//   bool "game_voice_on" (on when absent), independent of the effects'. One
//   voice speaks at a time: a new one cuts the old short, a queued one waits
//   for it. While a voice speaks the music is ducked to a third of its
//   volume; it comes back when the last voice has ended. The end of a voice
//   is seen once per frame, on the director's scheduler.
// - The sizzle ("fry_meat.mp3") is a loud loop that plays for a long while:
//   while one plays the music is ducked to half its volume (a voice ducks it
//   further); stopping it, or all effects, brings the music back.
#pragma once
#include <string>
#include <vector>

#include "SingleTon.h"

namespace engine {
class Scheduler;
}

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

  // Ids are 0 when nothing speaks (voice off, or the file did not play).
  unsigned playVoice(const std::string& file);
  unsigned queueVoice(const std::string& file);  // after the voice speaking now
  void stopVoice();                              // also drops the queued ones
  bool isVoiceSpeaking() const;

  void initVolume();   // reads both stored volumes
  void flushVolume();  // writes both and flushes the settings file

  void setSoundV(float volume) { m_fSoundV = volume; }  // from the next effect on
  float getSoundV() const { return m_fSoundV; }
  void setMusicV(float volume);  // also changes the music playing now
  float getMusicV() const { return m_fMusicV; }

  // Applied at once and written to the settings file.
  void setMusicOn(bool on);
  bool isMusicOn() const { return m_bMusicOn; }
  void setSoundOn(bool on);  // off also stops the effects playing now
  bool isSoundOn() const { return m_bSoundOn; }
  void setVoiceOn(bool on);  // off also silences the voice speaking now
  bool isVoiceOn() const { return m_bVoiceOn; }

  static constexpr float kDuckedMusic = 0.3f;  // of the music volume, under a voice
  static constexpr float kSizzleMusic = 0.5f;  // of the music volume, under the sizzle

 private:
  friend class SingleTon<SoundPlayer>;
  SoundPlayer();
  unsigned play(const std::string& file, bool loop);
  unsigned startVoice(const std::string& file);
  void watchVoice();  // each frame while a voice speaks
  void endVoice();    // the music comes back
  static engine::Scheduler* scheduler();
  float musicVolumeNow() const;
  void endLoops(unsigned id);  // 0: every loop; the music comes back from under the sizzle

  std::string m_sCurMusic = " ";
  float m_fSoundV = 1.0f;
  float m_fMusicV = 1.0f;
  bool m_bSoundOn = true;
  bool m_bMusicOn = true;
  bool m_bVoiceOn = true;
  unsigned m_uVoice = 0;
  std::vector<unsigned> m_vSizzles;  // loops that duck the music while they play
  std::vector<std::string> m_vVoiceQueue;
};
