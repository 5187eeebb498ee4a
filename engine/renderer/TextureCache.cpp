/*
 * Loads pictures by name and shares one texture for each resolved path. A lookup goes through the
 * textures held, then the files known to be damaged, and then decodes either at once or on a
 * worker. In the worker case the caller gets a pending texture of the right size straight away,
 * and uploadFinished, which has to be called repeatedly on the GL thread, fills it when the
 * decoding is done. The cache holds one reference to each texture in its map, and a pending upload
 * holds a second, so either can let go without the other losing it.
 */
#include "engine/renderer/TextureCache.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/Memory.h"
#include "engine/base/Threads.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {

// Callers test the unsigned value before casting, so the conversion to int cannot overflow.
bool sideOk(unsigned side) { return side > 0 && side <= 16384; }

bool pngSize(const unsigned char* head, size_t got, int& w, int& h) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The height ends at byte 23, so 24 bytes are the least that can be read here. w and h stay
  // untouched on failure, which lets headerSize try the JPEG reader next.
  if (got < 24 || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
    return false;
  auto be32 = [&](size_t at) {
    return (unsigned(head[at]) << 24) | (unsigned(head[at + 1]) << 16) |
           (unsigned(head[at + 2]) << 8) | unsigned(head[at + 3]);
  };
  unsigned uw = be32(16), uh = be32(20);
  if (!sideOk(uw) || !sideOk(uh)) return false;
  w = int(uw);
  h = int(uh);
  return true;
}

// The frame header (SOFn) among the segments before the picture's data.
bool jpegSize(const unsigned char* b, size_t got, int& w, int& h) {
  if (got < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
  // The furthest byte read in a pass is b[at + 8], hence the bound of nine bytes.
  for (size_t at = 2; at + 9 <= got;) {
    if (b[at] != 0xFF) return false;
    unsigned char marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    size_t length = (size_t(b[at + 2]) << 8) | b[at + 3];
    // C4, C8 and CC lie within the range of frame markers but do not start a frame, so they are
    // skipped like other segments.
    bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      unsigned uh = (unsigned(b[at + 5]) << 8) | b[at + 6];
      unsigned uw = (unsigned(b[at + 7]) << 8) | b[at + 8];
      if (!sideOk(uw) || !sideOk(uh)) return false;
      w = int(uw);
      h = int(uh);
      return true;
    }
    if (marker == 0xDA || marker == 0xD9 || length < 2) return false;  // data came first
    // The length counts its own two bytes but not the marker's two. A segment at 2 with length 16
    // puts the next marker at 20.
    at += 2 + length;
  }
  return false;
}

// Width and height from a PNG's or a JPEG's header; false for anything else
// (or a JPEG whose frame header lies past the first 64 KB).
bool headerSize(const std::string& path, int& w, int& h) {
  std::vector<unsigned char> head(64 * 1024);
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  size_t got = std::fread(head.data(), 1, head.size(), f);
  std::fclose(f);
  return pngSize(head.data(), got, w, h) || jpegSize(head.data(), got, w, h);
}

}  // namespace

TextureCache* TextureCache::getInstance() {
  static TextureCache* instance = new TextureCache();  // lives for the whole process
  return instance;
}

// A name with no file behind it serves as its own key, so pictures made in memory can be cached
// under any name.
std::string TextureCache::keyFor(const std::string& name) const {
  std::string full = FileUtils::getInstance()->fullPathForFilename(name);
  return full.empty() ? name : full;
}

// Size and modification time in nanoseconds together tell whether a file was replaced. A file that
// cannot be examined gets the default stamp.
TextureCache::Stamp TextureCache::stampOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return {};
  return {static_cast<long long>(st.st_size),
          static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec};
}

