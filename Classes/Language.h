// The language the game's words are drawn in.
//
// - The choice is the setting "game_language": "" follows the system, else
//   one of supported(). The system's preferred languages are what the front
//   end read (the desktop's LANGUAGE, LC_ALL and LANG; the browser's
//   navigator.languages), most wanted first.
// - Pictures with words exist in every supported language under the same
//   names: English in the default folders, another language under
//   "lang/<code>/" in front of them in the search paths.
// - Voices speak English only: under any other language nothing is spoken,
//   and the written pictures stand alone.
#pragma once
#include <string>
#include <vector>

namespace engine {
class Node;
class Texture2D;
}  // namespace engine

class Language {
 public:
  static constexpr const char* kSettingKey = "game_language";

  // "en" (the default folder) first, then "es", "fr", "de", "pt", "it".
  static const std::vector<std::string>& supported();
  // The supported language a locale or language tag names ("pt_BR.UTF-8",
  // "es-419", "DE" -> "pt", "es", "de"), or "" ("C", "POSIX", "nl").
  static std::string codeOf(const std::string& tag);
  // A supported setting wins; else the first system language the game has;
  // else English.
  static std::string resolve(const std::string& setting, const std::vector<std::string>& system);

  // Set by the front end before the game starts.
  static void setSystemLanguages(std::vector<std::string> languages);
  static const std::vector<std::string>& systemLanguages();

  // resolve(the stored setting, the system's languages).
  static std::string current();
  static bool speaks(const std::string& code) { return code == "en"; }

  // The start-up search paths for `code`: its own copies of the folders
  // that hold pictures with words first (a picture with words in another
  // folder needs its folder added there).
  static std::vector<std::string> searchPaths(const std::string& code);
  // Makes current() take effect at once: the search paths, and every
  // picture with words on `root` (the running scene when null) swapped for
  // its picture in the new language. Pictures of the old one no longer
  // shown leave the texture cache.
  static void apply(engine::Node* root = nullptr);
  // Stores the choice ("" = the system's), then apply().
  static void choose(const std::string& code);

 private:
  // The picture in `code` of what `texture` shows, when it has words and is
  // not already that one; else null.
  static engine::Texture2D* translated(engine::Texture2D* texture, const std::string& code);
  static void retexture(engine::Node* node, const std::string& code);
};
