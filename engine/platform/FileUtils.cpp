/*
 * Finds content files and names one writable directory, through a single shared instance. Reading
 * by name goes through fullPathForFilename, which asks the disk on each call and caches nothing,
 * so a change of the root or the search paths takes effect at once. Writing is separate:
 * writeStringToFile does no lookup and takes the path as given, so a caller puts getWritablePath()
 * in front of the name itself.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/SystemCalls.h"

#ifndef PLATTERY_RESOURCE_ROOT
#define PLATTERY_RESOURCE_ROOT "resources/"
#endif

namespace engine {
namespace {
// An empty string stays empty: a slash added to it would turn "no directory" into the filesystem
// root.
std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}
}  // namespace

FileUtils* FileUtils::getInstance() {
  static FileUtils instance;
  return &instance;
}

FileUtils::FileUtils() {
  const char* env = std::getenv("PLATTERY_RESOURCES");
  resourceRoot_ = withSlash(env && *env ? env : PLATTERY_RESOURCE_ROOT);
}

void FileUtils::setResourceRoot(const std::string& dir) { resourceRoot_ = withSlash(dir); }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  searchPaths_.clear();
  for (const std::string& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path) { searchPaths_.push_back(withSlash(path)); }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return "";
  if (isAbsolutePath(name)) return isRegularFile(name) ? name : "";
  for (const std::string& dir : searchPaths_) {
    // With the root "res/" and the search path "hd/", "a.png" is tried as "res/hd/a.png" and,
    // after the loop, as "res/a.png".
    std::string candidate = (isAbsolutePath(dir) ? dir : resourceRoot_ + dir) + name;
    if (isRegularFile(candidate)) return candidate;
  }
  std::string candidate = resourceRoot_ + name;
  return isRegularFile(candidate) ? candidate : "";
}

std::string FileUtils::getWritablePath() const {
  if (writablePath_.empty()) {
    const char* home = std::getenv("XDG_DATA_HOME");
    std::string base = home && *home ? home : "";
    if (base.empty()) {
      const char* h = std::getenv("HOME");
      base = std::string(h && *h ? h : "/tmp") + "/.local/share";
    }
    writablePath_ = withSlash(base + "/plattery");
    // Made by an older run readable by every user: the user's alone now.
    struct stat st;
    if (::stat(writablePath_.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
        (st.st_mode & 077) != 0)
      ::chmod(writablePath_.c_str(), 0700);
  }
  // Checked on each call, so a directory removed while the program runs is made again; the path is
  // returned even when that fails.
  if (!isDirectoryExist(writablePath_)) createDirectories(writablePath_, 0700);
  return writablePath_;
}

void FileUtils::setWritablePath(const std::string& dir) {
  // Resolved once: callers join file names to it and hand the result to
  // functions that would take a relative path under the writable directory
  // (or the search paths) a second time.
  std::string path = dir;
  if (!path.empty() && !isAbsolutePath(path)) {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd))
      path = withSlash(cwd) + path;
    else
      log("FileUtils: the current directory is unknown; %s stays relative", dir.c_str());
  }
  // An empty dir leaves the member empty, and the next getWritablePath() then works out the
  // default again.
  writablePath_ = withSlash(path);
}

void FileUtils::keepWritable(std::function<void(bool)> done) const {
  if (keepHook_)
    keepHook_(std::move(done));
  else if (done)
    done(true);
}

void FileUtils::whenContentReady(std::function<void()> ready) const {
  if (contentHook_)
    contentHook_(std::move(ready));
  else if (ready)
    ready();
}

bool FileUtils::isFileExist(const std::string& name) const {
  return !fullPathForFilename(name).empty();
}

bool FileUtils::isRegularFile(const std::string& fullPath) {
  struct stat st;
  return ::stat(fullPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::isDirectoryExist(const std::string& fullPath) {
  struct stat st;
  return ::stat(fullPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::createDirectories(const std::string& fullPath, unsigned mode) {
  std::string partial;
  std::stringstream parts(fullPath);
  std::string part;
  if (isAbsolutePath(fullPath)) partial = "/";
  while (std::getline(parts, part, '/')) {
    if (part.empty()) continue;
    partial += part + "/";
    if (::mkdir(partial.c_str(), mode_t(mode)) != 0 && errno != EEXIST) {
      log("FileUtils: cannot create %s: %s", partial.c_str(), std::strerror(errno));
      return false;
    }
  }
  // A plain file in the way also gives EEXIST, so only this check proves that the path is a
  // directory.
  return isDirectoryExist(fullPath);
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
  std::string path = fullPathForFilename(name);
  if (path.empty()) {
    log("FileUtils: file not found: %s", name.c_str());
    return "";
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) {
  SystemCalls& calls = SystemCalls::current();
  const std::string tmp = fullPath + ".tmp";
  // The temporary file sits beside the target because a rename cannot cross filesystems.
  const int fd = calls.open(tmp, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) {
    log("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
    return false;
  }
  bool ok = ::fchmod(fd, 0600) == 0;  // a temporary file left by an older run keeps its mode
  // write may take fewer bytes than asked: of 10 bytes a first call may take 6, and the next then
  // starts at offset 6 for the last 4. A count of 0 ends the loop as a failure instead of
  // spinning.
  for (size_t done = 0; ok && done < data.size();) {
    const ssize_t n = calls.write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += size_t(n);
  }
  ok = ok && calls.fsync(fd) == 0;
  // close stands first in the expression so that the descriptor is released even after an earlier
  // failure.
  ok = calls.close(fd) == 0 && ok;
  // Renamed only after the flush; otherwise the new name could point at data that never reached
  // the disk.
  ok = ok && calls.rename(tmp, fullPath) == 0;
  if (!ok) {
    log("FileUtils: writing %s failed: %s", fullPath.c_str(), std::strerror(errno));
    calls.unlink(tmp);
    return false;
  }
  // The new name is on the disk only once its directory is.
  const size_t slash = fullPath.find_last_of('/');
  // For "/a/b.xml" the directory is "/a/"; a bare name lies in the current one.
  const std::string dir = slash == std::string::npos ? "." : fullPath.substr(0, slash + 1);
  const int dirFd = calls.open(dir, O_RDONLY | O_DIRECTORY, 0);
  ok = dirFd >= 0 && calls.fsync(dirFd) == 0;
  if (dirFd >= 0) calls.close(dirFd);
  if (!ok) log("FileUtils: %s is written but its directory could not be flushed", fullPath.c_str());
  return ok;
}

}  // namespace engine
