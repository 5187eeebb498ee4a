// The grown-ups' corner: the home screen's padlock button, the gate that
// asks for three numbers written as words (a keypad of digits to answer)
// and its sleeping hourglass, the panel's pages (switches, choices, the
// privacy note) and the goodnight at the end of a day's play.
#include <cmath>
#include <string>

#include "Icons.h"
#include "Jobs.h"
#include "Strings.h"
#include "Text.h"
#include "TextPicture.h"

namespace content {

namespace {

// Registers the pictures of the corner as jobs: addGrownUpsJobs gives a path, a canvas size and a
// callback that paints with cairo on the canvas it is handed. Pictures without translated words go
// straight to jobs.png, while those with words go through textPicture, which passes the callback
// the text to draw. Rows, values, buttons and the privacy page come from the table in
// grownUpsTexts, and addGrownUpsText turns an entry's Look into a canvas size and a drawing
// function. Shapes are painted back to front, so the order of calls decides what covers what.
void padlock(cairo_t* cr, double cx, double cy, double s) {
  const double w = s * 0.62, h = s * 0.48, top = cy - h * 0.1;
  cairo_new_path(cr);
  // Cairo's y axis points down, so the sweep from pi to two pi is the upper half of the circle.
  // The same arc is stroked twice, wide in ink and then half as wide in white, which leaves an ink
  // edge of s * 0.05 on both sides of the shackle.
  cairo_arc(cr, cx, top, w * 0.3, M_PI, 2 * M_PI);
  stroke(cr, pal::ink, s * 0.2);
  cairo_new_path(cr);
  cairo_arc(cr, cx, top, w * 0.3, M_PI, 2 * M_PI);
  stroke(cr, pal::white, s * 0.1);
  cairo_new_path(cr);
  // The lock's body comes after the shackle because its top edge runs through the arc's centre and
  // hides the two open ends.
  pathRoundRect(cr, cx - w / 2, top, w, h, s * 0.08);
  bodyOutline(cr, pal::yellow, pal::ink, s * 0.06);
  cairo_new_path(cr);
  pathEllipse(cr, cx, top + h * 0.42, s * 0.06, s * 0.06);
  setColor(cr, pal::ink);
  cairo_fill(cr);
}

void panelBox(cairo_t* cr, int w, int h) { framedBox(cr, w, h, pal::purple); }

// The outline is 16% of the size given here. A caller that changes st.size afterwards has to set
// outlineWidth again, or the outline keeps the thickness of the first size.
TextStyle titleStyle(double size, Rgb outline) {
  TextStyle st;
  st.size = size;
  st.outline = outline;
  st.outlineWidth = size * 0.16;
  return st;
}

// Makes a single centred line of words with no background, for titles, prompts and values. The
// colours are captured by value, so the callback does not depend on this call's arguments staying
// alive.
void textJob(Jobs& jobs, const std::string& path, int w, int h, Rgb fill, Rgb outline) {
  textPicture(jobs, path, w, h, "grownups",
              [fill, outline](cairo_t* cr, int w, int h, const std::string& text) {
                TextStyle st = titleStyle(h * 0.7, outline);
                st.fill = fill;
                // The room is worked out from the outline of the starting size. On the 440 x 70
                // title that size is 49 and its outline 7.84, so the words get 440 - 15.68 =
                // 424.32 across and 63 down. The outline is then scaled to the fitted size.
                st.size = fitTextSize(cr, text, w - st.outlineWidth * 2, h * 0.9, st);
                st.outlineWidth = st.size * 0.16;
                drawText(cr, text, w / 2.0, h / 2.0, 0, st);
              });
}

void digitKey(cairo_t* cr, int w, int h, int digit) {
  // The disc sits slightly above the middle: on a 96 pixel key its radius is 44.16 around y =
  // 46.08, leaving about 2 pixels above and 6 below. The digit is lifted a little further, to y =
  // 45.12, and needs no fitting because it is one character.
  roundButton(cr, w / 2.0, h / 2.0 - w * 0.02, w * 0.46, pal::sky);
  TextStyle st = titleStyle(h * 0.52, darker(pal::sky, 0.6));
  drawText(cr, std::to_string(digit), w / 2.0, h / 2.0 - w * 0.03, 0, st);
}

void slot(cairo_t* cr, int w, int h) {
  cairo_new_path(cr);
  // The inset of 4 leaves room for the outline of 5, which is centred on the path and so reaches
  // 2.5 outside it. A smaller inset could cut the line at the canvas edge.
  pathRoundRect(cr, 4, 4, w - 8, h - 8, 16);
  bodyOutline(cr, pal::white, withAlpha(pal::purple, 0.7), 5);
}

// Draws both states of a switch from one set of measurements, so the two pictures can replace each
// other without the track moving. Colour, knob position and mark all follow from the flag.
void toggle(cairo_t* cr, int w, int h, bool on) {
  const Rgb colour = on ? pal::green : pal::grey;
  cairo_new_path(cr);
  pathRoundRect(cr, 6, 6, w - 12, h - 12, (h - 12) / 2.0);
  body(cr, colour, 6, 6, h - 6);
  // The knob stays 7 pixels inside the track. At 150 x 80 its radius is 34 - 7 = 27 and its centre
  // is x = 110 when on and x = 40 when off.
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
  // Each stem stands s * 0.02 inside the right edge of its note head: the left head ends at -0.22
  // + 0.16 = -0.06 and its stem is at -0.08. Moving a head means moving its stem with it.
  pathEllipse(cr, cx - s * 0.22, cy + s * 0.25, s * 0.16, s * 0.12);
  pathEllipse(cr, cx + s * 0.22, cy + s * 0.17, s * 0.16, s * 0.12);
  bodyOutline(cr, pal::purple, pal::ink, s * 0.05);
  cairo_new_path(cr);
  // Both stems and the slanted beam are one open path, so the corners are joined by a single
  // stroke.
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
    // Angle 0 points right, so the arcs from -0.8 to 0.8 radians open away from the speaker. Their
    // radii are s * 0.16 and s * 0.32.
    cairo_arc(cr, cx + s * 0.08, cy, s * 0.16 * i, -0.8, 0.8);
    stroke(cr, pal::ink, s * 0.07);
  }
}

// A speech bubble with sound coming out: the voices.
void voiceIcon(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  pathRoundRect(cr, cx - s * 0.4, cy - s * 0.32, s * 0.62, s * 0.46, s * 0.14);
  // The tail starts at cy + s * 0.12, just inside the bubble's lower edge at cy + s * 0.14, so the
  // two shapes overlap and fill without a gap.
  cairo_move_to(cr, cx - s * 0.26, cy + s * 0.12);
  cairo_line_to(cr, cx - s * 0.32, cy + s * 0.34);
  cairo_line_to(cr, cx - s * 0.08, cy + s * 0.12);
  bodyOutline(cr, pal::white, pal::ink, s * 0.05);
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    // The dots lie at -0.24, -0.09 and 0.06 of s, which centres them on the bubble, whose middle
    // is at -0.4 + 0.31 = -0.09.
    pathEllipse(cr, cx - s * 0.24 + i * s * 0.15, cy - s * 0.09, s * 0.045, s * 0.045);
    setColor(cr, pal::ink);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_arc(cr, cx + s * 0.22, cy - s * 0.09, s * 0.18, -0.7, 0.7);
  stroke(cr, pal::ink, s * 0.06);
}

// A sandwich seen from the side: the sandwiches a day.
void sandwichIcon(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  // The layers are stacked from the top down in fractions of s. The leaf is the widest at 0.84 and
  // sticks out past the bread at 0.8, and the lower slice starts at 0.16, just over the red
  // layer's end at 0.17.
  pathRoundRect(cr, cx - s * 0.4, cy - s * 0.3, s * 0.8, s * 0.22, s * 0.11);
  bodyOutline(cr, pal::crust, pal::ink, s * 0.05);
  cairo_new_path(cr);
  pathRoundRect(cr, cx - s * 0.42, cy - s * 0.06, s * 0.84, s * 0.1, s * 0.05);
  bodyOutline(cr, pal::leaf, pal::ink, s * 0.04);
  cairo_new_path(cr);
  pathRoundRect(cr, cx - s * 0.38, cy + s * 0.05, s * 0.76, s * 0.12, s * 0.05);
  bodyOutline(cr, pal::red, pal::ink, s * 0.04);
  cairo_new_path(cr);
  pathRoundRect(cr, cx - s * 0.4, cy + s * 0.16, s * 0.8, s * 0.16, s * 0.07);
  bodyOutline(cr, pal::crust, pal::ink, s * 0.05);
}

// A pan with a handle: the kitchen.
void panIcon(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  // The handle is drawn first because it begins inside the pan: it starts at s * 0.1, while the
  // pan's right edge is at -0.12 + 0.3 = s * 0.18. The pan then covers the joint.
  pathRoundRect(cr, cx + s * 0.1, cy - s * 0.04, s * 0.34, s * 0.1, s * 0.05);
  bodyOutline(cr, pal::darkWood, pal::ink, s * 0.04);
  cairo_new_path(cr);
  pathEllipse(cr, cx - s * 0.12, cy, s * 0.3, s * 0.22);
  bodyOutline(cr, pal::grey, pal::ink, s * 0.05);
  cairo_new_path(cr);
  pathEllipse(cr, cx - s * 0.12, cy - s * 0.02, s * 0.12, s * 0.09);
  bodyOutline(cr, pal::yellow, pal::white, s * 0.04);
}

// A globe: the language.
void globeIcon(cairo_t* cr, double cx, double cy, double s) {
  const double r = s * 0.36;
  cairo_new_path(cr);
  pathEllipse(cr, cx, cy, r, r);
  bodyOutline(cr, pal::sky, pal::ink, s * 0.05);
  cairo_new_path(cr);
  pathEllipse(cr, cx, cy, r * 0.45, r);
  // cairo_move_to starts a new subpath, so the equator is not joined to the narrow ellipse by a
  // stray line, and one stroke draws both.
  cairo_move_to(cr, cx - r, cy);
  cairo_line_to(cr, cx + r, cy);
  stroke(cr, pal::ink, s * 0.04);
}

// What a text picture of the grown-ups' corner looks like.
enum class Look { Value, Row, Button, Page };

// One entry of the table. A Row needs a real icon because rowWords calls the pointer without
// checking it; the other looks do not read it and hold nullptr.
struct GrownUpsText {
  Look look;
  const char* name;  // under images/ui/; its words are in Strings.cpp
  void (*icon)(cairo_t*, double, double, double);
};

// Every text picture of the grown-ups' corner but the gate's own prompts
// (Prompts.cpp), in one list; each is drawn in every language with the words
// of the string table. A language choice is the language's own name.
const std::vector<GrownUpsText>& grownUpsTexts() {
  // Built once, on the first call, and then kept for the life of the program, so the returned
  // reference stays valid. A new picture needs an entry here as well as its words in the string
  // table.
  static const std::vector<GrownUpsText> texts = {
      {Look::Row, "grownups_music.png", noteIcon},
      {Look::Row, "grownups_sound.png", speakerIcon},
      {Look::Row, "grownups_voice.png", voiceIcon},
      {Look::Row, "grownups_limit.png", sandwichIcon},
      {Look::Row, "grownups_kitchen.png", panIcon},
      {Look::Row, "grownups_language.png", globeIcon},
      {Look::Value, "grownups_limit_1.png", nullptr},
      {Look::Value, "grownups_limit_2.png", nullptr},
      {Look::Value, "grownups_limit_3.png", nullptr},
      {Look::Value, "grownups_limit_5.png", nullptr},
      {Look::Value, "grownups_limit_0.png", nullptr},
      {Look::Value, "grownups_kitchen_0.png", nullptr},
      {Look::Value, "grownups_kitchen_1.png", nullptr},
      {Look::Value, "grownups_kitchen_2.png", nullptr},
      {Look::Value, "grownups_lang_system.png", nullptr},
      {Look::Value, "grownups_lang_en.png", nullptr},
      {Look::Value, "grownups_lang_es.png", nullptr},
      {Look::Value, "grownups_lang_fr.png", nullptr},
      {Look::Value, "grownups_lang_de.png", nullptr},
      {Look::Value, "grownups_lang_pt.png", nullptr},
      {Look::Value, "grownups_lang_it.png", nullptr},
      {Look::Button, "grownups_news.png", nullptr},
      {Look::Button, "grownups_privacy_btn.png", nullptr},
      {Look::Page, "grownups_privacy.png", nullptr},
  };
  return texts;
}

// An icon and its words, fitted beside it.
void rowWords(cairo_t* cr, int w, int h, const GrownUpsText& t, const std::string& text) {
  // The icon takes a square as wide as the row is high, and the words are centred in what is left.
  // At 300 x 80 the icon is centred at x = 40, the words at x = 80 + 110 = 190, and their room is
  // 300 - 80 - 12.8 = 207.2.
  t.icon(cr, h * 0.5, h * 0.5, h * 0.9);
  TextStyle st = titleStyle(h * 0.5, darker(pal::purple, 0.6));
  const double room = w - h - st.outlineWidth * 2;
  st.size = fitTextSize(cr, text, room, h * 0.9, st);
  st.outlineWidth = st.size * 0.16;
  drawText(cr, text, h + (w - h) / 2.0, h * 0.5, room, st);
}

// Fits longer text into a box with a margin of 8 on each side, for the privacy page and the
// goodnight. The outline stays at 5 whatever size the fitting returns, unlike the titles.
void pageWords(cairo_t* cr, int w, int h, const std::string& text, Rgb fill, Rgb outline) {
  TextStyle st;
  st.size = 46;
  st.fill = fill;
  st.outline = outline;
  st.outlineWidth = 5;
  st.gradient = false;
  st.size = fitTextSize(cr, text, w - 16, h - 16, st);
  drawText(cr, text, w / 2.0, h / 2.0, w - 16, st);
}

void addGrownUpsText(Jobs& jobs, const GrownUpsText& t) {
  const std::string path = std::string("images/ui/") + t.name;
  // A copy for the row's callback to capture, so that it holds its own entry instead of a
  // reference to the parameter.
  const GrownUpsText look = t;
  switch (t.look) {
    case Look::Row:
      textPicture(jobs, path, 300, 80, "grownups",
                  [look](cairo_t* cr, int w, int h, const std::string& text) {
                    rowWords(cr, w, h, look, text);
                  });
      break;
    case Look::Value:
      textJob(jobs, path, 180, 56, pal::white, darker(pal::purple, 0.6));
      break;
    case Look::Button:
      // A short one fits between the page arrows; the English words choose
      // the size, the same in every language.
      textPicture(jobs, path, wordsOf(path, "en").size() > 12 ? 440 : 260, 92, "grownups",
                  [](cairo_t* cr, int w, int h, const std::string& text) {
                    pillButton(cr, 0, 0, w, h, pal::orange);
                    TextStyle st = titleStyle(h * 0.42, darker(pal::orange, 0.6));
                    // Half the height is kept free in total for the pill's round ends: at 440 x 92
                    // the words get 394, or 23 clear on either side.
                    const double room = w - h * 0.5;
                    st.size = fitTextSize(cr, text, room, h * 0.6, st);
                    st.outlineWidth = st.size * 0.16;
                    drawText(cr, text, w / 2.0, h * 0.47, room, st);
                  });
      break;
    case Look::Page:
      textPicture(jobs, path, 500, 440, "grownups",
                  [](cairo_t* cr, int w, int h, const std::string& text) {
                    pageWords(cr, w, h, text, darker(pal::purple, 0.7), pal::white);
                  });
      break;
  }
}

// A sleeping hourglass: closed eyes and a "z" on its cap, glass bulbs left
// clear for the sand the game lays behind them.
void hourglass(cairo_t* cr, int w, int h) {
  // At 200 x 280 the cap is 22.4 high, the glass runs from y = 35.84 to 244.16 and the neck is 24
  // wide at y = 140. The caps are drawn after the glass, just beyond its ends.
  const double cx = w / 2.0, cap = h * 0.08, glassTop = cap * 1.6, glassBottom = h - cap * 1.6;
  const double bulb = w * 0.36, neck = w * 0.06, mid = h / 2.0;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - bulb, glassTop);
  cairo_curve_to(cr, cx - bulb, mid - h * 0.12, cx - neck, mid - h * 0.05, cx - neck, mid);
  cairo_curve_to(cr, cx - neck, mid + h * 0.05, cx - bulb, mid + h * 0.12, cx - bulb, glassBottom);
  cairo_line_to(cr, cx + bulb, glassBottom);
  cairo_curve_to(cr, cx + bulb, mid + h * 0.12, cx + neck, mid + h * 0.05, cx + neck, mid);
  cairo_curve_to(cr, cx + neck, mid - h * 0.05, cx + bulb, mid - h * 0.12, cx + bulb, glassTop);
  cairo_close_path(cr);
  setColor(cr, withAlpha(pal::sky, 0.18));
  // Filling with preserve keeps the path for the outline that follows; a plain cairo_fill would
  // clear it and leave nothing to stroke.
  cairo_fill_preserve(cr);
  stroke(cr, withAlpha(pal::white, 0.9), w * 0.03);
  for (double y : {cap * 0.4, h - cap * 1.4}) {
    cairo_new_path(cr);
    pathRoundRect(cr, w * 0.08, y, w * 0.84, cap, cap * 0.4);
    bodyOutline(cr, pal::wood, pal::darkWood, w * 0.025);
  }
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    // With y pointing down, angles between 0 and pi give the lower half of a circle, so the lids
    // hang like closed eyes. The moon and the plate use the same angles.
    cairo_arc(cr, cx + side * w * 0.12, cap * 0.75, w * 0.05, 0.15 * M_PI, 0.85 * M_PI);
    stroke(cr, pal::ink, w * 0.022);
  }
  TextStyle st = titleStyle(h * 0.09, darker(pal::blue, 0.6));
  drawText(cr, "z", w * 0.86, cap * 2.6, 0, st);
  st.size = h * 0.065;
  drawText(cr, "z", w * 0.93, cap * 1.6, 0, st);
}

