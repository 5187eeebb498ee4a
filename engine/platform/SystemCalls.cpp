/*
 * Forwards each call to the system call of the same name and leaves its result and errno to the
 * caller. current() gives the object stored last by set(), or a built-in one that makes the real
 * calls when none is stored.
 */
#include "engine/platform/SystemCalls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>

namespace engine {
namespace {
// Only the pointer is held, so an object given to set() must stay alive until it is replaced.
std::atomic<SystemCalls*> g_calls{nullptr};
}  // namespace

int SystemCalls::open(const std::string& path, int flags, mode_t mode) {
  return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}
ssize_t SystemCalls::write(int fd, const void* data, size_t size) {
  return ::write(fd, data, size);
}
int SystemCalls::fsync(int fd) { return ::fsync(fd); }
int SystemCalls::close(int fd) { return ::close(fd); }
int SystemCalls::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str());
}
int SystemCalls::unlink(const std::string& path) { return ::unlink(path.c_str()); }
DIR* SystemCalls::opendir(const std::string& path) { return ::opendir(path.c_str()); }
int SystemCalls::flock(int fd, int operation) { return ::flock(fd, operation); }

SystemCalls& SystemCalls::current() {
  static SystemCalls real;
  SystemCalls* c = g_calls.load();
  return c ? *c : real;
}

void SystemCalls::set(SystemCalls* calls) { g_calls.store(calls); }

}  // namespace engine
