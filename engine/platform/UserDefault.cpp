/*
 * Keeps settings as text in a map that is loaded from an XML file when the instance is made and
 * written back whole by flush(). Setters change memory only, so a value not followed by flush() is
 * lost with the process. Getters convert the text on each call and fall back to the caller's
 * default for a missing key. A file that is too large, unreadable or corrupt is replaced at load
 * by an empty set.
 */
#include "engine/platform/UserDefault.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <pugixml.hpp>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {
// Two volumes take a hundred bytes; a file beyond this is not ours to parse.
constexpr size_t kLargestFile = 64 * 1024;

enum class Read { Ok, Unreadable, TooLarge };

// Never more than one byte past the limit is read, whatever the file's size.
Read readUpTo(const std::string& path, size_t limit, std::string& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return Read::Unreadable;
  // One byte over the limit is enough to tell a file that is too large from one of exactly 65536
  // bytes.
  out.resize(limit + 1);
  size_t got = std::fread(&out[0], 1, out.size(), f);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  out.resize(got);
  if (failed) return Read::Unreadable;
  return got > limit ? Read::TooLarge : Read::Ok;
}

std::unique_ptr<UserDefault>& slot() {
  static std::unique_ptr<UserDefault> instance;
  return instance;
}
}  // namespace

UserDefault* UserDefault::getInstance() {
  if (!slot()) slot().reset(new UserDefault());
  return slot().get();
}

// Drops the instance without saving. Pointers from getInstance() dangle afterwards, and the next
// call to it reads the file again.
void UserDefault::reset() { slot().reset(); }

UserDefault::UserDefault() { load(); }

std::string UserDefault::filePath() const {
  return FileUtils::getInstance()->getWritablePath() + "UserDefault.xml";
}

void UserDefault::load() {
  std::string path = filePath();
  if (!FileUtils::isRegularFile(path)) return;
  std::string text;
  Read read = readUpTo(path, kLargestFile, text);
  if (read != Read::Ok) {
    if (read == Read::TooLarge)
      log("UserDefault: %s is larger than %zu bytes; replaced by the defaults", path.c_str(),
          kLargestFile);
    else
      log("UserDefault: %s cannot be read; replaced by the defaults", path.c_str());
    // values_ is still empty here, so this writes a bare root element, which the next load
    // accepts.
    flush();
    return;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
  pugi::xml_node root = doc.child("userDefaultRoot");
  if (!result || !root) {
    log("UserDefault: %s is corrupt (%s); replaced by the defaults", path.c_str(),
        result.description());
    flush();
    return;
  }
  // A key that appears twice keeps its last value.
  for (pugi::xml_node entry : root.children("entry"))
    values_[entry.attribute("key").value()] = entry.text().get();
}

const std::string* UserDefault::find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

float UserDefault::getFloatForKey(const std::string& key, float def) const {
  const std::string* v = find(key);
  // The default stands in for a missing key only; text that is no number, such as "abc", gives 0.
  return v ? std::strtof(v->c_str(), nullptr) : def;
}

int UserDefault::getIntegerForKey(const std::string& key, int def) const {
  const std::string* v = find(key);
  return v ? static_cast<int>(std::strtol(v->c_str(), nullptr, 10)) : def;
}

bool UserDefault::getBoolForKey(const std::string& key, bool def) const {
  const std::string* v = find(key);
  if (!v) return def;
  // Written as "true"/"false"; a file edited by hand may say it otherwise.
  std::string word;
  // Spaces and case are dropped, so " Yes " is compared as "yes".
  for (char c : *v)
    if (!std::isspace(static_cast<unsigned char>(c)))
      word += char(std::tolower(static_cast<unsigned char>(c)));
  if (word == "true" || word == "1" || word == "yes" || word == "on") return true;
  if (word == "false" || word == "0" || word == "no" || word == "off") return false;
  return def;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& def) const {
  const std::string* v = find(key);
  return v ? *v : def;
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
  std::ostringstream s;
  // Nine significant digits bring a finite float back exactly: 0.1f is stored as 0.100000001 and
  // reads back as the same value.
  s.precision(9);
  s << value;
  values_[key] = s.str();
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
  values_[key] = std::to_string(value);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
  values_[key] = value ? "true" : "false";
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
  values_[key] = value;
}

bool UserDefault::flush() {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("userDefaultRoot");
  for (const auto& [key, value] : values_) {
    pugi::xml_node entry = root.append_child("entry");
    entry.append_attribute("key") = key.c_str();
    entry.text().set(value.c_str());
  }
  // Built in memory first, so that writeStringToFile can replace the old file in one step.
  std::ostringstream out;
  doc.save(out);
  return FileUtils::writeStringToFile(out.str(), filePath());
}

}  // namespace engine