// The sand of one bulb: a mound (bottom) or a funnel (top), drawn to lie
// on its base so the game can fill or drain it by its height.
void sand(cairo_t* cr, int w, int h, bool top) {
  cairo_new_path(cr);
  if (top) {
    // Inside the bulb's curve all the way down to the neck.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_curve_to(cr, w * 0.8, h * 0.5, w * 0.56, h * 0.85, w * 0.5, h);
    cairo_curve_to(cr, w * 0.44, h * 0.85, w * 0.2, h * 0.5, 0, 0);
  } else {
    cairo_move_to(cr, 0, h);
    cairo_curve_to(cr, w * 0.2, h * 0.2, w * 0.4, 0, w * 0.5, 0);
    cairo_curve_to(cr, w * 0.6, 0, w * 0.8, h * 0.2, w, h);
  }
  cairo_close_path(cr);
  body(cr, pal::yellow, 0, 0, h);
}

// The night over the kitchen: a sleeping crescent moon among stars.
void moon(cairo_t* cr, int w, int h) {
  const double cx = w * 0.42, cy = h * 0.5, r = h * 0.38, lw = h * 0.03;
  const double bx = cx + r * 0.55, by = cy - r * 0.3, br = r * 0.85;  // the bite of the night
  // The moon is built in a group of its own, because the CLEAR operator erases whatever is on the
  // surface; here it can remove only moon pixels and not the picture underneath.
  cairo_push_group(cr);
  cairo_new_path(cr);
  pathEllipse(cr, cx, cy, r, r);
  bodyOutline(cr, pal::yellow, darker(pal::yellow, 0.5), lw);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_new_path(cr);
  // The hole is half a line wider than the bite, so the rim stroked later at radius br ends
  // exactly at the hole's edge. At 240 x 200 the line is 6, br is 64.6 and the hole's radius is
  // 67.6.
  pathEllipse(cr, bx, by, br + lw / 2, br + lw / 2);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_new_path(cr);
  pathEllipse(cr, cx, cy, r + lw / 2, r + lw / 2);
  // Limits the bite's rim to the moon's own disc, outline included. Without the clip the stroke
  // would run on as a full circle through the empty sky.
  cairo_clip(cr);
  cairo_new_path(cr);
  pathEllipse(cr, bx, by, br, br);
  stroke(cr, darker(pal::yellow, 0.5), lw);
  cairo_reset_clip(cr);
  // A closed, sleeping eye on the crescent.
  cairo_new_path(cr);
  cairo_arc(cr, cx - r * 0.55, cy + r * 0.1, r * 0.13, 0.15 * M_PI, 0.85 * M_PI);
  stroke(cr, pal::ink, h * 0.025);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  // The stars wait until the group has been painted. The first one's centre is about 72 from the
  // bite's centre, so its points can reach into the cleared circle and would be erased if it were
  // drawn earlier.
  const Pt stars[] = {{w * 0.86, h * 0.22}, {w * 0.9, h * 0.66}, {w * 0.12, h * 0.14}};
  for (const Pt& p : stars) {
    cairo_new_path(cr);
    pathPolygon(cr, starPoints(p.x, p.y, h * 0.09, h * 0.04, 5));
    bodyOutline(cr, pal::white, pal::yellow, h * 0.015);
  }
}

