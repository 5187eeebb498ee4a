// Small persistent key-value store ("UserDefault.xml" in the writable
// directory). Values live in memory until `flush` writes the file. A missing
// file gives the defaults; a corrupt one, or one over 64 KiB (never read
// whole), gives a log line and is replaced at once by a file of the defaults.
#pragma once
#include <map>
#include <string>

namespace engine {

class UserDefault {
 public:
  static UserDefault* getInstance();
  // Forgets everything in memory; the next access reads the file again
  // (tests switch storage directories with this).
  static void reset();

  float getFloatForKey(const std::string& key, float def = 0) const;
  int getIntegerForKey(const std::string& key, int def = 0) const;
  // "true", "1", "yes", "on" (any case, spaces ignored) are true, their
  // opposites false; any other value gives `def`.
  bool getBoolForKey(const std::string& key, bool def = false) const;
  std::string getStringForKey(const std::string& key, const std::string& def = "") const;
  void setFloatForKey(const std::string& key, float value);
  void setIntegerForKey(const std::string& key, int value);
  void setBoolForKey(const std::string& key, bool value);
  void setStringForKey(const std::string& key, const std::string& value);

  bool flush();  // false when the file cannot be written
  std::string filePath() const;

 private:
  UserDefault();
  void load();
  const std::string* find(const std::string& key) const;
  std::map<std::string, std::string> values_;
};

}  // namespace engine
