// Every text picture: screen titles on ribbons, dialog titles and dialog
// questions. The wording is for a parent reading aloud to a small child.
#include "Icons.h"
#include "Jobs.h"
#include "Text.h"

namespace content {

namespace {
struct Words {
  const char* file;
  const char* text;
};

// Screen titles slide in over the top of the screen.
const Words kTitles[] = {
    {"images/ui/text_1.png", "Choose your meat"}, {"images/ui/text_2.png", "Choose your bread"},
    {"images/ui/text_3.png", "Cut the bread"},    {"images/ui/text_4.png", "Enjoy your meal!"},
    {"images/fav/title.png", "My favourites"},
};

// Titles sit on the top edge of the dialog box.
const Words kDialogTitles[] = {
    {"images/dialog/text_0.png", "Go home?"},
    {"images/dialog/text_1.png", "Start over?"},
    {"images/dialog/text_2.png", "Keep it?"},
    {"images/dialog/text_3.png", "Flip it!"},
};

const Words kDialogTexts[] = {
    {"images/dialog/text_4.png", "Leave this sandwich and go back home?"},
    {"images/dialog/text_5.png", "Take everything off and decorate again?"},
    {"images/dialog/text_6.png", "Keep this sandwich in your favourites?"},
    {"images/dialog/text_7.png", "Saved to your photos!"},
    {"images/dialog/text_8.png", "Kept in your favourites!"},
    {"images/dialog/text_9.png", "Tap the meat or give the device a little shake to flip it!"},
    {"images/dialog/text_10.png", "Oh no! The picture could not be saved."},
    {"images/dialog/text_11.png", "Delete this sandwich?"},
    {"images/dialog/text_12.png", "Leave your favourites and go back home?"},
    {"images/dialog/text_16.png", "Do you want to stop playing?"},
};

void titleRibbon(cairo_t* cr, int w, int h, const std::string& text, Rgb colour) {
  ribbon(cr, 4, 4, w - 8, h - 8, colour);
  TextStyle st;
  st.size = h * 0.42;
  st.outlineWidth = h * 0.09;
  st.outline = darker(colour, 0.75);
  st.size = fitTextSize(cr, text, w * 0.7, h * 0.6, st);
  drawText(cr, text, w / 2.0, h * 0.42, 0, st);
}
}  // namespace

void addTextJobs(Jobs& jobs) {
  for (const Words& t : kTitles) {
    std::string text = t.text;
    // The favourites title hangs 20 below the top edge and must end above the
    // grid, which starts 95 below it.
    bool fav = std::string(t.file).find("fav/") != std::string::npos;
    jobs.png(t.file, fav ? 460 : 580, fav ? 76 : 130, fav ? "favourites" : "titles",
             [text](cairo_t* cr, int w, int h) { titleRibbon(cr, w, h, text, pal::orange); });
  }
  for (const Words& t : kDialogTitles) {
    std::string text = t.text;
    jobs.png(t.file, 360, 100, "dialog",
             [text](cairo_t* cr, int w, int h) { titleRibbon(cr, w, h, text, pal::pink); });
  }
  for (const Words& t : kDialogTexts) {
    std::string text = t.text;
    jobs.png(t.file, 460, 200, "dialog", [text](cairo_t* cr, int w, int h) {
      TextStyle st;
      st.size = 44;
      st.fill = hex(0x8a4513);
      st.outline = pal::white;
      st.outlineWidth = 7;
      st.gradient = false;
      st.size = fitTextSize(cr, text, w - 20, h - 16, st);
      drawText(cr, text, w / 2.0, h / 2.0, w - 20, st);
    });
  }
}

}  // namespace content
