#include "FavoriteManager.h"

#include <dirent.h>
#include <sys/time.h>

#include <algorithm>
#include <cinttypes>
#include <map>
#include <memory>

#include "FileUtility.h"
#include "StringFormat.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Image.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/renderer/Renderer.h"

namespace {
std::string favDirectory(const std::string& collection) {
  return FileUtility::getStoragePath() + "/" + collection + "/" + "fav";
}

bool endsWith(const std::string& s, const char* tail) {
  std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

std::string baseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }
}  // namespace

FavoriteManager* FavoriteManager::getInstance() {
  static FavoriteManager instance;
  return &instance;
}

long long FavoriteManager::currentMilliseconds() {
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  return static_cast<long long>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}

std::string FavoriteManager::freeName(const std::string& favDir, const std::string& thumbDir) const {
  for (long long n = currentMilliseconds();; ++n) {
    std::string name = stringFormat("%lld.png", n);
    if (!FileUtility::is_file(favDir + "/" + name) && !FileUtility::is_file(thumbDir + "/" + name))
      return name;
  }
}

bool FavoriteManager::saveThumbnail(engine::RenderTexture* texture, const std::string& path) {
  engine::Sprite* sprite = texture->getSprite();
  int w = int(texture->getPixelsWide() * m_fThumbnailScale);
  int h = int(texture->getPixelsHigh() * m_fThumbnailScale);
  engine::RenderTexture* small = engine::RenderTexture::create(w, h);
  if (!sprite || !small) return false;
  sprite->setAnchorPoint(engine::Vec2(0, 0));
  sprite->setPosition(engine::Vec2(0, 0));
  sprite->setScale(m_fThumbnailScale);
  small->beginWithClear(0, 0, 0, 0);
  small->drawNode(sprite);
  small->end();
  sprite->setScale(1.0f);
  engine::Director::getInstance()->getRenderer()->flush();
  engine::log("==========================>small thumbnailPath:%s", path.c_str());
  return small->saveToFile(path, true);
}

void FavoriteManager::saveToFavorite(engine::RenderTexture* texture,
                                     const std::function<void(bool)>& done,
                                     const std::string& collection) {
  engine::Director::getInstance()->getRenderer()->flush();
  std::string fav = favDirectory(collection);
  std::string thumbs = fav + "/" + "thumbnail";
  FileUtility::createDirectory(FileUtility::getStoragePath() + "/" + collection);
  FileUtility::createDirectory(fav);
  FileUtility::createDirectory(thumbs);
  std::string name = freeName(fav, thumbs);
  std::string normalImgPath = fav + "/" + name;
  std::string thumbnailPath = thumbs + "/" + name;

  bool big = false;
  if (texture) {
    std::unique_ptr<engine::Image> image(texture->newImage());
    engine::log("==========================>big normalImgPath:%s", normalImgPath.c_str());
    big = image && image->saveToFile(normalImgPath, true);
  }
  bool small = texture && saveThumbnail(texture, thumbnailPath);
  engine::log(big ? "big success" : "big failed");
  engine::log(small ? "small success" : "small failed");
  if (done) done(big && small);
}

void FavoriteManager::getFilesPathByDir(const std::string& directory,
                                        std::vector<std::string>& paths) {
  if (!FileUtility::is_dir(directory)) return;
  DIR* dir = opendir(directory.c_str());
  if (!dir) {
    engine::log("invalid path");
    return;
  }
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string path = FileUtility::get_file_path(directory, name);
    if (!FileUtility::is_file(path)) continue;
    if (endsWith(name, ".png") || endsWith(name, ".jpg")) paths.push_back(path);
  }
  closedir(dir);
}

void FavoriteManager::obtainFavoritePaths(std::vector<std::string>& pictures,
                                          std::vector<std::string>& thumbnails,
                                          const std::string& collection) {
  std::string fav = favDirectory(collection);
  std::vector<std::string> big, small;
  getFilesPathByDir(fav, big);
  getFilesPathByDir(fav + "/" + "thumbnail", small);
  // Pair by name, so one stray file cannot shift every pair after it.
  std::map<std::string, std::string> thumbByName;
  for (const std::string& t : small) thumbByName[baseName(t)] = t;
  std::sort(big.begin(), big.end(),
            [](const std::string& a, const std::string& b) { return baseName(a) < baseName(b); });
  for (const std::string& p : big) {
    auto it = thumbByName.find(baseName(p));
    if (it == thumbByName.end()) continue;
    pictures.push_back(p);
    thumbnails.push_back(it->second);
  }
}

void FavoriteManager::deleteFile(const std::string& path) { FileUtility::removeDir(path); }
