// The game's language: which one a setting and the system's preferences
// choose, the desktop's reading of its environment, pictures with words
// swapped at once when a grown-up picks another, the home screen and a
// question drawn in each language, and voices heard only in English.
#include "Language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Dialog.h"
#include "GrownUpsGate.h"
#include "GrownUpsPanel.h"
#include "HomeLayer.h"
#include "SceneManager.h"
#include "engine/base/Random.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/TextureCache.h"
#include "platform/desktop/SystemLanguages.h"
#include "support/AudioCalls.h"
#include "support/GameTestSupport.h"

using namespace engine;
using namespace game_test;
using testing_support::Harness;

namespace {

class LanguageTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Language::setSystemLanguages({});
    UserDefault::getInstance()->setStringForKey(Language::kSettingKey, "");
    FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
  }
};

TEST_F(LanguageTest, SettingWinsThenTheSystemsFirstKnownLanguageThenEnglish) {
  struct Case {
    const char* setting;
    std::vector<std::string> system;
    const char* want;
  } cases[] = {
      {"", {}, "en"},
      {"es", {"fr_FR.UTF-8"}, "es"},
      {"", {"fr_FR.UTF-8"}, "fr"},
      {"", {"pt-BR", "en-US"}, "pt"},
      {"", {"es-419"}, "es"},
      {"", {"DE"}, "de"},
      {"", {"it_IT@euro"}, "it"},
      {"", {"nl_NL.UTF-8", "de_AT.UTF-8"}, "de"},  // the first the game has
      {"", {"nl", "sv"}, "en"},
      {"", {"C", "POSIX"}, "en"},
      {"nl", {"it"}, "it"},     // a stored language the game lacks follows the system
      {"pt_BR", {"fr"}, "fr"},  // the setting holds codes only
      {"", {"english"}, "en"},  // not a code, though English is the default anyway
      {"", {"french", "es"}, "es"},
  };
  for (const Case& c : cases) {
    std::string sys;
    for (const std::string& s : c.system) sys += s + " ";
    EXPECT_EQ(Language::resolve(c.setting, c.system), c.want)
        << "setting '" << c.setting << "', system " << sys;
  }
}

