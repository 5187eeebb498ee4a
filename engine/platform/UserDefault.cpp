#include "engine/platform/UserDefault.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {
std::unique_ptr<UserDefault>& slot() {
  static std::unique_ptr<UserDefault> instance;
  return instance;
}
}  // namespace

UserDefault* UserDefault::getInstance() {
  if (!slot()) slot().reset(new UserDefault());
  return slot().get();
}

void UserDefault::reset() { slot().reset(); }

UserDefault::UserDefault() { load(); }

std::string UserDefault::filePath() const {
  return FileUtils::getInstance()->getWritablePath() + "UserDefault.xml";
}

void UserDefault::load() {
  std::string path = filePath();
  if (!FileUtils::isRegularFile(path)) return;
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_file(path.c_str());
  pugi::xml_node root = doc.child("userDefaultRoot");
  if (!result || !root) {
    log("UserDefault: %s is corrupt (%s); using defaults", path.c_str(), result.description());
    return;
  }
  for (pugi::xml_node entry : root.children("entry"))
    values_[entry.attribute("key").value()] = entry.text().get();
}

const std::string* UserDefault::find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

float UserDefault::getFloatForKey(const std::string& key, float def) const {
  const std::string* v = find(key);
  return v ? std::strtof(v->c_str(), nullptr) : def;
}

int UserDefault::getIntegerForKey(const std::string& key, int def) const {
  const std::string* v = find(key);
  return v ? static_cast<int>(std::strtol(v->c_str(), nullptr, 10)) : def;
}

bool UserDefault::getBoolForKey(const std::string& key, bool def) const {
  const std::string* v = find(key);
  return v ? *v == "true" : def;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& def) const {
  const std::string* v = find(key);
  return v ? *v : def;
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
  std::ostringstream s;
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
  std::ostringstream out;
  doc.save(out);
  return FileUtils::writeStringToFile(out.str(), filePath());
}

}  // namespace engine
