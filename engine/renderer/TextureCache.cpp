#include "engine/renderer/TextureCache.h"

#include <sys/stat.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
  static TextureCache* instance = new TextureCache();  // lives for the whole process
  return instance;
}

std::string TextureCache::keyFor(const std::string& name) const {
  std::string full = FileUtils::getInstance()->fullPathForFilename(name);
  return full.empty() ? name : full;
}

TextureCache::Stamp TextureCache::stampOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return {};
  return {static_cast<long long>(st.st_size),
          static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec};
}

Texture2D* TextureCache::addImage(const std::string& name) {
  if (name.empty()) {
    log("TextureCache: empty picture name");
    return nullptr;
  }
  std::string full = FileUtils::getInstance()->fullPathForFilename(name);
  if (full.empty()) {
    if (missing_.insert(name).second) log("TextureCache: picture not found: %s", name.c_str());
    return nullptr;
  }
  missing_.erase(name);
  auto it = textures_.find(full);
  if (it != textures_.end()) return it->second;

  Stamp stamp = stampOf(full);
  auto damaged = damaged_.find(full);
  if (damaged != damaged_.end() && damaged->second == stamp) return nullptr;
  Image image;
  if (!image.initWithImageFile(full)) {
    damaged_[full] = stamp;  // the decoder's line has said why
    return nullptr;
  }
  damaged_.erase(full);
  Texture2D* texture = Texture2D::createWithImage(image);
  if (!texture) {
    log("TextureCache: no texture for %s", full.c_str());
    return nullptr;
  }
  texture->retain();
  textures_[full] = texture;
  return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
  auto it = textures_.find(keyFor(name));
  return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& name) {
  // The file may be gone already (or not yet written): try the name as given too.
  for (const std::string& key : {keyFor(name), name}) {
    auto it = textures_.find(key);
    if (it == textures_.end()) continue;
    it->second->release();
    textures_.erase(it);
    return;
  }
}

void TextureCache::removeTexture(Texture2D* texture) {
  for (auto it = textures_.begin(); it != textures_.end(); ++it) {
    if (it->second == texture) {
      texture->release();
      textures_.erase(it);
      return;
    }
  }
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeAllTextures() {
  for (auto& entry : textures_) entry.second->release();
  textures_.clear();
  damaged_.clear();
  missing_.clear();
}

}  // namespace engine
