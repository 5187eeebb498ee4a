// The parts of CFSystemFunction that are the same on every platform.
#include "CFSystemFunction.h"

#include <sys/stat.h>
#include <sys/time.h>

#include <cinttypes>
#include <cstdint>

#include "FileUtility.h"
#include "StringFormat.h"
#include "engine/base/Log.h"
#include "engine/platform/Image.h"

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

}  // namespace

void CFSystemFunction::makeToast(const std::string&) {}

void CFSystemFunction::showPrivacy() {}

void CFSystemFunction::saveToAlbum(engine::Image* image, const std::function<void(bool)>& done,
                                   const std::string& folder) {
  const std::string storage = getSDCardPath();
  if (storage.empty() || !image) {
    // An empty storage path would put the album into the file-system root.
    engine::log("saveToAlbum: %s, nothing written", storage.empty() ? "no storage path" : "no image");
    if (done) done(false);
    return;
  }
  const std::string dir = storage + "/" + folder;
  FileUtility::createDirectory(dir);
  const std::string path = freeAlbumPath(dir, wallClockMilliseconds());
  const bool ok = image->saveToFile(path, true);
  if (done) done(ok);
  if (ok) refreshDCIM(path);
}
