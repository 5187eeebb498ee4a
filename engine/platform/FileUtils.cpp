#include "engine/platform/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

#ifndef PLATTERY_RESOURCE_ROOT
#define PLATTERY_RESOURCE_ROOT "resources/"
#endif

namespace engine {
namespace {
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
  }
  if (!isDirectoryExist(writablePath_)) createDirectories(writablePath_);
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

bool FileUtils::createDirectories(const std::string& fullPath) {
  std::string partial;
  std::stringstream parts(fullPath);
  std::string part;
  if (isAbsolutePath(fullPath)) partial = "/";
  while (std::getline(parts, part, '/')) {
    if (part.empty()) continue;
    partial += part + "/";
    if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
      log("FileUtils: cannot create %s: %s", partial.c_str(), std::strerror(errno));
      return false;
    }
  }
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
  std::string tmp = fullPath + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    log("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
    return false;
  }
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), fullPath.c_str()) != 0) {
    log("FileUtils: writing %s failed", fullPath.c_str());
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
