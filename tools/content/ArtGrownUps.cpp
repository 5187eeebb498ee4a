// The grown-ups' corner: the home screen's padlock button, the gate that
// asks for three numbers written as words (a keypad of digits to answer),
// and the panel with the music, sound and voice switches.
#include <cmath>
#include <string>

#include "Icons.h"
#include "Jobs.h"
#include "Prompts.h"
#include "Text.h"

namespace content {

namespace {

const char* const kWords[10] = {"zero", "one", "two",   "three", "four",
                                "five", "six", "seven", "eight", "nine"};

void padlock(cairo_t* cr, double cx, double cy, double s) {
  const double w = s * 0.62, h = s * 0.48, top = cy - h * 0.1;
  cairo_new_path(cr);
  cairo_arc(cr, cx, top, w * 0.3, M_PI, 2 * M_PI);
  stroke(cr, pal::ink, s * 0.2);
  cairo_new_path(cr);
  cairo_arc(cr, cx, top, w * 0.3, M_PI, 2 * M_PI);
  stroke(cr, pal::white, s * 0.1);
  cairo_new_path(cr);
  pathRoundRect(cr, cx - w / 2, top, w, h, s * 0.08);
  bodyOutline(cr, pal::yellow, pal::ink, s * 0.06);
  cairo_new_path(cr);
  pathEllipse(cr, cx, top + h * 0.42, s * 0.06, s * 0.06);
  setColor(cr, pal::ink);
  cairo_fill(cr);
}

void panelBox(cairo_t* cr, int w, int h) { framedBox(cr, w, h, pal::purple); }

TextStyle titleStyle(double size, Rgb outline) {
  TextStyle st;
  st.size = size;
  st.outline = outline;
  st.outlineWidth = size * 0.16;
  return st;
}

void textJob(Jobs& jobs, const std::string& path, int w, int h, const std::string& text, Rgb fill,
             Rgb outline) {
  jobs.png(path, w, h, "grownups", [text, fill, outline](cairo_t* cr, int w, int h) {
    TextStyle st = titleStyle(h * 0.7, outline);
    st.fill = fill;
    st.size = fitTextSize(cr, text, w - st.outlineWidth * 2, h * 0.9, st);
    st.outlineWidth = st.size * 0.16;
    drawText(cr, text, w / 2.0, h / 2.0, 0, st);
  });
}

void digitKey(cairo_t* cr, int w, int h, int digit) {
  roundButton(cr, w / 2.0, h / 2.0 - w * 0.02, w * 0.46, pal::sky);
  TextStyle st = titleStyle(h * 0.52, darker(pal::sky, 0.6));
  drawText(cr, std::to_string(digit), w / 2.0, h / 2.0 - w * 0.03, 0, st);
}

void slot(cairo_t* cr, int w, int h) {
  cairo_new_path(cr);
  pathRoundRect(cr, 4, 4, w - 8, h - 8, 16);
  bodyOutline(cr, pal::white, withAlpha(pal::purple, 0.7), 5);
}

void toggle(cairo_t* cr, int w, int h, bool on) {
  const Rgb colour = on ? pal::green : pal::grey;
  cairo_new_path(cr);
  pathRoundRect(cr, 6, 6, w - 12, h - 12, (h - 12) / 2.0);
  body(cr, colour, 6, 6, h - 6);
  const double r = (h - 12) / 2.0 - 7, cx = on ? w - 6 - r - 7 : 6 + r + 7;
  cairo_new_path(cr);
  pathEllipse(cr, cx, h / 2.0, r, r);
  bodyOutline(cr, pal::white, darker(colour, 0.6), 5);
  // On shows a tick, off a cross: no reading needed.
  if (on)
    iconCheck(cr, w * 0.3, h / 2.0, h * 0.42);
  else
    iconCross(cr, w * 0.7, h / 2.0, h * 0.36);
}

void noteIcon(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  pathEllipse(cr, cx - s * 0.22, cy + s * 0.25, s * 0.16, s * 0.12);
  pathEllipse(cr, cx + s * 0.22, cy + s * 0.17, s * 0.16, s * 0.12);
  bodyOutline(cr, pal::purple, pal::ink, s * 0.05);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.08, cy + s * 0.25);
  cairo_line_to(cr, cx - s * 0.08, cy - s * 0.3);
  cairo_line_to(cr, cx + s * 0.36, cy - s * 0.38);
  cairo_line_to(cr, cx + s * 0.36, cy + s * 0.17);
  stroke(cr, pal::ink, s * 0.08);
}

void speakerIcon(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.4, cy - s * 0.14);
  cairo_line_to(cr, cx - s * 0.2, cy - s * 0.14);
  cairo_line_to(cr, cx + s * 0.05, cy - s * 0.36);
  cairo_line_to(cr, cx + s * 0.05, cy + s * 0.36);
  cairo_line_to(cr, cx - s * 0.2, cy + s * 0.14);
  cairo_line_to(cr, cx - s * 0.4, cy + s * 0.14);
  cairo_close_path(cr);
  bodyOutline(cr, pal::orange, pal::ink, s * 0.05);
  for (int i = 1; i <= 2; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, cx + s * 0.08, cy, s * 0.16 * i, -0.8, 0.8);
    stroke(cr, pal::ink, s * 0.07);
  }
}

