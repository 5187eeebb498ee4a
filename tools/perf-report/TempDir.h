// A fresh directory under /tmp for one run of the report, removed with
// everything in it at the end. path() ends with a slash.
#pragma once
#include <string>

namespace perf {

class TempDir {
 public:
  explicit TempDir(const std::string& prefix);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace perf
