// Textures by file name, loaded once. Missing or damaged files give null and
// one log line naming the file: a damaged file asked for again while it is
// unchanged (same size and change time) gives null at once and quietly, a
// missing name is logged the first time only. The cache holds one reference
// to each texture; returned pointers are owned by the cache (retain them to
// keep them past a removal).
//
// Large pictures wanted before the first frame can be decoded on a worker
// (addImage with Decode::OnWorker): the texture exists at once with its
// size and draws nothing until its pixels are uploaded, on the main thread,
// at the start of a frame after the worker finished.
#pragma once
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Image;
class Texture2D;

class TextureCache {
 public:
  static TextureCache* getInstance();
  enum class Decode { Now, OnWorker };
  // Looks the name up through FileUtils. OnWorker applies to PNG and JPEG
  // files (their size is in the header); others are decoded now. Without a
  // Decode, the one set by setDefaultDecode (Now unless set).
  Texture2D* addImage(const std::string& name) { return addImage(name, defaultDecode_); }
  Texture2D* addImage(const std::string& name, Decode decode);
  // How pictures asked for by name alone decode; returns the one before. A
  // screen built while the last one fades out loads its pictures on
  // workers, so that building it does not hold up a frame.
  Decode setDefaultDecode(Decode decode);
  // Uploads what the workers have finished (the director calls it every
  // frame while a picture is on the way, a few milliseconds' worth at a
  // time); `wait` waits for all of them (before a screenshot, before a
  // picture is drawn into a canvas, or when a faded-in screen shows).
  void uploadFinished(bool wait = false);
  size_t pendingCount() const { return pending_.size(); }
  // A picture the caller has decoded already, cached under the file's name
  // (the entry there, if any, is kept). Null when it cannot be uploaded.
  Texture2D* addImage(const Image& image, const std::string& name);
  Texture2D* getTextureForKey(const std::string& name) const;
  void removeTextureForKey(const std::string& name);
  void removeTexture(Texture2D* texture);
  // Drops textures only the cache holds and gives the freed pages back to
  // the system.
  void removeUnusedTextures();
  void removeAllTextures();  // forgets the missing and damaged files too
  size_t size() const { return textures_.size(); }
  // The key (full path) a texture is kept under, or "" (tests name what a
  // node shows by it).
  std::string keyOfTexture(const Texture2D* texture) const;

 private:
  struct Stamp {
    long long size = -1, changed = -1;  // bytes; change time in nanoseconds
    bool operator==(const Stamp& o) const { return size == o.size && changed == o.changed; }
  };
  static Stamp stampOf(const std::string& path);
  std::string keyFor(const std::string& name) const;  // full path when found
  Texture2D* decodeOnWorker(const std::string& full);
  std::map<std::string, Texture2D*> textures_;  // key: full path
  struct Pending {
    std::string path;
    Texture2D* texture;                         // retained until filled
    std::future<std::unique_ptr<Image>> image;  // null when decoding failed
  };
  std::vector<Pending> pending_;
  std::map<std::string, Stamp> damaged_;  // full path: the file as it failed
  std::set<std::string> missing_;         // names logged as not found
  Decode defaultDecode_ = Decode::Now;
};

}  // namespace engine
