// File lookup and the writable directory.
//
// A relative name is tried under each search path in order, then under the
// resource root itself; the first existing file wins. Relative search paths
// are taken under the resource root. Absolute names are used as they are.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
 public:
  static FileUtils* getInstance();

  void setResourceRoot(const std::string& dir);  // stored with a trailing slash
  const std::string& getResourceRoot() const { return resourceRoot_; }
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

  // Full path of the first match, or "" when nothing matches.
  std::string fullPathForFilename(const std::string& name) const;

  // Ends with a slash; created on first use, as the user's alone (0700). A
  // relative directory is taken under the current directory when it is set,
  // so the path is always absolute. The default one (the user's data
  // directory for the app) is made the user's alone even when an older run
  // made it readable by others.
  std::string getWritablePath() const;
  void setWritablePath(const std::string& dir);

  bool isFileExist(const std::string& name) const;  // by lookup
  static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }
  static bool isRegularFile(const std::string& fullPath);
  static bool isDirectoryExist(const std::string& fullPath);
  // Each missing directory of the path, with `mode` (the file-creation mask applies).
  static bool createDirectories(const std::string& fullPath, unsigned mode = 0755);

  // Whole file by lookup; empty on failure (with a log line).
  std::string getStringFromFile(const std::string& name) const;
  // Writes durably and atomically: a temporary file (mode 0600, the user's
  // alone) is written and flushed to the disk, renamed into place, and the
  // directory flushed, so after a power cut the file is the old one or the
  // new one, whole. False on failure, the old file untouched.
  static bool writeStringToFile(const std::string& data, const std::string& fullPath);

  // Where the writable directory outlives the process only once handed on
  // (the browser's storage), the front end installs a hook that hands it on
  // and answers done(false) when that storage refused it. Without a hook the
  // files written are already kept: done(true) at once.
  using KeepHook = std::function<void(std::function<void(bool)> done)>;
  void setKeepHook(KeepHook hook) { keepHook_ = std::move(hook); }
  void keepWritable(std::function<void(bool)> done) const;

  // Where the content arrives in parts (the browser brings most of it while
  // the loading screen plays), the front end's hook calls ready() once all
  // of it is there. Without a hook the content is all there: ready() at once.
  using ContentHook = std::function<void(std::function<void()> ready)>;
  void setContentHook(ContentHook hook) { contentHook_ = std::move(hook); }
  void whenContentReady(std::function<void()> ready) const;

 private:
  FileUtils();
  std::string resourceRoot_;
  std::vector<std::string> searchPaths_;
  mutable std::string writablePath_;
  KeepHook keepHook_;
  ContentHook contentHook_;
};

}  // namespace engine
