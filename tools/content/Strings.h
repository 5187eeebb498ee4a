// The words of every text picture, in each language the game is drawn in.
//
// - One entry per picture (its path under resources/), English first and its
//   translations beside it, in the order of languages().
// - English pictures live where the game has always loaded them; another
//   language's live under lang/<code>/ at the same relative path, so the
//   names the game loads never change (its search paths try the language's
//   folder first).
// - A picture drawn through textPicture() must have an entry here, or the
//   generator fails: nothing can be left in English by accident.
// Pure data: the content tests build it too.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace content {

constexpr size_t kLanguages = 6;

struct Words {
  const char* picture;
  std::array<const char*, kLanguages> text;
};

// "en", "es", "fr", "de", "pt", "it": English is the default folder.
const std::vector<std::string>& languages();
const std::vector<Words>& strings();
// The words of `picture` in `language` ("" when either is unknown).
std::string wordsOf(const std::string& picture, const std::string& language);
// Where the picture of that language lies under resources/.
std::string pictureIn(const std::string& picture, const std::string& language);

}  // namespace content
