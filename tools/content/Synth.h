// A tiny synthesiser: mono float buffers at 44.1 kHz, tones with envelopes,
// filtered noise, and circular mixing so that loops join without a seam.
#pragma once
#include <vector>

#include "Rng.h"

namespace content {

constexpr int kSampleRate = 44100;
using Buffer = std::vector<float>;

Buffer silence(double seconds);
inline int samplesFor(double seconds) { return int(seconds * kSampleRate + 0.5); }
double midiToHz(double note);

enum class Wave { Sine, Soft, Bell, Triangle };

struct Tone {
  double start = 0;     // seconds
  double length = 0.2;  // seconds until the release begins
  double freq = 440;    // Hz at the start
  double freqEnd = 0;   // Hz at the end of the tone (0 = no glide)
  double amp = 0.3;
  double attack = 0.005;
  double decay = 0;  // exponential decay time constant while held (0 = none)
  double release = 0.08;
  double vibrato = 0;  // depth in semitones, 5 Hz
  Wave wave = Wave::Sine;
};

// Adds the tone; with wrap, whatever passes the end continues at the start.
void addTone(Buffer& out, const Tone& t, bool wrap = false);

// Filters, in place.
void lowPass(Buffer& b, double cutoffHz);
void highPass(Buffer& b, double cutoffHz);
// Band-pass whose centre moves linearly from f0 to f1 over the buffer.
void bandSweep(Buffer& b, double f0, double f1, double q);

Buffer noise(double seconds, Rng& rng);
// Multiplies b from `start` by an attack/decay envelope (seconds).
void envelope(Buffer& b, double attack, double hold, double release);
// Adds src into dst at a time offset, scaled.
void mixInto(Buffer& dst, const Buffer& src, double at, double gain, bool wrap = false);
// Makes the end flow into the start: the last `overlap` seconds are faded out
// and folded over the faded-in start, then cut off.
void makeLoop(Buffer& b, double overlap);
// Scales so the loudest sample is `peak`.
void normalise(Buffer& b, double peak);
// RMS of the whole buffer.
double rmsOf(const Buffer& b);
// RMS of the loudest 200 ms (all of it if shorter): how loud an effect sounds.
double loudnessOf(const Buffer& b);
// Scales so the loudest 400 ms read `lufs` (BS.1770 momentary), rounding off
// any peak above `peakMax` (a soft limiter), so that short hits sound as loud
// as long ones.
void setLevel(Buffer& b, double lufs, double peakMax);

}  // namespace content