// The empty plate with a sleepy face, waving goodbye with one hand.
void wavingPlate(cairo_t* cr, int w, int h) {
  const double cx = w * 0.42, cy = h * 0.6, rx = w * 0.38, ry = h * 0.3;
  cairo_new_path(cr);
  // The arm goes first so that both ends are hidden: it starts inside the plate's ellipse and ends
  // at h * 0.18, inside the hand centred at h * 0.14. Drawing it later would lay the ink line over
  // both.
  cairo_move_to(cr, cx + rx * 0.8, cy - ry * 0.4);
  cairo_curve_to(cr, w * 0.9, h * 0.45, w * 0.86, h * 0.3, w * 0.88, h * 0.18);
  stroke(cr, pal::ink, w * 0.045);
  cairo_new_path(cr);
  pathEllipse(cr, w * 0.88, h * 0.14, w * 0.075, h * 0.1);
  bodyOutline(cr, pal::white, pal::ink, w * 0.02);
  cairo_new_path(cr);
  pathEllipse(cr, cx, cy, rx, ry);
  bodyOutline(cr, pal::white, darker(pal::sky, 0.6), w * 0.025);
  cairo_new_path(cr);
  pathEllipse(cr, cx, cy, rx * 0.72, ry * 0.7);
  setColor(cr, lighter(pal::sky, 0.7));
  cairo_fill(cr);
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_arc(cr, cx + side * rx * 0.3, cy - ry * 0.15, rx * 0.1, 0.15 * M_PI, 0.85 * M_PI);
    stroke(cr, pal::ink, w * 0.02);
  }
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy + ry * 0.05, rx * 0.18, 0.2 * M_PI, 0.8 * M_PI);
  stroke(cr, pal::ink, w * 0.02);
}

}  // namespace

