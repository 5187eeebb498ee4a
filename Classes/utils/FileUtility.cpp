#include "FileUtility.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/platform/FileUtils.h"

namespace {

// Empties `dir` without removing it; see FileUtility::removeDir.
bool emptyDirectory(const std::string& dir) {
  DIR* handle = ::opendir(dir.c_str());
  if (!handle) return false;
  bool ok = true;
  while (const dirent* entry = ::readdir(handle)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = FileUtility::get_file_path(dir, name);
    if (FileUtility::is_dir(path)) {
      ok = emptyDirectory(path) && ok;
      ok = ::rmdir(path.c_str()) == 0 && ok;
    } else if (FileUtility::is_file(path)) {
      ok = ::unlink(path.c_str()) == 0 && ok;
    }
  }
  ::closedir(handle);
  return ok;
}

bool lstatMode(const std::string& path, mode_t* mode) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return false;
  *mode = st.st_mode;
  return true;
}

}  // namespace

std::string FileUtility::getStoragePath() {
  return engine::FileUtils::getInstance()->getWritablePath();
}

bool FileUtility::createDirectory(const std::string& path) {
  const mode_t previous = ::umask(0);
  const bool made = ::mkdir(path.c_str(), 0777) == 0;
  const int error = errno;
  ::umask(previous);
  if (made) return true;
  // "Already exists" only counts when what exists is a directory (or a link to one).
  struct stat st;
  return error == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtility::removeDir(const std::string& path) {
  if (is_file(path)) return ::unlink(path.c_str()) == 0;
  if (is_dir(path)) return emptyDirectory(path);
  return true;
}

bool FileUtility::is_dir(const std::string& path) {
  mode_t mode;
  return lstatMode(path, &mode) && S_ISDIR(mode);
}

bool FileUtility::is_file(const std::string& path) {
  mode_t mode;
  return lstatMode(path, &mode) && S_ISREG(mode);
}

std::string FileUtility::get_file_path(const std::string& directory, const std::string& name) {
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + "/" + name;
}
