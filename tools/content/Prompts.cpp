#include "Prompts.h"

#include "Strings.h"

namespace content {

namespace {
// The words are the string table's English ones; a prompt missing from it
// has none, and its voice fails to be made.
std::vector<Prompt> withEnglish(std::vector<Prompt> table) {
  for (Prompt& p : table)
    for (const Words& w : strings())
      if (std::string(p.picture) == w.picture) p.text = w.text[0];
  return table;
}
}  // namespace

const std::vector<Prompt>& prompts() {
  using K = PromptKind;
  // The recogniser of the content tests understands every voice of the
  // English words.
  static const std::vector<Prompt> table = withEnglish({
      // Screen titles slide in over the top of the screen.
      {K::Title, "images/ui/text_1.png", "text_1.png"},
      // The same screen in the meat-free kitchen.
      {K::Title, "images/ui/text_1_meatfree.png", "text_1_meatfree.png"},
      {K::Title, "images/ui/text_2.png", "text_2.png"},
      {K::Title, "images/ui/text_3.png", "text_3.png"},
      {K::Title, "images/ui/text_4.png", "text_4.png"},
      {K::Title, "images/fav/title.png", "title.png"},
      // Titles sit on the top edge of the dialog box.
      {K::DialogTitle, "images/dialog/text_0.png", "dialog/text_0.png"},
      {K::DialogTitle, "images/dialog/text_1.png", "dialog/text_1.png"},
      {K::DialogTitle, "images/dialog/text_2.png", "dialog/text_2.png"},
      {K::DialogTitle, "images/dialog/text_3.png", "dialog/text_3.png"},
      {K::DialogText, "images/dialog/text_4.png", "dialog/text_4.png"},
      {K::DialogText, "images/dialog/text_5.png", "dialog/text_5.png"},
      {K::DialogText, "images/dialog/text_6.png", "dialog/text_6.png"},
      {K::DialogText, "images/dialog/text_7.png", "dialog/text_7.png"},
      {K::DialogText, "images/dialog/text_8.png", "dialog/text_8.png"},
      {K::DialogText, "images/dialog/text_9.png", "dialog/text_9.png"},
      {K::DialogText, "images/dialog/text_10.png", "dialog/text_10.png"},
      {K::DialogText, "images/dialog/text_11.png", "dialog/text_11.png"},
      {K::DialogText, "images/dialog/text_12.png", "dialog/text_12.png"},
      {K::DialogText, "images/dialog/text_16.png", "dialog/text_16.png"},
      {K::Notice, "images/fav/fav_empty.png", "fav_empty.png"},
      {K::GrownUps, "images/ui/grownups_title.png", "grownups_title.png"},
      {K::GrownUps, "images/ui/grownups_ask.png", "grownups_ask.png"},
      // The end of a day's play (drawn with the grown-ups' pictures).
      {K::Notice, "images/ui/goodnight_text.png", "goodnight_text.png"},
  });
  return table;
}

std::string promptText(const std::string& name) {
  for (const Prompt& p : prompts())
    if (name == p.name) return p.text;
  return "";
}

std::string voiceFile(const std::string& name) {
  std::string stem = name.substr(0, name.rfind('.'));
  for (char& c : stem)
    if (c == '/') c = '_';
  return "sounds/voice/" + stem + ".mp3";
}

}  // namespace content
