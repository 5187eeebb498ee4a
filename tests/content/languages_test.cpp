// Every picture with words is drawn in every language the game offers, at
// the English picture's size, with that language's own words, in a font
// that has all their letters; and every name the game loads finds, in each
// language, that language's picture where there is one and the default
// file where there is none.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "../../tools/content/Strings.h"
#include "Language.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "support/content/ContentData.h"

using namespace contenttest;

namespace {

std::set<std::string> picturesWithWords() {
  std::set<std::string> out;
  for (const content::Words& w : content::strings()) out.insert(w.picture);
  return out;
}

TEST(ContentLanguages, TheGameOffersTheLanguagesTheToolDraws) {
  EXPECT_EQ(Language::supported(), content::languages());
}

TEST(ContentLanguages, EveryNameFindsItsLanguagesPictureOrTheDefaultFile) {
  const std::set<std::string> words = picturesWithWords();
  engine::FileUtils* fu = engine::FileUtils::getInstance();
  useGameSearchPaths();
  for (const std::string& code : Language::supported()) {
    fu->setSearchPaths(Language::searchPaths(code));
    int wrong = 0;
    for (const Name& n : loadNames()) {
      const std::string want =
          resourceRoot() + (words.count(n.path) ? content::pictureIn(n.path, code) : n.path);
      const std::string got = fu->fullPathForFilename(n.name);
      if (got != want && ++wrong <= 5)
        ADD_FAILURE() << code << ": " << n.name << " resolves to '" << got << "', not " << want
                      << " (is its folder among Language::searchPaths' folders with words?)";
    }
    EXPECT_EQ(wrong, 0) << code;
  }
  useGameSearchPaths();
}

TEST(ContentLanguages, EachLanguagesPictureHasTheEnglishSizeAndItsOwnWords) {
  std::set<std::string> loaded;
  for (const Name& n : loadNames()) loaded.insert(n.path);
  for (const content::Words& w : content::strings()) {
    EXPECT_TRUE(loaded.count(w.picture)) << w.picture << " is not a picture the game loads";
    engine::Image english;
    ASSERT_TRUE(english.initWithImageFile(resourceRoot() + w.picture)) << w.picture;
    for (const std::string& code : content::languages()) {
      const std::string path = content::pictureIn(w.picture, code);
      const std::string words = content::wordsOf(w.picture, code);
      EXPECT_FALSE(words.empty()) << path;
      engine::Image img;
      ASSERT_TRUE(img.initWithImageFile(resourceRoot() + path)) << path;
      ASSERT_EQ(img.getWidth(), english.getWidth()) << path;
      ASSERT_EQ(img.getHeight(), english.getHeight()) << path;
      // Other words make another picture: a language drawn with the English
      // words (or with none) shows here.
      const bool same = std::memcmp(img.getData(), english.getData(), img.getDataLen()) == 0;
      EXPECT_EQ(same, words == content::wordsOf(w.picture, "en"))
          << path << " (\"" << words << "\")";
    }
  }
}

// The code points of the table's UTF-8 words.
std::vector<Uint32> codePoints(const std::string& s) {
  std::vector<Uint32> out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t extra = c < 0x80 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    Uint32 cp = extra == 0 ? c : c & (0x3Fu >> extra);
    for (size_t k = 1; k <= extra && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

TEST(ContentLanguages, TheDisplayFontHasEveryLetterOfEveryLanguage) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* font = TTF_OpenFont((resourceRoot() + "fonts/TITANONE-REGULAR.TTF").c_str(), 32);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  std::set<Uint32> missing;
  for (const content::Words& w : content::strings())
    for (const char* text : w.text)
      for (Uint32 cp : codePoints(text))
        if (cp != '\n' && !TTF_GlyphIsProvided32(font, cp) && missing.insert(cp).second)
          ADD_FAILURE() << "U+" << std::hex << cp << " in \"" << text << "\" (" << w.picture
                        << ") has no glyph";
  TTF_CloseFont(font);
  TTF_Quit();
  EXPECT_TRUE(missing.empty());
}

}  // namespace
