// Button: a widget with a normal, a pressed and a disabled picture.
//
// Pictures come from plain files (or sprite-frame names with PLIST); an
// empty name means "none", and a missing file is logged and treated the
// same way. The pressed picture shows while the finger is down inside, the
// disabled one while the button is disabled; where one is absent the normal
// picture shows. Content size = the normal picture's; anchor (0.5, 0.5).
// The hit test is the button's bounding box. Touch events follow Widget:
// ENDED only for a release inside, CANCELED otherwise.
// Colour and opacity set on the button tint its pictures.
#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Sprite;

class Button : public Widget {
 public:
  static Button* create();
  static Button* create(const std::string& normal, const std::string& pressed = "",
                        const std::string& disabled = "",
                        TextureResType type = TextureResType::LOCAL);
  bool init() override;
  bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
            TextureResType type);

  void loadTextures(const std::string& normal, const std::string& pressed,
                    const std::string& disabled, TextureResType type = TextureResType::LOCAL);
  void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

  void setEnabled(bool enabled) override;

  // The picture currently shown (null when the button has none).
  Sprite* getShownPicture() const;

 protected:
  void onHighlightChanged() override { updatePictures(); }
  void updatePictures();
  Sprite* loadPicture(Sprite*& slot, const std::string& name, TextureResType type);

  Sprite* normal_ = nullptr;  // children (the tree owns them)
  Sprite* pressed_ = nullptr;
  Sprite* disabled_ = nullptr;
};

}  // namespace engine
