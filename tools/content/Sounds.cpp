// Sound effects: short, soft and clear. The four loops are built so their
// end flows into their start.
#include <cmath>
#include <functional>

#include "Jobs.h"
#include "Mp3.h"
#include "Synth.h"

namespace content {

Buffer makeMusic();              // Music.cpp
extern const double kMusicLufs;  // Music.cpp
Buffer makeJingle();             // Music.cpp

namespace {

Tone note(double start, double midi, double len, double amp, Wave w = Wave::Bell,
          double release = 0.12) {
  Tone t;
  t.start = start;
  t.freq = midiToHz(midi);
  t.length = len;
  t.amp = amp;
  t.wave = w;
  t.release = release;
  return t;
}

Buffer chime(std::initializer_list<double> notes, double step, double len, double total) {
  Buffer b = silence(total);
  double at = 0;
  for (double n : notes) {
    addTone(b, note(at, n, len, 0.3, Wave::Bell, 0.18));
    addTone(b, note(at, n + 12, len * 0.5, 0.06, Wave::Sine, 0.1));
    at += step;
  }
  return b;
}

Buffer glide(double f0, double f1, double len) {
  Buffer b = silence(len + 0.15);
  Tone t;
  t.freq = f0;
  t.freqEnd = f1;
  t.length = len;
  t.amp = 0.4;
  t.wave = Wave::Soft;
  t.release = 0.04;
  addTone(b, t);
  return b;
}

// The page arrows: a soft rounded swoop, sine only, easing in and out.
Buffer pageGlide(double f0, double f1) {
  Buffer b = silence(0.42);
  Tone t;
  t.freq = f0;
  t.freqEnd = f1;
  t.length = 0.16;
  t.amp = 0.3;
  t.attack = 0.03;
  t.release = 0.16;
  t.wave = Wave::Sine;
  addTone(b, t);
  lowPass(b, 2500);
  return b;
}

Buffer pop() {
  Buffer b = glide(520, 980, 0.06);
  Rng rng("pop");
  Buffer click = noise(0.02, rng);
  lowPass(click, 3000);
  envelope(click, 0.001, 0.0, 0.005);
  mixInto(b, click, 0, 0.3);
  return b;
}

Buffer swish() {
  Rng rng("swish");
  Buffer b = noise(0.5, rng);
  bandSweep(b, 400, 5000, 2.5);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = double(i) / double(b.size());
    b[i] = float(b[i] * std::sin(M_PI * t) * std::sin(M_PI * t));
  }
  return b;
}

Buffer fanfare() {
  Buffer b = chime({72, 76, 79, 84}, 0.09, 0.35, 1.2);
  Buffer sparkle = chime({91, 96, 100}, 0.06, 0.12, 0.8);
  mixInto(b, sparkle, 0.34, 0.45);
  return b;
}

Buffer poof() {
  Rng rng("poof");
  Buffer b = noise(0.4, rng);
  bandSweep(b, 1800, 300, 1.2);
  envelope(b, 0.01, 0.02, 0.09);
  Buffer down = glide(700, 260, 0.2);
  mixInto(b, down, 0, 0.6);
  return b;
}

Buffer ignite() {
  Rng rng("ignite");
  Buffer b = silence(0.9);
  Buffer click = noise(0.03, rng);
  highPass(click, 2000);
  envelope(click, 0.0005, 0.004, 0.006);
  mixInto(b, click, 0.0, 0.9);
  mixInto(b, click, 0.08, 0.7);
  Buffer whoosh = noise(0.75, rng);
  bandSweep(whoosh, 200, 1400, 0.9);
  envelope(whoosh, 0.18, 0.15, 0.18);
  mixInto(b, whoosh, 0.12, 1.0);
  lowPass(b, 4500);  // a soft click: sharp ones overshoot once encoded
  return b;
}

// Gas flame: low rumbling noise that breathes slowly.
Buffer fireLoop() {
  Rng rng("fire");
  const double len = 3.0, overlap = 0.4;
  Buffer b = noise(len + overlap, rng);
  lowPass(b, 500);
  lowPass(b, 900);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = double(i) / kSampleRate;
    b[i] = float(b[i] * (0.8 + 0.2 * std::sin(2 * M_PI * t / 1.7)));
  }
  makeLoop(b, overlap);
  return b;
}