Texture2D* TextureCache::addImage(const std::string& name, Decode decode) {
  if (name.empty()) {
    log("TextureCache: empty picture name");
    return nullptr;
  }
  std::string full = FileUtils::getInstance()->fullPathForFilename(name);
  if (full.empty()) {
    // insert reports true only the first time, so a picture asked for every frame is logged once.
    // Finding it later erases the name, and a new disappearance is logged again.
    if (missing_.insert(name).second) log("TextureCache: picture not found: %s", name.c_str());
    return nullptr;
  }
  missing_.erase(name);
  auto it = textures_.find(full);
  if (it != textures_.end()) return it->second;
  // Taken before decoding: if the file is rewritten meanwhile, the stamp stored for a failure no
  // longer matches and the next request tries again.
  Stamp stamp = stampOf(full);
  auto damaged = damaged_.find(full);
  if (damaged != damaged_.end() && damaged->second == stamp) return nullptr;
  if (decode == Decode::OnWorker && kHasThreads) {
    // Null here means that no size could be read from the header; the picture is then decoded at
    // once below.
    if (Texture2D* texture = decodeOnWorker(full)) return texture;
  }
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

// A texture already under the key wins, and the image given is then ignored. To replace it, remove
// the key first.
Texture2D* TextureCache::addImage(const Image& image, const std::string& name) {
  std::string key = keyFor(name);
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  Texture2D* texture = Texture2D::createWithImage(image);
  if (!texture) return nullptr;
  texture->retain();
  textures_[key] = texture;
  return texture;
}

Texture2D* TextureCache::decodeOnWorker(const std::string& full) {
  int w = 0, h = 0;
  if (!headerSize(full, w, h)) return nullptr;
  Texture2D* texture = Texture2D::createPending(w, h);
  if (!texture) return nullptr;
  texture->retain();  // the cache's
  texture->retain();  // the pending upload's
  textures_[full] = texture;
  // The worker has its own copy of the path and touches only its Image, never the texture or the
  // cache's maps. Premultiplying there spares upload the copy it would otherwise make.
  pending_.push_back(Pending{full, texture, std::async(std::launch::async, [full] {
                               auto image = std::make_unique<Image>();
                               if (!image->initWithImageFile(full)) return std::unique_ptr<Image>();
                               Texture2D::premultiply(*image);
                               return image;
                             })});
  return texture;
}

TextureCache::Decode TextureCache::setDefaultDecode(Decode decode) {
  Decode was = defaultDecode_;
  defaultDecode_ = decode;
  return was;
}

void TextureCache::uploadFinished(bool wait) {
  // An upload copies the whole picture: a screen's worth at once would be
  // the very hitch that decoding on workers avoids.
  constexpr auto kBudget = std::chrono::milliseconds(4);
  auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < pending_.size();) {
    Pending& p = pending_[i];
    // The budget is checked before an upload, not during it: with uploads of 3 ms each, the second
    // starts at 3 ms and the third waits for the next call. With `wait` set, neither the budget
    // nor readiness counts, and get() below blocks until the worker is done.
    if (!wait && (std::chrono::steady_clock::now() - start > kBudget ||
                  p.image.wait_for(std::chrono::seconds(0)) != std::future_status::ready)) {
      ++i;
      continue;
    }
    std::unique_ptr<Image> image = p.image.get();
    if (!image || !p.texture->fill(*image)) {
      if (image) log("TextureCache: cannot upload picture %s", p.path.c_str());
      // The decoder has said why; asked for again, the file is damaged as
      // if it had been decoded at once.
      damaged_[p.path] = stampOf(p.path);
      // The entry may have been removed, or replaced by another texture, while the worker ran; the
      // cache's reference is released only if it is still held for this texture.
      auto entry = textures_.find(p.path);
      if (entry != textures_.end() && entry->second == p.texture) {
        p.texture->release();
        textures_.erase(entry);
      }
    }
    // Drops the pending upload's reference, on success and on failure alike. Erasing moves the
    // next entry into slot i, so i does not advance.
    p.texture->release();
    pending_.erase(pending_.begin() + long(i));
  }
}

// Never loads anything. The texture found may still be pending, and its reference stays the
// cache's, so a caller that keeps it must retain it.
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

// Looks for the pointer among the entries before using it, so a texture the cache does not hold is
// left alone.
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
    // A count of 1 is the cache's own reference. A texture still being decoded has at least 2 and
    // so survives.
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  giveBackFreePages();
}

void TextureCache::removeAllTextures() {
  // Waits for all workers first, so that no pending upload outlives the maps; failures it records
  // are cleared below with the rest.
  uploadFinished(true);
  for (auto& entry : textures_) entry.second->release();
  textures_.clear();
  damaged_.clear();
  missing_.clear();
}

// Searches all entries, as the map is keyed by path only; gives an empty string for a texture that
// is not held.
std::string TextureCache::keyOfTexture(const Texture2D* texture) const {
  for (const auto& [key, t] : textures_)
    if (t == texture) return key;
  return "";
}

}  // namespace engine
