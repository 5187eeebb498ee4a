// The guest at the table: a round honey-brown bear cub who watches the
// sandwich being made and shares it. One drawing with a face and a pair of
// arms per pose; the game sways, leans and bounces the pictures itself.
// Every pose is the same 260 x 300 canvas, so swapping them never jumps.
#include <cmath>
#include <string>

#include "Draw.h"
#include "Jobs.h"

namespace content {

namespace {

// Draws the guest from a table of poses: addGuestJobs registers one picture for each row of
// kPoses, and drawGuest combines the shared body with the eyes, mouth and arms that row names.
// Positions are plain pixels on the fixed canvas and do not scale, so a change of kW or kH means
// moving the drawing too. Parts are painted back to front, with the arms last so that paws can lie
// over the tummy, chin or mouth.
constexpr int kW = 260, kH = 300;
constexpr double kLine = 7;
// kBlush carries its own opacity of 0.55, which lets the fur show through; the squeezed-eyes pose
// raises it to 0.85.
const Rgb kFur = hex(0xc98a4b), kMuzzle = hex(0xf6dcb0), kMouth = hex(0x8a2f2a),
          kTongue = hex(0xff8a8a), kBlush = hex(0xff8fa3, 0.55);

enum class Eyes { Open, Wide, Closed, Happy, Squeeze, OneBrow };
enum class Mouth { Smile, Ooh, Open, Chew, Lick, Wavy, Slurp, Hidden };
enum class Arms { Down, Up, Wave, Tummy, Chin, Mouth };

struct Pose {
  const char* name;
  Eyes eyes;
  Mouth mouth;
  Arms arms;
};

// The name becomes part of the file name, so "idle" gives guest_idle.png and two rows must not
// share a name. Mouth::Hidden draws nothing and is paired with Arms::Mouth, whose paws cover the
// spot.
const Pose kPoses[] = {
    {"idle", Eyes::Open, Mouth::Smile, Arms::Down},
    {"blink", Eyes::Closed, Mouth::Smile, Arms::Down},
    {"lean", Eyes::Wide, Mouth::Ooh, Arms::Down},
    {"chomp", Eyes::Happy, Mouth::Open, Arms::Down},
    {"chew", Eyes::Happy, Mouth::Chew, Arms::Down},
    {"lick", Eyes::Happy, Mouth::Lick, Arms::Tummy},
    {"hmm", Eyes::OneBrow, Mouth::Wavy, Arms::Chin},
    {"cheer", Eyes::Happy, Mouth::Open, Arms::Up},
    {"pat", Eyes::Happy, Mouth::Smile, Arms::Tummy},
    {"wave", Eyes::Open, Mouth::Open, Arms::Wave},
    {"giggle", Eyes::Squeeze, Mouth::Hidden, Arms::Mouth},
    {"slurp", Eyes::Closed, Mouth::Slurp, Arms::Down},
};

// Gives body the ellipse's own top and bottom along with the fill. Inner patches such as the tummy
// and ears pass a line width of 0.
void disc(cairo_t* cr, double x, double y, double rx, double ry, Rgb fill, double lw = kLine) {
  cairo_new_path(cr);
  pathEllipse(cr, x, y, rx, ry);
  body(cr, fill, lw, y - ry, y + ry);
}

void bodyAndHead(cairo_t* cr) {
  softShadow(cr, 130, 292, 92, 10);
  disc(cr, 130, 232, 86, 68, kFur);
  disc(cr, 130, 246, 54, 44, kMuzzle, 0);
  // The ears come before the head, which hides their lower parts: they reach down to y = 86 and
  // the head starts at y = 46.
  for (double x : {70.0, 190.0}) {
    disc(cr, x, 58, 28, 28, kFur);
    disc(cr, x, 60, 15, 15, hex(0xf4a6a0), 0);
  }
  disc(cr, 130, 118, 82, 72, kFur);
  shine(cr, 98, 74, 26, 12, -0.5, 0.3);
  disc(cr, 130, 150, 38, 27, kMuzzle, 5);
  cairo_new_path(cr);
  pathEllipse(cr, 130, 136, 13, 9);
  setColor(cr, pal::ink);
  cairo_fill(cr);
  shine(cr, 126, 133, 4, 2.5, 0, 0.7);
}

// The last point is a control point that bends the line, not a point on it. Used twice, it pulls
// the middle three quarters of the way: the smile has ends at y = 158 and control at 172, so its
// lowest point is 168.5.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double cx, double cy,
          double lw = 5) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, cx, cy, cx, cy, x1, y1);
  stroke(cr, pal::ink, lw);
}

void eye(cairo_t* cr, double x, double y, Eyes e, bool left) {
  // The drawn lids use this fixed height, while the open eyes use the y passed in. Ends above the
  // control give a drooping lid, ends below it a happy arch.
  const double y0 = 104;
  switch (e) {
    case Eyes::Open:
    case Eyes::Wide:
    case Eyes::OneBrow: {
      const double r = e == Eyes::Wide ? 12 : 9;
      cairo_new_path(cr);
      pathEllipse(cr, x, y, r, r * 1.2);
      setColor(cr, pal::ink);
      cairo_fill(cr);
      shine(cr, x - r * 0.35, y - r * 0.45, r * 0.35, r * 0.35, 0, 0.9);
      if (e == Eyes::OneBrow) {
        if (left)
          line(cr, x - 14, y - 22, x + 12, y - 20, x, y - 24, 5);
        else
          line(cr, x - 12, y - 26, x + 14, y - 34, x, y - 36, 5);
      }
      break;
    }
    case Eyes::Closed:
      line(cr, x - 11, y0 + 2, x + 11, y0 + 2, x, y0 + 10);
      break;
    case Eyes::Happy:
      line(cr, x - 12, y0 + 6, x + 12, y0 + 6, x, y0 - 8);
      break;
    case Eyes::Squeeze: {
      // Mirrors the two strokes so that they meet on the nose side: at x = 110 for the left eye at
      // 100 and x = 150 for the right eye at 160.
      const double d = left ? 1 : -1;
      line(cr, x - 10 * d, y0 - 6, x + 10 * d, y0 + 2, x + 2 * d, y0 - 2);
      line(cr, x + 10 * d, y0 + 2, x - 10 * d, y0 + 9, x + 2 * d, y0 + 6);
      break;
    }
  }
}

