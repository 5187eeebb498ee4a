// The grown-ups' panel, opened from the home screen's padlock button once
// the gate (GrownUpsGate) has been passed. Three pages in one box, turned
// with the arrows at its foot:
// 1. switches for the music, the sound effects and the voices that speak
//    every written prompt (SoundPlayer::setMusicOn / setSoundOn /
//    setVoiceOn);
// 2. sandwiches a day (1, 2, 3, 5, no limit: PlayLimit), the kitchen (meat,
//    no pork, meat-free: "game_kitchen" 0, 1, 2), the language (the
//    system's, or one of en, es, fr, de, pt, it: "game_language"), each a
//    button that steps to the next choice, and the buttons for the makers'
//    news (the only place the game asks the platform for it) and the
//    privacy note;
// 3. the privacy note.
// Every choice acts at once and is kept in the settings, so it holds after
// a restart. The cross closes the panel.
#pragma once
#include <string>
#include <vector>

#include "LockScreenLayer.h"
#include "utils/ToolSprite.h"

class GrownUpsPanel : public LockScreenLayer, public ToolSpriteDelegate {
 public:
  enum Tag {
    kTagMusic = 1,
    kTagSound = 2,
    kTagClose = 3,
    kTagVoice = 4,
    kTagLimit = 5,
    kTagKitchen = 6,
    kTagLanguage = 7,
    kTagNews = 8,
    kTagPrivacy = 9,
    kTagNextPage = 10,
    kTagPreviousPage = 11,
  };
  enum Page { kPageSwitches = 0, kPageChoices = 1, kPagePrivacy = 2 };
  static const int kPages = 3;

  // "" follows the system.
  static const std::vector<std::string>& languages();

  static GrownUpsPanel* open(engine::Node* screen);
  static GrownUpsPanel* create();

  void onTouchUp(ToolSprite* sprite, engine::Touch* touch) override;
  // Any of the panel's buttons by tag, on whichever page it is.
  ToolSprite* getSwitch(int tag) const;
  ToolSprite* getCloseButton() const { return m_pClose; }
  int getPage() const { return m_iPage; }
  void showPage(int page);
  // The picture a choice button shows now (null for switches).
  engine::Sprite* getChoiceValue(int tag) const;

 private:
  GrownUpsPanel() = default;
  bool initPanel();
  engine::Node* addPage();
  void addRow(engine::Node* page, const char* label, int tag, float y);
  void addChoice(engine::Node* page, const char* label, int tag, float y);
  ToolSprite* addButton(engine::Node* parent, const std::string& picture, int tag, float x,
                        float y);
  void showSwitches();
  void showChoices();
  void nextChoice(int tag);

  ToolSprite* m_pClose = nullptr;
  std::vector<engine::Node*> m_vPages;  // owned by the scene graph
  std::vector<ToolSprite*> m_vButtons;
  ToolSprite* m_pNext = nullptr;
  ToolSprite* m_pPrevious = nullptr;
  int m_iPage = kPageSwitches;
};