// A speech bubble with sound coming out: the voices.
void voiceIcon(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  pathRoundRect(cr, cx - s * 0.4, cy - s * 0.32, s * 0.62, s * 0.46, s * 0.14);
  cairo_move_to(cr, cx - s * 0.26, cy + s * 0.12);
  cairo_line_to(cr, cx - s * 0.32, cy + s * 0.34);
  cairo_line_to(cr, cx - s * 0.08, cy + s * 0.12);
  bodyOutline(cr, pal::white, pal::ink, s * 0.05);
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    pathEllipse(cr, cx - s * 0.24 + i * s * 0.15, cy - s * 0.09, s * 0.045, s * 0.045);
    setColor(cr, pal::ink);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_arc(cr, cx + s * 0.22, cy - s * 0.09, s * 0.18, -0.7, 0.7);
  stroke(cr, pal::ink, s * 0.06);
}

// An icon and its word, for one row of the panel.
void rowLabel(cairo_t* cr, int w, int h, const std::string& word,
              void (*icon)(cairo_t*, double, double, double)) {
  icon(cr, h * 0.5, h * 0.5, h * 0.9);
  TextStyle st = titleStyle(h * 0.5, darker(pal::purple, 0.6));
  drawText(cr, word, h + (w - h) / 2.0, h * 0.5, 0, st);
}

}  // namespace

void addGrownUpsJobs(Jobs& jobs) {
  const std::string ui = "images/ui/";
  jobs.png(ui + "grownups_btn.png", 100, 100, "grownups", [](cairo_t* cr, int w, int h) {
    roundButton(cr, w / 2.0, h / 2.0 - w * 0.02, w * 0.46, pal::purple);
    padlock(cr, w / 2.0, h / 2.0 - w * 0.02, w * 0.5);
  });
  jobs.png(ui + "grownups_panel.png", 580, 640, "grownups", panelBox);
  textJob(jobs, ui + "grownups_title.png", 440, 70, promptText("grownups_title.png"), pal::white,
          darker(pal::purple, 0.6));
  textJob(jobs, ui + "grownups_ask.png", 460, 50, promptText("grownups_ask.png"), pal::yellow,
          darker(pal::orange, 0.6));
  for (int d = 0; d < 10; ++d) {
    textJob(jobs, ui + "grownups_word_" + std::to_string(d) + ".png", 150, 54, kWords[d],
            pal::white, darker(pal::blue, 0.6));
    jobs.png(ui + "grownups_key_" + std::to_string(d) + ".png", 96, 96, "grownups",
             [d](cairo_t* cr, int w, int h) { digitKey(cr, w, h, d); });
  }
  jobs.png(ui + "grownups_slot.png", 64, 76, "grownups", slot);
  jobs.png(ui + "switch_on.png", 150, 80, "grownups",
           [](cairo_t* cr, int w, int h) { toggle(cr, w, h, true); });
  jobs.png(ui + "switch_off.png", 150, 80, "grownups",
           [](cairo_t* cr, int w, int h) { toggle(cr, w, h, false); });
  jobs.png(ui + "grownups_music.png", 260, 80, "grownups",
           [](cairo_t* cr, int w, int h) { rowLabel(cr, w, h, "Music", noteIcon); });
  jobs.png(ui + "grownups_sound.png", 260, 80, "grownups",
           [](cairo_t* cr, int w, int h) { rowLabel(cr, w, h, "Sounds", speakerIcon); });
  jobs.png(ui + "grownups_voice.png", 260, 80, "grownups",
           [](cairo_t* cr, int w, int h) { rowLabel(cr, w, h, "Voice", voiceIcon); });
}

}  // namespace content
