#include "FavoriteManager.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "FavoriteStorageFile.h"
#include "FavoriteStorageWorker.h"
#include "StringFormat.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "utils/FileUtility.h"

namespace {
std::string favDirectory(const std::string& collection) {
  return FileUtility::getStoragePath() + "/" + collection + "/" + "fav";
}

// The size test comes first because the subtraction would wrap around for a name shorter than the
// tail.
bool endsWith(const std::string& s, const char* tail) {
  std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Without a slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole string is
// returned.
std::string baseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// Taken by every save around its files and names, and by the gallery's
// clean-up: another game on the same storage never sees a pair half named.
std::string lockPath(const std::string& fav) { return fav + "/" + ".lock"; }

// One directory's pictures and the temporary files of saves in it.
struct Listing {
  enum Status { Missing, Listed, Failed } status = Missing;
  std::vector<std::string> pictures, parts;
};

// Failed when something other than a directory is there (a link too:
// favourites are neither written nor read through one) or it cannot be read.
Listing listDirectory(const std::string& directory) {
  Listing l;
  struct stat st;
  if (::lstat(directory.c_str(), &st) != 0) {
    l.status = errno == ENOENT ? Listing::Missing : Listing::Failed;
    return l;
  }
  DIR* dir = S_ISDIR(st.st_mode) ? FileUtility::openDirectory(directory) : nullptr;
  l.status = dir ? Listing::Listed : Listing::Failed;
  if (!dir) return l;
  for (;;) {
    errno = 0;  // tells the end of the entries from a failed read
    const dirent* entry = readdir(dir);
    if (!entry) {
      if (errno != 0) l.status = Listing::Failed;
      break;
    }
    std::string name = entry->d_name;
    std::string path = FileUtility::get_file_path(directory, name);
    if (name == "." || name == ".." || !FileUtility::is_file(path)) continue;
    if (endsWith(name, ".png") || endsWith(name, ".jpg")) l.pictures.push_back(path);
    if (endsWith(name, ".part")) l.parts.push_back(path);
  }
  closedir(dir);
  return l;
}
}  // namespace

FavoriteManager* FavoriteManager::getInstance() {
  static FavoriteManager instance;
  return &instance;
}

long long FavoriteManager::currentMilliseconds() {
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  // Widened before the multiplication, so a 32-bit tv_sec cannot overflow. 5 s and 250000 us give
  // 5250.
  return static_cast<long long>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}

// Counts up from the current millisecond until the name is free in both directories and not
// reserved. The reserved set matters because a pending save has no file under its final name yet:
// two saves in millisecond 1000 get 1000.png and 1001.png.
std::string FavoriteManager::freeName(const std::string& favDir,
                                      const std::string& thumbDir) const {
  for (long long n = currentMilliseconds();; ++n) {
    std::string name = stringFormat("%lld.png", n);
    if (!FileUtility::is_file(favDir + "/" + name) &&
        !FileUtility::is_file(thumbDir + "/" + name) && !m_vReservedNames.count(name))
      return name;
  }
}

namespace {

// What the worker did with one favourite; read on the main thread.
struct PairResult {
  // big and small say that the temporary file was written; kept says that both files also got
  // their final names. So big and small can be true while kept is false.
  bool big = false, small = false, kept = false;
  std::vector<std::string> problems;  // log lines
};

// False when something else is in the way, a link to a directory too, so a
// save never goes where the gallery does not look.
bool makeDirectory(const std::string& dir, const std::string& parent) {
  if (FileUtility::is_dir(dir)) return true;
  if (!FileUtility::createDirectory(dir)) return false;
  if (!FileUtility::is_dir(dir)) {
    errno = ENOTDIR;
    return false;
  }
  // A new directory is only there after a power cut once its parent is flushed.
  return FileUtility::syncDirectory(parent);
}

// The picture at `scale` (below 1), each pixel sampled between its four
// nearest as linear filtering would; any thread. Null for an empty result.
std::shared_ptr<engine::Image> scaledCopy(const engine::Image& from, float scale) {
  // The size is cut down to whole pixels: 1024 at 0.65 gives 665. A 1-pixel side gives 0, hence
  // null, and writePair then drops the favourite.
  const int w = int(from.getWidth() * scale), h = int(from.getHeight() * scale);
  auto to = std::make_shared<engine::Image>();
  if (w <= 0 || h <= 0 || !to->initWithSize(w, h)) return nullptr;
  to->setPremultipliedAlpha(from.isPremultipliedAlpha());
  const int fw = from.getWidth(), fh = from.getHeight();
  const uint8_t* src = from.getData();
  uint8_t* out = to->getData();
  for (int y = 0; y < h; ++y) {
    // Maps the centre of an output pixel back to the source. At 0.65, row 0 gives 0.5 / 0.65 - 0.5
    // = 0.27, so it takes 73% of source row 0 and 27% of row 1. The min calls keep both rows
    // inside the picture.
    const float sy = std::max(0.0f, (y + 0.5f) / scale - 0.5f);
    const int y0 = std::min(int(sy), fh - 1), y1 = std::min(y0 + 1, fh - 1);
    const float fy = sy - float(y0);
    for (int x = 0; x < w; ++x, out += 4) {
      const float sx = std::max(0.0f, (x + 0.5f) / scale - 0.5f);
      const int x0 = std::min(int(sx), fw - 1), x1 = std::min(x0 + 1, fw - 1);
      const float fx = sx - float(x0);
      const uint8_t* a = src + (size_t(y0) * fw + x0) * 4;
      const uint8_t* b = src + (size_t(y0) * fw + x1) * 4;
      const uint8_t* c = src + (size_t(y1) * fw + x0) * 4;
      const uint8_t* d = src + (size_t(y1) * fw + x1) * 4;
      for (int k = 0; k < 4; ++k) {
        const float top = a[k] + (b[k] - a[k]) * fx, bottom = c[k] + (d[k] - c[k]) * fx;
        // Adding 0.5 rounds to nearest, as the cast alone would cut off the fraction.
        out[k] = uint8_t(top + (bottom - top) * fy + 0.5f);
      }
    }
  }
  return to;
}

// Encodes the picture for `finalPath` and writes it to `path`.
bool writePicture(const engine::Image* image, const std::string& finalPath, const std::string& path,
                  PairResult& r) {
  std::string bytes;
  // The encoder gets the final path because the temporary one ends in .part, not .png.
  if (!image || !image->encode(finalPath, bytes, true)) {
    r.problems.push_back("FavoriteManager: cannot encode " + finalPath);
    return false;
  }
  if (FileUtility::writeFileDurably(path, bytes)) return true;
  r.problems.push_back("FavoriteManager: could not write " + path + ": " + std::strerror(errno));
  return false;
}

// Both pictures under temporary names, then the names: thumbnail first, so
// the picture's name is the last step and a listed picture always has its
// thumbnail. On any failure nothing of the pair stays. The collection is
// locked from the first file to the last name.
PairResult writePair(const engine::Image* big, const engine::Image* small, const std::string& root,
                     const std::string& collection, const std::string& fav,
                     const std::string& thumbs, const std::string& name) {
  PairResult r;
  if (!makeDirectory(root + "/" + collection, root) ||
      !makeDirectory(fav, root + "/" + collection) || !makeDirectory(thumbs, fav)) {
    r.problems.push_back("FavoriteManager: could not write " + fav + "/" + name + ": " +
                         std::strerror(errno));
    return r;
  }
  FileUtility::Lock lock(lockPath(fav), true);
  if (!lock.held()) {
    r.problems.push_back("FavoriteManager: cannot lock " + lockPath(fav) + ": " +
                         std::strerror(errno));
    return r;
  }
  const std::string bigPath = fav + "/" + name, smallPath = thumbs + "/" + name;
  const std::string bigPart = bigPath + ".part", smallPart = smallPath + ".part";
  r.big = writePicture(big, bigPath, bigPart, r);
  r.small = writePicture(small, smallPath, smallPart, r);
  if (r.big && r.small && FileUtility::renameDurably(smallPart, smallPath)) {
    if (FileUtility::renameDurably(bigPart, bigPath)) {
      r.kept = true;
      return r;
    }
    FileUtility::removeFile(smallPath);
  }
  if (r.big && r.small)
    r.problems.push_back("FavoriteManager: could not name " + bigPath + ": " +
                         std::strerror(errno));
  FileUtility::removeFile(bigPart);
  FileUtility::removeFile(smallPart);
  return r;
}

// What the worker made of pictures whose thumbnails were missing.
struct RepairResult {
  int made = 0;
  std::vector<std::string> lines;  // log lines
};

// A thumbnail made from its picture, as a save would have made it; nothing
// when the picture went or the thumbnail came meanwhile.
void makeThumbnail(const std::string& fav, const std::string& name, float scale, RepairResult& r) {
  const std::string picture = fav + "/" + name, thumbs = fav + "/" + "thumbnail";
  const std::string thumb = thumbs + "/" + name, part = thumb + ".part";
  FileUtility::Lock lock(lockPath(fav), true);
  struct stat st;
  if (!lock.held() || !FileUtility::is_file(picture) || ::lstat(thumb.c_str(), &st) == 0) return;
  engine::Size size;
  engine::Image image;
  if (!FavoriteStorageFile::readSize(picture, &size) ||
      !FavoriteStorageFile::fits(size, FavoriteStorageFile::Role::Picture) ||
      !image.initWithImageFile(picture)) {
    r.lines.push_back("FavoriteManager: cannot make a thumbnail of " + picture +
                      "; the picture is kept");
    return;
  }
  std::shared_ptr<engine::Image> small = scaledCopy(image, scale);
  PairResult written;
  if (makeDirectory(thumbs, fav) && writePicture(small.get(), thumb, part, written) &&
      FileUtility::renameDurably(part, thumb)) {
    ++r.made;
    r.lines.push_back("FavoriteManager: made the missing thumbnail " + thumb);
    return;
  }
  FileUtility::removeFile(part);
  r.lines.insert(r.lines.end(), written.problems.begin(), written.problems.end());
  r.lines.push_back("FavoriteManager: cannot make the thumbnail " + thumb +
                    "; the picture is kept");
}

}  // namespace

void FavoriteManager::saveToFavorite(engine::RenderTexture* texture,
                                     const std::function<void(bool)>& done,
                                     const std::string& collection) {
  engine::Director::getInstance()->getRenderer()->flush();
  const std::string root = FileUtility::getStoragePath();
  const std::string fav = favDirectory(collection);
  const std::string thumbs = fav + "/" + "thumbnail";
  const std::string name = freeName(fav, thumbs);
  const std::string normalImgPath = fav + "/" + name;
  const std::string thumbnailPath = thumbs + "/" + name;

  // Only the read-back here; the thumbnail is scaled on the worker.
  std::shared_ptr<engine::Image> big;
  if (texture) big.reset(texture->newImage());
  const float thumbnailScale = m_fThumbnailScale;
  engine::logDebug("==========================>big normalImgPath:%s", normalImgPath.c_str());
  engine::logDebug("==========================>small thumbnailPath:%s", thumbnailPath.c_str());
  m_vReservedNames.insert(name);
  ++m_iPendingSaves;
  auto result = std::make_shared<PairResult>();
  FavoriteStorageWorker::getInstance()->post(
      [=] {
        std::shared_ptr<engine::Image> small = big ? scaledCopy(*big, thumbnailScale) : nullptr;
        *result = writePair(big.get(), small.get(), root, collection, fav, thumbs, name);
      },
      [this, result, done, name, normalImgPath, thumbnailPath] {
        m_vReservedNames.erase(name);
        --m_iPendingSaves;
        for (const std::string& line : result->problems) engine::log("%s", line.c_str());
        // Which half failed is what a bug report needs; a whole save is quiet.
        auto say = (result->big && result->small) ? engine::logDebug : engine::log;
        say(result->big ? "big success" : "big failed");
        say(result->small ? "small success" : "small failed");
        if (!result->kept) {
          if (done) done(false);
          return;
        }
        // Kept only once the platform's storage holds it (the browser's may
        // refuse); a refused favourite leaves nothing, as a full disk does.
        engine::FileUtils::getInstance()->keepWritable([=](bool kept) {
          if (!kept) {
            engine::log("FavoriteManager: the storage refused %s; not kept", name.c_str());
            FileUtility::removeFile(normalImgPath);
            FileUtility::removeFile(thumbnailPath);
          }
          if (done) done(kept);
        });
      });
}

int FavoriteManager::pendingSaves() const { return m_iPendingSaves; }

int FavoriteManager::removeLeftovers(const std::string& collection,
                                     const std::function<void()>& repaired) {
  if (m_iPendingSaves > 0) return 0;
  const std::string fav = favDirectory(collection);
  std::vector<std::string> unmatched;
  const int removed = sweep(fav, unmatched);
  // Made once the lock is let go: where there are no threads the job runs at once.
  if (!unmatched.empty()) makeThumbnails(fav, unmatched, repaired);
  return removed;
}

int FavoriteManager::sweep(const std::string& fav, std::vector<std::string>& unmatched) {
  if (!FileUtility::is_dir(fav)) return 0;
  // Another game saving now holds it; clearing waits for another visit.
  FileUtility::Lock lock(lockPath(fav), false);
  if (!lock.held()) return 0;
  const Listing pictures = listDirectory(fav), thumbnails = listDirectory(fav + "/" + "thumbnail");
  if (pictures.status != Listing::Listed || thumbnails.status == Listing::Failed) {
    engine::log("FavoriteManager: %s cannot be listed whole; nothing is cleared", fav.c_str());
    return 0;
  }
  std::set<std::string> pictureNames, thumbnailNames;
  for (const std::string& p : pictures.pictures) pictureNames.insert(baseName(p));
  for (const std::string& t : thumbnails.pictures) thumbnailNames.insert(baseName(t));
  std::vector<std::string> leftovers = pictures.parts;
  leftovers.insert(leftovers.end(), thumbnails.parts.begin(), thumbnails.parts.end());
  // A thumbnail alone is what a save or a delete leaves; a picture alone
  // is a kept favourite that lost its thumbnail, so it gets a new one.
  for (const std::string& t : thumbnails.pictures)
    if (!pictureNames.count(baseName(t))) leftovers.push_back(t);
  for (const std::string& p : pictures.pictures)
    if (!thumbnailNames.count(baseName(p))) unmatched.push_back(baseName(p));
  int removed = 0;
  for (const std::string& path : leftovers) {
    engine::log("FavoriteManager: removing %s, left by a save that did not finish", path.c_str());
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

void FavoriteManager::makeThumbnails(const std::string& fav, const std::vector<std::string>& names,
                                     const std::function<void()>& repaired) {
  ++m_iPendingSaves;
  auto result = std::make_shared<RepairResult>();
  const float scale = m_fThumbnailScale;
  FavoriteStorageWorker::getInstance()->post(
      [=] {
        for (const std::string& name : names) makeThumbnail(fav, name, scale, *result);
      },
      [this, result, repaired] {
        --m_iPendingSaves;
        for (const std::string& line : result->lines) engine::log("%s", line.c_str());
        if (result->made > 0 && repaired) repaired();
      });
}

void FavoriteManager::getFilesPathByDir(const std::string& directory,
                                        std::vector<std::string>& paths) {
  const Listing l = listDirectory(directory);
  // Something other than a directory lists as empty, silently.
  if (l.status == Listing::Failed && FileUtility::is_dir(directory)) engine::log("invalid path");
  paths.insert(paths.end(), l.pictures.begin(), l.pictures.end());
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
  // Names are compared as text, which is also oldest first while the numbers have equally many
  // digits; 999.png would sort after 1000.png.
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

void FavoriteManager::deleteFavorite(const std::string& picture, const std::string& thumbnail) {
  // The picture first: a thumbnail alone is cleared, a picture alone would
  // be given a new thumbnail and come back.
  deleteFile(picture);
  deleteFile(thumbnail);
}