// Sizzling: a warm, low hiss that swells and settles, with fat crackling in
// it. It plays for a whole sandwich, so it is long (24 s) and nothing in it
// comes round again: the swell is three slow waves that meet only at the
// seam, and the crackles come in bursts and lulls, each drawn afresh.
Buffer fryLoop() {
  Rng rng("fry");
  const double len = 24.0, overlap = 0.3;
  Buffer b = noise(len + overlap, rng);
  highPass(b, 700);
  lowPass(b, 3800);
  lowPass(b, 5000);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = double(i) / kSampleRate, w = 2 * M_PI * t / len;
    double swell = 0.1 * std::sin(5 * w) + 0.07 * std::sin(7 * w + 1) + 0.05 * std::sin(11 * w + 2);
    b[i] = float(b[i] * 0.3 * (0.8 + swell));
  }
  for (double at = 0; at < len + overlap - 0.05;) {
    // Crackles: short pops of low, dull noise, some in quick pairs; the pace
    // wanders between a busy spit and a calm simmer.
    Buffer c = noise(0.02, rng);
    lowPass(c, rng.range(1500, 3000));
    envelope(c, 0.0008, 0.002, 0.008);
    double g = rng.range(0.4, 1.2);
    mixInto(b, c, at, g);
    if (rng.unit() < 0.3) mixInto(b, c, at + rng.range(0.02, 0.05), g * 0.6);
    double lull = 1 + 0.8 * std::sin(2 * M_PI * at / 3.7) * std::sin(2 * M_PI * at / 5.3);
    at += rng.range(0.01, 0.07) * lull;
  }
  makeLoop(b, overlap);
  return b;
}

// A thin stream of oil: soft liquid noise with small bubbly blips.
Buffer pourLoop() {
  Rng rng("pour");
  const double len = 2.0;
  Buffer b = noise(len + 0.3, rng);
  bandSweep(b, 700, 700, 1.5);
  for (float& x : b) x *= 0.5f;
  makeLoop(b, 0.3);
  for (int i = 0; i < 26; ++i) {
    Tone t;
    t.start = rng.range(0, len);
    t.freq = rng.range(380, 700);
    t.freqEnd = t.freq * 1.6;
    t.length = 0.035;
    t.amp = rng.range(0.15, 0.3);
    t.release = 0.02;
    addTone(b, t, true);  // wrapped: a blip near the end finishes at the start
  }
  return b;
}

// Two gulps through a straw per loop.
Buffer drinkLoop() {
  Rng rng("drink");
  const double len = 1.6, overlap = 0.2;
  Buffer b = noise(len + overlap, rng);
  bandSweep(b, 1200, 1200, 3);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = double(i) / kSampleRate;  // the swell repeats 4 times per loop
    b[i] = float(b[i] * 0.35 * (0.6 + 0.4 * std::sin(2 * M_PI * t / len * 4)));
  }
  makeLoop(b, overlap);
  for (int g = 0; g < 2; ++g) {
    Tone t;
    t.start = len / 2 * (g + 1) - 0.04;  // the second gulp runs across the seam
    t.freq = 180;
    t.freqEnd = 320;
    t.length = 0.09;
    t.amp = 0.5;
    t.wave = Wave::Soft;
    t.release = 0.04;
    addTone(b, t, true);
  }
  return b;
}

// Three soft crunchy chews, each a dull burst full of little crumbs.
Buffer munch() {
  Rng rng("eat");
  Buffer b = silence(0.5);
  for (int i = 0; i < 3; ++i) {
    Buffer c = noise(0.12, rng);
    bandSweep(c, 2200 - i * 400, 800, 0.9);
    envelope(c, 0.005, 0.035, 0.05);
    mixInto(b, c, i * 0.13, 1.0 - i * 0.2);
    for (int k = 0; k < 6; ++k) {
      Buffer g = noise(0.01, rng);
      lowPass(g, 3000);
      envelope(g, 0.001, 0.002, 0.005);
      mixInto(b, g, i * 0.13 + rng.range(0, 0.08), rng.range(0.2, 0.4));
    }
  }
  lowPass(b, 4500);
  return b;
}

Buffer tap() {
  Rng rng("tap");
  Buffer b = noise(0.25, rng);
  lowPass(b, 900);
  envelope(b, 0.003, 0.01, 0.04);
  Buffer t = glide(300, 220, 0.05);
  mixInto(b, t, 0, 0.5);
  return b;
}

Buffer ding() {
  Buffer b = silence(1.3);
  Tone t = note(0, 88, 0.02, 0.35, Wave::Bell, 0.35);
  addTone(b, t);
  addTone(b, note(0, 100, 0.02, 0.08, Wave::Sine, 0.2));
  addTone(b, note(0.16, 93, 0.02, 0.25, Wave::Bell, 0.35));
  return b;
}

// "Uh-oh": two soft round notes stepping down, for an answer that was not
// right; gentle, never a buzzer.
Buffer uhOh() {
  Buffer b = silence(0.6);
  addTone(b, note(0, 67, 0.1, 0.35, Wave::Soft, 0.08));
  addTone(b, note(0.16, 62, 0.16, 0.35, Wave::Soft, 0.16));
  return b;
}

// The guest's voice: a soft, round hum (a low sine with a little warmth)
// whose pitch glides; no words, so it needs no reading and no language.
Tone hum(double start, double f0, double f1, double len, double amp = 0.3) {
  Tone t;
  t.start = start;
  t.freq = f0;
  t.freqEnd = f1;
  t.length = len;
  t.amp = amp;
  t.attack = 0.02;
  t.release = 0.05;
  t.vibrato = 0.15;
  t.wave = Wave::Soft;
  return t;
}

