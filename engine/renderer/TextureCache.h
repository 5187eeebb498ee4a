// Textures by file name, loaded once. Missing or corrupt files give a log
// line and null. The cache holds one reference to each texture; returned
// pointers are owned by the cache (retain them to keep them past a removal).
#pragma once
#include <map>
#include <string>

namespace engine {

class Texture2D;

class TextureCache {
 public:
  static TextureCache* getInstance();
  Texture2D* addImage(const std::string& name);  // looks the name up through FileUtils
  Texture2D* getTextureForKey(const std::string& name) const;
  void removeTextureForKey(const std::string& name);
  void removeTexture(Texture2D* texture);
  void removeUnusedTextures();  // drops textures only the cache holds
  void removeAllTextures();
  size_t size() const { return textures_.size(); }

 private:
  std::string keyFor(const std::string& name) const;  // full path when found
  std::map<std::string, Texture2D*> textures_;  // key: full path
};

}  // namespace engine