void mouth(cairo_t* cr, Mouth m) {
  const double x = 130, y = 160;
  switch (m) {
    case Mouth::Smile:
      line(cr, x - 16, y - 2, x + 16, y - 2, x, y + 12);
      break;
    case Mouth::Ooh:
      disc(cr, x, y + 2, 7, 8, kMouth, 4);
      break;
    case Mouth::Open:
    case Mouth::Lick: {
      cairo_new_path(cr);
      cairo_move_to(cr, x - 20, y - 4);
      cairo_curve_to(cr, x - 16, y + 22, x + 16, y + 22, x + 20, y - 4);
      cairo_close_path(cr);
      bodyOutline(cr, kMouth, pal::ink, 4);
      if (m == Mouth::Open) {
        disc(cr, x, y + 9, 10, 5, kTongue, 0);
      } else {
        cairo_new_path(cr);
        // The tongue hangs over the right corner of the open mouth, reaching x = 155 where the
        // mouth ends at 150, so it is drawn after the mouth.
        pathEllipse(cr, x + 16, y + 4, 9, 12);
        bodyOutline(cr, kTongue, darker(kTongue, 0.4), 3);
      }
      break;
    }
    case Mouth::Chew:
      line(cr, x - 14, y, x + 14, y, x, y + 5);
      disc(cr, x - 26, y - 4, 10, 9, lighter(kMuzzle, 0.2), 0);
      disc(cr, x + 26, y - 4, 10, 9, lighter(kMuzzle, 0.2), 0);
      break;
    case Mouth::Wavy:
      cairo_new_path(cr);
      cairo_move_to(cr, x - 14, y + 2);
      cairo_curve_to(cr, x - 6, y - 6, x, y + 8, x + 6, y);
      cairo_curve_to(cr, x + 10, y - 4, x + 16, y - 2, x + 20, y - 6);
      stroke(cr, pal::ink, 5);
      break;
    case Mouth::Slurp:
      disc(cr, x, y, 6, 6, kMouth, 4);
      break;
    case Mouth::Hidden:
      break;
  }
}

// An arm from the shoulder to the paw, as a thick fur stroke with a round paw.
void arm(cairo_t* cr, double sx, double sy, double px, double py) {
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, px, py);
    // The first pass is 44 wide in dark fur and the second 30 wide in plain fur, which leaves an
    // edge of kLine, 7, on either side. The paw then covers the arm's end.
    stroke(cr, pass ? kFur : darker(kFur), pass ? 30 : 30 + 2 * kLine);
  }
  disc(cr, px, py, 19, 18, kFur);
  disc(cr, px, py + 3, 9, 7, kMuzzle, 0);
}

void arms(cairo_t* cr, Arms a) {
  // The shoulders are mirrored about x = 130, the middle of the canvas. Raised paws are near the
  // limit: the waving one is centred at 236 with a radius of 19, so little is left before 260.
  const double ly = 206, lx = 66, rx = 194;
  switch (a) {
    case Arms::Down:
      arm(cr, lx + 8, ly, 56, 262);
      arm(cr, rx - 8, ly, 204, 262);
      break;
    case Arms::Up:
      arm(cr, lx + 6, ly, 26, 150);
      arm(cr, rx - 6, ly, 234, 150);
      break;
    case Arms::Wave:
      arm(cr, lx + 8, ly, 56, 262);
      arm(cr, rx - 6, ly, 236, 146);
      break;
    case Arms::Tummy:
      arm(cr, lx + 8, ly, 104, 250);
      arm(cr, rx - 8, ly, 156, 250);
      break;
    case Arms::Chin:
      arm(cr, lx + 8, ly, 56, 262);
      arm(cr, rx - 10, ly, 160, 186);
      break;
    case Arms::Mouth:
      arm(cr, lx + 10, ly, 116, 166);
      arm(cr, rx - 10, ly, 146, 168);
      break;
  }
}

void drawGuest(cairo_t* cr, const Pose& p) {
  bodyAndHead(cr);
  for (double x : {84.0, 176.0}) {
    cairo_new_path(cr);
    pathEllipse(cr, x, 146, p.eyes == Eyes::Squeeze ? 17 : 13, 9);
    setColor(cr, p.eyes == Eyes::Squeeze ? withAlpha(kBlush, 0.85) : kBlush);
    cairo_fill(cr);
  }
  eye(cr, 100, 108, p.eyes, true);
  eye(cr, 160, 108, p.eyes, false);
  mouth(cr, p.mouth);
  arms(cr, p.arms);
}

}  // namespace

void addGuestJobs(Jobs& jobs) {
  for (const Pose& p : kPoses) {
    jobs.png(std::string("images/guest/guest_") + p.name + ".png", kW, kH, "guest",
             [p](cairo_t* cr, int, int) { drawGuest(cr, p); });
  }
}

}  // namespace content
