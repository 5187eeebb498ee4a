// The system calls that durable writes and the favourites' storage go
// through. Tests put in one that fails (or stops, as at a crash) at a chosen
// step, or records the steps; set(nullptr) restores the real calls. Calls
// may come from any thread.
#pragma once
#include <dirent.h>
#include <sys/types.h>

#include <string>

namespace engine {

class SystemCalls {
 public:
  virtual ~SystemCalls() = default;
  virtual int open(const std::string& path, int flags, mode_t mode);  // close-on-exec
  virtual ssize_t write(int fd, const void* data, size_t size);
  virtual int fsync(int fd);
  virtual int close(int fd);
  virtual int rename(const std::string& from, const std::string& to);
  virtual int unlink(const std::string& path);
  virtual DIR* opendir(const std::string& path);
  virtual int flock(int fd, int operation);

  static SystemCalls& current();
  static void set(SystemCalls* calls);
};

}  // namespace engine
