/*
 * Writes files so that they outlast a power cut, and creates, tells apart, locks and empties
 * paths. Writing, renaming, locking and single-file deletion go through the replaceable
 * SystemCalls object, while mkdir, rmdir and the stat calls go straight to the system. To replace
 * a file without risking its old content, a caller writes a neighbour with writeFileDurably and
 * then moves it into place with renameDurably. Results are plain booleans.
 */
#include "utils/FileUtility.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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
      // The call stands left of "&& ok" so that it still runs after an earlier failure; swapped
      // round, the first failure would stop all further deleting.
      ok = emptyDirectory(path) && ok;
      ok = ::rmdir(path.c_str()) == 0 && ok;
    } else if (FileUtility::is_file(path)) {
      ok = FileUtility::removeFile(path) && ok;
    }
  }
  ::closedir(handle);
  return ok;
}

bool lstatMode(const std::string& path, mode_t* mode) {
  struct stat st;
  // lstat describes a link itself, not its target, so emptying a directory can't wander out of it
  // through a link.
  if (::lstat(path.c_str(), &st) != 0) return false;
  *mode = st.st_mode;
  return true;
}

engine::SystemCalls& calls() { return engine::SystemCalls::current(); }

// "a/b.txt" gives "a", "/x" gives "/" and a bare "x" gives ".", so the result can be opened as a
// directory.
std::string directoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAllTo(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = calls().write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as failure, since retrying it could loop for ever. A short write
    // just moves `done` on.
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

}  // namespace

#ifdef __ANDROID__
const mode_t FileUtility::kDirectoryMode = 0777;
const mode_t FileUtility::kFileMode = 0644;
#else
const mode_t FileUtility::kDirectoryMode = 0700;
const mode_t FileUtility::kFileMode = 0600;
#endif

void FileUtility::setSystemCalls(SystemCalls* c) { engine::SystemCalls::set(c); }

bool FileUtility::writeFileDurably(const std::string& path, const std::string& bytes) {
  const int fd = calls().open(path, O_WRONLY | O_CREAT | O_TRUNC, kFileMode);
  if (fd < 0) return false;
  // A file kept from an older run keeps its own mode through O_TRUNC.
  bool ok = ::fchmod(fd, kFileMode) == 0;
  ok = ok && writeAllTo(fd, bytes);
  ok = ok && calls().fsync(fd) == 0;
  // The close comes first in the expression so that the descriptor is released after a failed step
  // too, and a failing close also counts.
  ok = calls().close(fd) == 0 && ok;
  if (!ok) calls().unlink(path);
  return ok;
}

bool FileUtility::syncDirectory(const std::string& dir) {
  const int fd = calls().open(dir, O_RDONLY | O_DIRECTORY, 0);
  if (fd < 0) return false;
  const bool ok = calls().fsync(fd) == 0;
  return calls().close(fd) == 0 && ok;
}

bool FileUtility::removeFile(const std::string& path) {
  return calls().unlink(path) == 0 || errno == ENOENT;
}

DIR* FileUtility::openDirectory(const std::string& path) { return calls().opendir(path); }

FileUtility::Lock::Lock(const std::string& path, bool wait) {
  const int fd = calls().open(path, O_RDWR | O_CREAT, kFileMode);
  if (fd < 0) return;
  int r;
  do {
    r = calls().flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
  } while (r != 0 && errno == EINTR);
  // The descriptor is kept only once the lock is taken, which is what held() tests.
  if (r == 0)
    m_iFd = fd;
  else
    ::close(fd);
}

// Closing the file lets go of the lock.
FileUtility::Lock::~Lock() {
  if (m_iFd >= 0) ::close(m_iFd);
}

bool FileUtility::renameDurably(const std::string& from, const std::string& to) {
  // False can also mean that the rename happened but the flush failed, so `from` may already be
  // gone.
  return calls().rename(from, to) == 0 && syncDirectory(directoryOf(to));
}

std::string FileUtility::getStoragePath() {
  return engine::FileUtils::getInstance()->getWritablePath();
}

bool FileUtility::createDirectory(const std::string& path) {
  if (::mkdir(path.c_str(), kDirectoryMode) == 0) return true;
  // Saved at once because the stat below may overwrite errno.
  const int error = errno;
  // "Already exists" only counts when what exists is a directory (or a link to one).
  struct stat st;
  return error == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtility::removeDir(const std::string& path) {
  if (is_file(path)) return calls().unlink(path) == 0;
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
  // An empty directory gets the slash too: "" and "a" give "/a", a path from the root.
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + "/" + name;
}
