// Textures by file name, loaded once. Missing or damaged files give null and
// one log line naming the file: a damaged file asked for again while it is
// unchanged (same size and change time) gives null at once and quietly, a
// missing name is logged the first time only. The cache holds one reference
// to each texture; returned pointers are owned by the cache (retain them to
// keep them past a removal).
#pragma once
#include <map>
#include <set>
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
  void removeAllTextures();  // forgets the missing and damaged files too
  size_t size() const { return textures_.size(); }

 private:
  struct Stamp {
    long long size = -1, changed = -1;  // bytes; change time in nanoseconds
    bool operator==(const Stamp& o) const { return size == o.size && changed == o.changed; }
  };
  static Stamp stampOf(const std::string& path);
  std::string keyFor(const std::string& name) const;  // full path when found
  std::map<std::string, Texture2D*> textures_;  // key: full path
  std::map<std::string, Stamp> damaged_;        // full path: the file as it failed
  std::set<std::string> missing_;               // names logged as not found
};

}  // namespace engine