// Adds the whole set to the given list. The paths and canvas sizes are fixed here, while the
// callbacks work out their layout from the size they receive.
void addGrownUpsJobs(Jobs& jobs) {
  const std::string ui = "images/ui/";
  jobs.png(ui + "grownups_btn.png", 100, 100, "grownups", [](cairo_t* cr, int w, int h) {
    roundButton(cr, w / 2.0, h / 2.0 - w * 0.02, w * 0.46, pal::purple);
    padlock(cr, w / 2.0, h / 2.0 - w * 0.02, w * 0.5);
  });
  jobs.png(ui + "grownups_panel.png", 580, 640, "grownups", panelBox);
  textJob(jobs, ui + "grownups_title.png", 440, 70, pal::white, darker(pal::purple, 0.6));
  textJob(jobs, ui + "grownups_ask.png", 460, 50, pal::yellow, darker(pal::orange, 0.6));
  // Digits 0 to 9 get two pictures apiece, the word to read and the key to press. The key's
  // callback captures d by value, since the loop variable changes and then ends.
  for (int d = 0; d < 10; ++d) {
    textJob(jobs, ui + "grownups_word_" + std::to_string(d) + ".png", 150, 54, pal::white,
            darker(pal::blue, 0.6));
    jobs.png(ui + "grownups_key_" + std::to_string(d) + ".png", 96, 96, "grownups",
             [d](cairo_t* cr, int w, int h) { digitKey(cr, w, h, d); });
  }
  jobs.png(ui + "grownups_slot.png", 64, 76, "grownups", slot);
  jobs.png(ui + "switch_on.png", 150, 80, "grownups",
           [](cairo_t* cr, int w, int h) { toggle(cr, w, h, true); });
  jobs.png(ui + "switch_off.png", 150, 80, "grownups",
           [](cairo_t* cr, int w, int h) { toggle(cr, w, h, false); });
  jobs.png(ui + "grownups_choice.png", 240, 90, "grownups",
           [](cairo_t* cr, int w, int h) { pillButton(cr, 0, 0, w, h, pal::purple); });
  for (const GrownUpsText& t : grownUpsTexts()) addGrownUpsText(jobs, t);
  jobs.png(ui + "grownups_wait.png", 200, 280, "grownups", hourglass);
  // The sand has to fit a bulb of the 200 x 280 hourglass, which is 144 wide at its end and about
  // 104 high. Changing that canvas or its curves means checking both sand sizes again.
  jobs.png(ui + "grownups_sand.png", 130, 100, "grownups",
           [](cairo_t* cr, int w, int h) { sand(cr, w, h, false); });
  jobs.png(ui + "grownups_sand_top.png", 120, 100, "grownups",
           [](cairo_t* cr, int w, int h) { sand(cr, w, h, true); });
  jobs.png(ui + "goodnight_moon.png", 240, 200, "grownups", moon);
  jobs.png(ui + "goodnight_plate.png", 420, 300, "grownups", wavingPlate);
  textPicture(jobs, ui + "goodnight_text.png", 600, 170, "grownups",
              [](cairo_t* cr, int w, int h, const std::string& text) {
                pageWords(cr, w, h, text, pal::white, darker(pal::blue, 0.6));
              });
}

}  // namespace content
