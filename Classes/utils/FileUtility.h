// File-system helpers for everything the game stores itself: the writable
// directory, creating directories, telling files from directories, deleting.
//
// - All functions are static and hold no state; paths are plain strings, so
//   no buffer limits their length.
// - Symbolic links are never followed: a link is neither a file nor a
//   directory here, and deleting leaves it (and what it points to) alone.
#pragma once
#include <dirent.h>
#include <sys/types.h>

#include <string>

#include "engine/platform/SystemCalls.h"

class FileUtility {
 public:
  // The engine's writable directory for the app; ends with "/".
  static std::string getStoragePath();

  // Creates one directory: 0700 on the desktop, where the storage sits in a
  // home folder other users may reach; 0777 in the Android build, whose
  // storage is the app's own. The process's file-creation mask applies and
  // is never changed. True when the directory was created or already exists;
  // false otherwise, including when something other than a directory is in
  // the way or a parent is missing.
  static bool createDirectory(const std::string& path);
  static const mode_t kDirectoryMode;
  // The mode of every file the durable functions write: 0600 on the desktop
  // (the user's alone, as its directory), 0644 in the Android build.
  static const mode_t kFileMode;

  // Durable writing: what these report as done survives a power cut.
  // - writeFileDurably writes `bytes` to a new file at `path` (replacing one
  //   there, whose mode becomes kFileMode) and flushes it to the disk before
  //   it returns true; on failure the file is removed.
  // - renameDurably renames, then flushes the directory of `to`, so the new
  //   name itself is on the disk.
  // - syncDirectory flushes one directory's entries.
  // A failed write (a full disk, a file-size limit) gives false, never a
  // signal: the desktop entry ignores SIGXFSZ.
  static bool writeFileDurably(const std::string& path, const std::string& bytes);
  static bool renameDurably(const std::string& from, const std::string& to);
  static bool syncDirectory(const std::string& dir);
  // Deletes one file through the same calls; true when it is gone.
  static bool removeFile(const std::string& path);
  // Opens a directory for reading through the same calls; null on failure.
  static DIR* openDirectory(const std::string& path);

  // An exclusive lock (flock) on the file at `path`, made if missing, held
  // while the object lives; one kept among processes and among threads
  // alike. `wait` blocks until it is free; otherwise a lock held elsewhere
  // is not taken.
  class Lock {
   public:
    Lock(const std::string& path, bool wait);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    bool held() const { return m_iFd >= 0; }

   private:
    int m_iFd = -1;
  };

  // The system calls the durable functions go through (the engine's, which
  // its own durable writes use too); see engine/platform/SystemCalls.h.
  using SystemCalls = engine::SystemCalls;
  static void setSystemCalls(SystemCalls* calls);

  // A regular file is deleted (through the system calls above). A
  // directory is emptied recursively (nested directories are emptied, then
  // removed) but itself kept. Anything else, including a path that does not
  // exist, is left alone and gives true. False when a directory cannot be
  // opened or something that should have gone could not be deleted; the
  // rest is still removed as far as possible.
  static bool removeDir(const std::string& path);

  // The path itself (not a link's target) is a directory / a regular file.
  static bool is_dir(const std::string& path);
  static bool is_file(const std::string& path);

  // directory + name, with one "/" between them unless the directory already
  // ends with one.
  static std::string get_file_path(const std::string& directory, const std::string& name);
};
