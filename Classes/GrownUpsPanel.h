// The grown-ups' panel, opened from the home screen's padlock button once
// the gate (GrownUpsGate) has been passed: a switch for the music, one for
// the sound effects and one for the voices that speak every written prompt.
// A switch acts at once and is kept in the settings (SoundPlayer::setMusicOn
// / setSoundOn / setVoiceOn), so it holds after a restart. The cross closes
// the panel.
#pragma once
#include "LockScreenLayer.h"
#include "utils/ToolSprite.h"

class GrownUpsPanel : public LockScreenLayer, public ToolSpriteDelegate {
 public:
  enum Tag {
    kTagMusic = 1,
    kTagSound = 2,
    kTagClose = 3,
    kTagVoice = 4,
  };

  static GrownUpsPanel* open(engine::Node* screen);
  static GrownUpsPanel* create();

  void onTouchUp(ToolSprite* sprite, engine::Touch* touch) override;
  ToolSprite* getSwitch(int tag) const;
  ToolSprite* getCloseButton() const { return m_pClose; }

 private:
  GrownUpsPanel() = default;
  bool initPanel();
  void addRow(const char* label, int tag, float y);
  void showSwitches();

  ToolSprite* m_pClose = nullptr;
};
