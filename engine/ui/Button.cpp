/*
 * Keeps up to three child sprites at the button's centre and shows one of them. Loading a picture,
 * enabling or disabling, and highlight changes all end in updatePictures, which asks
 * getShownPicture for the choice and sets positions and visibility anew. The normal picture alone
 * sets the content size, so replacing it can also move the others.
 */
#include "engine/ui/Button.h"

#include "engine/nodes/Sprite.h"

namespace engine {

Button* Button::create() { return create(""); }

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
  auto* button = new Button();
  if (button->init(normal, pressed, disabled, type)) {
    button->autorelease();
    return button;
  }
  // A failed button was not autoreleased, so it is deleted directly.
  delete button;
  return nullptr;
}

bool Button::init() { return init("", "", "", TextureResType::LOCAL); }

bool Button::init(const std::string& normal, const std::string& pressed,
                  const std::string& disabled, TextureResType type) {
  if (!Widget::init()) return false;
  anchor_ = Vec2(0.5f, 0.5f);
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  loadTextures(normal, pressed, disabled, type);
  return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
  loadTextureNormal(normal, type);
  loadTexturePressed(pressed, type);
  loadTextureDisabled(disabled, type);
}

Sprite* Button::loadPicture(Sprite*& slot, const std::string& name, TextureResType type) {
  if (slot) {
    // Clearing the slot with the removal keeps updatePictures from reaching a sprite the tree has
    // let go.
    removeChild(slot, true);
    slot = nullptr;
  }
  if (name.empty()) return nullptr;
  slot = type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(name)
                                       : Sprite::create(name);  // logs when missing
  if (slot) addChild(slot);
  return slot;
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
  Sprite* s = loadPicture(normal_, name, type);
  // Must come before updatePictures, which centres on half this size: 100 x 40 puts each picture
  // at (50, 20).
  setContentSize(s ? s->getContentSize() : Size::ZERO);
  updatePictures();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
  loadPicture(pressed_, name, type);
  updatePictures();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
  loadPicture(disabled_, name, type);
  updatePictures();
}

void Button::setEnabled(bool enabled) {
  // The base call goes first, as the choice of picture reads enabled_.
  Widget::setEnabled(enabled);
  updatePictures();
}

Sprite* Button::getShownPicture() const {
  // A disabled button does not show the pressed picture, even while highlighted; without a
  // disabled one it falls to normal_.
  if (!enabled_ && disabled_) return disabled_;
  if (enabled_ && highlighted_ && pressed_) return pressed_;
  return normal_;
}

void Button::updatePictures() {
  Sprite* shown = getShownPicture();
  Vec2 centre(contentSize_.width / 2, contentSize_.height / 2);
  for (Sprite* s : {normal_, pressed_, disabled_}) {
    if (!s) continue;
    s->setPosition(centre);  // anchor (0.5, 0.5): pictures of other sizes stay centred
    s->setVisible(s == shown);
  }
}

}  // namespace engine
