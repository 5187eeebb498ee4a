// A textured quad. Content size is the frame's original size; colour and
// opacity tint it (premultiplied). Missing pictures give a log line and a
// null sprite from the file factories.
#pragma once
#include <string>

#include "engine/nodes/Node.h"
#include "engine/renderer/Types.h"

namespace engine {

class Texture2D;
class SpriteFrame;

class Sprite : public Node {
 public:
  static Sprite* create();  // empty: draws nothing until given a texture
  static Sprite* create(const std::string& filename);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture,
                                   const Rect& rect);  // texture pixels, top-left
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithSpriteFrameName(const std::string& name);

  Sprite() = default;
  ~Sprite() override;
  bool init() override;
  bool initWithFile(const std::string& filename);
  bool initWithTexture(Texture2D* texture);
  bool initWithTexture(Texture2D* texture, const Rect& rect);
  bool initWithSpriteFrame(SpriteFrame* frame);

  virtual void setTexture(Texture2D* texture);  // whole texture
  bool setTexture(const std::string& filename);
  Texture2D* getTexture() const { return texture_; }
  void setTextureRect(const Rect& rect);  // texture pixels, top-left origin
  void setTextureRect(const Rect& rect, const Size& untrimmedSize, const Vec2& offset);
  const Rect& getTextureRect() const { return rect_; }
  void setSpriteFrame(SpriteFrame* frame);
  void setSpriteFrame(const std::string& name);
  void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
  SpriteFrame* getSpriteFrame() const;  // a new frame describing what is shown
  bool isFrameDisplayed(SpriteFrame* frame) const;

  void setFlippedX(bool v) { flipX_ = v; }
  void setFlippedY(bool v) { flipY_ = v; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }
  void setBlendFunc(const BlendFunc& b) { blend_ = b; }
  const BlendFunc& getBlendFunc() const { return blend_; }

  void draw(Renderer* renderer, const AffineTransform& transform) override;

 protected:
  Texture2D* texture_ = nullptr;
  Rect rect_;
  Vec2 frameOffset_;  // bottom-left of the drawn rect inside the content box
  bool flipX_ = false, flipY_ = false;
  BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
