/*
 * Measures the loudness of one channel of samples in LUFS, as the loudest 400 ms window or as a
 * gated average. Both filter and square the signal, average it over overlapping windows, and take
 * the logarithm last, because means must be formed on power, not on decibels.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// Stands in for the logarithm of zero and lies below the -70 gate, so silent blocks drop out.
constexpr double kSilent = -200;

struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  // Keeps the last two inputs and outputs, so samples must arrive in order and each signal needs a
  // fresh filter.
  double run(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The two stages of the K filter (a high shelf for the head, then a high
// pass), made for the given rate from their analogue prototypes.
std::vector<double> kWeightedSquares(const std::vector<float>& s, long rate) {
  const double fs = double(rate);
  double k = std::tan(M_PI * 1681.974450955533 / fs), q = 0.7071752369554196;
  const double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1 + k / q + k * k;
  Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
               (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  k = std::tan(M_PI * 38.13547087602444 / fs);
  q = 0.5003270373238773;
  a0 = 1 + k / q + k * k;
  Biquad highPass{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  std::vector<double> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    double y = highPass.run(shelf.run(s[i]));
    out[i] = y * y;
  }
  return out;
}

double lufs(double meanSquare) {
  return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : kSilent;
}

// Mean squares of 400 ms windows starting every `hop` samples; at least one.
std::vector<double> windows(const std::vector<double>& sq, long rate, size_t hop) {
  const size_t w = size_t(rate * 4 / 10);
  std::vector<double> prefix(sq.size() + 1, 0.0);
  // Running totals make each window's sum a single subtraction.
  for (size_t i = 0; i < sq.size(); ++i) prefix[i + 1] = prefix[i] + sq[i];
  std::vector<double> out;
  for (size_t start = 0; start == 0 || start + w <= sq.size(); start += hop) {
    size_t end = std::min(sq.size(), start + w);
    // Dividing by the full width makes a 100 ms clip of steady power read about 6 dB lower than a
    // 400 ms one.
    out.push_back((prefix[end] - prefix[start]) / double(w));  // beyond the end is silence
    if (end == sq.size()) break;
  }
  return out;
}

}  // namespace

double momentaryMax(const std::vector<float>& samples, long rate) {
  std::vector<double> m = windows(kWeightedSquares(samples, rate), rate, size_t(rate / 100));
  return lufs(*std::max_element(m.begin(), m.end()));
}

// Gates twice: blocks at -70 or below go first, then those 10 or more below the mean of the rest.
// With half the blocks at -20 and half at -40, the first mean is about -23, the gate -33, and the
// result -20.
double integratedLoudness(const std::vector<float>& samples, long rate) {
  std::vector<double> blocks = windows(kWeightedSquares(samples, rate), rate, size_t(rate / 10));
  auto gatedMean = [&](double gate) {
    double sum = 0;
    int n = 0;
    for (double z : blocks)
      if (lufs(z) > gate) sum += z, ++n;
    return n ? sum / n : 0.0;
  };
  double ungated = gatedMean(-70);
  if (ungated <= 0) return kSilent;
  double mean = gatedMean(lufs(ungated) - 10);
  return lufs(mean);
}

}  // namespace content