TEST_F(LanguageTest, DesktopReadsLanguageThenLcAllThenLangAsGettextDoes) {
  struct Case {
    const char *language, *lcAll, *lang;
    const char* want;
  } cases[] = {
      {nullptr, nullptr, nullptr, "en"},
      {nullptr, nullptr, "fr_FR.UTF-8", "fr"},
      {nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", "de"},  // LC_ALL over LANG
      {"it:es", "de_DE.UTF-8", nullptr, "it"},        // LANGUAGE's list over both
      {"nl:es", nullptr, "fr_FR.UTF-8", "es"},        // its first known language
      {"nl", nullptr, "fr_FR.UTF-8", "fr"},           // then the locale's
      {"es", nullptr, "C.UTF-8", "en"},               // an untranslated locale ignores LANGUAGE
      {"es", "POSIX", "de_DE.UTF-8", "en"},
      {"es", nullptr, nullptr, "en"},
      {"", "", "pt_PT.UTF-8", "pt"},  // empty counts as unset
      {"::", nullptr, "it_IT.UTF-8", "it"},
  };
  for (const Case& c : cases) {
    auto text = [](const char* s) { return s ? std::string("'") + s + "'" : std::string("unset"); };
    EXPECT_EQ(Language::resolve("", desktop::languagesFromEnvironment(c.language, c.lcAll, c.lang)),
              c.want)
        << "LANGUAGE " << text(c.language) << ", LC_ALL " << text(c.lcAll) << ", LANG "
        << text(c.lang);
  }
}

std::string shownFile(Sprite* sprite) {
  return TextureCache::getInstance()->keyOfTexture(sprite->getTexture());
}

TEST_F(LanguageTest, ChoosingALanguageSwapsTheWordsOnTheRunningScreenAtOnce) {
  RestoreDesign restore;
  Harness h(Size(640, 960), makeGame);
  HomeLayer* home = bootToHome(h);
  ASSERT_NE(home, nullptr);
  auto* play = dynamic_cast<Sprite*>(home->getChildByTag(HomeLayer::kPlayTag));
  ASSERT_NE(play, nullptr);
  const std::string root = FileUtils::getInstance()->getResourceRoot();
  const std::string english = root + "images/home/home_btn_play.png";
  ASSERT_EQ(shownFile(play), english);
  Sprite* background = nullptr;
  for (Node* n : home->getChildren())
    if (auto* s = dynamic_cast<Sprite*>(n); s && s->getLocalZOrder() < 0) background = s;
  const std::string backgroundFile = background ? shownFile(background) : "";

  Language::choose("de");
  EXPECT_EQ(shownFile(play), root + "lang/de/images/home/home_btn_play.png");
  EXPECT_EQ(UserDefault::getInstance()->getStringForKey(Language::kSettingKey), "de");
  EXPECT_EQ(FileUtils::getInstance()->fullPathForFilename("dialog/text_16.png"),
            root + "lang/de/images/dialog/text_16.png");
  if (background) {
    EXPECT_EQ(shownFile(background), backgroundFile) << "no words, not swapped";
  }
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(english), nullptr)
      << "the English picture is no longer kept, not even for the button's pressed look";
  // Pressed and let go, the button still shows its German words.
  tapCentre(h, play);
  h.step(2);
  EXPECT_EQ(shownFile(play), root + "lang/de/images/home/home_btn_play.png");
  SceneManager::getInstance()->enterHomeScene();  // the play button's tap leads on; start again
  h.wait(kFadeSeconds + kLogoLandsSeconds + 0.2f);
  home = screen<HomeLayer>(h);
  ASSERT_NE(home, nullptr);
  play = dynamic_cast<Sprite*>(home->getChildByTag(HomeLayer::kPlayTag));

  // Back to the system's choice, which is another language again.
  Language::setSystemLanguages({"pt_BR.UTF-8"});
  Language::choose("");
  EXPECT_EQ(shownFile(play), root + "lang/pt/images/home/home_btn_play.png");
  Language::setSystemLanguages({});
  Language::apply();
  EXPECT_EQ(shownFile(play), english);
  EXPECT_EQ(FileUtils::getInstance()->fullPathForFilename("dialog/text_16.png"),
            root + "images/dialog/text_16.png");
}

// The first sprite under root showing a file whose name ends with `tail`.
Sprite* showing(Node* root, const std::string& tail) {
  return dynamic_cast<Sprite*>(testing_support::findNode(root, [&](Node* n) {
    auto* s = dynamic_cast<Sprite*>(n);
    const std::string file = s && s->getTexture() ? shownFile(s) : "";
    return file.size() >= tail.size() &&
           file.compare(file.size() - tail.size(), tail.size(), tail) == 0;
  }));
}

TEST_F(LanguageTest, ThePanelsLanguageChoiceChangesTheWordsAtOnceTheGatesToo) {
  RestoreDesign restore;
  Harness h(Size(640, 960), makeGame);
  HomeLayer* home = bootToHome(h);
  ASSERT_NE(home, nullptr);
  const std::string root = FileUtils::getInstance()->getResourceRoot();
  tapCentre(h, home->getChildByTag(HomeLayer::kGrownUpsTag));
  ASSERT_TRUE(answerGate(h));
  auto* panel = findIn<GrownUpsPanel>(h.runningScene());
  ASSERT_NE(panel, nullptr);
  tapCentre(h, panel->getSwitch(GrownUpsPanel::kTagNextPage));
  Sprite* row = showing(panel, "/images/ui/grownups_language.png");
  ASSERT_NE(row, nullptr);
  tapCentre(h, panel->getSwitch(GrownUpsPanel::kTagLanguage));  // English
  tapCentre(h, panel->getSwitch(GrownUpsPanel::kTagLanguage));  // Spanish
  EXPECT_EQ(Language::current(), "es");
  EXPECT_EQ(shownFile(row), root + "lang/es/images/ui/grownups_language.png") << "the panel's own";
  auto* play = dynamic_cast<Sprite*>(home->getChildByTag(HomeLayer::kPlayTag));
  EXPECT_EQ(shownFile(play), root + "lang/es/images/home/home_btn_play.png") << "the screen behind";

  // The gate asks in Spanish from now on.
  tapCentre(h, panel->getCloseButton());
  h.step(2);
  tapCentre(h, home->getChildByTag(HomeLayer::kGrownUpsTag));
  h.step(2);
  auto* gate = findIn<GrownUpsGate>(h.runningScene());
  ASSERT_NE(gate, nullptr);
  int words = 0;
  testing_support::findNode(gate, [&](Node* n) {
    auto* s = dynamic_cast<Sprite*>(n);
    if (s && s->getTexture() && shownFile(s).find("grownups_word_") != std::string::npos) {
      ++words;
      EXPECT_EQ(shownFile(s).rfind(root + "lang/es/images/ui/grownups_word_", 0), 0u)
          << shownFile(s);
    }
    return false;
  });
  EXPECT_EQ(words, 3) << "the three number words";
}

