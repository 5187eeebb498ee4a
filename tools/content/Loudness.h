// Loudness as a listener hears it (ITU-R BS.1770): K-weighted mean square of
// a mono buffer at any sample rate, in LUFS.
// - momentaryMax: the loudest 400 ms window (stepped every 10 ms); a sound
//   shorter than that is measured as followed by silence, as it is heard.
// - integrated: 400 ms blocks overlapping by 75 %, gated at -70 LUFS and
//   then 10 LU under the mean of the blocks left.
// Silence gives -200 (no block passes the gates).
#pragma once
#include <vector>

namespace content {

double momentaryMax(const std::vector<float>& samples, long rate);
double integratedLoudness(const std::vector<float>& samples, long rate);

}  // namespace content
