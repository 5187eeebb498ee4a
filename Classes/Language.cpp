/*
 * Works out the language in force and points both picture loading and the pictures already on
 * screen at it. current() derives the code afresh from the stored setting and the shared system
 * list, so that list must be set before an apply() that should heed it. apply() turns the code
 * into search paths, then walks the node tree and swaps textures by their cache keys. The path
 * code relies on the first supported language being the one without a folder of its own.
 */
#include "Language.h"

#include <algorithm>
#include <cctype>

#include "AppDelegate.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/TextureCache.h"
#include "utils/ToolSprite.h"

using namespace engine;

namespace {
std::vector<std::string>& systemList() {
  static std::vector<std::string> languages;
  return languages;
}

std::string folderOf(const std::string& code) { return "lang/" + code + "/"; }

// The picture under the resource root that `full` shows, without its
// language folder: "<root>lang/es/images/ui/text_1.png" -> "images/ui/text_1.png".
std::string neutralPath(const std::string& full) {
  const std::string& root = FileUtils::getInstance()->getResourceRoot();
  // A picture outside the resource root has no counterpart; translated() takes the empty result as
  // nothing to swap.
  if (full.compare(0, root.size(), root) != 0) return "";
  std::string rel = full.substr(root.size());
  for (const std::string& code : Language::supported())
    if (rel.compare(0, folderOf(code).size(), folderOf(code)) == 0)
      return rel.substr(folderOf(code).size());
  return rel;
}
}  // namespace

const std::vector<std::string>& Language::supported() {
  static const std::vector<std::string> codes = {"en", "es", "fr", "de", "pt", "it"};
  return codes;
}

std::string Language::codeOf(const std::string& tag) {
  // The language is what comes before a region, an encoding or a modifier.
  std::string code = tag.substr(0, tag.find_first_of("_-.@"));
  // The cast matters: tolower() is undefined for a negative char other than EOF.
  for (char& c : code) c = char(std::tolower(static_cast<unsigned char>(c)));
  const std::vector<std::string>& codes = supported();
  return std::find(codes.begin(), codes.end(), code) != codes.end() ? code : "";
}

std::string Language::resolve(const std::string& setting, const std::vector<std::string>& system) {
  // Only an exact code passes: "es" does, while "ES" or "es-419" falls through to the system list.
  if (!setting.empty() && codeOf(setting) == setting) return setting;
  // The list is in order of preference, so {"nl", "pt_BR", "fr"} gives "pt".
  for (const std::string& tag : system)
    if (!codeOf(tag).empty()) return codeOf(tag);
  return supported().front();
}

void Language::setSystemLanguages(std::vector<std::string> languages) {
  systemList() = std::move(languages);
}

const std::vector<std::string>& Language::systemLanguages() { return systemList(); }

std::string Language::current() {
  return resolve(UserDefault::getInstance()->getStringForKey(kSettingKey), systemList());
}

std::vector<std::string> Language::searchPaths(const std::string& code) {
  // Only the folders that hold words are mirrored (every other lookup would
  // try each mirror in vain first), in their default order, so that a bare
  // name picks the same folder in the language as in English.
  static const std::vector<std::string> withWords = {"images", "images/ui", "images/home",
                                                     "images/dialog", "images/fav"};
  const std::vector<std::string>& defaults = AppDelegate::searchPaths();
  std::vector<std::string> paths;
  if (code != supported().front())
    for (const std::string& p : defaults)
      if (std::find(withWords.begin(), withWords.end(), p) != withWords.end())
        paths.push_back(folderOf(code) + p);
  // The defaults stay behind the mirrors, so a picture with no copy in the language is still
  // found.
  paths.insert(paths.end(), defaults.begin(), defaults.end());
  return paths;
}

void Language::apply(Node* root) {
  const std::string code = current();
  FileUtils::getInstance()->setSearchPaths(searchPaths(code));
  if (!root) root = Director::getInstance()->getRunningScene();
  if (root) retexture(root, code);
  // Must come after the swap: until then the nodes still hold the old pictures, which would not
  // count as unused.
  TextureCache::getInstance()->removeUnusedTextures();
}

void Language::choose(const std::string& code) {
  // Stored before apply(), which reads the setting back through current().
  UserDefault::getInstance()->setStringForKey(kSettingKey, code);
  UserDefault::getInstance()->flush();
  apply();
}

Texture2D* Language::translated(Texture2D* texture, const std::string& code) {
  if (!texture) return nullptr;
  TextureCache* cache = TextureCache::getInstance();
  const std::string shown = cache->keyOfTexture(texture);
  const std::string rel = neutralPath(shown);
  if (rel.empty()) return nullptr;
  const std::string& root = FileUtils::getInstance()->getResourceRoot();
  // A picture has words when another language has its own copy.
  bool words = false;
  // Starts at 1 because entry 0, English, lives in the default folders and its copy would not show
  // that the picture has words.
  for (size_t i = 1; i < supported().size() && !words; ++i)
    words = FileUtils::isRegularFile(root + folderOf(supported()[i]) + rel);
  // With code "fr", a shown "lang/es/images/ui/text_1.png" becomes "lang/fr/images/ui/text_1.png"
  // under the root; with "en" it becomes plain "images/ui/text_1.png".
  const std::string want = root + (code == supported().front() ? "" : folderOf(code)) + rel;
  return words && want != shown ? cache->addImage(want) : nullptr;
}

void Language::retexture(Node* node, const std::string& code) {
  auto swap = [&code](Texture2D* t) { return translated(t, code); };
  // Tested before Sprite so that a ToolSprite swaps through swapPictures() and not just its
  // current texture.
  if (auto* tool = dynamic_cast<ToolSprite*>(node)) {
    tool->swapPictures(swap);
  } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
    if (Texture2D* t = swap(sprite->getTexture())) sprite->setTexture(t);
  }
  for (Node* child : node->getChildren()) retexture(child, code);
}
