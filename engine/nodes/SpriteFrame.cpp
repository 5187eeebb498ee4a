/*
 * Turns sheet files into named frames and hands them out by name. Loading finds the sheet, fetches
 * its picture through TextureCache and makes one frame per well-formed entry, all sharing that
 * texture. References run in a chain: the cache holds one on each frame, and each frame holds one
 * on its texture until it is destroyed. Removal therefore lets go of frames first and the texture
 * last.
 */
#include "engine/nodes/SpriteFrame.h"

#include <cstdio>
#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
  return create(texture, rect, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, const Vec2& offset,
                                 const Size& originalSize) {
  if (!texture) return nullptr;
  auto* f = new SpriteFrame();
  f->texture_ = texture;
  texture->retain();
  f->rect_ = rect;
  f->offset_ = offset;
  f->originalSize_ = originalSize;
  f->autorelease();
  return f;
}

SpriteFrame::~SpriteFrame() {
  if (texture_) texture_->release();
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
  static SpriteFrameCache* cache = new SpriteFrameCache();  // lives for the whole process
  return cache;
}

namespace {
// Plist dicts are key/value sibling pairs.
pugi::xml_node valueFor(pugi::xml_node dict, const char* key) {
  // The value is whatever element follows the matching key. An absent key or an empty dict gives a
  // null node, whose text reads as "", so lookups can be chained without checks.
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
    if (std::string(k.text().get()) == key) return k.next_sibling();
  return {};
}

// "{{2,3},{40,50}}" gives origin (2,3) and size 40 by 50. With fewer than four numbers the result
// is false, but the fields read so far have already been changed.
bool parseRect(const char* s, Rect& r) {
  return std::sscanf(s, "{{%f,%f},{%f,%f}}", &r.origin.x, &r.origin.y, &r.size.width,
                     &r.size.height) == 4;
}
bool parsePair(const char* s, float& a, float& b) { return std::sscanf(s, "{%f,%f}", &a, &b) == 2; }
}  // namespace

namespace {

// The sheet's document and the full path of its picture; false with a log line.
bool readSheet(const std::string& plist, pugi::xml_document& doc, std::string& picture) {
  std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
  if (path.empty() || !doc.load_file(path.c_str())) {
    log("SpriteFrameCache: cannot read sheet %s", plist.c_str());
    return false;
  }
  pugi::xml_node meta = valueFor(doc.child("plist").child("dict"), "metadata");
  // "ui/a.plist" gives "ui/". Without a slash, npos + 1 wraps to 0 and the folder is empty.
  std::string dir = path.substr(0, path.find_last_of('/') + 1);
  picture = dir + valueFor(meta, "textureFileName").text().get();
  return true;
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               TextureCache::Decode decode) {
  pugi::xml_document doc;
  std::string picture;
  if (!readSheet(plist, doc, picture)) return false;
  pugi::xml_node frames = valueFor(doc.child("plist").child("dict"), "frames");
  Texture2D* texture = TextureCache::getInstance()->addImage(picture, decode);
  if (!frames || !texture) {
    log("SpriteFrameCache: sheet %s has no frames or no texture", plist.c_str());
    return false;
  }
  for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
    pugi::xml_node d = k.next_sibling("dict");
    Rect rect;
    Vec2 offset;
    Size source;
    if (!parseRect(valueFor(d, "frame").text().get(), rect)) {
      log("SpriteFrameCache: frame %s of %s is malformed", k.text().get(), plist.c_str());
      continue;
    }
    // Set before parsing: a missing "sourceSize" reads as "", converts nothing and leaves the
    // frame's own size, meaning an untrimmed picture.
    source = rect.size;
    parsePair(valueFor(d, "offset").text().get(), offset.x, offset.y);
    parsePair(valueFor(d, "sourceSize").text().get(), source.width, source.height);
    // Plist flags are elements such as <true/>, so the element's name is tested, not its text. The
    // frame is still added, with its rect as written.
    if (std::string(valueFor(d, "rotated").name()) == "true")
      log("SpriteFrameCache: rotated frame %s is not supported", k.text().get());
    addSpriteFrame(SpriteFrame::create(texture, rect, offset, source), k.text().get());
  }
  return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  // Retain comes before the release below: adding the same frame again under its name could
  // otherwise destroy it.
  frame->retain();
  auto it = frames_.find(name);
  if (it != frames_.end()) it->second->release();
  frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  if (it == frames_.end()) {
    log("SpriteFrameCache: no frame named %s", name.c_str());
    return nullptr;
  }
  // The cache keeps its reference; a caller that holds the frame beyond its removal from here must
  // retain it.
  return it->second;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  pugi::xml_document doc;
  std::string picture;
  if (!readSheet(plist, doc, picture)) return;
  TextureCache* textures = TextureCache::getInstance();
  Texture2D* texture = textures->getTextureForKey(picture);
  if (!texture) return;
  // Frames are matched by texture, not by the names in the sheet, so frames added by hand or from
  // another sheet go too if they share the picture.
  for (auto it = frames_.begin(); it != frames_.end();) {
    if (it->second->getTexture() == texture) {
      it->second->release();
      it = frames_.erase(it);
    } else {
      ++it;
    }
  }
  textures->removeTexture(texture);
}

void SpriteFrameCache::removeSpriteFrames() {
  for (auto& [name, frame] : frames_) frame->release();
  frames_.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  for (auto it = frames_.begin(); it != frames_.end();) {
    // A count of one is the cache's own reference, so nobody else holds the frame. Sprites retain
    // the texture rather than the frame, so a frame on show can still go.
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      it = frames_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
