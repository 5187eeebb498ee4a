// The background music: a gentle tune in C major at 100 beats a minute in
// two parts of 16 bars, 76.8 s: the first on I-vi-IV-V, the second on
// IV-V-iii-vi with a warmer lead, leading back to the first. Every note is
// mixed circularly, so the notes still ringing at the end sound on at the
// start and the loop has no seam.
#include <cmath>

#include "Loudness.h"
#include "Synth.h"

namespace content {

namespace {
constexpr double kEighth = 0.3;  // seconds at 100 bpm
constexpr int kRest = -1;

// Melody, eight eighths per bar, MIDI notes (C5 = 72).
const int kMelody[8][8] = {
    {76, 79, 76, 72, 74, 76, 79, kRest}, {81, 79, 76, 72, 76, kRest, 74, 72},
    {72, 74, 77, 81, 79, 77, 74, 72},    {71, 74, 79, 83, 81, 79, kRest, kRest},
    {79, 76, 79, 84, 83, 79, 76, kRest}, {84, 83, 81, 76, 79, kRest, 76, 72},
    {81, 79, 77, 81, 79, 77, 76, 74},    {74, 71, 74, 77, 76, 74, 71, kRest},
};
// Chord per bar: root (MIDI) and triad.
const int kChords[4][4] = {{48, 60, 64, 67}, {45, 57, 60, 64}, {41, 53, 57, 60}, {43, 55, 59, 62}};
// The second part.
const int kMelodyB[8][8] = {
    {77, 76, 74, 72, 69, 72, 77, kRest}, {79, 77, 76, 74, 71, 74, 79, kRest},
    {76, 79, 83, 79, 76, 71, 76, kRest}, {72, 76, 81, 79, 76, 72, 69, kRest},
    {69, 72, 77, 81, 79, 77, 76, 74},    {74, 79, 83, 81, 79, 77, 76, 74},
    {72, 76, 79, 84, 79, 76, 72, kRest}, {71, 74, 79, 74, 71, 67, 71, 74},
};
const int kChordsB[8][4] = {{41, 53, 57, 60}, {43, 55, 59, 62}, {40, 52, 55, 59}, {45, 57, 60, 64},
                            {41, 53, 57, 60}, {43, 55, 59, 62}, {48, 60, 64, 67}, {43, 55, 59, 62}};

void addPluck(Buffer& b, double at, int midi, double amp, Wave wave, double decay) {
  Tone t;
  t.start = at;
  t.freq = midiToHz(midi);
  t.length = 0.25;
  t.amp = amp;
  t.attack = 0.006;
  t.decay = decay;
  t.release = 0.15;
  t.wave = wave;
  addTone(b, t, true);
}

void addPad(Buffer& b, double at, const int* chord) {
  for (int i = 1; i < 4; ++i) {
    Tone t;
    t.start = at;
    t.freq = midiToHz(chord[i]);
    t.length = 8 * kEighth - 0.3;
    t.amp = 0.035;
    t.attack = 0.5;
    t.release = 0.35;
    t.vibrato = 0.04;
    t.wave = Wave::Triangle;
    addTone(b, t, true);
  }
}

void addShaker(Buffer& b, double at, double amp, Rng& rng) {
  Buffer n = noise(0.06, rng);
  highPass(n, 6000);
  envelope(n, 0.002, 0.005, 0.015);
  mixInto(b, n, at, amp, true);
}
}  // namespace

// The level the voices are read at (the RMS of their loudest 200 ms).
extern const double kMusicRms = 0.12;
// The music's integrated loudness (BS.1770); the effects sit just above it.
extern const double kMusicLufs = -21.0;

namespace {
void addBar(Buffer& b, int bar, const int* chord, const int* line, Wave lead, bool glock,
            Rng& rng) {
  double t0 = bar * 8 * kEighth;
  addPad(b, t0, chord);
  // Bass: root on beats 1 and 3, the fifth lightly on beat 4.
  addPluck(b, t0, chord[0], 0.22, Wave::Soft, 0.45);
  addPluck(b, t0 + 4 * kEighth, chord[0], 0.18, Wave::Soft, 0.45);
  addPluck(b, t0 + 6 * kEighth, chord[0] + 7, 0.12, Wave::Soft, 0.3);
  for (int i = 0; i < 8; ++i) {
    if (line[i] == kRest) continue;
    double at = t0 + i * kEighth;
    addPluck(b, at, line[i], lead == Wave::Bell ? 0.16 : 0.14, lead, 0.35);
    // A soft glockenspiel an octave up in the second half of each part.
    if (glock && i % 2 == 0) addPluck(b, at, line[i] + 12, 0.05, Wave::Sine, 0.25);
  }
  for (int i = 0; i < 8; ++i) addShaker(b, t0 + i * kEighth, (i % 2) ? 0.05 : 0.025, rng);
}
}  // namespace

Buffer makeMusic() {
  const int bars = 32;
  Buffer b = silence(bars * 8 * kEighth);
  Rng rng("music");
  for (int bar = 0; bar < 16; ++bar)
    addBar(b, bar, kChords[bar % 4], kMelody[bar % 8], Wave::Bell, bar >= 8, rng);
  for (int bar = 0; bar < 16; ++bar)
    addBar(b, 16 + bar, kChordsB[bar % 8], kMelodyB[bar % 8], Wave::Soft, bar >= 8, rng);
  float k = float(std::pow(10.0, (kMusicLufs - integratedLoudness(b, kSampleRate)) / 20));
  for (float& x : b) x *= k;
  return b;
}

Buffer makeJingle() {
  // A bright little tune for the loading animation, about 2.6 s.
  Buffer b = silence(2.8);
  const int tune[] = {72, 76, 79, 77, 76, 74, 76, 79, 84};
  const double at[] = {0, 0.18, 0.36, 0.6, 0.78, 0.96, 1.2, 1.38, 1.6};
  for (int i = 0; i < 9; ++i) {
    Tone t;
    t.start = at[i];
    t.freq = midiToHz(tune[i]);
    t.length = i == 8 ? 0.6 : 0.14;
    t.amp = 0.3;
    t.decay = 0.5;
    t.release = 0.2;
    t.wave = Wave::Bell;
    addTone(b, t);
  }
  const int bass[] = {48, 53, 55, 48};
  for (int i = 0; i < 4; ++i) {
    Tone t;
    t.start = i * 0.48;
    t.freq = midiToHz(bass[i]);
    t.length = 0.3;
    t.amp = 0.2;
    t.decay = 0.4;
    t.wave = Wave::Soft;
    addTone(b, t);
  }
  return b;
}

}  // namespace content