// "Nom nom": two closed-mouth hums with a soft chew in each.
Buffer guestMunch() {
  Rng rng("guest_munch");
  Buffer b = silence(0.55);
  for (int i = 0; i < 2; ++i) {
    addTone(b, hum(i * 0.22, 260, 220, 0.12));
    Buffer c = noise(0.06, rng);
    lowPass(c, 1200);
    envelope(c, 0.004, 0.01, 0.02);
    mixInto(b, c, i * 0.22 + 0.05, 0.25);
  }
  lowPass(b, 3000);
  return b;
}

// A slurp through a straw: a rising whistle of airy noise.
Buffer guestSlurp() {
  Rng rng("guest_slurp");
  Buffer b = noise(0.45, rng);
  bandSweep(b, 500, 1600, 4);
  envelope(b, 0.08, 0.2, 0.08);
  addTone(b, hum(0.02, 300, 420, 0.3, 0.08));
  return b;
}

// "Ya-ay!": two bright hums, the second gliding up.
Buffer guestYay() {
  Buffer b = silence(0.8);
  addTone(b, hum(0, 440, 470, 0.14));
  addTone(b, hum(0.2, 500, 700, 0.3));
  return b;
}

// "Hmmm?": a low hum that wobbles and asks at its end.
Buffer guestHmm() {
  Buffer b = silence(0.85);
  Tone t = hum(0, 230, 300, 0.55, 0.3);
  t.vibrato = 0.5;
  addTone(b, t);
  lowPass(b, 2500);
  return b;
}

// A giggle: four quick "hee"s stepping up.
Buffer guestGiggle() {
  Buffer b = silence(0.7);
  for (int i = 0; i < 4; ++i) addTone(b, hum(i * 0.11, 560 + i * 40, 640 + i * 40, 0.05, 0.26));
  return b;
}

// "Bye-bye": two hums falling, for the wave.
Buffer guestBye() {
  Buffer b = silence(0.8);
  addTone(b, hum(0, 520, 500, 0.16));
  addTone(b, hum(0.24, 440, 340, 0.26));
  return b;
}

struct Effect {
  const char* name;
  std::function<Buffer()> make;
  double db;  // loudness against the others' (the long loops sit a little lower)
};

// Every effect is levelled against the music's loudness: its loudest 400 ms
// 3 dB above the music's integrated loudness, so that it is heard over the
// music without shouting; its peaks are rounded off softly at -3.6 dBFS.
constexpr double kEffectDb = 3.3, kEffectPeak = 0.66;

}  // namespace

void addSoundJobs(Jobs& jobs) {
  // The music is the longest job, so it is listed first and starts first.
  jobs.add({"sounds/background.mp3", "", [](const Output& out) {
              return writeMp3(out.file("sounds/background.mp3"), makeMusic(), 80);
            }});
  const Effect effects[] = {
      {"loading", makeJingle, 0},
      {"play",
       [] {
         return chime({72, 76, 79, 84}, 0.07, 0.2, 0.8);
       },
       0},
      {"all_button_sound", pop, 0},
      {"note_swish", swish, 0},
      {"select",
       [] {
         return chime({79, 84}, 0.08, 0.15, 0.6);
       },
       0},
      {"pass", fanfare, 0},
      {"next", [] { return pageGlide(440, 660); }, 0},
      {"previous", [] { return pageGlide(660, 440); }, 0},
      {"delete", poof, 0},
      {"decoration",
       [] {
         return chime({88, 91, 95}, 0.05, 0.1, 0.6);
       },
       0},
      {"open_fire", ignite, 0},
      {"fire", fireLoop, -0.5},
      {"pour_oil", pourLoop, -0.5},
      {"fry_meat", fryLoop, -0.5},
      {"finish", ding, 0},
      {"drink", drinkLoop, -0.5},
      {"eat", munch, 0},
      {"tapcloud", tap, 0},
      {"wrong", uhOh, -0.5},
      // The guest's sounds are soft: they come with the child's own.
      {"guest_munch", guestMunch, -0.5},
      {"guest_slurp", guestSlurp, -0.5},
      {"guest_yay", guestYay, -0.5},
      {"guest_hmm", guestHmm, -0.5},
      {"guest_giggle", guestGiggle, -0.5},
      {"guest_bye", guestBye, -0.5},
  };
  for (const Effect& e : effects) {
    std::string path = std::string("sounds/") + e.name + ".mp3";
    auto make = e.make;
    double db = e.db;
    jobs.add({path, "", [path, make, db](const Output& out) {
                Buffer b = make();
                lowPass(b, 9000);
                setLevel(b, kMusicLufs + kEffectDb + db, kEffectPeak);
                return writeMp3(out.file(path), b, 64);
              }});
  }
}

}  // namespace content
