// File-system helpers for everything the game stores itself: the writable
// directory, creating directories, telling files from directories, deleting.
//
// - All functions are static and hold no state; paths are plain strings, so
//   no buffer limits their length.
// - Symbolic links are never followed: a link is neither a file nor a
//   directory here, and deleting leaves it (and what it points to) alone.
#pragma once
#include <string>

class FileUtility {
 public:
  // The engine's writable directory for the app; ends with "/".
  static std::string getStoragePath();

  // Creates one directory with permissions 0777, unaffected by the process's
  // file-creation mask (which is restored afterwards). True when the
  // directory was created or already exists; false otherwise, including when
  // something other than a directory is in the way or a parent is missing.
  static bool createDirectory(const std::string& path);

  // A regular file is deleted. A directory is emptied recursively (nested
  // directories are emptied, then removed) but itself kept. Anything else,
  // including a path that does not exist, is left alone and gives true.
  // False when a directory cannot be opened or something that should have
  // gone could not be deleted; the rest is still removed as far as possible.
  static bool removeDir(const std::string& path);

  // The path itself (not a link's target) is a directory / a regular file.
  static bool is_dir(const std::string& path);
  static bool is_file(const std::string& path);

  // directory + name, with one "/" between them unless the directory already
  // ends with one.
  static std::string get_file_path(const std::string& directory, const std::string& name);
};
