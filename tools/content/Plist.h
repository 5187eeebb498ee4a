// Writing XML property lists (the format of sprite sheets and particle files).
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace content {

class PlistDict {
 public:
  PlistDict& str(const std::string& key, const std::string& value);
  PlistDict& real(const std::string& key, double value);
  PlistDict& integer(const std::string& key, long value);
  PlistDict& boolean(const std::string& key, bool value);
  PlistDict& dict(const std::string& key, const PlistDict& value);
  std::string xml(int indent = 0) const;

 private:
  std::vector<std::pair<std::string, std::string>> entries_;  // key, rendered value
  std::vector<PlistDict> children_;
};

// A whole plist document around the root dict.
std::string plistDocument(const PlistDict& root);
bool writeText(const std::string& path, const std::string& text);

}  // namespace content
