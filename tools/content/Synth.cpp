/*
 * Generates and shapes mono sound in plain float buffers. A sound usually starts as silence that
 * tones are added to, or as noise that is filtered and enveloped in place; finished pieces can be
 * mixed into a longer buffer, folded into a loop and brought to a level. Adding and mixing do not
 * clip, so sums may pass 1.0 until a levelling step scales them. Levelling therefore belongs last.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

#include "Loudness.h"

namespace content {

Buffer silence(double seconds) { return Buffer(size_t(samplesFor(seconds)), 0.0f); }

double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

namespace {
double waveAt(Wave w, double phase) {
  double s = std::sin(phase);
  switch (w) {
    case Wave::Sine:
      return s;
    case Wave::Soft:  // warm: a little second and third harmonic
      return 0.8 * s + 0.15 * std::sin(2 * phase) + 0.05 * std::sin(3 * phase);
    case Wave::Bell:
      return 0.7 * s + 0.2 * std::sin(2.76 * phase) + 0.1 * std::sin(5.4 * phase);
    case Wave::Triangle:
      return 0.81 * (s - std::sin(3 * phase) / 9 + std::sin(5 * phase) / 25);
  }
  return s;
}
}  // namespace

void addTone(Buffer& out, const Tone& t, bool wrap) {
  const long n = long(out.size());
  const long begin = long(t.start * kSampleRate);
  const long held = long(t.length * kSampleRate);
  // The release fades exponentially, so it is cut after five time constants, where e^-5 leaves
  // about 0.7% of the level.
  const long total = held + long(t.release * kSampleRate * 5);
  double phase = 0;
  double endFreq = t.freqEnd > 0 ? t.freqEnd : t.freq;
  for (long i = 0; i < total; ++i) {
    double time = double(i) / kSampleRate;
    double k = std::min(1.0, double(i) / std::max(1.0, double(held)));
    // Glides by equal ratios, which the ear hears as even steps: from 440 to 880 Hz the midpoint
    // is about 622 Hz, not 660.
    double f = t.freq * std::pow(endFreq / t.freq, k);
    if (t.vibrato > 0) f *= std::pow(2.0, t.vibrato * std::sin(2 * M_PI * 5 * time) / 12);
    // Phase is accumulated instead of computed as frequency times time, so a glide or vibrato
    // bends the pitch without jumps in the wave.
    phase += 2 * M_PI * f / kSampleRate;
    double env = std::min(1.0, time / std::max(1e-4, t.attack));
    if (t.decay > 0) env *= std::exp(-time / t.decay);
    if (i > held) env *= std::exp(-double(i - held) / (t.release * kSampleRate));
    long j = begin + i;
    if (wrap) j %= n;
    if (j < 0 || j >= n) continue;
    out[size_t(j)] += float(t.amp * env * waveAt(t.wave, phase));
  }
}

void lowPass(Buffer& b, double cutoff) {
  double a = 1 - std::exp(-2 * M_PI * cutoff / kSampleRate);
  double y = 0;
  for (float& x : b) x = float(y += a * (x - y));
}

void highPass(Buffer& b, double cutoff) {
  double a = 1 - std::exp(-2 * M_PI * cutoff / kSampleRate);
  double low = 0;
  for (float& x : b) {
    low += a * (x - low);
    x = float(x - low);
  }
}

void bandSweep(Buffer& b, double f0, double f1, double q) {
  // State-variable filter, band-pass output.
  double low = 0, band = 0;
  size_t n = b.size();
  for (size_t i = 0; i < n; ++i) {
    double f = f0 + (f1 - f0) * double(i) / double(std::max<size_t>(1, n - 1));
    // Capping the centre at a sixth of the sample rate, 7350 Hz, keeps c at or below 1, as this
    // filter grows unstable with larger coefficients.
    double c = 2 * std::sin(M_PI * std::min(f, kSampleRate / 6.0) / kSampleRate);
    low += c * band;
    double high = b[i] - low - band / q;
    band += c * high;
    b[i] = float(band);
  }
}

Buffer noise(double seconds, Rng& rng) {
  Buffer b = silence(seconds);
  for (float& x : b) x = float(rng.unit() * 2 - 1);
  return b;
}

void envelope(Buffer& b, double attack, double hold, double release) {
  for (size_t i = 0; i < b.size(); ++i) {
    double t = double(i) / kSampleRate, e;
    if (t < attack)
      e = t / attack;
    else if (t < attack + hold)
      e = 1;
    else
      e = std::exp(-(t - attack - hold) / std::max(1e-4, release));
    b[i] = float(b[i] * e);
  }
}

void mixInto(Buffer& dst, const Buffer& src, double at, double gain, bool wrap) {
  long n = long(dst.size()), off = long(at * kSampleRate);
  for (size_t i = 0; i < src.size(); ++i) {
    long j = off + long(i);
    if (wrap) j %= n;
    if (j >= 0 && j < n) dst[size_t(j)] += float(src[i] * gain);
  }
}

void makeLoop(Buffer& b, double overlap) {
  size_t o = size_t(samplesFor(overlap));
  // Too short to fold: the buffer is left as it was, at full length.
  if (o * 2 >= b.size()) return;
  size_t keep = b.size() - o;
  for (size_t i = 0; i < o; ++i) {
    // Equal-power crossfade: noise-like sounds keep their loudness through it.
    double t = double(i) / double(o);
    // The squares of the two gains add up to 1. At i = 0 the output is purely b[keep], the sample
    // that followed the new last one, so the jump back to the start is continuous.
    double in = std::sin(t * M_PI / 2), out = std::cos(t * M_PI / 2);
    b[i] = float(b[i] * in + b[keep + i] * out);
  }
  b.resize(keep);
}

void normalise(Buffer& b, double peak) {
  float m = 0;
  for (float x : b) m = std::max(m, std::fabs(x));
  if (m <= 0) return;
  float k = float(peak / m);
  for (float& x : b) x *= k;
}

double rmsOf(const Buffer& b) {
  double sum = 0;
  for (float x : b) sum += double(x) * x;
  return b.empty() ? 0 : std::sqrt(sum / double(b.size()));
}

double loudnessOf(const Buffer& b) {
  size_t window = std::min(b.size(), size_t(kSampleRate / 5));
  double best = 0, sum = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    sum += double(b[i]) * b[i];
    // Drops the sample leaving the window, so the sum slides along in one pass; rounding can leave
    // it slightly below zero, hence the clamp at the end.
    if (i >= window) sum -= double(b[i - window]) * b[i - window];
    if (i + 1 >= window) best = std::max(best, sum);
  }
  return window ? std::sqrt(std::max(best, 0.0) / double(window)) : 0;
}

void setLevel(Buffer& b, double lufs, double peakMax) {
  // A few times round: limiting lowers the loudness a little, the next pass makes it up.
  for (int pass = 0; pass < 4; ++pass) {
    double now = momentaryMax(b, kSampleRate);
    // Practically silent: the gain needed would be enormous, so nothing is scaled.
    if (now < -100) return;
    float k = float(std::pow(10.0, (lufs - now) / 20));
    for (float& x : b) x *= k;
    // tanh is nearly linear for small samples and bends large ones towards peakMax. Running it
    // after the gain in every pass keeps the final peak within the limit.
    for (float& x : b) x = float(peakMax * std::tanh(x / peakMax));
  }
}

}  // namespace content