// The frame's pixels (top-left origin) that a node covers, at 640 × 960.
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // empty until something is found
};
Box frameBox(Node* node) {
  const Size& s = node->getContentSize();
  Vec2 a = node->convertToWorldSpace(Vec2::ZERO),
       b = node->convertToWorldSpace(Vec2(s.width, s.height));
  return {int(std::min(a.x, b.x)), int(960 - std::max(a.y, b.y)), int(std::max(a.x, b.x)),
          int(960 - std::min(a.y, b.y))};
}

// The share of the box's pixels whose colour differs between two captures.
double shareDiffering(const Image& a, const Image& b, const Box& box) {
  if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) return 1;
  int differ = 0, all = 0;
  for (int y = std::max(0, box.y0); y < std::min(a.getHeight(), box.y1); ++y)
    for (int x = std::max(0, box.x0); x < std::min(a.getWidth(), box.x1); ++x, ++all) {
      const size_t at = (size_t(y) * size_t(a.getWidth()) + size_t(x)) * 4;
      differ += std::memcmp(a.getData() + at, b.getData() + at, 3) != 0;
    }
  return all ? double(differ) / all : 0;
}

struct Drawn {
  Image home, question;
  Box play, logo, glass, words;
};

// The home screen and its quit question, in `code`, as a child sees them.
Drawn drawIn(const std::string& code) {
  RestoreDesign restore;
  Harness h(Size(640, 960), makeGame);
  Drawn d;
  if (!bootToHome(h)) return d;
  Language::choose(code);
  SceneManager::getInstance()->enterHomeScene();
  h.wait(kFadeSeconds + kLogoLandsSeconds + 0.2f);
  auto* home = screen<HomeLayer>(h);
  if (!home) return d;
  d.play = frameBox(home->getChildByTag(HomeLayer::kPlayTag));
  d.glass = {24, 330, 150, 550};  // the juice, drawn the same in every language
  for (Node* n : home->getChildren())
    if (auto* s = dynamic_cast<Sprite*>(n);
        s && shownFile(s).find("home_logo.png") != std::string::npos)
      d.logo = frameBox(s);
  d.home = h.capture();
  h.screenshot("lang-home-" + code);
  h.keyBack();
  h.wait(0.6f);
  if (Dialog* q = findIn<Dialog>(h.runningScene())) d.words = frameBox(q->getContentSprite());
  d.question = h.capture();
  h.screenshot("lang-dialog-" + code);
  UserDefault::getInstance()->setStringForKey(Language::kSettingKey, "");
  return d;
}

TEST_F(LanguageTest, HomeAndItsQuestionDifferFromEnglishWhereTheWordsAreOnly) {
  const Drawn english = drawIn("en");
  ASSERT_GT(english.play.x1, english.play.x0);
  ASSERT_GT(english.words.x1, english.words.x0) << "the quit question shows";
  ASSERT_GT(english.logo.x1, english.logo.x0);
  for (const std::string& code : Language::supported()) {
    if (code == "en") continue;
    const Drawn other = drawIn(code);
    ASSERT_GT(other.home.getWidth(), 0) << code;
    EXPECT_GT(shareDiffering(english.home, other.home, english.play), 0.05) << code;
    // The logo's name stays; its motto below changes.
    Box motto = english.logo;
    motto.y0 += (motto.y1 - motto.y0) * 3 / 4;
    EXPECT_GT(shareDiffering(english.home, other.home, motto), 0.05) << code;
    EXPECT_EQ(shareDiffering(english.home, other.home, english.glass), 0) << code;
    EXPECT_GT(shareDiffering(english.question, other.question, english.words), 0.03) << code;
  }
}

