// The game's modal question box: a dimmed full-screen layer holding a box
// picture, a content picture (or text), an optional title picture and
// either a no and a yes button or a single OK button.
//
// Use:
//   Dialog* d = Dialog::create((void*)101, 2, kDialogPortrait, 0.7f, 0.3f, true,
//                              Sprite::create("dialog/text_4.png"));
//   d->setCallback(this);                // not owned; may stay unset
//   d->setTitle("dialog/text_0.png");    // optional
//   screen->addChild(d, 32767);
//
// - While open it swallows every touch; only its buttons react.
// - The first button tapped wins: the menu is disabled, the box shrinks away
//   (0.4 s, then 0.1 s), the dialog removes itself and only then tells the
//   callback: no/OK -> onNegativeClick(code), yes -> onPositiveClick(code).
// - If the screen goes away while the dialog is open, no callback is made.
#pragma once
#include <string>

#include "engine/base/Math.h"
#include "engine/nodes/Scene.h"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine

// Receives the answer with the opener's code. Not owned by the dialog.
class DialogCallback {
 public:
  virtual void onNegativeClick(void* /*code*/) {}
  virtual void onPositiveClick(void* /*code*/) {}

 protected:
  ~DialogCallback() = default;
};

enum DialogDirection {
  kDialogLandscape = 0,  // laid out for a 960 × 640 design
  kDialogPortrait = 1,   // laid out for 640 × 960 (the game's)
};

// A tag printed in the closing log lines; nothing sets it but setFuncType.
// Any int is a valid tag, hence the fixed underlying type.
enum DialogFuncType : int {
  kDialogFuncNone = 0,
};

class Dialog : public engine::LayerColor {
 public:
  // buttonCount 1: OK only; anything else: no and yes. widthRatio and
  // heightRatio size the content text against the box (text mode).
  // useSprite true: `content` (may be null) is the content picture.
  static Dialog* create(void* code, int buttonCount, DialogDirection direction, float widthRatio,
                        float heightRatio, bool useSprite, engine::Sprite* content);

  void setCallback(DialogCallback* callback) { m_pCallback = callback; }
  // First call adds the title centred on the box's top edge; later calls
  // change its picture.
  void setTitle(const std::string& picture);

  // Text mode only (ignored in picture mode).
  void setContentText(const std::string& text);
  void setContentTextColor(const engine::Color3B& color);
  void setPositiveBtnText(const std::string& text);
  void setNegativeBtnText(const std::string& text);
  void refreshPosition();

  // New normal and pressed (darkened) pictures for a button.
  void setPositiveBtnImage(const std::string& picture);
  void setNegativeBtnImage(const std::string& picture);

  void setFuncType(DialogFuncType type) { m_eFuncType = type; }
  DialogFuncType getFuncType() const { return m_eFuncType; }

  void onClick(engine::Ref* sender);
  void onBack();   // positive ending
  void dismiss();  // negative ending

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  // Read-only views for the screens' tests and the layout.
  engine::Menu* getMenu() const { return m_pMenu; }
  engine::Sprite* getBackground() const { return m_pBackground; }
  engine::MenuItemSprite* getPositiveItem() const { return m_pPositiveItem; }
  engine::MenuItemSprite* getNegativeItem() const { return m_pNegativeItem; }
  engine::Sprite* getTitle() const { return m_pTitle; }
  engine::Sprite* getContentSprite() const { return m_pContentSprite; }
  engine::Label* getContentLabel() const { return m_pContentLabel; }
  engine::Label* getPositiveLabel() const { return m_pPositiveLabel; }
  engine::Label* getNegativeLabel() const { return m_pNegativeLabel; }
  engine::LayerColor* getContentLayer() const { return m_pContentLayer; }

  static const int kNegativeUserData = 1;
  static const int kPositiveUserData = 99;

 private:
  Dialog() = default;
  ~Dialog() override;
  bool initDialog();
  void initContent();
  void initButtons();
  engine::MenuItemSprite* makeButton(const std::string& picture, int userData);
  void setButtonImage(engine::MenuItemSprite* item, const std::string& picture);
  engine::Label* makeButtonLabel(engine::MenuItemSprite* item);
  void finish(bool positive);

  engine::LayerColor* m_pContentLayer = nullptr;
  engine::Label* m_pContentLabel = nullptr;
  engine::Label* m_pPositiveLabel = nullptr;
  engine::Label* m_pNegativeLabel = nullptr;
  engine::Sprite* m_pBackground = nullptr;
  engine::MenuItemSprite* m_pPositiveItem = nullptr;
  engine::MenuItemSprite* m_pNegativeItem = nullptr;
  DialogCallback* m_pCallback = nullptr;
  DialogDirection m_eDirection = kDialogPortrait;
  int m_iButtonCount = 2;
  void* m_pUserData = nullptr;
  engine::Menu* m_pMenu = nullptr;
  DialogFuncType m_eFuncType = kDialogFuncNone;
  float m_fContentWidthRatio = 0.7f;
  float m_fContentHeightRatio = 0.3f;
  bool m_bUseSprite = false;
  engine::Sprite* m_pContentSprite = nullptr;  // retained until added
  engine::Sprite* m_pTitle = nullptr;
};
