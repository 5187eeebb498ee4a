// The parts of CFSystemFunction that are the same on every platform.
#include "CFSystemFunction.h"

#include <sys/stat.h>
#include <sys/time.h>

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "StringFormat.h"
#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "utils/FileUtility.h"

namespace {

int64_t wallClockMilliseconds() {
  timeval now;
  gettimeofday(&now, nullptr);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

// The first "<n>.jpg" in `dir` from n = `millis` on that is not taken yet.
std::string freeAlbumPath(const std::string& dir, int64_t millis) {
  for (;; ++millis) {
    std::string path = dir + "/" + stringFormat("%" PRId64 ".jpg", millis);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return path;
  }
}

std::string& shareNote() {
  static std::string note;
  return note;
}

// The picture is on the disk under its name before the notice says saved.
bool writeDurably(const engine::Image& image, const std::string& path) {
  std::string bytes;
  const std::string part = path + ".part";
  if (!image.encode(path, bytes, true)) return false;
  if (FileUtility::writeFileDurably(part, bytes) && FileUtility::renameDurably(part, path))
    return true;
  engine::log("saveToAlbum: writing %s failed: %s", path.c_str(), std::strerror(errno));
  FileUtility::removeFile(part);
  return false;
}

}  // namespace

void CFSystemFunction::makeToast(const std::string&) {}

const std::string& CFSystemFunction::getShareNote() { return shareNote(); }

void CFSystemFunction::setShareNote(const std::string& note) { shareNote() = note; }

void CFSystemFunction::showPrivacy() {}

void CFSystemFunction::saveToAlbum(engine::Image* image, const std::function<void(bool)>& done,
                                   const std::string& folder) {
  setShareNote("");
  const std::string storage = getSDCardPath();
  if (storage.empty() || !image) {
    // An empty storage path would put the album into the file-system root.
    engine::log("saveToAlbum: %s, nothing written",
                storage.empty() ? "no storage path" : "no image");
    if (done) done(false);
    return;
  }
  const std::string dir = storage + "/" + folder;
  FileUtility::createDirectory(dir);
  const std::string path = freeAlbumPath(dir, wallClockMilliseconds());
  const bool ok = writeDurably(*image, path);
  // The gallery learns of the picture before the player is told it is there.
  if (ok) refreshDCIM(path);
  if (done) done(ok);
}
