// A rectangle of a texture shown by a sprite, and the cache of named frames
// loaded from sheet files.
//
// Sheet format (XML property list): a dict with "frames" (name → dict with
// "frame" "{{x,y},{w,h}}" in texture pixels from the top-left corner,
// "offset" "{x,y}", "rotated" false, "sourceSize" "{w,h}") and "metadata"
// (dict with "textureFileName", relative to the sheet's folder).
#pragma once
#include <map>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
 public:
  // rect: texture pixels, top-left origin.
  static SpriteFrame* create(Texture2D* texture, const Rect& rect);
  static SpriteFrame* create(Texture2D* texture, const Rect& rect, const Vec2& offset,
                             const Size& originalSize);
  Texture2D* getTexture() const { return texture_; }
  const Rect& getRect() const { return rect_; }
  const Vec2& getOffset() const { return offset_; }
  const Size& getOriginalSize() const { return originalSize_; }

 private:
  ~SpriteFrame() override;
  Texture2D* texture_ = nullptr;
  Rect rect_;
  Vec2 offset_;
  Size originalSize_;
};

class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();
  // False (with a log line) when the sheet or its texture cannot be read.
  // OnWorker: the sheet's picture decodes on a worker (TextureCache); its
  // frames exist at once and show once the pixels are there.
  bool addSpriteFramesWithFile(const std::string& plist,
                               TextureCache::Decode decode = TextureCache::Decode::Now);
  // Forgets the sheet's frames and, once nothing shows it, its picture.
  void removeSpriteFramesFromFile(const std::string& plist);
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;  // null + log when absent
  void removeSpriteFrames();
  void removeUnusedSpriteFrames();

 private:
  std::map<std::string, SpriteFrame*> frames_;
};

}  // namespace engine