TEST_F(LanguageTest, VoicesSpeakInEnglishOnly) {
  for (const std::string& code : Language::supported()) {
    RestoreDesign restore;
    Harness h(Size(640, 960), makeGame);
    ASSERT_TRUE(h.booted());
    SoundPlayer::getInstance()->initVolume();
    Language::choose(code);
    h.step(1);
    Director::getInstance()->replaceScene(Scene::create());
    h.step(1);
    h.audio().clear();
    SceneManager::getInstance()->enterChooseBreadScene();
    h.wait(3.0f);     // the title has landed
    h.tap(320, 710);  // and is tapped
    h.step(2);
    const int spoken = effectsPlayed(h.audio(), "voice/text_2.mp3");
    if (code == "en") {
      EXPECT_GE(spoken, 1);
    } else {
      EXPECT_EQ(spoken, 0) << code << ": no English voice under other words";
    }
    SoundPlayer::getInstance()->stopVoice();
    UserDefault::getInstance()->setStringForKey(Language::kSettingKey, "");
  }
}

}  // namespace

namespace {

// A gate asking the same question in `code`, then closed after two wrong
// answers; its words' box and both captures. Shots for the README.
struct GateDrawn {
  Image asking, closed;
  Box words;
  bool keypadHidden = false;
};

GateDrawn drawGateIn(const std::string& code) {
  RestoreDesign restore;
  Harness h(Size(640, 960), makeGame);
  GateDrawn d;
  HomeLayer* home = bootToHome(h);
  if (!home) return d;
  Language::choose(code);
  GrownUpsGate::forgetLockout();
  Random::game().reseed(7);  // the same three numbers in every language
  tapCentre(h, home->getChildByTag(HomeLayer::kGrownUpsTag));
  h.wait(0.5f);
  auto* gate = findIn<GrownUpsGate>(h.runningScene());
  if (!gate) return d;
  for (Node* n : gate->getChildren())
    if (auto* s = dynamic_cast<Sprite*>(n);
        s && s->getTexture() && shownFile(s).find("grownups_word_") != std::string::npos) {
      const Box b = frameBox(s);
      d.words = d.words.x1 > d.words.x0
                    ? Box{std::min(d.words.x0, b.x0), std::min(d.words.y0, b.y0),
                          std::max(d.words.x1, b.x1), std::max(d.words.y1, b.y1)}
                    : b;
    }
  d.asking = h.capture();
  h.screenshot("gate-words-" + code);
  answerGate(h, false);
  answerGate(h, false);
  h.wait(5);
  d.keypadHidden = gate->isLockedOut() && !gate->getKey(1)->isVisible();
  d.closed = h.capture();
  h.screenshot("gate-lockout-" + code);
  GrownUpsGate::forgetLockout();
  UserDefault::getInstance()->setStringForKey(Language::kSettingKey, "");
  return d;
}

}  // namespace

// A parent who reads German meets the same question in German words, and
// the same calm hourglass when the keypad closes.
TEST_F(LanguageTest, TheGateAsksInTheParentsLanguageAndClosesTheSameWay) {
  const GateDrawn english = drawGateIn("en");
  const GateDrawn german = drawGateIn("de");
  ASSERT_GT(english.words.x1, english.words.x0) << "the number words show";
  ASSERT_GT(german.asking.getWidth(), 0);
  EXPECT_GT(shareDiffering(english.asking, german.asking, english.words), 0.05);
  EXPECT_TRUE(english.keypadHidden);
  EXPECT_TRUE(german.keypadHidden);
  // Closed, the gate shows no words of the question at all.
  EXPECT_EQ(shareDiffering(english.closed, german.closed, english.words), 0);
}
