#include "Prompts.h"

namespace content {

const std::vector<Prompt>& prompts() {
  using K = PromptKind;
  // The wording is for a child listening and a parent reading aloud; the
  // recogniser of the content tests understands every voice of it.
  static const std::vector<Prompt> table = {
      // Screen titles slide in over the top of the screen.
      {K::Title, "images/ui/text_1.png", "text_1.png", "Pick your meat"},
      // The same screen in the meat-free kitchen.
      {K::Title, "images/ui/text_1_meatfree.png", "text_1_meatfree.png", "Pick your filling"},
      {K::Title, "images/ui/text_2.png", "text_2.png", "Choose your bread"},
      {K::Title, "images/ui/text_3.png", "text_3.png", "Cut the bread"},
      {K::Title, "images/ui/text_4.png", "text_4.png", "Enjoy your meal!"},
      {K::Title, "images/fav/title.png", "title.png", "My favourites"},
      // Titles sit on the top edge of the dialog box.
      {K::DialogTitle, "images/dialog/text_0.png", "dialog/text_0.png", "Go home?"},
      {K::DialogTitle, "images/dialog/text_1.png", "dialog/text_1.png", "Start over?"},
      {K::DialogTitle, "images/dialog/text_2.png", "dialog/text_2.png", "Keep it here?"},
      {K::DialogTitle, "images/dialog/text_3.png", "dialog/text_3.png", "Flip it over!"},
      {K::DialogText, "images/dialog/text_4.png", "dialog/text_4.png",
       "Leave this sandwich and go back home?"},
      {K::DialogText, "images/dialog/text_5.png", "dialog/text_5.png",
       "Take everything off and decorate again?"},
      {K::DialogText, "images/dialog/text_6.png", "dialog/text_6.png",
       "Keep this sandwich in your favourites?"},
      {K::DialogText, "images/dialog/text_7.png", "dialog/text_7.png", "Saved to your photos!"},
      {K::DialogText, "images/dialog/text_8.png", "dialog/text_8.png",
       "Now it is in your favourites!"},
      {K::DialogText, "images/dialog/text_9.png", "dialog/text_9.png",
       "Tap the meat or give the device a little shake to flip it!"},
      {K::DialogText, "images/dialog/text_10.png", "dialog/text_10.png",
       "Sorry, the picture could not be saved."},
      {K::DialogText, "images/dialog/text_11.png", "dialog/text_11.png", "Delete this sandwich?"},
      {K::DialogText, "images/dialog/text_12.png", "dialog/text_12.png",
       "Leave your favourites and go back home?"},
      {K::DialogText, "images/dialog/text_16.png", "dialog/text_16.png",
       "Do you want to stop playing?"},
      {K::Notice, "images/fav/fav_empty.png", "fav_empty.png",
       "No sandwiches yet! Make one, then keep it here!"},
      {K::GrownUps, "images/ui/grownups_title.png", "grownups_title.png", "For grown-ups"},
      {K::GrownUps, "images/ui/grownups_ask.png", "grownups_ask.png", "Tap these numbers:"},
      // The end of a day's play (drawn with the grown-ups' pictures).
      {K::Notice, "images/ui/goodnight_text.png", "goodnight_text.png",
       "The kitchen is closed until tomorrow.\nGood night!"},
  };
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
