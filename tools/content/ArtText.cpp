// The text pictures of the prompts' table (Prompts.cpp), in every language:
// screen titles on ribbons, dialog titles and dialog questions.
#include "Icons.h"
#include "Jobs.h"
#include "Prompts.h"
#include "Text.h"
#include "TextPicture.h"

namespace content {

namespace {
void titleRibbon(cairo_t* cr, int w, int h, const std::string& text, Rgb colour) {
  ribbon(cr, 4, 4, w - 8, h - 8, colour);
  TextStyle st;
  st.size = h * 0.42;
  st.outlineWidth = h * 0.09;
  st.outline = darker(colour, 0.75);
  st.size = fitTextSize(cr, text, w * 0.7, h * 0.6, st);
  drawText(cr, text, w / 2.0, h * 0.42, 0, st);
}

void dialogText(cairo_t* cr, int w, int h, const std::string& text) {
  TextStyle st;
  st.size = 44;
  st.fill = hex(0x8a4513);
  st.outline = pal::white;
  st.outlineWidth = 7;
  st.gradient = false;
  st.size = fitTextSize(cr, text, w - 20, h - 16, st);
  drawText(cr, text, w / 2.0, h / 2.0, w - 20, st);
}
}  // namespace

void addTextJobs(Jobs& jobs) {
  for (const Prompt& p : prompts()) {
    if (p.kind == PromptKind::Title) {
      // The favourites title hangs 20 below the top edge and must end above
      // the grid, which starts 95 below it.
      bool fav = std::string(p.picture).find("fav/") != std::string::npos;
      textPicture(jobs, p.picture, fav ? 460 : 580, fav ? 76 : 130, fav ? "favourites" : "titles",
                  [](cairo_t* cr, int w, int h, const std::string& text) {
                    titleRibbon(cr, w, h, text, pal::orange);
                  });
    } else if (p.kind == PromptKind::DialogTitle) {
      textPicture(jobs, p.picture, 360, 100, "dialog",
                  [](cairo_t* cr, int w, int h, const std::string& text) {
                    titleRibbon(cr, w, h, text, pal::pink);
                  });
    } else if (p.kind == PromptKind::DialogText) {
      textPicture(
          jobs, p.picture, 460, 200, "dialog",
          [](cairo_t* cr, int w, int h, const std::string& text) { dialogText(cr, w, h, text); });
    }
  }
}

}  // namespace content
